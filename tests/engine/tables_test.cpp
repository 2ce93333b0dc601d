#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "module1.h"
#include "point_sets.h"
#include "run_support.h"

namespace {

using namespace EngineTest;
using Module1::PointTable;
using Module1::TriangleTable;

// A triangulation of n points writes PointTable only in the three slots after
// them, and TriangleTable only up to its working count, which for n points is
// at most 2n + 1: the next point's slot and older results stay where they are.
TEST(Tables, aTriangulationWritesOnlyItsOwnSlots)
{
    std::mt19937 rng(11);
    ASSERT_GT(RunEngine(RandomPoints(rng, Module1::MaxPoints, 0, AreaWidth, 0, AreaHeight)).count, 100);
    Module1::PointRec points[Module1::PointTableLast + 1];
    Module1::TriRec triangles[Module1::TriangleTableLast + 1];
    std::copy(std::begin(PointTable), std::end(PointTable), points);
    std::copy(std::begin(TriangleTable), std::end(TriangleTable), triangles);

    const Points three{{150, 150}, {300, 150}, {225, 300}};
    LoadPoints(three);
    std::copy(PointTable + 1, PointTable + 4, points + 1);
    ASSERT_EQ(Module1::Triangulate(3), 1);

    EXPECT_TRUE(std::equal(PointTable, PointTable + 4, points));
    EXPECT_EQ(PointTable[4], (Module1::PointRec{-75, 75}));
    EXPECT_EQ(PointTable[5], (Module1::PointRec{225, 525}));
    EXPECT_EQ(PointTable[6], (Module1::PointRec{525, 75}));
    EXPECT_TRUE(std::equal(PointTable + 7, std::end(PointTable), points + 7));

    EXPECT_EQ(TriangleTable[0], triangles[0]);
    EXPECT_EQ(TriangleTable[1], (Module1::TriRec{2, 1, 3}));
    EXPECT_TRUE(std::equal(TriangleTable + 2 * 3 + 2, std::end(TriangleTable), triangles + 2 * 3 + 2));
}

}  // namespace
