#include <gtest/gtest.h>

#include <random>
#include <string>

#include "point_sets.h"
#include "run_support.h"
#include "validate.h"

namespace {

using namespace EngineTest;

struct DegenerateCase {
    const char* name;
    Points points;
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

class DegenerateInput : public ::testing::TestWithParam<DegenerateCase> {};

// no crash, a count the tables can hold, every corner among the points
TEST_P(DegenerateInput, givesAPlausibleResult)
{
    const Points& points = GetParam().points;
    const Outcome engine = RunEngine(points);
    if (engine.count == Module1::CapacityFailure)
        return;
    EXPECT_GE(engine.count, 0);
    EXPECT_LE(engine.count, Module1::TriangleTableLast);
    EXPECT_EQ(Validate(points, engine), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateInput,
    ::testing::Values(
        DegenerateCase{"allIdentical", Repeat({{500, 500}}, Module1::MaxPoints)},
        DegenerateCase{"twoAlternating", Repeat({{0, 0}, {700, 300}}, Module1::MaxPoints)},
        DegenerateCase{"twoOnARow", Repeat({{0, 50}, {700, 50}}, 200)},
        DegenerateCase{"horizontalLine", Line(Module1::MaxPoints, 13, 0)},
        DegenerateCase{"verticalLine", Line(Module1::MaxPoints, 0, 9)},
        DegenerateCase{"slantedLine", Line(Module1::MaxPoints, 7, 5)},
        DegenerateCase{"slantedLineThereAndBack",
                       [] {
                           Points points = Line(200, 3, 2);
                           Points back(points.rbegin(), points.rend());
                           points.insert(points.end(), back.begin(), back.end());
                           return points;
                       }()},
        DegenerateCase{"tinyLatticeRepeated", Repeat(Lattice(3, 3, 1), 300)},
        DegenerateCase{"cocircularRepeated", Repeat(SixCocircular(), Module1::MaxPoints)},
        DegenerateCase{"squareLattice", Lattice(22, 22, 100)},
        DegenerateCase{"threePointsThenRepeats", Repeat({{0, 0}, {1, 0}, {0, 1}, {0, 1}}, 120)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DegenerateInput, randomSmallRangesGivePlausibleResults)
{
    for (int set = 0; set < 100; ++set) {
        std::mt19937 rng(static_cast<unsigned>(set));
        const int n = std::uniform_int_distribution<int>(3, Module1::MaxPoints)(rng);
        const Points points = RandomPoints(rng, n, -2, set % 7, 5, 5 + set % 4);
        const Outcome engine = RunEngine(points);
        if (engine.count == Module1::CapacityFailure)
            continue;
        EXPECT_LE(engine.count, Module1::TriangleTableLast);
        EXPECT_EQ(Validate(points, engine), "") << "set " << set;
    }
}

}  // namespace
