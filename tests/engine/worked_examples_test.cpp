#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "module1.h"
#include "run_support.h"

namespace {

using Module1::PointRec;
using Module1::TriRec;

struct Case {
    const char* name;
    std::vector<PointRec> points;
    std::vector<PointRec> super;                 // slots n+1..n+3
    std::optional<std::vector<TriRec>> triangles;  // in their order, where the example gives them
    int messages = 0;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class WorkedExample : public ::testing::TestWithParam<Case> {};

TEST_P(WorkedExample, givesTheSuperTriangleTrianglesAndMessages)
{
    const Case& c = GetParam();
    const EngineTest::Outcome got = EngineTest::RunEngine(c.points);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(got.super[k], c.super[k]) << "slot " << c.points.size() + 1 + k;
    EXPECT_EQ(got.messages, c.messages);
    if (!c.triangles) {
        EXPECT_GE(got.count, 0);
        return;
    }
    EXPECT_EQ(got.count, static_cast<int>(c.triangles->size()));
    EXPECT_EQ(got.triangles, *c.triangles);
}

using Tris = std::vector<TriRec>;

INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExample,
    ::testing::Values(
        Case{"threeClicks", {{150, 150}, {300, 150}, {225, 300}},
             {{-75, 75}, {225, 525}, {525, 75}}, Tris{{2, 1, 3}}},
        Case{"fourthInside", {{150, 150}, {300, 150}, {225, 300}, {225, 200}},
             {{-75, 75}, {225, 525}, {525, 75}}, Tris{{3, 2, 4}, {1, 3, 4}, {2, 1, 4}}},
        // the super-triangle corner (300, 885) lies inside the points' circle
        Case{"hullLostToSuperCorner", {{150, 300}, {450, 300}, {300, 270}},
             {{-300, -15}, {300, 885}, {900, -15}}, Tris{}},
        Case{"hullKept", {{150, 300}, {450, 300}, {300, 240}},
             {{-300, -30}, {300, 870}, {900, -30}}, Tris{{1, 2, 3}}},
        // 301 / 2 = 150.5 rounds down to the even 150
        Case{"xmidHalfRoundsDownToEven", {{100, 100}, {201, 100}, {150, 300}},
             {{-250, 0}, {150, 600}, {550, 0}}, std::nullopt},
        // 303 / 2 = 151.5 rounds up to the even 152
        Case{"xmidHalfRoundsUpToEven", {{100, 100}, {203, 100}, {150, 300}},
             {{-248, 0}, {152, 600}, {552, 0}}, std::nullopt},
        // 203 / 2 = 101.5 rounds up to the even 102, where truncation gives 101
        Case{"xmidOddSumRoundsUpToEven", {{1, 0}, {202, 0}, {100, 150}},
             {{-300, -126}, {102, 477}, {504, -126}}, std::nullopt},
        // 201 / 2 = 100.5 rounds down to the even 100
        Case{"ymidHalfRoundsToEven", {{0, 0}, {300, 201}, {100, 100}},
             {{-450, -200}, {150, 700}, {750, -200}}, std::nullopt},
        // 203 / 2 = 101.5 rounds up to the even 102
        Case{"ymidHalfRoundsUpToEven", {{0, 0}, {300, 203}, {100, 100}},
             {{-450, -198}, {150, 702}, {750, -198}}, std::nullopt},
        // dmax is 0: every corner is the point itself, and each insertion meets
        // the flat super-triangle once
        Case{"threeIdentical", {{200, 200}, {200, 200}, {200, 200}},
             {{200, 200}, {200, 200}, {200, 200}}, Tris{}, 3},
        Case{"collinearHorizontal", {{100, 100}, {200, 100}, {300, 100}},
             {{-200, -100}, {200, 500}, {600, -100}}, Tris{}},
        Case{"collinearSlanted", {{100, 100}, {200, 200}, {300, 300}},
             {{-200, 0}, {200, 600}, {600, 0}}, Tris{}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
