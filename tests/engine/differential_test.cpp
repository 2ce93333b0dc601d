/*
 * Runs the engine and the reference method on the same points and requires the same outcome from
 * both, over seeded families of random and structured sets and then a few fixed ones. A family
 * pairs a number of sets with a maker, and the parameterised test hands the maker a fresh
 * generator for each set, so a set named in a failure message can be made again without those
 * before it. Both kinds of test go through one comparing helper, which also validates the engine's
 * triangles against the points themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "point_sets.h"
#include "run_support.h"
#include "validate.h"

namespace {

using namespace EngineTest;

// The engine must agree with the reference method to the last triangle:
// count, every triangle in order, super-triangle and messages.
void ExpectSameAsReference(const Points& points, const std::string& what)
{
    const Outcome engine = RunEngine(points);
    const Outcome reference = RunReference(points);
    EXPECT_EQ(FirstDifference(engine, reference), "") << what << ", " << points.size() << " points";
    // On a capacity failure the count is a failure value and not a number of triangles, so there
    // is no table to validate.
    if (engine.count != Module1::CapacityFailure) {
        EXPECT_EQ(Validate(points, engine), "") << what;
    }
}

struct Family {
    const char* name;
    int sets;
    std::function<Points(std::mt19937&, int)> make;  // from a seeded generator and the set's number
};

void PrintTo(const Family& f, std::ostream* os)
{
    *os << f.name;
}

class AgreesWithReference : public ::testing::TestWithParam<Family> {};

TEST_P(AgreesWithReference, onSeededSets)
{
    const Family& f = GetParam();
    for (int set = 0; set < f.sets; ++set) {
        // The seed depends on the set's number alone: set 0 gets 17 and set 1 gets 7936, in
        // whichever family. Reordering the families therefore changes none of their points.
        std::mt19937 rng(static_cast<unsigned>(set) * 7919u + 17u);
        ExpectSameAsReference(f.make(rng, set), std::string(f.name) + " set " + std::to_string(set));
    }
}

int SomeCount(std::mt19937& rng, int least = 3)
{
    return std::uniform_int_distribution<int>(least, Module1::MaxPoints)(rng);
}

INSTANTIATE_TEST_SUITE_P(
    Families, AgreesWithReference,
    ::testing::Values(
        Family{"drawingArea", 40,
               [](std::mt19937& rng, int set) {
                   const int n = set < 4 ? Module1::MaxPoints : SomeCount(rng);
                   return RandomPoints(rng, n, 0, AreaWidth, 0, AreaHeight);
               }},
        // ranges this small make duplicates, shared Ys and cocircular quadruples
        Family{"smallRanges", 60,
               [](std::mt19937& rng, int set) {
                   // r runs from 1 to 12 and the Y bound is up to 2 more: set 13 gives r = 2 and a
                   // Y bound of 3.
                   const int r = 1 + set % 12;
                   return RandomPoints(rng, SomeCount(rng), 0, r, 0, r + set % 3);
               }},
        Family{"fewRows", 30,
               [](std::mt19937& rng, int set) {
                   // Y is drawn from a range of at most 5 and then spread by 900, which leaves a
                   // few rows far apart with many points sharing one Y exactly.
                   Points points = RandomPoints(rng, SomeCount(rng), 0, AreaWidth, 0, 1 + set % 5);
                   for (auto& p : points)
                       p.Y *= 900;
                   return points;
               }},
        Family{"oneRowOrColumn", 20,
               [](std::mt19937& rng, int set) {
                   // Equal Y bounds put the whole set on the row Y = 700, and odd sets swap the
                   // coordinates to make it a column. No triangle there can have area.
                   Points points = RandomPoints(rng, SomeCount(rng), 0, 30 + set * 50, 700, 700);
                   if (set % 2)
                       for (auto& p : points)
                           std::swap(p.X, p.Y);
                   return points;
               }},
        Family{"lattices", 30,
               [](std::mt19937& rng, int set) {
                   const int cols = 2 + set % 20;
                   // The division rounds down, so cols times rows cannot pass MaxPoints.
                   const int rows = std::min(Module1::MaxPoints / cols, 2 + set % 17);
                   Points points = Lattice(cols, rows, 1 + set * 37 % 300, set * 11, set * 5);
                   if (set % 3 == 0)
                       std::shuffle(points.begin(), points.end(), rng);
                   return points;
               }},
        Family{"duplicatesMixedIn", 30,
               [](std::mt19937& rng, int set) {
                   const int n = std::uniform_int_distribution<int>(3, 400)(rng);
                   Points points = RandomPoints(rng, n, 0, AreaWidth, 0, AreaHeight);
                   // The repeats asked for grow from 1 to 146, held to the room that the n drawn
                   // points leave under MaxPoints.
                   MixInDuplicates(rng, points, std::min(Module1::MaxPoints - n, 1 + set * 5));
                   return points;
               }},
        // coordinates about and beyond where single precision holds them exactly
        Family{"farFromOrigin", 16,
               [](std::mt19937& rng, int set) {
                   const std::int32_t corners[] = {(1 << 16) - 3000, -(1 << 16) - 3000, 1 << 27, -(1 << 27)};
                   const std::int32_t x = corners[set % 4];
                   const std::int32_t y = corners[(set + 1) % 4];
                   // Even the farthest corner plus the wider span, 2^27 + 2^20, stays well within
                   // 32 bits.
                   const std::int32_t span = set < 8 ? 6000 : 1 << 20;
                   return RandomPoints(rng, SomeCount(rng), x, x + span, y, y + span);
               }},
        Family{"cocircularRepeats", 12,
               [](std::mt19937& rng, int set) {
                   Points six = SixCocircular();
                   Points points;
                   for (int k = 0; k < 3 + set * 7; ++k)
                       points.push_back(six[std::uniform_int_distribution<std::size_t>(0, 5)(rng)]);
                   return points;
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgreesWithReference, onFiveAndSixCocircularPoints)
{
    const Points six = SixCocircular();
    ExpectSameAsReference(six, "six");
    // The order of entry matters where points tie on a circle, so the same six are also run
    // backwards.
    ExpectSameAsReference(Points(six.begin(), six.end() - 1), "five");
    Points reversed(six.rbegin(), six.rend());
    ExpectSameAsReference(reversed, "six reversed");
}

TEST(AgreesWithReference, onSmallCountsAndCapacityEdges)
{
    std::mt19937 rng(5);
    for (int n : {1, 2, 3, 4, 496, 497}) {
        ExpectSameAsReference(RandomPoints(rng, n, 0, AreaWidth, 0, AreaHeight),
                            "n = " + std::to_string(n));
        // Whole coordinates from 0 to 3 give at most 16 places, so at 496 points at least 480 are
        // repeats.
        ExpectSameAsReference(RandomPoints(rng, n, 0, 3, 0, 3), "n = " + std::to_string(n) + " tiny");
    }
}

}  // namespace
