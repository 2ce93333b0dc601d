#include "methodfacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "circumcircle.h"

namespace Module1 {

namespace {

// A run of the method on its own copies: the points with the super-triangle
// after them, and the working triangles with their circles slot for slot.
struct Run {
    std::vector<PointRec> points;
    std::vector<TriRec> triangles;
    std::vector<detail::Circle> circles;

    void Add(const TriRec& t)
    {
        triangles.push_back(t);
        const PointRec& a = points[t.V1];
        const PointRec& b = points[t.V2];
        const PointRec& c = points[t.V3];
        circles.push_back(detail::Circumcircle(a.X, a.Y, b.X, b.Y, c.X, c.Y));
    }

    bool Holds(int slot, const PointRec& p) const
    {
        const detail::Circle& c = circles[slot];
        return c.kind == detail::CircleKind::Proper && detail::InsideOrOn(p.X, p.Y, c.xc, c.yc, c.rsqr);
    }

    // Inserts point i as the method does: every triangle whose circle holds it
    // removed, the last one moved into its slot and examined next; the edges
    // met once each way cancelled; the rest fanned to the point. Returns the
    // uncancelled edges, or nothing when the triangles would not fit.
    std::optional<std::vector<EdgeFacts>> Insert(int i)
    {
        const PointRec p = points[i];
        std::vector<EdgeFacts> edges;
        std::size_t j = 0;
        while (j < triangles.size()) {
            if (!Holds(static_cast<int>(j), p)) {
                ++j;
                continue;
            }
            const TriRec t = triangles[j];
            edges.insert(edges.end(), {{t.V1, t.V2}, {t.V2, t.V3}, {t.V3, t.V1}});
            triangles[j] = triangles.back();
            circles[j] = circles.back();
            triangles.pop_back();
            circles.pop_back();
        }

        // each entry cancels with the first uncancelled one after it that runs the other way
        std::vector<bool> cancelled(edges.size(), false);
        for (std::size_t a = 0; a < edges.size(); ++a) {
            if (cancelled[a])
                continue;
            for (std::size_t b = a + 1; b < edges.size(); ++b) {
                if (!cancelled[b] && edges[a].from == edges[b].to && edges[a].to == edges[b].from) {
                    cancelled[a] = cancelled[b] = true;
                    break;
                }
            }
        }

        std::vector<EdgeFacts> boundary;
        for (std::size_t a = 0; a < edges.size(); ++a) {
            if (cancelled[a])
                continue;
            if (triangles.size() + 1 > static_cast<std::size_t>(TriangleTableLast))
                return std::nullopt;
            boundary.push_back(edges[a]);
            Add(TriRec{edges[a].from, edges[a].to, i});
        }
        return boundary;
    }
};

bool FitsInt32(double v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Whether the edges make one closed ring: each point leaves and is reached
// once, and following them from the first comes back after all of them.
bool OneRing(const std::vector<EdgeFacts>& edges)
{
    if (edges.empty())
        return false;
    std::size_t steps = 0;
    std::int32_t at = edges.front().to;
    while (steps < edges.size()) {
        int leaving = 0;
        std::int32_t next = 0;
        for (const EdgeFacts& e : edges) {
            if (e.from == at) {
                ++leaving;
                next = e.to;
            }
        }
        if (leaving != 1)
            return false;
        ++steps;
        at = next;
        if (at == edges.front().to)
            break;
    }
    return steps == edges.size() && at == edges.front().to;
}

// Runs points[1..n] (the table already holding the super-triangle after them)
// and takes the insertion of point n apart.
std::optional<InsertionSteps> StepsOfLastPoint(std::vector<PointRec> points, int n)
{
    const std::optional<std::array<PointRec, 3>> super = SuperTriangleOf(points.data(), n);
    if (!super)
        return std::nullopt;
    const auto last = static_cast<std::size_t>(n);
    points.resize(last + 4);
    std::copy(super->begin(), super->end(), points.begin() + static_cast<std::ptrdiff_t>(last + 1));

    InsertionSteps steps;
    if (n > 1) {
        const std::optional<std::array<PointRec, 3>> earlier = SuperTriangleOf(points.data(), n - 1);
        steps.superTriangleMoved = !earlier || *earlier != *super;
    }

    Run run;
    run.points = points;
    run.Add(TriRec{n + 1, n + 2, n + 3});
    for (int i = 1; i < n; ++i) {
        if (!run.Insert(i))
            return std::nullopt;
    }

    steps.point = n;
    steps.before = run.triangles;
    const PointRec p = points[static_cast<std::size_t>(n)];
    for (std::size_t j = 0; j < run.triangles.size(); ++j) {
        // each triangle is tested once either way, so the answers do not depend on the order
        if (run.Holds(static_cast<int>(j), p))
            steps.conflicting.push_back(static_cast<int>(j));
    }
    std::optional<std::vector<EdgeFacts>> boundary = run.Insert(n);
    if (!boundary)
        return std::nullopt;
    steps.boundary = std::move(*boundary);
    steps.oneRing = OneRing(steps.boundary);
    for (const EdgeFacts& e : steps.boundary)
        steps.fan.push_back(TriRec{e.from, e.to, n});
    steps.after = run.triangles;

    // the triangles with a super-triangle corner go, the last one moved into each one's slot
    steps.result = steps.after;
    std::size_t i = 0;
    while (i < steps.result.size()) {
        const TriRec& t = steps.result[i];
        if (t.V1 > n || t.V2 > n || t.V3 > n) {
            steps.result[i] = steps.result.back();
            steps.result.pop_back();
        } else {
            ++i;
        }
    }
    steps.points = std::move(points);
    return steps;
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
    std::int32_t xmin = points[1].X;
    std::int32_t xmax = xmin;
    std::int32_t ymin = points[1].Y;
    std::int32_t ymax = ymin;
    for (int i = 2; i <= n; ++i) {
        xmin = std::min(xmin, points[i].X);
        xmax = std::max(xmax, points[i].X);
        ymin = std::min(ymin, points[i].Y);
        ymax = std::max(ymax, points[i].Y);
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
    std::array<PointRec, 3> super;
    for (int k = 0; k < 3; ++k) {
        if (!FitsInt32(corners[k][0]) || !FitsInt32(corners[k][1]))
            return std::nullopt;
        super[static_cast<std::size_t>(k)] = PointRec{static_cast<std::int32_t>(corners[k][0]),
                                                      static_cast<std::int32_t>(corners[k][1])};
    }
    return super;
}

std::optional<InsertionSteps> ReplayLastInsertion(int n)
{
    if (n < 1 || n > MaxPoints)
        return std::nullopt;
    return StepsOfLastPoint(std::vector<PointRec>(PointTable, PointTable + n + 1), n);
}

std::optional<InsertionSteps> DryRunInsertion(int n, const PointRec& at)
{
    if (n < 0 || n + 1 > MaxPoints)
        return std::nullopt;
    std::vector<PointRec> points(PointTable, PointTable + n + 1);
    points.push_back(at);
    return StepsOfLastPoint(std::move(points), n + 1);
}

}  // namespace Module1
