/*
 * Judges a triangulation from its points and outcome alone, without running anything. The checks
 * go from cheap to costly, and later ones rely on earlier ones: corner indices are proved in range
 * before Corner uses them, and coordinates are bounded before the exact predicates see them. The
 * turning sense of each triangle is worked out once and then steers both the overlap and the
 * circle check. Floating point only narrows down which points to test; the verdicts come from
 * integer arithmetic.
 */
#include "validate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "exact_predicates.h"

namespace EngineTest {

namespace {

using Module1::PointRec;
using Module1::TriRec;

// Yields 1, 0 or -1, so that turning senses and circle answers can be compared directly.
int Sign(__int128 v)
{
    return (v > 0) - (v < 0);
}

// Corner numbers count from 1 and the vector from 0; v must already be known to lie in 1..n.
const PointRec& Corner(const Points& points, std::int32_t v)
{
    return points[static_cast<std::size_t>(v - 1)];
}

__int128 OrientOf(const Points& points, const TriRec& t)
{
    const PointRec& a = Corner(points, t.V1);
    const PointRec& b = Corner(points, t.V2);
    const PointRec& c = Corner(points, t.V3);
    return Orient(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

// Whether every corner of t lies on the outer side of, or on, an edge of s,
// which turns with sense `sense`.
bool SeparatedByEdgeOf(const Points& points, const TriRec& s, int sense, const TriRec& t)
{
    // Two triangles without common interior can be parted by a line along an edge of one of them,
    // so callers try both ways round. Corners on the line count as outside, which lets neighbours
    // share an edge: for (0,0), (4,0), (0,4) and (0,0), (4,0), (2,-3) the edge on y = 0 parts
    // them. The sense must not be 0, or corners on the line would count as inside.
    const std::int32_t sv[3] = {s.V1, s.V2, s.V3};
    const std::int32_t tv[3] = {t.V1, t.V2, t.V3};
    for (int e = 0; e < 3; ++e) {
        const PointRec& a = Corner(points, sv[e]);
        const PointRec& b = Corner(points, sv[(e + 1) % 3]);
        bool allOutside = true;
        for (std::int32_t v : tv) {
            const PointRec& p = Corner(points, v);
            if (Sign(Orient(a.X, a.Y, b.X, b.Y, p.X, p.Y)) == sense) {
                allOutside = false;
                break;
            }
        }
        if (allOutside)
            return true;
    }
    return false;
}

struct Box {
    std::int32_t xmin, xmax, ymin, ymax;
};

Box BoxOf(const Points& points, const TriRec& t)
{
    const PointRec& a = Corner(points, t.V1);
    const PointRec& b = Corner(points, t.V2);
    const PointRec& c = Corner(points, t.V3);
    return Box{std::min({a.X, b.X, c.X}), std::max({a.X, b.X, c.X}),
               std::min({a.Y, b.Y, c.Y}), std::max({a.Y, b.Y, c.Y})};
}

// A box that holds the circle through a, b and c with room to spare for the
// rounding of its centre; everything when the triangle is too thin to tell.
struct Reach {
    long double xmin, xmax, ymin, ymax;
};

Reach ReachOf(const PointRec& a, const PointRec& b, const PointRec& c)
{
    const long double bx = static_cast<long double>(b.X) - a.X;
    const long double by = static_cast<long double>(b.Y) - a.Y;
    const long double cx = static_cast<long double>(c.X) - a.X;
    const long double cy = static_cast<long double>(c.Y) - a.Y;
    const long double d = 2 * (bx * cy - by * cx);
    const long double b2 = bx * bx + by * by;
    const long double c2 = cx * cx + cy * cy;
    // d is twice the product of both edge lengths and the sine of the angle at a, so this catches
    // sines below 5e-8. Too large a box costs only time; too small a one would hide a point.
    if (std::abs(d) * 1e7L < std::sqrt(b2 * c2))
        return {-1e30L, 1e30L, -1e30L, 1e30L};
    const long double ux = (cy * b2 - by * c2) / d;
    const long double uy = (bx * c2 - cx * b2) / d;
    const long double r = std::sqrt(ux * ux + uy * uy) * (1 + 1e-6L) + 2;
    return {a.X + ux - r, a.X + ux + r, a.Y + uy - r, a.Y + uy + r};
}

std::string Describe(std::size_t slot, const TriRec& t, const char* fault)
{
    std::ostringstream s;
    s << "triangle " << slot + 1 << ' ' << t << ' ' << fault;
    return s.str();
}

}  // namespace

std::string Validate(const Points& points, const Outcome& result, Checks checks)
{
    const auto n = static_cast<std::int32_t>(points.size());
    // The count must match the list before anything indexes by it; this also turns away a negative
    // count.
    if (result.count < 0 || static_cast<std::size_t>(result.count) != result.triangles.size())
        return "count " + std::to_string(result.count) + " for "
             + std::to_string(result.triangles.size()) + " triangles";
    const auto& tris = result.triangles;
    for (std::size_t i = 0; i < tris.size(); ++i) {
        for (std::int32_t v : {tris[i].V1, tris[i].V2, tris[i].V3}) {
            if (v < 1 || v > n)
                return Describe(i, tris[i], "has a corner outside 1..n");
        }
    }
    // The coordinate limit matters only to the geometric checks, so index-only validation accepts
    // larger values.
    if (!checks.turning && !checks.noOverlap && !checks.emptyCircles)
        return {};

    for (const PointRec& p : points) {
        if (std::llabs(p.X) > ExactLimit || std::llabs(p.Y) > ExactLimit)
            return "coordinates too large for the exact checks";
    }

    const PointRec* s = result.super;
    const int superSense = Sign(Orient(s[0].X, s[0].Y, s[1].X, s[1].Y, s[2].X, s[2].Y));
    // Filled even when turning is not checked, because the later checks skip flat triangles and
    // need the sense of the others.
    std::vector<int> sense(tris.size());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        sense[i] = Sign(OrientOf(points, tris[i]));
        if (checks.turning && sense[i] != superSense)
            return Describe(i, tris[i], "turns against the super-triangle");
    }

    if (checks.noOverlap) {
        std::vector<Box> boxes;
        // Holds triangle indices, while boxes stays indexed by triangle; flat triangles get a box
        // but no place in the sweep.
        std::vector<std::size_t> byLeft;
        for (std::size_t i = 0; i < tris.size(); ++i) {
            boxes.push_back(BoxOf(points, tris[i]));
            if (sense[i] != 0)  // a flat triangle has no interior
                byLeft.push_back(i);
        }
        std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) {
            return boxes[a].xmin < boxes[b].xmin;
        });
        // only boxes that share interior are compared: a sweep from the left
        for (std::size_t at = 0; at < byLeft.size(); ++at) {
            const std::size_t i = byLeft[at];
            const Box& a = boxes[i];
            // Sorted by left side, so the first box starting at or beyond a.xmax ends the search
            // for this triangle. With a spanning 0..4, a box starting at 3 is compared and one
            // starting at 4 is not.
            for (std::size_t next = at + 1; next < byLeft.size() && boxes[byLeft[next]].xmin < a.xmax; ++next) {
                const std::size_t j = byLeft[next];
                const Box& b = boxes[j];
                if (a.ymax <= b.ymin || b.ymax <= a.ymin)
                    continue;
                if (!SeparatedByEdgeOf(points, tris[i], sense[i], tris[j])
                    && !SeparatedByEdgeOf(points, tris[j], sense[j], tris[i]))
                    return Describe(std::min(i, j), tris[std::min(i, j)], "overlaps triangle ")
                         + std::to_string(std::max(i, j) + 1);
            }
        }
    }

