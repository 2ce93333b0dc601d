#include "insertionfacts.h"

#include <algorithm>

#include "exactsigns.h"
#include "workingtable.h"

namespace Module1 {

namespace {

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

// The working tables the facts run the method in, without messages: `earlier`
// keeps the run to the point before the last one taken apart, for the next
// request on the same earlier points under the same super-triangle (the next
// insertion, a replay's steps, a preview moving inside the points' box), and
// `taken` inserts the point taken apart into a copy of it.
struct FactRuns {
    detail::WorkingTable earlier;
    detail::WorkingTable taken;
    TriRec result[TriangleTableLast + 1];
};

FactRuns& Runs()
{
    // large: static storage
    static FactRuns runs;
    return runs;
}

// A corner as the facts number it: the super-triangle's after point n.
std::int32_t Numbered(std::int32_t v, int n)
{
    return v >= detail::WorkingTable::SuperCorner ? v - detail::WorkingTable::SuperCorner + n + 1 : v;
}

std::vector<TriRec> Numbered(std::span<const TriRec> triangles, int n)
{
    std::vector<TriRec> numbered;
    numbered.reserve(triangles.size());
    for (const TriRec& t : triangles)
        numbered.push_back(TriRec{Numbered(t.V1, n), Numbered(t.V2, n), Numbered(t.V3, n)});
    return numbered;
}

// Inserts points[1..k-1] of a run for points[1..n] (the table holding the
// super-triangle after them) and takes the insertion of point k apart.
std::optional<InsertionSteps> StepsOf(std::vector<PointRec> points, int n, int k)
{
    const std::optional<std::array<PointRec, 3>> super = SuperTriangleOf(points.data(), n);
    if (!super)
        return std::nullopt;
    const auto last = static_cast<std::size_t>(n);
    points.resize(last + 4);
    std::copy(super->begin(), super->end(), points.begin() + static_cast<std::ptrdiff_t>(last + 1));
    const PointRec corners[3] = {(*super)[0], (*super)[1], (*super)[2]};

    FactRuns& runs = Runs();
    for (int i = runs.earlier.Begin(points.data(), k, corners); i < k; ++i) {
        if (!runs.earlier.Insert(i))
            return std::nullopt;
    }
    runs.earlier.Keep(k - 1);
    runs.taken = runs.earlier;

    InsertionSteps steps;
    steps.point = k;
    if (k > 1) {
        const std::optional<std::array<PointRec, 3>> earlier = SuperTriangleOf(points.data(), k - 1);
        steps.superTriangleMoved = !earlier || *earlier != *super;
    }
    steps.before = Numbered(runs.taken.Triangles(), n);
    if (!runs.taken.Insert(k))
        return std::nullopt;
    for (const int slot : runs.taken.Conflicting())
        steps.conflicting.push_back(slot - 1);
    const detail::Signs signs(points.data(), n + 3);
    steps.exactSide.reserve(steps.before.size());
    for (const TriRec& t : steps.before) {
        const PointRec& a = points[static_cast<std::size_t>(t.V1)];
        const PointRec& b = points[static_cast<std::size_t>(t.V2)];
        const PointRec& c = points[static_cast<std::size_t>(t.V3)];
        const int sense = signs.Orient(a, b, c);
        steps.exactSide.push_back(sense == 0 ? -1 : signs.InCircle(a, b, c, points[static_cast<std::size_t>(k)]) * sense);
    }
    for (const detail::WorkingTable::EdgeRec& e : runs.taken.Boundary())
        steps.boundary.push_back(EdgeFacts{Numbered(e.From, n), Numbered(e.To, n)});
    steps.fan = Numbered(runs.taken.Made(), n);
    steps.oneRing = OneRing(steps.boundary);
    steps.after = Numbered(runs.taken.Triangles(), n);
    const int kept = runs.taken.CopyWithoutSuperTriangle(runs.result);
    steps.result.assign(runs.result + 1, runs.result + kept + 1);
    steps.points = std::move(points);
    return steps;
}

}  // namespace

std::optional<InsertionSteps> InsertionOfRun(int n, int k)
{
    if (n < 1 || n > MaxPoints || k < 1 || k > n)
        return std::nullopt;
    return StepsOf(std::vector<PointRec>(PointTable, PointTable + n + 1), n, k);
}

std::optional<InsertionSteps> ReplayLastInsertion(int n)
{
    return InsertionOfRun(n, n);
}

std::optional<InsertionSteps> DryRunInsertion(int n, const PointRec& at)
{
    if (n < 0 || n + 1 > MaxPoints)
        return std::nullopt;
    std::vector<PointRec> points(PointTable, PointTable + n + 1);
    points.push_back(at);
    return StepsOf(std::move(points), n + 1, n + 1);
}

}  // namespace Module1
