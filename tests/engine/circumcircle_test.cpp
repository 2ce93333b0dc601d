#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circumcircle.h"
#include "module1.h"
#include "run_support.h"

namespace {

using EngineTest::MessageRecorder;
using Module1::detail::CircleKind;

struct Corners {
    std::int32_t x1, y1, x2, y2, x3, y3;
};

// The circle the run keeps for each triangle, from its own outputs.
struct CircleValues {
    const char* name;
    Corners c;
    CircleKind kind;
    double xc, yc, rsqr;  // read only for a proper circle
};

void PrintTo(const CircleValues& c, std::ostream* os)
{
    *os << c.name;
}

class CircumcircleValues : public ::testing::TestWithParam<CircleValues> {};

TEST_P(CircumcircleValues, giveTheCentreAndSquaredRadiusWorkedOutByHand)
{
    const CircleValues& k = GetParam();
    MessageRecorder messages;
    const Module1::detail::Circle circle =
        Module1::detail::Circumcircle(k.c.x1, k.c.y1, k.c.x2, k.c.y2, k.c.x3, k.c.y3);
    EXPECT_EQ(circle.kind, k.kind);
    if (k.kind == CircleKind::Proper) {
        // every step of these is exact in double precision
        EXPECT_EQ(circle.xc, k.xc);
        EXPECT_EQ(circle.yc, k.yc);
        EXPECT_EQ(circle.rsqr, k.rsqr);
    }
    // the circle itself shows nothing; INCIRCUM shows the coincident message
    EXPECT_EQ(messages.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, CircumcircleValues,
    ::testing::Values(
        // edge 1-2 horizontal: m2 = 1, xc = 5, yc = 1 * (5 - 5) + 5
        CircleValues{"firstEdgeHorizontal", {0, 0, 10, 0, 0, 10}, CircleKind::Proper, 5, 5, 50},
        // edge 2-3 horizontal: m1 = -1, xc = 15, yc = -1 * (15 - 5) + 5; the centre off the line y = x
        CircleValues{"secondEdgeHorizontal", {0, 0, 10, 10, 20, 10}, CircleKind::Proper, 15, -5, 250},
        // m1 = -3, m2 = 1: xc = (-9 - 4 + 4 - 1) / -4
        CircleValues{"noEdgeHorizontal", {0, 0, 6, 2, 2, 6}, CircleKind::Proper, 2.5, 2.5, 12.5},
        // a super-triangle's reach: m2 = 0.5, yc = 0.5 * (0 - 10000) + 20000
        CircleValues{"wideFirstEdgeHorizontal", {-20000, 0, 20000, 0, 0, 40000}, CircleKind::Proper, 0, 15000, 625e6},
        CircleValues{"coincident", {0, 0, 10, 0, 20, 0}, CircleKind::Coincident, 0, 0, 0},
        CircleValues{"oneCornerThrice", {5, 5, 5, 5, 5, 5}, CircleKind::Coincident, 0, 0, 0},
        CircleValues{"slantedLine", {0, 0, 10, 10, 20, 20}, CircleKind::Collinear, 0, 0, 0},
        CircleValues{"firstEqualsThird", {0, 0, 10, 5, 0, 0}, CircleKind::Collinear, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Probe {
    std::int32_t x, y;
    bool inside;
};

struct CircleCase {
    const char* name;
    Corners c;
    std::vector<Probe> probes;
};

void PrintTo(const CircleCase& c, std::ostream* os)
{
    *os << c.name;
}

class CircumcircleTest : public ::testing::TestWithParam<CircleCase> {};

// Points exactly on the circle count as inside; the nearest integer points
// beyond it are outside, which pins the centre and the squared radius.
TEST_P(CircumcircleTest, answersInsideOnAndOutside)
{
    const CircleCase& k = GetParam();
    MessageRecorder messages;
    for (const Probe& p : k.probes) {
        EXPECT_EQ(Module1::INCIRCUM(p.x, p.y, k.c.x1, k.c.y1, k.c.x2, k.c.y2, k.c.x3, k.c.y3),
                  p.inside)
            << "point (" << p.x << ", " << p.y << ")";
    }
    EXPECT_EQ(messages.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, CircumcircleTest,
    ::testing::Values(
        // edge 1-2 horizontal: centre (5, 5), rsqr 50
        CircleCase{"firstEdgeHorizontal",
                   {0, 0, 10, 0, 0, 10},
                   {{10, 10, true}, {11, 10, false}, {5, 5, true}, {-2, 4, true},
                    {12, 6, true}, {12, 7, false}, {4, -2, true}, {3, -2, false},
                    {0, 0, true}}},
        // edge 2-3 horizontal: centre (15, -5), rsqr 250
        CircleCase{"secondEdgeHorizontal",
                   {0, 0, 10, 10, 20, 10},
                   {{30, 0, true}, {28, 4, true}, {24, -18, true}, {15, 10, true},
                    {31, -5, false}, {15, 11, false}, {30, 1, false}, {15, -5, true}}},
        // no horizontal edge: centre (2.5, 2.5), rsqr 12.5
        CircleCase{"noEdgeHorizontal",
                   {0, 0, 6, 2, 2, 6},
                   {{5, 5, true}, {5, 0, true}, {6, 3, true}, {6, 4, false},
                    {-1, 2, true}, {-1, 1, false}, {2, 2, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Circumcircle, coincidentCornersShowTheMessageOnceAndAnswerFalse)
{
    MessageRecorder messages;
    EXPECT_FALSE(Module1::INCIRCUM(10, 0, 0, 0, 10, 0, 20, 0));
    ASSERT_EQ(messages.count, 1);
    EXPECT_EQ(messages.texts.at(0), "INCIRCUM - F - Points are coincident !!");
    EXPECT_FALSE(Module1::INCIRCUM(10, 5, 0, 0, 10, 0, 20, 0));
    EXPECT_EQ(messages.count, 2);
}

TEST(Circumcircle, coincidentCornersWithNoReceiverStillAnswerFalse)
{
    const auto saved = std::move(Module1::ShowMessage);
    Module1::ShowMessage = nullptr;
    EXPECT_FALSE(Module1::INCIRCUM(5, 5, 5, 5, 5, 5, 5, 5));
    Module1::ShowMessage = saved;
}

struct FlatCase {
    const char* name;
    Corners c;
};

void PrintTo(const FlatCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParallelBisectors : public ::testing::TestWithParam<FlatCase> {};

// a slanted line, or first and third corners equal: nothing is inside, silently
TEST_P(ParallelBisectors, answerFalseWithoutMessage)
{
    const Corners& c = GetParam().c;
    MessageRecorder messages;
    for (const Probe& p : {Probe{c.x1, c.y1, false}, Probe{c.x2, c.y2, false},
                           Probe{(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, false}, Probe{0, 0, false}})
        EXPECT_FALSE(Module1::INCIRCUM(p.x, p.y, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3));
    EXPECT_EQ(messages.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Degenerate, ParallelBisectors,
    ::testing::Values(FlatCase{"slantedLine", {0, 0, 10, 10, 20, 20}},
                      FlatCase{"slantedLineUnequalSteps", {3, 7, 5, 11, 11, 23}},
                      FlatCase{"firstEqualsThird", {0, 0, 10, 5, 0, 0}},
                      FlatCase{"firstEqualsThirdFarOut", {-2000000000, 7, 2000000000, -9, -2000000000, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
