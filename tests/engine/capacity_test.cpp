#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "reference_method.h"
#include "point_sets.h"
#include "run_support.h"
#include "validate.h"

namespace {

using namespace EngineTest;
using Module1::CapacityFailure;
using Module1::PointTable;
using Module1::TriangleTable;

// A copy of both tables, to show that a refused call changed nothing.
struct Snapshot {
    Module1::PointRec points[Module1::PointTableLast + 1];
    Module1::TriRec triangles[Module1::TriangleTableLast + 1];

    Snapshot()
    {
        std::memcpy(points, PointTable, sizeof points);
        std::memcpy(triangles, TriangleTable, sizeof triangles);
    }
    bool trianglesUnchanged() const
    {
        return std::memcmp(triangles, TriangleTable, sizeof triangles) == 0;
    }
    bool unchanged() const
    {
        return std::memcmp(points, PointTable, sizeof points) == 0 && trianglesUnchanged();
    }
};

// Fills both tables with a real triangulation first, so that writes would show.
void TriangulateSomething()
{
    std::mt19937 rng(3);
    const Points points = RandomPoints(rng, Module1::MaxPoints, 0, AreaWidth, 0, AreaHeight);
    ASSERT_GT(RunEngine(points).count, 0);
}

class RefusedCount : public ::testing::TestWithParam<int> {};

TEST_P(RefusedCount, failsAndLeavesBothTablesAlone)
{
    TriangulateSomething();
    const Snapshot before;
    MessageRecorder messages;
    EXPECT_EQ(Module1::Triangulate(static_cast<std::int16_t>(GetParam())), CapacityFailure);
    EXPECT_TRUE(before.unchanged());
    EXPECT_EQ(messages.count, 0);
}

INSTANTIATE_TEST_SUITE_P(OutsideOneToMaxPoints, RefusedCount,
                         ::testing::Values(0, Module1::MaxPoints + 1, -1, SHRT_MIN, SHRT_MAX));

// Slot 0 of either table is never used, not even on the way to a failure.
void ExpectSlotZeroUntouched()
{
    EXPECT_EQ(PointTable[0], Module1::PointRec{});
    EXPECT_EQ(TriangleTable[0], Module1::TriRec{});
}

Points Repeating(int n, int period, bool diagonal)
{
    Points points;
    for (int i = 0; i < n; ++i)
        points.push_back({i % period, diagonal ? i % period : 0});
    return points;
}

// Repeated points keep flat triangles that are never removed, so the live
// count passes 1000; the edge buffer cannot overflow first, since a hole
// holds at most the 1000 live triangles and so writes at most 3000 edges.
// The previous result stays in TriangleTable, every slot of it.
TEST(Capacity, aThousandAndFirstTriangleFailsWithinBoundsAndKeepsThePreviousResult)
{
    for (const Points& points : {Repeating(113, 5, true), Repeating(Module1::MaxPoints, 4, false)}) {
        TriangulateSomething();
        const Snapshot before;
        const Outcome engine = RunEngine(points);
        EXPECT_EQ(engine.count, CapacityFailure);
        EXPECT_TRUE(before.trianglesUnchanged());
        EXPECT_EQ(RunReference(points).count, CapacityFailure);
        EXPECT_EQ(Reference::LastOverflow, Reference::Overflow::Triangles);
    }
    ExpectSlotZeroUntouched();
}

TEST(Capacity, oneFewerRepeatedPointStillFits)
{
    const Points points = Repeating(112, 5, true);
    const Outcome engine = RunEngine(points);
    ASSERT_NE(engine.count, CapacityFailure);
    EXPECT_LE(engine.count, Module1::TriangleTableLast);
    EXPECT_EQ(Validate(points, engine), "");
    ExpectSlotZeroUntouched();
}

struct FarCase {
    const char* name;
    Points points;
    bool fits;  // whether the super-triangle fits in 32 bits
};

void PrintTo(const FarCase& c, std::ostream* os)
{
    *os << c.name;
}

class FarCoordinates : public ::testing::TestWithParam<FarCase> {};

TEST_P(FarCoordinates, failWithNothingWrittenOrRunThrough)
{
    const FarCase& c = GetParam();
    TriangulateSomething();
    const Snapshot before;
    const Outcome engine = RunEngine(c.points);
    EXPECT_EQ(FirstDifference(engine, RunReference(c.points)), "");
    if (!c.fits) {
        EXPECT_EQ(engine.count, CapacityFailure);
        EXPECT_TRUE(before.trianglesUnchanged());
        for (const auto& corner : engine.super)
            EXPECT_EQ(corner, UnwrittenMark);
    } else {
        EXPECT_GE(engine.count, 0);
        EXPECT_EQ(Validate(c.points, engine), "");
    }
}

constexpr std::int32_t Max = INT32_MAX;
constexpr std::int32_t Min = INT32_MIN;
constexpr std::int32_t Big = 1 << 29;

INSTANTIATE_TEST_SUITE_P(
    NearTheEndsOfTheRange, FarCoordinates,
    ::testing::Values(
        FarCase{"oppositeCorners", {{Min, Min}, {Max, Max}, {0, 0}}, false},
        FarCase{"smallSpreadAtTheTop", {{Max, Max}, {Max - 10, Max}, {Max - 5, Max - 10}}, false},
        FarCase{"smallSpreadAtTheBottom", {{Min, Min}, {Min + 10, Min}, {Min + 5, Min + 10}}, false},
        FarCase{"wideSpread", {{0, 0}, {1 << 30, 0}, {0, 1}}, false},
        // corners 2^31 apart: differences overflow 32 bits but stay exact
        FarCase{"justFits", {{0, 0}, {Big, 0}, {0, Big}, {Big / 3, Big / 5}}, true},
        FarCase{"identicalAtTheTop", {{Max, Min}, {Max, Min}, {Max, Min}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
