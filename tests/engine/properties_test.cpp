#include <gtest/gtest.h>

#include <random>
#include <string>

#include "exact_predicates.h"
#include "reference_method.h"
#include "point_sets.h"
#include "run_support.h"
#include "validate.h"

namespace {

using namespace EngineTest;

// What the circumcircle tests of one run looked like against exact arithmetic.
struct Robustness {
    bool nearTie = false;   // some test was flat or within rounding of a tie
    int disagreements = 0;  // clear-cut tests that double precision answered wrongly
};

Robustness observed;

void Observe(std::int32_t xp, std::int32_t yp, std::int32_t x1, std::int32_t y1,
             std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3, bool inside)
{
    const __int128 orient = Orient(x1, y1, x2, y2, x3, y3);
    const __int128 det = InCircle(x1, y1, x2, y2, x3, y3, xp, yp);
    const double scale = static_cast<double>(InCircleScale(x1, y1, x2, y2, x3, y3, xp, yp));
    const double size = static_cast<double>(det < 0 ? -det : det);
    if (orient == 0 || size <= scale * 1e-9) {
        observed.nearTie = true;
        return;
    }
    const bool exactlyInside = (det > 0) == (orient > 0);
    if (exactlyInside != inside)
        ++observed.disagreements;
}

// The run's circumcircle tests, as the reference method makes them; the
// engine makes the same ones, which the differential tests hold it to.
Robustness Examine(const Points& points)
{
    observed = {};
    Reference::Observer = &Observe;
    RunReference(points);
    Reference::Observer = nullptr;
    return observed;
}

// For points far from every tie, the result is a Delaunay triangulation of
// part of the hull: one turning sense, no overlaps, empty circumcircles.
TEST(Properties, holdForRandomSetsInGeneralPosition)
{
    int checked = 0;
    for (int set = 0; set < 80; ++set) {
        std::mt19937 rng(static_cast<unsigned>(set) + 1000u);
        const int n = std::uniform_int_distribution<int>(20, Module1::MaxPoints)(rng);
        const Points points = RandomPoints(rng, n, 0, AreaWidth, 0, AreaHeight);
        const Robustness r = Examine(points);
        if (r.nearTie)
            continue;
        ++checked;
        EXPECT_EQ(r.disagreements, 0) << "set " << set;
        const Outcome engine = RunEngine(points);
        ASSERT_NE(engine.count, Module1::CapacityFailure) << "set " << set;
        EXPECT_GT(engine.count, 0) << "set " << set;
        EXPECT_EQ(Validate(points, engine, {.turning = true, .noOverlap = true, .emptyCircles = true}), "")
            << "set " << set;
    }
    EXPECT_GE(checked, 50) << "too few sets clear of ties";
}

// The checks themselves catch a triangle of the other turning sense, an
// overlap and a filled circumcircle.
TEST(Properties, validationCatchesBrokenResults)
{
    const Points points = {{0, 0}, {100, 0}, {0, 100}, {100, 100}, {50, 10}};
    Outcome result;
    result.super[0] = {-200, -100};
    result.super[1] = {50, 400};
    result.super[2] = {300, -100};
    const Checks all{.turning = true, .noOverlap = true, .emptyCircles = true};

    // the super-triangle turns from +Y to +X; (1, 2, 3) turns the other way
    result.triangles = {{1, 2, 3}};
    result.count = 1;
    EXPECT_NE(Validate(points, result, all).find("turns against"), std::string::npos);

    result.triangles = {{1, 3, 2}, {1, 5, 2}};
    result.count = 2;
    EXPECT_NE(Validate(points, result, {.noOverlap = true}).find("overlaps"), std::string::npos);

    result.triangles = {{1, 3, 2}};
    result.count = 1;
    EXPECT_NE(Validate(points, result, {.emptyCircles = true}).find("inside its circumcircle"),
              std::string::npos);

    result.triangles = {{2, 1, 6}};
    EXPECT_NE(Validate(points, result).find("outside 1..n"), std::string::npos);

    // sharing an edge is no overlap, and point 4 lies on, not in, the circle
    const Points square(points.begin(), points.end() - 1);
    result.triangles = {{1, 3, 2}, {2, 3, 4}};
    result.count = 2;
    EXPECT_EQ(Validate(square, result, all), "");
}

}  // namespace
