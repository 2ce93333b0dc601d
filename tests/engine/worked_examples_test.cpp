#include <gtest/gtest.h>

#include <vector>

#include "module1.h"

namespace {

using Module1::PointTable;
using Module1::TriangleTable;
using Module1::TriRec;

struct Case {
    const char* name;
    std::vector<Module1::PointRec> points;
    std::vector<TriRec> triangles;
};

class WorkedExample : public ::testing::TestWithParam<Case> {};

TEST_P(WorkedExample, givesTheTrianglesInTheirOrder)
{
    const Case& c = GetParam();
    int n = 0;
    for (const auto& p : c.points)
        PointTable[++n] = p;
    const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
    ASSERT_EQ(count, static_cast<int>(c.triangles.size()));
    for (int t = 0; t < count; ++t) {
        const TriRec& got = TriangleTable[t + 1];
        const TriRec& want = c.triangles[t];
        EXPECT_EQ(got.V1, want.V1) << "triangle " << t + 1;
        EXPECT_EQ(got.V2, want.V2) << "triangle " << t + 1;
        EXPECT_EQ(got.V3, want.V3) << "triangle " << t + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExample,
    ::testing::Values(
        Case{"threeClicks", {{150, 150}, {300, 150}, {225, 300}}, {{2, 1, 3}}},
        Case{"fourthInside", {{150, 150}, {300, 150}, {225, 300}, {225, 200}},
             {{3, 2, 4}, {1, 3, 4}, {2, 1, 4}}},
        Case{"hullLostToSuperCorner", {{150, 300}, {450, 300}, {300, 270}}, {}},
        Case{"hullKept", {{150, 300}, {450, 300}, {300, 240}}, {{1, 2, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
