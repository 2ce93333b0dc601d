#include <gtest/gtest.h>

#include <random>
#include <string>

#include "point_sets.h"
#include "reference_method.h"
#include "run_support.h"
#include "validate.h"

namespace {

using namespace EngineTest;
using Reference::Overflow;

struct DegenerateCase {
    const char* name;
    Points points;
    int count;                // triangles, or CapacityFailure
    Checks checks = {};       // what the triangles must hold besides their corner numbers
    Overflow overflow = Overflow::None;  // the bound a failing run passes
};

void PrintTo(const DegenerateCase& c, std::ostream* os)
{
    *os << c.name;
}

Points Repeat(const Points& pattern, int n)
{
    Points points;
    for (int i = 0; i < n; ++i)
        points.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    return points;
}

Points Line(int n, std::int32_t dx, std::int32_t dy)
{
    Points points;
    for (int i = 0; i < n; ++i)
        points.push_back({100 + i * dx, 100 + i * dy});
    return points;
}

// Every corner, triangle, super-triangle corner and message as the reference
// method gives them, and the failure it meets, if any.
void ExpectSameAsReference(const Points& points, const Outcome& engine, const std::string& what)
{
    EXPECT_EQ(FirstDifference(engine, RunReference(points)), "") << what;
}

class DegenerateInput : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateInput, givesTheReferenceTableAndCount)
{
    const DegenerateCase& c = GetParam();
    const Outcome engine = RunEngine(c.points);
    ExpectSameAsReference(c.points, engine, c.name);
    EXPECT_EQ(Reference::LastOverflow, c.overflow);
    ASSERT_EQ(engine.count, c.count);
    if (engine.count != Module1::CapacityFailure) {
        EXPECT_EQ(Validate(c.points, engine, c.checks), "");
    }
}

constexpr Checks Sound{true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateInput,
    ::testing::Values(
        // no three distinct points off one line: no triangle can have area
        DegenerateCase{"allIdentical", Repeat({{500, 500}}, Module1::MaxPoints), 0},
        DegenerateCase{"twoAlternating", Repeat({{0, 0}, {700, 300}}, Module1::MaxPoints), 0},
        DegenerateCase{"twoOnARow", Repeat({{0, 50}, {700, 50}}, 200), 0},
        DegenerateCase{"horizontalLine", Line(Module1::MaxPoints, 13, 0), 0},
        DegenerateCase{"verticalLine", Line(Module1::MaxPoints, 0, 9), 0},
        DegenerateCase{"slantedLine", Line(Module1::MaxPoints, 7, 5), 0},
        // coming back along the line repeats every point, and the method keeps
        // flat triangles of both turning senses among them
        DegenerateCase{"slantedLineThereAndBack",
                       [] {
                           Points points = Line(200, 3, 2);
                           Points back(points.rbegin(), points.rend());
                           points.insert(points.end(), back.begin(), back.end());
                           return points;
                       }(),
                       211},
        // a lattice's cells each in two halves, whatever the repeats
        DegenerateCase{"tinyLatticeRepeated", Repeat(Lattice(3, 3, 1), 300), 2 * 2 * 2, Sound},
        DegenerateCase{"squareLattice", Lattice(22, 22, 100), 2 * 21 * 21, Sound},
        DegenerateCase{"threePointsThenRepeats", Repeat({{0, 0}, {1, 0}, {0, 1}, {0, 1}}, 120), 1,
                       Sound},
        // ties on the one circle pile up overlapping triangles until the table is full
        DegenerateCase{"cocircularRepeated", Repeat(SixCocircular(), Module1::MaxPoints),
                       Module1::CapacityFailure, {}, Overflow::Triangles}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets with many repeats and shared coordinates; where one overflows the
// triangle table, the reference method overflows it too.
TEST(DegenerateInput, randomSmallRangesGiveTheReferenceResult)
{
    for (int set = 0; set < 100; ++set) {
        std::mt19937 rng(static_cast<unsigned>(set));
        const int n = std::uniform_int_distribution<int>(3, Module1::MaxPoints)(rng);
        const Points points = RandomPoints(rng, n, -2, set % 7, 5, 5 + set % 4);
        const Outcome engine = RunEngine(points);
        const std::string what = "set " + std::to_string(set);
        ExpectSameAsReference(points, engine, what);
        if (engine.count == Module1::CapacityFailure) {
            EXPECT_EQ(Reference::LastOverflow, Overflow::Triangles) << what;
            continue;
        }
        EXPECT_LE(engine.count, Module1::TriangleTableLast) << what;
        EXPECT_EQ(Validate(points, engine), "") << what;
    }
}

}  // namespace
