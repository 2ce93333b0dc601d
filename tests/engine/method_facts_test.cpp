#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "circlefacts.h"
#include "insertionfacts.h"
#include "methodfacts.h"
#include "supertrianglefacts.h"
#include "exact_predicates.h"
#include "module1.h"
#include "point_sets.h"
#include "reference_method.h"
#include "run_support.h"

namespace {

using Module1::EdgeFacts;
using Module1::InsertionSteps;
using Module1::PointRec;
using Module1::TriRec;
using EngineTest::Points;

// Both tables as they stand, to show that nothing wrote them.
struct Tables {
    // The initialisers copy the tables at the moment a Tables is made, so comparing a fresh
    // Tables{} with an earlier one compares now with then. The unused slot 0 and the slots past
    // the current counts are copied too, so a stray write there also shows.
    std::vector<PointRec> points{Module1::PointTable, Module1::PointTable + Module1::PointTableLast + 1};
    std::vector<TriRec> triangles{Module1::TriangleTable, Module1::TriangleTable + Module1::TriangleTableLast + 1};
    bool operator==(const Tables&) const = default;
};

// The reference method's triangulation of the first `count` points under the
// given super-triangle, its corners numbered as in a run for `n` points: the
// working one, or with `result` the one without the super-triangle's triangles.
std::vector<TriRec> ReferenceRun(const Points& points, int count, const PointRec* super, int n, bool result = false)
{
    // before the first point: the super-triangle alone
    if (count == 0)
        return result ? std::vector<TriRec>{} : std::vector<TriRec>{{n + 1, n + 2, n + 3}};
    for (int slot = 1; slot <= count; ++slot)
        Reference::PointTable[slot] = points[static_cast<std::size_t>(slot - 1)];
    Reference::SuperTriangle = super;
    Reference::KeepSuperTriangle = !result;
    const int triangles = Reference::Triangulate(static_cast<std::int16_t>(count));
    Reference::SuperTriangle = nullptr;
    Reference::KeepSuperTriangle = false;
    std::vector<TriRec> working;
    for (int t = 1; t <= triangles; ++t) {
        TriRec tri = Reference::TriangleTable[t];
        for (std::int32_t* v : {&tri.V1, &tri.V2, &tri.V3}) {
            if (*v > count)
                *v += n - count;
        }
        working.push_back(tri);
    }
    return working;
}

std::vector<TriRec> ReferenceWorking(const Points& points, int count, const PointRec* super, int n)
{
    return ReferenceRun(points, count, super, n);
}

// Uses the method's own circle test and not an exact one, so that points tying on a circle fall
// the same way as in its runs. The table is indexed by corner number and must reach n + 3, because
// t may have corners of the super-triangle.
bool ReferenceHolds(const std::vector<PointRec>& table, const TriRec& t, const PointRec& p)
{
    const PointRec& a = table[static_cast<std::size_t>(t.V1)];
    const PointRec& b = table[static_cast<std::size_t>(t.V2)];
    const PointRec& c = table[static_cast<std::size_t>(t.V3)];
    return Reference::INCIRCUM(p.X, p.Y, a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

using Edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The edges of the triangles that no edge running the other way cancels, sorted.
Edges Uncancelled(const std::vector<TriRec>& triangles)
{
    // Edges are keyed by their start, so those leaving `to` are the candidates for the edge
    // running back. Triangles {1, 2, 3} and {2, 1, 4} lose 1-2 against 2-1 and leave 1-4, 2-3, 3-1
    // and 4-2.
    std::multimap<std::int32_t, std::int32_t> edges;
    for (const TriRec& t : triangles) {
        for (const auto& [from, to] : {std::pair{t.V1, t.V2}, std::pair{t.V2, t.V3}, std::pair{t.V3, t.V1}}) {
            auto reverse = edges.end();
            for (auto [at, end] = edges.equal_range(to); at != end; ++at) {
                if (at->second == from)
                    reverse = at;
            }
            // An edge either removes one reverse edge or is stored, never both, so repeats are
            // counted properly: 1-2 twice and 2-1 once leave a single 1-2.
            if (reverse != edges.end())
                edges.erase(reverse);
            else
                edges.emplace(from, to);
        }
    }
    // The multimap orders by start alone and keeps edges with the same start in the order they
    // came, so the pairs still need a full sort before they can be compared.
    Edges sorted(edges.begin(), edges.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Insertion k of the run for the points, under the run's super-triangle,
// against the reference method run to point k - 1 under the same one: the
// triangles before and after, those whose circles hold point k, and the
// edges of theirs that no other cancels.
void ExpectStepsOfTheMethod(const Points& points, const InsertionSteps& steps, int k)
{
    const int n = static_cast<int>(points.size());
    const PointRec* super = Module1::PointTable + n + 1;
    const std::vector<PointRec> table(Module1::PointTable, Module1::PointTable + n + 4);
    EXPECT_EQ(steps.points, table);
    EXPECT_EQ(steps.point, k);

    const std::vector<TriRec> before = ReferenceWorking(points, k - 1, super, n);
    EXPECT_EQ(steps.before, before) << "insertion " << k;
    std::vector<TriRec> expectedConflicting;
    for (const TriRec& t : before) {
        if (ReferenceHolds(table, t, points[static_cast<std::size_t>(k - 1)]))
            expectedConflicting.push_back(t);
    }
    std::vector<TriRec> conflicting;
    for (int slot : steps.conflicting)
        conflicting.push_back(steps.before.at(static_cast<std::size_t>(slot)));
    EXPECT_EQ(conflicting, expectedConflicting) << "insertion " << k;

    Edges boundary;
    for (const EdgeFacts& e : steps.boundary)
        boundary.emplace_back(e.from, e.to);
    std::sort(boundary.begin(), boundary.end());
    EXPECT_EQ(boundary, Uncancelled(expectedConflicting)) << "insertion " << k;
    ASSERT_EQ(steps.fan.size(), steps.boundary.size());
    for (std::size_t e = 0; e < steps.fan.size(); ++e)
        EXPECT_EQ(steps.fan[e], (TriRec{steps.boundary[e].from, steps.boundary[e].to, k}));

    EXPECT_EQ(steps.after, ReferenceWorking(points, k, super, n)) << "insertion " << k;
    EXPECT_EQ(steps.result, ReferenceRun(points, k, super, n, true)) << "insertion " << k;
    EXPECT_EQ(steps.dropped(), static_cast<int>(steps.after.size() - steps.result.size()));
}

// Reducing to -1, 0 or 1 lets signs be compared and multiplied as plain ints, whatever the size of
// the exact value.
int SignOf(__int128 v)
{
    return (v > 0) - (v < 0);
}

struct ReplayCase {
    const char* name;
    Points points;
    bool superTriangleMoved;
    bool oneRing;
    // circles the rounded test decided otherwise than an exact one
    int roundedOtherwise;
};

void PrintTo(const ReplayCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives n points in all, with a chosen one entered last, because the last insertion is the one
// replayed. The others lie within 1000..5000 by 1000..4000, so a case can put its last point
// inside that box, as (3000, 2500), or outside it, as (6500, 4800).
Points RandomThenLast(unsigned seed, int n, PointRec last)
{
    std::mt19937 rng(seed);
    Points points = EngineTest::RandomPoints(rng, n - 1, 1000, 5000, 1000, 4000);
    points.push_back(last);
    return points;
}

// The count must not exceed six, or resize would pad the set with points at default values.
Points FirstOfSixOnOneCircle(int count)
{
    Points points = EngineTest::SixCocircular();
    points.resize(static_cast<std::size_t>(count));
    return points;
}

// The numbers expected in the cases, such as the two gaps of random40, hold for these seeds and
// counts. Changing either means working them out again.
Points Random(unsigned seed, int n)
{
    std::mt19937 rng(seed);
    return EngineTest::RandomPoints(rng, n, 0, 6735, 0, 4935);
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

// The press's run taken apart step by step against the reference method run
// to the point before under the same super-triangle.
TEST_P(Replay, stepsAreThoseOfTheMethod)
{
    const ReplayCase& c = GetParam();
    const int n = static_cast<int>(c.points.size());
    EngineTest::LoadPoints(c.points);
    const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
    ASSERT_GE(count, 0);
    const Tables tables;

    const std::optional<InsertionSteps> steps = Module1::ReplayLastInsertion(n);
    ASSERT_TRUE(steps);
    EXPECT_EQ(Tables{}, tables) << "the replay wrote a table";

    EXPECT_EQ(steps->superTriangleMoved, c.superTriangleMoved);
    EXPECT_EQ(steps->oneRing, c.oneRing);
    // where the point lies against each circle, exactly
    ASSERT_EQ(steps->exactSide.size(), steps->before.size());
    int otherwise = 0;
    for (std::size_t s = 0; s < steps->before.size(); ++s) {
        const TriRec& t = steps->before[s];
        const PointRec &a = steps->points[static_cast<std::size_t>(t.V1)], &b = steps->points[static_cast<std::size_t>(t.V2)],
                       &d = steps->points[static_cast<std::size_t>(t.V3)], &p = steps->points[static_cast<std::size_t>(n)];
        const int sense = SignOf(EngineTest::Orient(a.X, a.Y, b.X, b.Y, d.X, d.Y));
        EXPECT_EQ(steps->exactSide[s], sense == 0 ? -1 : SignOf(EngineTest::InCircle(a.X, a.Y, b.X, b.Y, d.X, d.Y, p.X, p.Y)) * sense);
        const bool found = std::count(steps->conflicting.begin(), steps->conflicting.end(), static_cast<int>(s)) > 0;
        otherwise += found != (steps->exactSide[s] >= 0);
    }
    EXPECT_EQ(otherwise, c.roundedOtherwise);
    ExpectStepsOfTheMethod(c.points, *steps, n);
    EXPECT_EQ(steps->result, std::vector<TriRec>(Module1::TriangleTable + 1, Module1::TriangleTable + count + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Replay,
    ::testing::Values(
        ReplayCase{"ordinaryPress", RandomThenLast(11, 40, {3000, 2500}), false, true, 0},
        ReplayCase{"pressWideningTheBox", RandomThenLast(12, 40, {6500, 4800}), true, true, 0},
        // the fifth and sixth points of six on one circle: ties that rounding decides
        ReplayCase{"fiveOnOneCircle", FirstOfSixOnOneCircle(5), true, false, 1},
        ReplayCase{"sixOnOneCircle", EngineTest::SixCocircular(), false, false, 1},
        ReplayCase{"press497", RandomThenLast(13, Module1::MaxPoints, {2999, 2501}), false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A replay starts from the run to the point before that the last one kept where
// that run's points are this one's; here they are not, though the box and so the
// super-triangle are the same: the last of the kept run's points moved, in a run
// of one point and in one of two.
TEST(Replay, startsAfreshWhereTheKeptRunsLastPointMoved)
{
    const std::vector<Points> sequences[] = {
        {{{0, 0}, {300, 300}}, {{300, 0}, {0, 300}, {150, 150}}},
        {{{0, 0}, {300, 300}, {100, 200}}, {{0, 0}, {300, 0}, {300, 300}, {200, 100}}},
    };
    for (const std::vector<Points>& replays : sequences) {
        for (const Points& points : replays) {
            const int n = static_cast<int>(points.size());
            EngineTest::LoadPoints(points);
            ASSERT_GE(Module1::Triangulate(static_cast<std::int16_t>(n)), 0);
            const std::optional<InsertionSteps> steps = Module1::ReplayLastInsertion(n);
            ASSERT_TRUE(steps);
            SCOPED_TRACE(testing::Message() << n << " points from " << points.front());
            ExpectStepsOfTheMethod(points, *steps, n);
        }
    }
}

struct ConstructionCase {
    const char* name;
    Points points;
};

void PrintTo(const ConstructionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each point further out than every one before it, on alternate sides.
Points WideningOneAfterAnother(int n)
{
    Points points;
    for (int i = 0; i < n; ++i)
        points.push_back({3000 + (i % 2 == 0 ? 37 : -37) * i, 2500 + (i % 3 - 1) * 23 * i});
    return points;
}

class Construction : public ::testing::TestWithParam<ConstructionCase> {};

// Every insertion of the press's run, first to last, is the method's own.
TEST_P(Construction, everyInsertionIsThatOfTheMethod)
{
    const ConstructionCase& c = GetParam();
    const int n = static_cast<int>(c.points.size());
    EngineTest::LoadPoints(c.points);
    ASSERT_GE(Module1::Triangulate(static_cast<std::int16_t>(n)), 0);
    const Tables tables;
    const PointRec* super = Module1::PointTable + n + 1;
    for (int k = 1; k <= n; ++k) {
        const std::optional<InsertionSteps> steps = Module1::InsertionOfRun(n, k);
        ASSERT_TRUE(steps) << "insertion " << k;
        ExpectStepsOfTheMethod(c.points, *steps, k);
        // the pictures before point k differ from the drawing then where the box grew since
        const std::optional<std::array<PointRec, 3>> then =
            k > 1 ? Module1::SuperTriangleOf(Module1::PointTable, k - 1) : std::nullopt;
        EXPECT_EQ(steps->superTriangleMoved, k > 1 && !std::equal(then->begin(), then->end(), super)) << k;
    }
    EXPECT_EQ(Tables{}, tables) << "the construction wrote a table";
    EXPECT_FALSE(Module1::InsertionOfRun(n, 0));
    EXPECT_FALSE(Module1::InsertionOfRun(n, n + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Construction,
    ::testing::Values(ConstructionCase{"random", Random(51, 40)},
                      ConstructionCase{"wideningOneAfterAnother", WideningOneAfterAnother(30)},
                      ConstructionCase{"sixOnOneCircle", EngineTest::SixCocircular()},
                      ConstructionCase{"points497", Random(52, Module1::MaxPoints)}),
    [](const auto& info) { return std::string(info.param.name); });

// A dry run at a position gives the steps the press there then replays; the
// dry runs one after another inside the points' box share their earlier run.
TEST(DryRun, equalsTheReplayOfThePressThere)
{
    std::mt19937 rng(21);
    const Points points = EngineTest::RandomPoints(rng, 60, 1000, 5000, 1000, 4000);
    const int n = static_cast<int>(points.size());
    // Two neighbouring places inside the box, one outside it, a point entered already, and the
    // corner of the range the points are drawn from.
    const std::vector<PointRec> positions = {{3000, 2500}, {3001, 2500}, {6000, 200}, points[7], {1000, 1000}};
    EngineTest::LoadPoints(points);
    ASSERT_GE(Module1::Triangulate(static_cast<std::int16_t>(n)), 0);
    const Tables tables;
    std::vector<InsertionSteps> dryRuns;
    // All the dry runs are made before the first press, because they need the tables of the n
    // points and each press below overwrites them.
    for (const PointRec& at : positions) {
        const std::optional<InsertionSteps> dry = Module1::DryRunInsertion(n, at);
        ASSERT_TRUE(dry);
        dryRuns.push_back(*dry);
    }
    EXPECT_EQ(Tables{}, tables) << "the dry runs wrote a table";

    for (std::size_t k = 0; k < positions.size(); ++k) {
        const PointRec at = positions[k];
        // Every press starts again from the n points. Its new point takes slot n + 1, where the
        // run before had a corner of its super-triangle.
        EngineTest::LoadPoints(points);
        Module1::PointTable[n + 1] = at;
        ASSERT_GE(Module1::Triangulate(static_cast<std::int16_t>(n + 1)), 0);
        const std::optional<InsertionSteps> replay = Module1::ReplayLastInsertion(n + 1);
        ASSERT_TRUE(replay);
        const InsertionSteps& dry = dryRuns[k];
        EXPECT_EQ(dry.points, replay->points) << at;
        EXPECT_EQ(dry.conflicting, replay->conflicting) << at;
        EXPECT_EQ(dry.before, replay->before) << at;
        EXPECT_EQ(dry.boundary, replay->boundary) << at;
        EXPECT_EQ(dry.after, replay->after) << at;
        EXPECT_EQ(dry.result, replay->result) << at;
        EXPECT_EQ(dry.superTriangleMoved, replay->superTriangleMoved) << at;
    }
}

TEST(DryRun, isRefusedWhereThePressWouldBe)
{
    std::mt19937 rng(22);
    EngineTest::LoadPoints(EngineTest::RandomPoints(rng, Module1::MaxPoints, 0, 6735, 0, 4935));
    // A full table has no slot for one more point, and a replay needs a last point numbered from 1
    // to MaxPoints.
    EXPECT_FALSE(Module1::DryRunInsertion(Module1::MaxPoints, {10, 10}));
    EXPECT_FALSE(Module1::ReplayLastInsertion(0));
    EXPECT_FALSE(Module1::ReplayLastInsertion(Module1::MaxPoints + 1));
    // a corner of the super-triangle would lie beyond 32 bits
    EngineTest::LoadPoints({{-2000000000, 0}, {2000000000, 0}});
    // The points span 4000000000 in X. Placed as in the SuperTriangleOf test below, two spans to
    // either side of the middle, the corners would have X at 8000000000 and its negative.
    EXPECT_FALSE(Module1::DryRunInsertion(2, {0, 5}));
}

TEST(DescribeTriangle, givesTheCircleTheInsertionTests)
{
    // the worked example's triangle: centre (225, 206.25), radius 93.75
    const Module1::TriangleFacts facts = Module1::DescribeTriangle({300, 150}, {150, 150}, {225, 300});
    ASSERT_TRUE(facts.hasCircle);
    // The corner (225, 300) is straight above the centre, at 300 - 206.25 = 93.75. For (150, 150)
    // the legs 75 and 56.25 give the same distance.
    EXPECT_DOUBLE_EQ(facts.centreX, 225);
    EXPECT_DOUBLE_EQ(facts.centreY, 206.25);
    EXPECT_DOUBLE_EQ(facts.radius, 93.75);
    EXPECT_EQ(facts.corners[1], (PointRec{150, 150}));
    // corners with one Y, and corners on one slanted line, have no circle
    EXPECT_FALSE(Module1::DescribeTriangle({0, 5}, {10, 5}, {20, 5}).hasCircle);
    EXPECT_FALSE(Module1::DescribeTriangle({0, 0}, {10, 10}, {20, 20}).hasCircle);

    EngineTest::LoadPoints({{150, 150}, {300, 150}, {225, 300}});
    ASSERT_EQ(Module1::Triangulate(3), 1);
    const Module1::TriangleFacts slot = Module1::DescribeTableTriangle(1);
    // The run's triangle begins with point 2, so its first corner is (300, 150) although (150,
    // 150) was loaded first.
    EXPECT_EQ(slot.corners[0], (PointRec{300, 150}));
    EXPECT_DOUBLE_EQ(slot.centreY, 206.25);
}

TEST(SuperTriangleOf, isTheOneTheRunPlaces)
{
    // Points are numbered from 1, so slot 0 holds a filler.
    const PointRec points[] = {{}, {150, 150}, {300, 150}, {225, 300}};
    const auto super = Module1::SuperTriangleOf(points, 3);
    ASSERT_TRUE(super);
    // The box is 150..300 both ways, with middle 225 and span 150. The lower corners lie two spans
    // to either side (-75 and 525) and one span below (75), and the upper one lies two spans above
    // (525).
    EXPECT_EQ(*super, (std::array<PointRec, 3>{PointRec{-75, 75}, PointRec{225, 525}, PointRec{525, 75}}));
}

struct CircleCase {
    const char* name;
    Points points;
    std::size_t turnedOther;
    int mostOnOneCircle;
    bool allOnOneLine;
    std::size_t flat = 0;
};

void PrintTo(const CircleCase& c, std::ostream* os)
{
    *os << c.name;
}


class Circles : public ::testing::TestWithParam<CircleCase> {};

// Every flag against a brute-force exact check of each point and triangle.
TEST_P(Circles, flagsAreThoseOfAnExactCheck)
{
    const CircleCase& c = GetParam();
    const int n = static_cast<int>(c.points.size());
    EngineTest::LoadPoints(c.points);
    const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
    ASSERT_GE(count, 0);
    const Tables tables;
    const Module1::CircleCheck check = Module1::CheckCircles(n, count);
    EXPECT_EQ(Tables{}, tables) << "the check wrote a table";

    const auto& P = Module1::PointTable;
    const PointRec* super = P + n + 1;
    const int turning = SignOf(EngineTest::Orient(super[0].X, super[0].Y, super[1].X, super[1].Y, super[2].X, super[2].Y));
    std::vector<int> inside, inNoTriangle, turnedOther, flat;
    std::vector<bool> in(static_cast<std::size_t>(n) + 1, false);
    // the places of the triangles' corners: a point at one lies in a triangle, whatever its slot
    std::vector<PointRec> corners;
    for (int t = 1; t <= count; ++t) {
        const TriRec& tri = Module1::TriangleTable[t];
        const PointRec &a = P[tri.V1], &b = P[tri.V2], &d = P[tri.V3];
        corners.insert(corners.end(), {a, b, d});
        const int sense = SignOf(EngineTest::Orient(a.X, a.Y, b.X, b.Y, d.X, d.Y));
        if (sense == 0)
            flat.push_back(t);
        else if (sense != turning)
            turnedOther.push_back(t);
        for (int i = 1; i <= n && sense != 0; ++i) {
            const PointRec& p = P[i];
            if (p == a || p == b || p == d)
                continue;
            if (SignOf(EngineTest::InCircle(a.X, a.Y, b.X, b.Y, d.X, d.Y, p.X, p.Y)) * sense > 0)
                in[static_cast<std::size_t>(i)] = true;
        }
    }
    std::vector<PointRec> lonely;
    for (int i = 1; i <= n; ++i) {
        if (in[static_cast<std::size_t>(i)])
            inside.push_back(i);
        // each place once
        if (std::count(corners.begin(), corners.end(), P[i]) == 0 && std::count(lonely.begin(), lonely.end(), P[i]) == 0) {
            inNoTriangle.push_back(i);
            lonely.push_back(P[i]);
        }
    }
    EXPECT_EQ(check.insideACircle, inside);
    EXPECT_EQ(check.inNoTriangle, inNoTriangle);
    EXPECT_EQ(check.turnedOther, turnedOther);
    EXPECT_EQ(check.flat, flat);
    EXPECT_EQ(check.turnedOther.size(), c.turnedOther);
    EXPECT_EQ(check.flat.size(), c.flat);
    EXPECT_EQ(check.mostOnOneCircle, c.mostOnOneCircle);
    EXPECT_EQ(check.allOnOneLine, c.allOnOneLine);
    ASSERT_EQ(check.circles.size(), static_cast<std::size_t>(count));
    for (int t = 1; t <= count; ++t)
        EXPECT_EQ(check.circles[static_cast<std::size_t>(t - 1)].corners[0], P[Module1::TriangleTable[t].V1]);
}

// A table no run makes, to show each flag: one triangle over a square's corners,
// turning against the super-triangle, the fourth corner on its circle and the
// centre strictly inside it.
TEST(CheckCircles, flagsATableThatBreaksTheRule)
{
    EngineTest::LoadPoints({{0, 0}, {100, 0}, {0, 100}, {100, 100}, {50, 50}});
    Module1::TriangleTable[1] = TriRec{1, 2, 3};
    const Module1::CircleCheck check = Module1::CheckCircles(5, 1);
    // The circle has centre (50, 50) and radius sqrt(5000). Point 5 is the centre, so it is
    // inside. Point 4 lies exactly on the circle, so it is not flagged here but brings
    // mostOnOneCircle to 4.
    EXPECT_EQ(check.insideACircle, std::vector<int>{5});
    EXPECT_EQ(check.inNoTriangle, (std::vector<int>{4, 5}));
    EXPECT_EQ(check.turnedOther, std::vector<int>{1});
    EXPECT_TRUE(check.flat.empty());
    EXPECT_EQ(check.mostOnOneCircle, 4);
    EXPECT_FALSE(check.allOnOneLine);
    ASSERT_EQ(check.circles.size(), 1u);
    EXPECT_DOUBLE_EQ(check.circles[0].centreX, 50);
    EXPECT_DOUBLE_EQ(check.circles[0].radius, std::sqrt(5000.0));
}

// Regression: a point entered again at a corner's place was counted in no
// triangle, as the table names the corner by the earlier slot. Point 4 is at
// point 1's place, (0, 0), a corner of the one triangle; point 5 sits alone at
// (500, 500), entered twice, and counts once.
TEST(CheckCircles, aRepeatedPointAtACornerIsInItsTriangles)
{
    EngineTest::LoadPoints({{0, 0}, {100, 0}, {0, 100}, {0, 0}, {500, 500}, {500, 500}});
    Module1::TriangleTable[1] = TriRec{1, 2, 3};
    EXPECT_EQ(Module1::CheckCircles(6, 1).inNoTriangle, std::vector<int>{5});
}

Points WithRepeats(unsigned seed)
{
    std::mt19937 rng(seed);
    Points points = EngineTest::RandomPoints(rng, 30, 0, 6735, 0, 4935);
    EngineTest::MixInDuplicates(rng, points, 4);
    return points;
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Circles,
    ::testing::Values(
        CircleCase{"random", Random(31, 80), 0, 3, false},
        // one triangle turns the other way and overlaps others
        CircleCase{"sixOnOneCircle", EngineTest::SixCocircular(), 1, 6, false},
        CircleCase{"threeOnALine", {{100, 100}, {200, 200}, {300, 300}}, 0, 0, true},
        // a point entered again makes triangles of the other turning sense here, and flat ones
        CircleCase{"repeatedPoints", WithRepeats(32), 2, 3, false, 6},
        // a lattice puts four points on many circles, which rounding decides
        CircleCase{"lattice", EngineTest::Lattice(7, 6, 300, 100, 100), 0, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The last field is read only where gaps is above 0, so its value in the other cases has no
// effect.
struct CutCase {
    const char* name;
    Points points;
    std::size_t gaps;
    bool firstGapCircleReachesCorner;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

// Twice the area of the points' convex hull: of each fan triangle from the
// lowest point along the hull found by wrapping.
__int128 TwiceHullArea(const Points& points)
{
    // The point with the smallest X, and the smallest Y among those, is certainly a corner of the
    // hull, so the wrapping can begin there and come back to it.
    const PointRec start = *std::min_element(points.begin(), points.end(), [](const PointRec& a, const PointRec& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    std::vector<PointRec> hull{start};
    PointRec at = start;
    while (true) {
        PointRec next = at;
        for (const PointRec& p : points) {
            if (p == at)
                continue;
            // While next is still `at` there is no candidate, and the -1 makes the first other
            // point one. After that a point on the negative side of the line from `at` to next
            // takes its place.
            const __int128 turn = next == at ? -1 : EngineTest::Orient(at.X, at.Y, next.X, next.Y, p.X, p.Y);
            const auto far = [&](const PointRec& q) { return (q.X - at.X) * std::int64_t{q.X - at.X} + (q.Y - at.Y) * std::int64_t{q.Y - at.Y}; };
            // Of points in one line the farthest wins, so points along a hull edge do not become
            // corners: seen from (0, 0), (20, 0) replaces (10, 0).
            if (turn < 0 || (turn == 0 && far(p) > far(next)))
                next = p;
        }
        // The wrap ends back at the start, or at once if all points share one place. The size
        // bound stops it should it never return.
        if (next == start || next == at || hull.size() > points.size())
            break;
        hull.push_back(next);
        at = next;
    }
    // A set on one line gives a hull of two corners, for which the loop adds nothing and the area
    // is 0.
    __int128 twice = 0;
    for (std::size_t k = 1; k + 1 < hull.size(); ++k)
        twice += EngineTest::Orient(hull[0].X, hull[0].Y, hull[k].X, hull[k].Y, hull[k + 1].X, hull[k + 1].Y);
    return twice < 0 ? -twice : twice;
}

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, dropsTheSuperTrianglesTrianglesAndShadesTheRestOfTheHull)
{
    const CutCase& c = GetParam();
    const int n = static_cast<int>(c.points.size());
    EngineTest::LoadPoints(c.points);
    const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
    ASSERT_GE(count, 0);
    const Tables tables;
    const std::optional<Module1::SuperTriangleCut> cut = Module1::CutBySuperTriangle(n);
    ASSERT_TRUE(cut);
    EXPECT_EQ(Tables{}, tables) << "the cut wrote a table";

    // light: exactly the working triangles with a corner above n
    std::vector<TriRec> light;
    // With null the reference method places its own super-triangle for all n points, and with
    // count equal to n the corner numbers stay as they are.
    for (const TriRec& t : ReferenceWorking(c.points, n, nullptr, n)) {
        if (t.V1 > n || t.V2 > n || t.V3 > n)
            light.push_back(t);
    }
    EXPECT_EQ(cut->dropped, light);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cut->corners[static_cast<std::size_t>(k)], Module1::PointTable[n + 1 + k]);

    // shaded: the hull less the kept triangles, one turning the other way over
    // others counting against them
    const PointRec* super = Module1::PointTable + n + 1;
    // A factor of 1 or -1 makes triangles that turn with the super-triangle count as positive area
    // and those turning the other way as negative.
    const __int128 turning = EngineTest::Orient(super[0].X, super[0].Y, super[1].X, super[1].Y, super[2].X, super[2].Y) < 0 ? -1 : 1;
    __int128 kept = 0;
    for (int t = 1; t <= count; ++t) {
        const TriRec& tri = Module1::TriangleTable[t];
        const PointRec &a = Module1::PointTable[tri.V1], &b = Module1::PointTable[tri.V2], &d = Module1::PointTable[tri.V3];
        kept += EngineTest::Orient(a.X, a.Y, b.X, b.Y, d.X, d.Y) * turning;
    }
    __int128 shaded = 0;
    for (const Module1::HullGap& gap : cut->gaps)
        shaded += gap.twiceArea;
    // Doubled areas stay whole, so the balance is exact. In hullLostToSuperCorner no triangle is
    // kept, and the single gap must hold the doubled area 300 * 30 = 9000. The casts are there
    // because the standard streams do not print __int128.
    EXPECT_EQ(static_cast<std::int64_t>(shaded), static_cast<std::int64_t>(TwiceHullArea(c.points) - kept));
    ASSERT_EQ(cut->gaps.size(), c.gaps);
    if (c.gaps > 0) {
        EXPECT_EQ(cut->gaps[0].circleReachesCorner, c.firstGapCircleReachesCorner);
    }

}

// The hull's corners without the points on its sides, turning as the
// super-triangle does (its corners, relative to the middle, (-2, -1), (0, 2)
// and (2, -1) times the larger extent, turn negatively), from the leftmost.
TEST(CutBySuperTriangle, hullKeepsCornersAlone)
{
    const struct {
        Points points;
        std::vector<PointRec> corners;
    } cases[] = {
        // (300, 100) lies on the side from (200, 100) to (400, 100)
        {{{300, 100}, {500, 200}, {200, 100}, {400, 100}}, {{200, 100}, {500, 200}, {400, 100}}},
        // on one slanted line: its two ends alone
        {{{100, 100}, {200, 200}, {300, 300}}, {{100, 100}, {300, 300}}},
    };
    for (const auto& c : cases) {
        EngineTest::LoadPoints(c.points);
        ASSERT_GE(Module1::Triangulate(static_cast<std::int16_t>(c.points.size())), 0);
        const std::optional<Module1::SuperTriangleCut> cut = Module1::CutBySuperTriangle(static_cast<int>(c.points.size()));
        ASSERT_TRUE(cut);
        std::vector<PointRec> hull = cut->hull;
        std::rotate(hull.begin(), std::min_element(hull.begin(), hull.end(), [](const PointRec& a, const PointRec& b) {
                        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
                    }),
                    hull.end());
        EXPECT_EQ(hull, c.corners) << "from " << c.points.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Cut,
    ::testing::Values(
        // the super-triangle corner (300, 885) lies inside the three points' circle
        CutCase{"hullLostToSuperCorner", {{150, 300}, {450, 300}, {300, 270}}, 1, true},
        CutCase{"hullKept", {{150, 300}, {450, 300}, {300, 240}}, 0, false},
        CutCase{"random6", Random(41, 6), 0, false},
        // one gap of six corners and one of three
        CutCase{"random40", Random(42, 40), 2, false},
        CutCase{"sixOnOneCircle", EngineTest::SixCocircular(), 0, false},
        CutCase{"threeOnALine", {{100, 100}, {200, 200}, {300, 300}}, 0, false},
        // points on the hull's sides: each piece of a side is a kept triangle's edge
        CutCase{"grid3x3", EngineTest::Lattice(3, 3, 300, 100, 100), 0, false},
        // and a true gap beside one: (300, 100) lies on the hull's side from (200, 100) to (400, 100);
        // the gap (200, 100), (300, 100), (500, 200) has its circle's centre at (250, 450), radius²
        // 125000, which holds the super-triangle corner (350, 750) at 100000
        CutCase{"sideAndGap", {{300, 100}, {500, 200}, {200, 100}, {400, 100}}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
