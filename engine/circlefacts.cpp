#include "circlefacts.h"

#include <algorithm>

#include "exactsigns.h"

namespace Module1 {

namespace {

using detail::Signs;

// The way the super-triangle of points 1..n turns, which every triangle in
// general position shares; 0 without one.
int SuperTurning(const Signs& signs, int n)
{
    const std::optional<std::array<PointRec, 3>> super = n >= 1 ? SuperTriangleOf(PointTable, n) : std::nullopt;
    return super ? signs.Orient((*super)[0], (*super)[1], (*super)[2]) : 0;
}

// Marks the points 1..n strictly inside the circle of the triangle, which
// turns by sense, and returns how many points lie on it, its corners included.
int MarkInside(const Signs& signs, const TriRec& tri, int sense, const TriangleFacts& circle, int n,
               std::vector<bool>& inside)
{
    const PointRec& a = PointTable[tri.V1];
    const PointRec& b = PointTable[tri.V2];
    const PointRec& c = PointTable[tri.V3];
    // the circle's own doubles rule out only the points far outside it; the exact test decides the rest
    const double reach = circle.radius * (1 + 1e-6) + 1;
    int onCircle = 3;
    for (int i = 1; i <= n; ++i) {
        const PointRec& p = PointTable[i];
        if (i == tri.V1 || i == tri.V2 || i == tri.V3 || p == a || p == b || p == c)
            continue;
        const double dx = p.X - circle.centreX;
        const double dy = p.Y - circle.centreY;
        if (circle.hasCircle && dx * dx + dy * dy > reach * reach)
            continue;
        const int side = signs.InCircle(a, b, c, p) * sense;
        if (side > 0)
            inside[static_cast<std::size_t>(i)] = true;
        else if (side == 0)
            ++onCircle;
    }
    return onCircle;
}

// The points 1..n at whose place no corner of TriangleTable's slots 1..count
// lies, the first point at each such place: a point entered again where a
// corner is lies in that corner's triangles, whichever slot the table names.
std::vector<int> InNoTriangle(int n, int count)
{
    const auto before = [](const PointRec& a, const PointRec& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); };
    std::vector<PointRec> corners;
    corners.reserve(3 * static_cast<std::size_t>(count));
    for (int t = 1; t <= count; ++t) {
        const TriRec& tri = TriangleTable[t];
        for (const std::int32_t v : {tri.V1, tri.V2, tri.V3}) {
            if (v >= 1 && v <= n)
                corners.push_back(PointTable[v]);
        }
    }
    std::sort(corners.begin(), corners.end(), before);
    std::vector<PointRec> lonely;
    std::vector<int> alone;
    for (int i = 1; i <= n; ++i) {
        const PointRec& p = PointTable[i];
        if (std::binary_search(corners.begin(), corners.end(), p, before)
            || std::find(lonely.begin(), lonely.end(), p) != lonely.end())
            continue;
        lonely.push_back(p);
        alone.push_back(i);
    }
    return alone;
}

// Whether points 1..n lie on one line (or at one place).
bool AllOnOneLine(const Signs& signs, int n)
{
    for (int i = 3; i <= n; ++i) {
        // against the first point and the first one elsewhere
        int other = 2;
        while (other < i && PointTable[other] == PointTable[1])
            ++other;
        if (other < i && signs.Orient(PointTable[1], PointTable[other], PointTable[i]) != 0)
            return false;
    }
    return true;
}

}  // namespace

CircleCheck CheckCircles(int n, int count)
{
    CircleCheck check;
    const Signs signs(PointTable, n);
    const int turning = SuperTurning(signs, n);
    std::vector<bool> inside(static_cast<std::size_t>(n) + 1, false);
    for (int t = 1; t <= count; ++t) {
        const TriRec& tri = TriangleTable[t];
        check.circles.push_back(DescribeTableTriangle(t));
        const int sense = signs.Orient(PointTable[tri.V1], PointTable[tri.V2], PointTable[tri.V3]);
        if (sense == 0) {
            check.flat.push_back(t);
            continue;
        }
        if (sense != turning)
            check.turnedOther.push_back(t);
        check.mostOnOneCircle =
            std::max(check.mostOnOneCircle, MarkInside(signs, tri, sense, check.circles.back(), n, inside));
    }
    for (int i = 1; i <= n; ++i) {
        if (inside[static_cast<std::size_t>(i)])
            check.insideACircle.push_back(i);
    }
    check.inNoTriangle = InNoTriangle(n, count);
    check.allOnOneLine = AllOnOneLine(signs, n);
    return check;
}

}  // namespace Module1