    if (checks.emptyCircles) {
        std::vector<std::size_t> byX(points.size());
        for (std::size_t k = 0; k < points.size(); ++k)
            byX[k] = k;
        std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return points[a].X < points[b].X; });
        for (std::size_t i = 0; i < tris.size(); ++i) {
            if (sense[i] == 0)
                continue;
            const PointRec& a = Corner(points, tris[i].V1);
            const PointRec& b = Corner(points, tris[i].V2);
            const PointRec& c = Corner(points, tris[i].V3);
            // only points near the circle get the exact test
            const Reach reach = ReachOf(a, b, c);
            // Jumps to the first point not left of the box; the loop then ends at the first one
            // right of it.
            const auto first = std::lower_bound(byX.begin(), byX.end(), reach.xmin,
                                                [&](std::size_t k, long double x) { return points[k].X < x; });
            for (auto at = first; at != byX.end() && points[*at].X <= reach.xmax; ++at) {
                const PointRec& d = points[*at];
                if (d.Y < reach.ymin || d.Y > reach.ymax)
                    continue;
                // The in-circle sign follows the triangle's turning, so inside means equal to its
                // sense. Points on the circle give 0 and pass, among them the triangle's own
                // corners and duplicates of them.
                if (Sign(InCircle(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y)) == sense[i])
                    return Describe(i, tris[i], "has point ") + std::to_string(*at + 1)
                         + " inside its circumcircle";
            }
        }
    }
    return {};
}

}  // namespace EngineTest
