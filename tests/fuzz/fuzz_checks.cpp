/*
 * Checks triangulation results against exact integer arithmetic and against the engine's own
 * replay functions, reporting the first fault as text and an empty string when nothing is wrong.
 * While a TestWatch lives, the reference method's circumcircle tests pass through Observe, which
 * compares double precision with the exact answer and keeps its verdict in the shared state watch.
 * The strict geometric check fits only runs whose tests were all clear and whose super-triangle
 * passes SuitsGeneralPosition. The bounds check needs neither, and CheckViews expects the result
 * of a run that succeeded.
 */
#include "fuzz_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "exact_predicates.h"
#include "circlefacts.h"
#include "insertionfacts.h"
#include "methodfacts.h"
#include "supertrianglefacts.h"
#include "reference_method.h"
#include "validate.h"

namespace FuzzChecks {

namespace {

using EngineTest::ExactLimit;
using EngineTest::InCircle;
using EngineTest::Orient;
using EngineTest::Points;
using Module1::PointRec;
using Module1::TriRec;

// A double and a bound on how far it lies from the exact value of the same
// expression: the running error bound of Wilkinson, one rounding per step.
struct Bounded {
    double v;
    double e;
};

// The largest relative error of one operation rounded to nearest: epsilon is 2^-52 for a double,
// so this is 2^-53.
constexpr double Unit = std::numeric_limits<double>::epsilon() / 2;
constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The bound of 0 holds only up to 2^53. Sums and differences of two coordinates within ±2^28 reach
// at most 2^29, so Observe's range check has to come first.
Bounded Exact(std::int64_t v)
{
    return {static_cast<double>(v), 0};
}

Bounded operator+(Bounded a, Bounded b)
{
    const double v = a.v + b.v;
    return {v, a.e + b.e + Unit * std::abs(v)};
}

Bounded operator-(Bounded a, Bounded b)
{
    const double v = a.v - b.v;
    return {v, a.e + b.e + Unit * std::abs(v)};
}

// With errors da and db, the product is off by a*db + b*da + da*db, and the last term adds the
// rounding of the product itself.
Bounded operator*(Bounded a, Bounded b)
{
    const double v = a.v * b.v;
    return {v, std::abs(a.v) * b.e + std::abs(b.v) * a.e + a.e * b.e + Unit * std::abs(v)};
}

Bounded operator/(Bounded a, Bounded b)
{
    const double v = a.v / b.v;
    // If b's error reaches its value, the true divisor may be zero and no bound holds. Written
    // negated so that a NaN, or a divisor of exactly 0, also lands here.
    if (!(b.e < std::abs(b.v)))
        return {v, Unbounded};
    // The true divisor may be as small as |b.v| - b.e, so the propagated error is divided by that
    // and not by |b.v|.
    return {v, (a.e + std::abs(v) * b.e) / (std::abs(b.v) - b.e) + Unit * std::abs(v)};
}

// Halving only lowers the exponent, so unlike the operators it adds no rounding term.
Bounded Half(Bounded a)
{
    return {a.v / 2, a.e / 2};
}

// rsqr - drsqr as the method computes it, the point inside or on when it is
// not negative; unbounded where the method answers without a circle.
Bounded MethodMargin(std::int64_t xp, std::int64_t yp, std::int64_t x1, std::int64_t y1,
                     std::int64_t x2, std::int64_t y2, std::int64_t x3, std::int64_t y3)
{
    // Must come before the branches: once it is ruled out, y2 == y1 implies y3 != y2 and the other
    // way round, so neither branch divides by zero.
    if (y1 == y2 && y2 == y3)
        return {0, Unbounded};
    Bounded xc{};
    Bounded yc{};
    // A level side has a vertical bisector without a slope, so xc is simply that side's midpoint.
    // For (0, 0), (4, 0), (0, 2): xc = 2, m2 = 4 / 2 = 2, and yc = 2 * (2 - 2) + 1 = 1.
    if (y2 == y1) {
        const Bounded m2 = Exact(-(x3 - x2)) / Exact(y3 - y2);
        const Bounded mx2 = Half(Exact(x2 + x3));
        const Bounded my2 = Half(Exact(y2 + y3));
        xc = Half(Exact(x2 + x1));
        yc = m2 * (xc - mx2) + my2;
    } else if (y3 == y2) {
        const Bounded m1 = Exact(-(x2 - x1)) / Exact(y2 - y1);
        const Bounded mx1 = Half(Exact(x1 + x2));
        const Bounded my1 = Half(Exact(y1 + y2));
        xc = Half(Exact(x3 + x2));
        yc = m1 * (xc - mx1) + my1;
    } else {
        const Bounded m1 = Exact(-(x2 - x1)) / Exact(y2 - y1);
        const Bounded m2 = Exact(-(x3 - x2)) / Exact(y3 - y2);
        const Bounded mx1 = Half(Exact(x1 + x2));
        const Bounded mx2 = Half(Exact(x2 + x3));
        const Bounded my1 = Half(Exact(y1 + y2));
        const Bounded my2 = Half(Exact(y2 + y3));
        const Bounded divisor = m1 - m2;
        // Equal slopes mean parallel bisectors, so there is no centre: (0, 0), (1, 1), (2, 2)
        // gives m1 = m2 = -1.
        if (divisor.v == 0)
            return {0, Unbounded};
        // Where the two bisectors y = m * (x - mx) + my meet, solved for x.
        xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / divisor;
        yc = m1 * (xc - mx1) + my1;
    }
    // The radius is taken to the second corner. With the centre (2, 1) from (0, 0), (4, 0), (0,
    // 2), the point (1, 1) gives (4 + 1) - (1 + 0) = 4, so it is inside.
    const Bounded rx = Exact(x2) - xc;
    const Bounded ry = Exact(y2) - yc;
    const Bounded dx = Exact(xp) - xc;
    const Bounded dy = Exact(yp) - yc;
    return (rx * rx + ry * ry) - (dx * dx + dy * dy);
}

// How far beyond the bound of its rounding a test's exact answer must lie to
// count as clear: far more than the bound's own first-order slack.
constexpr double Margin = 64;

bool Within(std::int64_t v)
{
    return v >= -ExactLimit && v <= ExactLimit;
}

struct WatchState {
    bool active = false;
    bool allClear = true;
    std::string fault;
};

// Global because Reference::Observer is a plain function pointer and can carry no object along.
WatchState watch;

// Sorts each test into clear or not, and only a clear one can yield a fault. The first unclear
// test ends the watching, but a fault found before it stays, so AllClear and Fault have to be read
// together.
void Observe(std::int32_t xp, std::int32_t yp, std::int32_t x1, std::int32_t y1,
             std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3, bool inside)
{
    // once a run is not in general position, what follows decides nothing
    if (!watch.allClear)
        return;
    if (!Within(xp) || !Within(yp) || !Within(x1) || !Within(y1) || !Within(x2) || !Within(y2)
        || !Within(x3) || !Within(y3)) {
        watch.allClear = false;
        return;
    }
    const Bounded method = MethodMargin(xp, yp, x1, y1, x2, y2, x3, y3);
    const __int128 orient = Orient(x1, y1, x2, y2, x3, y3);
    // Also keeps the division by orient below from dividing by zero.
    if (orient == 0 || !std::isfinite(method.e)) {
        watch.allClear = false;
        return;
    }
    // R^2 - |p - centre|^2, exactly the in-circle determinant over the orientation
    const __int128 incircle = InCircle(x1, y1, x2, y2, x3, y3, xp, yp);
    // The two conversions may round, so this quotient only measures the distance from a tie; the
    // answer itself is read from the integer signs.
    const double exact = static_cast<double>(incircle) / static_cast<double>(orient);
    // Strict, so a point exactly on the circle is unclear even if the method's bound is 0.
    if (!(std::abs(exact) > Margin * method.e)) {
        watch.allClear = false;
        return;
    }
    // The determinant changes sign with the turning sense of the corners, so inside means equal
    // signs, whichever way they turn.
    const bool exactInside = (incircle > 0) == (orient > 0);
    if (inside != exactInside && watch.fault.empty()) {
        std::ostringstream s;
        s << "the circumcircle test of (" << xp << ", " << yp << ") against (" << x1 << ", " << y1
          << "), (" << x2 << ", " << y2 << "), (" << x3 << ", " << y3 << ") answered "
          << (inside ? "inside" : "outside") << ", exactly it is " << (exactInside ? "inside" : "outside")
          << " by " << std::abs(exact) << " where rounding reaches " << method.e;
        watch.fault = s.str();
    }
}

int Sign(__int128 v)
{
    return (v > 0) - (v < 0);
}

__int128 OrientOf(const PointRec& a, const PointRec& b, const PointRec& c)
{
    return Orient(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

// Corner numbers start at 1 and are not checked here; v must lie in 1..n.
const PointRec& Corner(const Points& points, std::int32_t v)
{
    return points[static_cast<std::size_t>(v - 1)];
}

// Corners of the points' convex hull, collinear boundary points left out.
int HullCorners(Points points)
{
    // Andrew's monotone chain: sorted by X, then Y, the points are swept once forwards and once
    // backwards. It needs at least one point because size() - 1 is unsigned; the call below is
    // made only for n >= 3.
    std::sort(points.begin(), points.end(), [](const PointRec& a, const PointRec& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    });
    std::vector<PointRec> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Dropping on 0 as well removes collinear points and duplicates, leaving only true
        // corners.
        while (k >= 2 && OrientOf(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // Starts at the second to last point, as the last already ends the first chain; lower keeps
    // the way back from popping that chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && OrientOf(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The backward sweep ends on the first point again, which is counted once: a square leaves k =
    // 5 and gives 4.
    return static_cast<int>(k) - 1;
}

std::string Show(const TriRec& t)
{
    std::ostringstream s;
    s << t;
    return s.str();
}

// The points' Delaunay triangle on the far side of the edge a -> b of a result
// triangle turning with sense, or 0 when the edge lies on the hull: of the
// points beyond the edge, the one whose circle with a and b holds no other.
std::int32_t FarNeighbour(const Points& points, std::int32_t a, std::int32_t b, int sense)
{
    const PointRec& pa = Corner(points, a);
    const PointRec& pb = Corner(points, b);
    std::int32_t best = 0;
    for (std::int32_t v = 1; v <= static_cast<std::int32_t>(points.size()); ++v) {
        const PointRec& p = Corner(points, v);
        // Points on the line through a and b give 0 and are skipped too, since they form no
        // triangle with the edge.
        if (Sign(OrientOf(pa, pb, p)) != -sense)
            continue;
        if (best == 0) {
            best = v;
            continue;
        }
        // (b, a, best) turns with sense
        const PointRec& c = Corner(points, best);
        // One pass is enough: for points on the same side of the edge, the circles through a and b
        // are nested on that side, so a point inside the current circle has the smaller one. On a
        // tie the earlier point stays.
        if (Sign(InCircle(pb.X, pb.Y, pa.X, pa.Y, c.X, c.Y, p.X, p.Y)) == sense)
            best = v;
    }
    return best;
}

}  // namespace

// Resets the shared state before the observer is set, so nothing from an earlier watch carries
// over. Only one watch may live at a time, and it sees runs of the reference method, not of the
// engine.
TestWatch::TestWatch()
{
    watch = WatchState{};
    watch.active = true;
    Reference::Observer = &Observe;
}

// Sets the observer to null and does not bring back one that was set before the watch.
TestWatch::~TestWatch()
{
    Reference::Observer = nullptr;
    watch.active = false;
}

// Also true when no test has been observed yet.
bool TestWatch::AllClear() const
{
    return watch.allClear;
}

// Refers to the shared state, so the text changes when another watch starts.
const std::string& TestWatch::Fault() const
{
    return watch.fault;
}

std::string CheckBounds(const Points& points, const EngineTest::Outcome& result)
{
    const auto n = static_cast<int>(points.size());
    // This count marks a run that ended early and is no number of triangles, so there is nothing
    // to check.
    if (result.count == Module1::CapacityFailure)
        return {};
    std::ostringstream s;
    if (result.count < 0 || result.count > Module1::TriangleTableLast
        || static_cast<std::size_t>(result.count) != result.triangles.size()) {
        s << "count " << result.count << " for " << n << " points";
        return s.str();
    }
    if (n < 3 && result.count != 0) {
        s << "count " << result.count << " for " << n << " points";
        return s.str();
    }
    for (std::size_t i = 0; i < result.triangles.size(); ++i) {
        const TriRec& t = result.triangles[i];
        const bool inRange = t.V1 >= 1 && t.V1 <= n && t.V2 >= 1 && t.V2 <= n && t.V3 >= 1 && t.V3 <= n;
        if (!inRange || t.V1 == t.V2 || t.V2 == t.V3 || t.V3 == t.V1) {
            s << "triangle " << i + 1 << ' ' << Show(t) << " for " << n << " points";
            return s.str();
        }
    }
    return {};
}

// Tells whether CheckGeneralPosition may be applied: the super-triangle must be within exact
// range, not flat, and hold every point strictly inside.
bool SuitsGeneralPosition(const Points& points, const EngineTest::Outcome& result)
{
    if (result.count == Module1::CapacityFailure)
        return false;
    const PointRec* s = result.super;
    for (int k = 0; k < 3; ++k) {
        if (!Within(s[k].X) || !Within(s[k].Y))
            return false;
    }
    // Three equal corners, such as slots still holding UnwrittenMark, give 0 and are turned away
    // here.
    const int sense = Sign(OrientOf(s[0], s[1], s[2]));
    if (sense == 0)
        return false;
    for (const PointRec& p : points) {
        for (int k = 0; k < 3; ++k) {
            // Inside means on the same side of all three directed edges; a point on an edge gives
            // 0 and fails.
            if (Sign(OrientOf(s[k], s[(k + 1) % 3], p)) != sense)
                return false;
        }
    }
    return true;
}

std::string CheckGeneralPosition(const Points& points, const EngineTest::Outcome& result)
{
    // Has to run first: it confirms that corner numbers lie in 1..n, which Corner relies on, and
    // that triangles turn with the super-triangle, which the edge matching relies on.
    const std::string fault = EngineTest::Validate(points, result, {true, true, true});
    if (!fault.empty())
        return fault;

    const auto n = static_cast<int>(points.size());
    const auto& tris = result.triangles;
    if (n >= 3) {
        // a triangulation of n points with h hull corners has 2n - 2 - h triangles
        const int most = 2 * n - 2 - HullCorners(points);
        if (result.count > most)
            return "count " + std::to_string(result.count) + " where the points' Delaunay triangulation has "
                 + std::to_string(most);
    }

    // The one exception the method allows: the super-triangle reaches only
    // twice the larger extent, so a triangle of the points' Delaunay
    // triangulation whose circle holds one of its corners is left out. Every
    // triangle missing beside the result must be such a one.
    const PointRec* s = result.super;
    const int sense = Sign(OrientOf(s[0], s[1], s[2]));
    // Packs a directed edge into one number, from in the upper half, so that 1 -> 2 and 2 -> 1
    // differ.
    const auto key = [](std::int32_t from, std::int32_t to) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) | static_cast<std::uint32_t>(to);
    };
    std::vector<std::uint64_t> edges;
    for (const TriRec& t : tris) {
        edges.push_back(key(t.V1, t.V2));
        edges.push_back(key(t.V2, t.V3));
        edges.push_back(key(t.V3, t.V1));
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        const std::int32_t v[3] = {tris[i].V1, tris[i].V2, tris[i].V3};
        for (int e = 0; e < 3; ++e) {
            const std::int32_t a = v[e];
            const std::int32_t b = v[(e + 1) % 3];
            // Neighbours of the same turning sense run along their shared edge in opposite
            // directions: {1, 3, 2} has 3 -> 2 and {2, 3, 4} has 2 -> 3. Finding the reverse means
            // the far side is already covered.
            if (std::binary_search(edges.begin(), edges.end(), key(b, a)))
                continue;
            const std::int32_t c = FarNeighbour(points, a, b, sense);
            if (c == 0)
                continue;
            const PointRec& pa = Corner(points, a);
            const PointRec& pb = Corner(points, b);
            const PointRec& pc = Corner(points, c);
            bool cutOff = false;
            for (int k = 0; k < 3; ++k) {
                // (b, a, c) turns with sense, so -sense means strictly outside; a corner exactly
                // on the circle also excuses the missing triangle.
                if (Sign(InCircle(pb.X, pb.Y, pa.X, pa.Y, pc.X, pc.Y, s[k].X, s[k].Y)) != -sense)
                    cutOff = true;
            }
            if (!cutOff)
                return "Delaunay triangle " + Show(TriRec{b, a, c}) + " beside triangle "
                     + std::to_string(i + 1) + " is missing, though its circle holds no super-triangle corner";
        }
    }
    return {};
}

std::string CheckViews(const EngineTest::Points& points, const EngineTest::Outcome& result)
{
    const int n = static_cast<int>(points.size());
    // Puts the engine's tables into the state the run left, with points in 1..n, super-triangle
    // corners in n + 1..n + 3 and triangles from 1, before the views are asked. Whatever the
    // tables held in those slots is overwritten.
    EngineTest::LoadPoints(points);
    std::copy(result.triangles.begin(), result.triangles.end(), Module1::TriangleTable + 1);
    std::copy(result.super, result.super + 3, Module1::PointTable + n + 1);
    const std::optional<Module1::InsertionSteps> steps = Module1::ReplayLastInsertion(n);
    if (!steps)
        return "no replay of a run that succeeded";
    if (steps->result != result.triangles)
        return "the replay's result is not the run's";
    // Inserting a point joins it to each edge around the hole left by the conflicting triangles,
    // so both counts must agree.
    if (steps->fan.size() != steps->boundary.size())
        return "the fan has not one triangle per boundary edge";
    for (int slot : steps->conflicting) {
        if (slot < 0 || slot >= static_cast<int>(steps->before.size()))
            return "a conflicting triangle outside the triangulation before";
    }
    const Module1::CircleCheck check = Module1::CheckCircles(n, result.count);
    if (check.circles.size() != static_cast<std::size_t>(result.count))
        return "the circle check misses triangles";
    const std::optional<Module1::SuperTriangleCut> cut = Module1::CutBySuperTriangle(n);
    if (!cut)
        return "no cut of a run that succeeded";
    // Compares counts only: with 10 working triangles and 7 in the result, 3 must have been
    // dropped.
    if (cut->dropped.size() + result.triangles.size() != steps->after.size())
        return "the cut drops other triangles than the run";
    return {};
}

}  // namespace FuzzChecks
