#include "methodfacts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "circumcircle.h"
#include "exactsigns.h"

namespace Module1 {

namespace {

// A run of the method on its own copies: the points with the super-triangle
// after them, and the working triangles with their circles slot for slot.
// no squared distance is below this, so a triangle without a proper circle holds no point
constexpr double NoCircle = -std::numeric_limits<double>::infinity();

// A function the compiler builds twice, for AVX2 and for any x86-64, the
// loader choosing one; where the loader cannot choose, the one plain build.
#if defined(__x86_64__) && defined(__ELF__)
#define WIDER_WHERE_IT_CAN [[gnu::target_clones("avx2", "default")]]
#else
#define WIDER_WHERE_IT_CAN
#endif

// Tests (x, y) against count circles in one pass without a branch, which the
// compiler turns into vector code.
WIDER_WHERE_IT_CAN
void TestCircles(double x, double y, const double* circleX, const double* circleY, const double* circleRsqr,
                 char* holds, std::size_t count)
{
    for (std::size_t j = 0; j < count; ++j)
        holds[j] = detail::InsideOrOn(x, y, circleX[j], circleY[j], circleRsqr[j]) ? 1 : 0;
}

struct Run {
    std::vector<PointRec> points;
    std::vector<TriRec> triangles;
    // the circle of each triangle, a field to an array so that the test of all
    // of them runs straight through
    std::vector<double> circleX, circleY, circleRsqr;
    // what one insertion leaves: its answers, its edges and which of them cancelled
    std::vector<char> holds;
    std::vector<EdgeFacts> edges;
    std::vector<char> cancelled;

    void Add(const TriRec& t)
    {
        triangles.push_back(t);
        const PointRec& a = points[static_cast<std::size_t>(t.V1)];
        const PointRec& b = points[static_cast<std::size_t>(t.V2)];
        const PointRec& c = points[static_cast<std::size_t>(t.V3)];
        const detail::Circle circle = detail::Circumcircle(a.X, a.Y, b.X, b.Y, c.X, c.Y);
        const bool proper = circle.kind == detail::CircleKind::Proper;
        circleX.push_back(proper ? circle.xc : 0);
        circleY.push_back(proper ? circle.yc : 0);
        circleRsqr.push_back(proper ? circle.rsqr : NoCircle);
    }

    bool Holds(std::size_t slot, const PointRec& p) const
    {
        return detail::InsideOrOn(p.X, p.Y, circleX[slot], circleY[slot], circleRsqr[slot]);
    }

    // the answers run eight slots past the last triangle, all of them no
    void MoveLastTo(std::size_t slot)
    {
        const std::size_t last = triangles.size() - 1;
        triangles[slot] = triangles[last];
        circleX[slot] = circleX[last];
        circleY[slot] = circleY[last];
        circleRsqr[slot] = circleRsqr[last];
        holds[slot] = holds[last];
        holds[last] = 0;
        triangles.pop_back();
        circleX.pop_back();
        circleY.pop_back();
        circleRsqr.pop_back();
    }

