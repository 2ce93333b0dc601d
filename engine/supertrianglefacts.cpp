#include "supertrianglefacts.h"

#include <algorithm>

#include "circumcircle.h"
#include "exactsigns.h"
#include "insertionfacts.h"

namespace Module1 {

namespace {

using detail::TwiceArea;

// The convex hull of the distinct points, turning the way the positive area
// does: its corners alone, or with every point on its sides too, in order along
// them; fewer than three corners when they lie on one line.
std::vector<PointRec> ConvexHull(std::vector<PointRec> points, bool withSidePoints)
{
    const auto below = [](const PointRec& a, const PointRec& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); };
    std::sort(points.begin(), points.end(), below);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    // a point on a side is kept, or dropped as no corner
    const auto turnsBack = [withSidePoints](__int128 twice) { return withSidePoints ? twice < 0 : twice <= 0; };
    std::vector<PointRec> hull(2 * points.size());
    std::size_t k = 0;
    // the lower chain left to right, then the upper one back
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turnsBack(TwiceArea(hull[k - 2], hull[k - 1], points[i])))
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turnsBack(TwiceArea(hull[k - 2], hull[k - 1], points[i - 1])))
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
    const std::vector<PointRec> entered(cut.points.begin() + 1, cut.points.begin() + static_cast<std::ptrdiff_t>(last + 1));
    cut.hull = ConvexHull(entered, false);
    // the hull's boundary from point to point, so that each piece of a side meets the kept triangle's edge along it
    std::vector<PointRec> boundary = ConvexHull(entered, true);
    if (!positive) {
        std::reverse(cut.hull.begin(), cut.hull.end());
        std::reverse(boundary.begin(), boundary.end());
    }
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
    for (std::size_t k = 0; k < boundary.size(); ++k)
        add(boundary[k], boundary[(k + 1) % boundary.size()]);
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

}  // namespace Module1
