#include "module1.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "workingtable.h"

namespace Module1 {

namespace {

bool FitsInt32(double v)
{
    return v >= std::numeric_limits<std::int32_t>::min()
        && v <= std::numeric_limits<std::int32_t>::max();
}

// Writes the super-triangle of points 1..n to the three slots after them:
// centred on the points' bounding box, reaching twice its larger extent from
// the centre. False, writing nothing, when a corner is beyond 32 bits.
bool PlaceSuperTriangle(int n, PointRec (&super)[3])
{
    std::int32_t xmin = PointTable[1].X;
    std::int32_t xmax = xmin;
    std::int32_t ymin = PointTable[1].Y;
    std::int32_t ymax = ymin;
    for (int i = 2; i <= n; ++i) {
        const PointRec& p = PointTable[i];
        if (p.X < xmin)
            xmin = p.X;
        if (p.X > xmax)
            xmax = p.X;
        if (p.Y < ymin)
            ymin = p.Y;
        if (p.Y > ymax)
            ymax = p.Y;
    }

    const double dx = static_cast<double>(std::int64_t{xmax} - xmin);
    const double dy = static_cast<double>(std::int64_t{ymax} - ymin);
    const double dmax = dx > dy ? dx : dy;
    // halves round to the even neighbour
    const double xmid = std::nearbyint(static_cast<double>(std::int64_t{xmax} + xmin) / 2);
    const double ymid = std::nearbyint(static_cast<double>(std::int64_t{ymax} + ymin) / 2);

    const double corners[3][2] = {
        {xmid - 2 * dmax, ymid - dmax},
        {xmid, ymid + 2 * dmax},
        {xmid + 2 * dmax, ymid - dmax},
    };
    for (const auto& corner : corners) {
        if (!FitsInt32(corner[0]) || !FitsInt32(corner[1]))
            return false;
    }
    for (int k = 0; k < 3; ++k) {
        super[k] = PointRec{static_cast<std::int32_t>(corners[k][0]),
                            static_cast<std::int32_t>(corners[k][1])};
        PointTable[n + 1 + k] = super[k];
    }
    return true;
}

}  // namespace

std::int16_t Triangulate(std::int16_t PointCount)
{
    const int n = PointCount;
    if (n < 1 || n > MaxPoints)
        return CapacityFailure;
    PointRec super[3];
    if (!PlaceSuperTriangle(n, super))
        return CapacityFailure;
    // the triangles while the points go in, and the run they were built by
    static detail::WorkingTable working;
    for (int i = working.Begin(n, super); i <= n; ++i) {
        if (!working.Insert(i))
            return CapacityFailure;
    }
    working.Keep(n);
    return static_cast<std::int16_t>(working.CopyWithoutSuperTriangle(n, TriangleTable));
}

}  // namespace Module1
