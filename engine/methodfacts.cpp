/*
 * Turns integer coordinates into facts to show: a triangle's circle as centre and radius, and the
 * super-triangle a run places around its points. The circle is the one detail::Circumcircle
 * computes, with its squared radius turned into a length. The super-triangle is worked out in
 * double from the bounding box and narrowed to 32 bits only once each corner is known to fit.
 */
#include "methodfacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "circumcircle.h"

namespace Module1 {

namespace {

// Tested before the cast, since converting a double outside the integer's range is undefined.
bool FitsInt32(double v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

struct Box {
    std::int32_t xmin, xmax, ymin, ymax;
};

// The bounding box of points[1..n]. A function the compiler builds twice, for
// AVX2, whose minimum and maximum take eight at a time, and for any x86-64, the
// loader choosing one; where the loader cannot choose, the one plain build.
#if defined(__x86_64__) && defined(__ELF__)
[[gnu::target_clones("avx2", "default")]]
#endif
Box BoundingBox(const PointRec* points, int n)
{
    // Seeded from the first point, so n must be at least 1; slot 0 is never read.
    Box box{points[1].X, points[1].X, points[1].Y, points[1].Y};
    for (int i = 2; i <= n; ++i) {
        box.xmin = std::min(box.xmin, points[i].X);
        box.xmax = std::max(box.xmax, points[i].X);
        box.ymin = std::min(box.ymin, points[i].Y);
        box.ymax = std::max(box.ymax, points[i].Y);
    }
    return box;
}

}  // namespace

TriangleFacts DescribeTriangle(const PointRec& a, const PointRec& b, const PointRec& c)
{
    TriangleFacts facts;
    facts.corners[0] = a;
    facts.corners[1] = b;
    facts.corners[2] = c;
    const detail::Circle circle = detail::Circumcircle(a.X, a.Y, b.X, b.Y, c.X, c.Y);
    if (circle.kind == detail::CircleKind::Proper) {
        facts.hasCircle = true;
        facts.centreX = circle.xc;
        facts.centreY = circle.yc;
        facts.radius = std::sqrt(circle.rsqr);
    }
    return facts;
}

TriangleFacts DescribeTableTriangle(int slot)
{
    const TriRec& t = TriangleTable[slot];
    return DescribeTriangle(PointTable[t.V1], PointTable[t.V2], PointTable[t.V3]);
}

std::optional<std::array<PointRec, 3>> SuperTriangleOf(const PointRec* points, int n)
{
    const auto [xmin, xmax, ymin, ymax] = BoundingBox(points, n);
    // Widened first: two 32-bit coordinates can lie up to 2^32 - 1 apart.
    const double dx = static_cast<double>(std::int64_t{xmax} - xmin);
    const double dy = static_cast<double>(std::int64_t{ymax} - ymin);
    const double dmax = dx > dy ? dx : dy;
    // halves round to the even neighbour
    const double xmid = std::nearbyint(static_cast<double>(std::int64_t{xmax} + xmin) / 2);
    const double ymid = std::nearbyint(static_cast<double>(std::int64_t{ymax} + ymin) / 2);
    // For points (0,0) and (10,4), dmax is 10 and the middle (5,2), giving corners (-15,-8),
    // (5,22) and (25,-8). Points all at one place give dmax 0 and three equal corners.
    const double corners[3][2] = {
        {xmid - 2 * dmax, ymid - dmax},
        {xmid, ymid + 2 * dmax},
        {xmid + 2 * dmax, ymid - dmax},
    };
    std::array<PointRec, 3> super;
    for (int k = 0; k < 3; ++k) {
        if (!FitsInt32(corners[k][0]) || !FitsInt32(corners[k][1]))
            return std::nullopt;
        super[static_cast<std::size_t>(k)] = PointRec{static_cast<std::int32_t>(corners[k][0]),
                                                      static_cast<std::int32_t>(corners[k][1])};
    }
    return super;
}

}  // namespace Module1
