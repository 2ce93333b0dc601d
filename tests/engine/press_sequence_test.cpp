#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "point_sets.h"
#include "run_support.h"

// The engine carries what one call built over to the next call for one point
// more. Whole press sequences, with the tables left from each call to the
// next as the program leaves them, must agree with the reference method,
// which always starts from nothing, at every call: count, triangles,
// super-triangle and messages.
namespace {

using namespace EngineTest;

// The points of each call, in call order.
using Calls = std::vector<Points>;

struct Sequence {
    const char* name;
    std::function<Calls()> calls;
};

void PrintTo(const Sequence& s, std::ostream* os)
{
    *os << s.name;
}

class PressSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(PressSequence, agreesWithReferenceAtEveryCall)
{
    const Calls calls = GetParam().calls();
    for (std::size_t k = 0; k < calls.size(); ++k) {
        // a wrong call would be carried on, so the first one is the one to see
        ASSERT_EQ(DifferenceFromReference(calls[k]), "")
            << "call " << k + 1 << ", " << calls[k].size() << " points";
    }
}

Calls Then(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Points on an outward spiral, each followed by one near the centre: every
// other press widens the bounding box, and so moves the super-triangle.
Points Widening(std::mt19937& rng)
{
    std::uniform_int_distribution<std::int32_t> near(-40, 40);
    Points points;
    for (int k = 0; k < 80; ++k) {
        const double radius = 20.0 + 25.0 * k;
        points.push_back({3000 + static_cast<std::int32_t>(radius * std::cos(k * 2.4)),
                          2500 + static_cast<std::int32_t>(radius * std::sin(k * 2.4))});
        points.push_back({3000 + near(rng), 2500 + near(rng)});
    }
    return points;
}

// The first slot of a point that lies strictly inside the others' bounding
// box, and the box's centre: moving that point there keeps the box, and so
// the super-triangle.
std::pair<std::size_t, Module1::PointRec> InnerSlotAndCentre(const Points& points)
{
    const auto byX = [](const auto& a, const auto& b) { return a.X < b.X; };
    const auto byY = [](const auto& a, const auto& b) { return a.Y < b.Y; };
    const auto [left, right] = std::minmax_element(points.begin(), points.end(), byX);
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(), byY);
    const Module1::PointRec centre{(left->X + right->X) / 2, (top->Y + bottom->Y) / 2};
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto& p = points[k];
        if (p.X > left->X && p.X < right->X && p.Y > top->Y && p.Y < bottom->Y)
            return {k, centre};
    }
    ADD_FAILURE() << "no inner point";
    return {0, centre};
}

Points FirstOf(const Points& points, std::size_t n)
{
    return Points(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
}

// A caller that moves an earlier point between presses, repeats a call, calls
// with one point fewer, skips a count, and moves the point back; the new
// points all lie inside the box, so that the super-triangle stays the same.
Calls CallerEdits()
{
    std::mt19937 rng(7);
    const Points original = RandomPoints(rng, 30, 0, AreaWidth, 0, AreaHeight);
    const auto [inner, centre] = InnerSlotAndCentre(original);
    Points points = original;
    std::uniform_int_distribution<std::size_t> pick(0, original.size() - 1);
    for (int k = 0; k < 11; ++k) {
        const auto& a = original[pick(rng)];
        points.push_back({(a.X + centre.X) / 2, (a.Y + centre.Y) / 2});
    }
    Points moved = points;
    moved[inner] = centre;

    Calls calls = Prefixes(FirstOf(points, 30));
    calls.push_back(FirstOf(moved, 31));
    calls.push_back(FirstOf(moved, 31));
    calls.push_back(FirstOf(moved, 30));
    for (std::size_t n = 31; n <= 38; ++n)
        calls.push_back(FirstOf(moved, n));
    calls.push_back(FirstOf(moved, 40));
    calls.push_back(FirstOf(moved, 41));
    calls.push_back(FirstOf(points, 41));
    return calls;
}

std::mt19937 Seeded(unsigned seed)
{
    return std::mt19937(seed);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PressSequence,
    ::testing::Values(
        Sequence{"appendedUpToTheLimit",
                 [] {
                     auto rng = Seeded(1);
                     const Points points = RandomPoints(rng, Module1::MaxPoints + 1, 0, AreaWidth, 0, AreaHeight);
                     return Prefixes(points);
                 }},
        Sequence{"wideningTheBoundingBox",
                 [] {
                     auto rng = Seeded(2);
                     return Prefixes(Widening(rng));
                 }},
        Sequence{"repeatedPoints",
                 [] {
                     auto rng = Seeded(3);
                     Points points = RandomPoints(rng, 120, 0, AreaWidth, 0, AreaHeight);
                     MixInDuplicates(rng, points, 40);
                     // a small range shares Ys, which leaves triangles that show the message
                     return Then(Prefixes(points), Prefixes(RandomPoints(rng, 90, 0, 7, 0, 7)));
                 }},
        Sequence{"aRow",
                 [] {
                     auto rng = Seeded(4);
                     return Prefixes(RandomPoints(rng, 60, 0, AreaWidth, 700, 700));
                 }},
        Sequence{"shuffledCocircularLattice",
                 [] {
                     auto rng = Seeded(5);
                     Points points = Lattice(14, 14, 210, 90, 60);
                     std::shuffle(points.begin(), points.end(), rng);
                     return Prefixes(points);
                 }},
        Sequence{"throughTheCapacityLimit",
                 [] {
                     // flat triangles, many of them showing the message, pile up
                     // until the 113th point needs a 1001st triangle
                     Points points;
                     for (int i = 0; i < 118; ++i)
                         points.push_back({i % 5, i % 5});
                     return Prefixes(points);
                 }},
        Sequence{"callerEdits", CallerEdits},
        // the last point of the earlier call moved, then one point more: the
        // earlier call's run is not this call's start, though the box is the same
        Sequence{"lastPointMovedThenOneMore",
                 [] {
                     return Calls{{{0, 300}, {300, 0}, {250, 250}},
                                  {{0, 300}, {300, 0}, {0, 0}, {300, 300}}};
                 }},
        // the same with a run of two: the second point moved, and the third lands
        // where the second was, so that only the moved point tells the runs apart
        Sequence{"secondOfTwoMovedThenOneMore",
                 [] { return Calls{{{0, 0}, {300, 300}}, {{0, 0}, {300, 0}, {300, 300}}}; }},
        // a run of one: the same point again, its super-triangle all on it; one
        // point fewer; then the point moved under one more
        Sequence{"onePointThenItsDuplicateThenMoved",
                 [] { return Calls{{{150, 150}}, {{150, 150}, {150, 150}}, {{150, 150}}, {{300, 0}, {150, 150}}}; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