    // Inserts point i as the method does: every triangle whose circle holds it
    // removed, the last one moved into its slot and examined next; the edges
    // met once each way cancelled; the rest fanned to the point. Returns the
    // uncancelled edges, or nothing when the triangles would not fit.
    std::optional<std::vector<EdgeFacts>> Insert(int i)
    {
        const PointRec p = points[static_cast<std::size_t>(i)];
        // each triangle is tested once either way: the answers are known in advance
        holds.resize(triangles.size());
        TestCircles(p.X, p.Y, circleX.data(), circleY.data(), circleRsqr.data(), holds.data(), holds.size());
        edges.clear();
        std::size_t j = 0;
        // most triangles are far from the point: eight at a time are passed over where none holds it
        holds.resize(holds.size() + 8, 0);
        while (j < triangles.size()) {
            std::uint64_t eight;
            std::memcpy(&eight, holds.data() + j, sizeof eight);
            if (eight == 0) {
                j += 8;
                continue;
            }
            if (!holds[j]) {
                ++j;
                continue;
            }
            const TriRec t = triangles[j];
            edges.insert(edges.end(), {{t.V1, t.V2}, {t.V2, t.V3}, {t.V3, t.V1}});
            MoveLastTo(j);
        }

        // each entry cancels with the first uncancelled one after it that runs the other way
        cancelled.assign(edges.size(), 0);
        for (std::size_t a = 0; a < edges.size(); ++a) {
            if (cancelled[a])
                continue;
            for (std::size_t b = a + 1; b < edges.size(); ++b) {
                if (!cancelled[b] && edges[a].from == edges[b].to && edges[a].to == edges[b].from) {
                    cancelled[a] = cancelled[b] = 1;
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

// The last run up to the point before the one taken apart, kept for the next
// request on the same earlier points under the same super-triangle: the steps
// of one replay, or a preview moving inside the points' box. Its point n is
// whichever came last.
struct KeptRun {
    Run run;
};
KeptRun Kept;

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

    const auto same = [&](const std::vector<PointRec>& kept) {
        const auto at = [](const std::vector<PointRec>& v, std::size_t k) { return v.begin() + static_cast<std::ptrdiff_t>(k); };
        return kept.size() == points.size() && std::equal(at(kept, 1), at(kept, last), at(points, 1))
            && std::equal(at(kept, last + 1), kept.end(), at(points, last + 1));
    };
    if (!same(Kept.run.points)) {
        Kept.run = Run{};
        Run run;
        run.points = points;
        run.Add(TriRec{n + 1, n + 2, n + 3});
        for (int i = 1; i < n; ++i) {
            if (!run.Insert(i))
                return std::nullopt;
        }
        Kept.run = std::move(run);
    }
    Run run = Kept.run;
    run.points[last] = points[last];

    steps.point = n;
    steps.before = run.triangles;
    const PointRec p = points[static_cast<std::size_t>(n)];
    for (std::size_t j = 0; j < run.triangles.size(); ++j) {
        // each triangle is tested once either way, so the answers do not depend on the order
        if (run.Holds(j, p))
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

using detail::InCircleSign;
using detail::OrientSign;
using detail::TwiceArea;
using detail::WithinExactReach;

// The convex hull of the distinct points, without corners on its sides, turning
// the way the positive area does; fewer than three corners when they lie on one line.
std::vector<PointRec> ConvexHull(std::vector<PointRec> points)
{
    const auto below = [](const PointRec& a, const PointRec& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); };
    std::sort(points.begin(), points.end(), below);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<PointRec> hull(2 * points.size());
    std::size_t k = 0;
    // the lower chain left to right, then the upper one back
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && TwiceArea(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && TwiceArea(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

struct Segment {
    PointRec from;
    PointRec to;
};

// The closed paths of the segments, each followed from one segment on through
// one leaving where the last arrived, until it comes back.
std::vector<std::vector<PointRec>> ClosedPaths(std::vector<Segment> segments)
{
    std::vector<std::vector<PointRec>> paths;
    std::vector<bool> used(segments.size(), false);
    for (std::size_t first = 0; first < segments.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        std::vector<PointRec> path{segments[first].from};
        PointRec at = segments[first].to;
        while (!(at == segments[first].from)) {
            std::size_t next = segments.size();
            for (std::size_t e = 0; e < segments.size() && next == segments.size(); ++e) {
                if (!used[e] && segments[e].from == at)
                    next = e;
            }
            if (next == segments.size())
                break;
            used[next] = true;
            path.push_back(at);
            at = segments[next].to;
        }
        paths.push_back(std::move(path));
    }
    return paths;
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

namespace {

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

std::optional<std::array<PointRec, 3>> SuperTriangleOf(const PointRec* points, int n)
{
    const auto [xmin, xmax, ymin, ymax] = BoundingBox(points, n);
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

CircleCheck CheckCircles(int n, int count)
{
    CircleCheck check;
    bool exact = true;
    for (int i = 1; i <= n; ++i)
        exact = exact && WithinExactReach(PointTable[i]);
    const auto orient = [exact](const PointRec& a, const PointRec& b, const PointRec& c) {
        return exact ? OrientSign<__int128>(a, b, c) : OrientSign<long double>(a, b, c);
    };
    const auto inCircle = [exact](const PointRec& a, const PointRec& b, const PointRec& c, const PointRec& d) {
        return exact ? InCircleSign<__int128>(a, b, c, d) : InCircleSign<long double>(a, b, c, d);
    };

    // the super-triangle's corners turn one way, and so does every triangle in general position
    const std::optional<std::array<PointRec, 3>> super = n >= 1 ? SuperTriangleOf(PointTable, n) : std::nullopt;
    const int turning = super ? orient((*super)[0], (*super)[1], (*super)[2]) : 0;

    std::vector<bool> corner(static_cast<std::size_t>(n) + 1, false);
    std::vector<bool> inside(static_cast<std::size_t>(n) + 1, false);
    for (int t = 1; t <= count; ++t) {
        const TriRec& tri = TriangleTable[t];
        const PointRec& a = PointTable[tri.V1];
        const PointRec& b = PointTable[tri.V2];
        const PointRec& c = PointTable[tri.V3];
        check.circles.push_back(DescribeTriangle(a, b, c));
        for (const std::int32_t v : {tri.V1, tri.V2, tri.V3}) {
            if (v >= 1 && v <= n)
                corner[static_cast<std::size_t>(v)] = true;
        }
        const int sense = orient(a, b, c);
        if (sense == 0) {
            check.flat.push_back(t);
            continue;
        }
        if (sense != turning)
            check.turnedOther.push_back(t);
        // the circle's own doubles rule out only the points far outside it; the exact test decides the rest
        const TriangleFacts& circle = check.circles.back();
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
            const int side = inCircle(a, b, c, p) * sense;
            if (side > 0)
                inside[static_cast<std::size_t>(i)] = true;
            else if (side == 0)
                ++onCircle;
        }
        check.mostOnOneCircle = std::max(check.mostOnOneCircle, onCircle);
    }
    for (int i = 1; i <= n; ++i) {
        if (inside[static_cast<std::size_t>(i)])
            check.insideACircle.push_back(i);
        if (!corner[static_cast<std::size_t>(i)])
            check.inNoTriangle.push_back(i);
    }
    check.allOnOneLine = true;
    for (int i = 3; i <= n && check.allOnOneLine; ++i) {
        // against the first point and the first one elsewhere
        int other = 2;
        while (other < i && PointTable[other] == PointTable[1])
            ++other;
        check.allOnOneLine = other >= i || orient(PointTable[1], PointTable[other], PointTable[i]) == 0;
    }
    return check;
}

std::optional<SuperTriangleCut> CutBySuperTriangle(int n)
{
    const std::optional<InsertionSteps> run = ReplayLastInsertion(n);
    if (!run)
        return std::nullopt;
    SuperTriangleCut cut;
    cut.points = run->points;
    const auto last = static_cast<std::size_t>(n);
    std::copy(cut.points.begin() + static_cast<std::ptrdiff_t>(last + 1), cut.points.end(), cut.corners.begin());
    for (const TriRec& t : run->after) {
        if (t.V1 > n || t.V2 > n || t.V3 > n)
            cut.dropped.push_back(t);
    }

    // the kept triangles and the hull, both turning as the super-triangle does
    const bool positive = TwiceArea(cut.corners[0], cut.corners[1], cut.corners[2]) > 0;
    cut.hull = ConvexHull({cut.points.begin() + 1, cut.points.begin() + static_cast<std::ptrdiff_t>(last + 1)});
    if (!positive)
        std::reverse(cut.hull.begin(), cut.hull.end());
    if (cut.hull.size() < 3)
        return cut;

    // what the hull's sides and the kept triangles' sides run the other way leave
    // bounds the hull less the triangles: a side met both ways cancels
    std::vector<Segment> sides;
    const auto add = [&sides](const PointRec& from, const PointRec& to) {
        const auto reverse = std::find_if(sides.begin(), sides.end(), [&](const Segment& s) {
            return s.from == to && s.to == from;
        });
        if (reverse != sides.end())
            sides.erase(reverse);
        else
            sides.push_back({from, to});
    };
    for (std::size_t k = 0; k < cut.hull.size(); ++k)
        add(cut.hull[k], cut.hull[(k + 1) % cut.hull.size()]);
    for (const TriRec& t : run->result) {
        const PointRec& a = cut.points[static_cast<std::size_t>(t.V1)];
        const PointRec& b = cut.points[static_cast<std::size_t>(t.V2)];
        const PointRec& c = cut.points[static_cast<std::size_t>(t.V3)];
        add(b, a);
        add(c, b);
        add(a, c);
    }
    for (std::vector<PointRec>& path : ClosedPaths(std::move(sides))) {
        __int128 twice = 0;
        for (std::size_t k = 1; k + 1 < path.size(); ++k)
            twice += TwiceArea(path[0], path[k], path[k + 1]);
        // a path there and back along one line encloses nothing
        if (twice == 0)
            continue;
        HullGap gap;
        gap.twiceArea = static_cast<std::int64_t>(twice < 0 ? -twice : twice);
        if (path.size() == 3) {
            const detail::Circle circle = detail::Circumcircle(path[0].X, path[0].Y, path[1].X, path[1].Y,
                                                               path[2].X, path[2].Y);
            gap.circleReachesCorner = circle.kind == detail::CircleKind::Proper
                && std::any_of(cut.corners.begin(), cut.corners.end(), [&](const PointRec& p) {
                       return detail::InsideOrOn(p.X, p.Y, circle.xc, circle.yc, circle.rsqr);
                   });
        }
        gap.corners = std::move(path);
        cut.gaps.push_back(std::move(gap));
    }
    return cut;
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
