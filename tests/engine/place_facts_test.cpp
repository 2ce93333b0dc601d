/*
 * Checks three engine queries, LocatePlace, PointsOfCircle and GapHolding, the first two against
 * plain searches built on exact 128-bit predicates. The tests share the global PointTable and
 * TriangleTable, both counted from 1, so LoadPoints has to run before Triangulate, and Triangulate
 * before any query on its triangles. The count it returns bounds the searches over the triangles.
 * Lists are compared element by element, so the engine must report triangles and points in rising
 * index order as well as find the right ones.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "exact_predicates.h"
#include "module1.h"
#include "placefacts.h"
#include "point_sets.h"
#include "run_support.h"
#include "supertrianglefacts.h"

namespace {

using Module1::Place;
using Module1::PointRec;
using EngineTest::Points;

// Where a place lies, by a search over every triangle with the tests' own exact predicates.
Place BruteForcePlace(const PointRec& at, int n, int count)
{
    // Point 0 means no match yet, so the loop stops at the lowest slot; with equal points in slots
    // 2 and 5, the answer is 2.
    Place place;
    for (int i = 1; i <= n && place.point == 0; ++i)
        if (Module1::PointTable[i].X == at.X && Module1::PointTable[i].Y == at.Y) {
            place.kind = Place::Kind::AtPoint;
            place.point = i;
        }
    for (int t = 1; t <= count; ++t) {
        const Module1::TriRec& tri = Module1::TriangleTable[t];
        const PointRec c[3] = {Module1::PointTable[tri.V1], Module1::PointTable[tri.V2], Module1::PointTable[tri.V3]};
        // At a point, every triangle with a corner at those coordinates counts, whichever slot the
        // corner uses. This comes before the flatness test, so flat triangles are listed too.
        if (place.kind == Place::Kind::AtPoint) {
            for (const PointRec& p : c)
                if (p.X == at.X && p.Y == at.Y) {
                    place.triangles.push_back(t);
                    // A flat triangle may have two corners here; the break lists it once.
                    break;
                }
            continue;
        }
        const __int128 turn = EngineTest::Orient(c[0].X, c[0].Y, c[1].X, c[1].Y, c[2].X, c[2].Y);
        if (turn == 0)
            continue;
        // A side value whose sign differs from turn puts the place outside, whichever way the
        // triangle winds. With corners (0,0), (4,0), (0,4), the place (2,0) gives zero = 0 and no
        // negative, so it is on V1 to V2. (6,0) also gives zero = 0, but it is only on that side's
        // extension: the second side counts as negative and the triangle is skipped.
        int negative = 0, zero = -1;
        for (int k = 0; k < 3; ++k) {
            const __int128 side = EngineTest::Orient(c[k].X, c[k].Y, c[(k + 1) % 3].X, c[(k + 1) % 3].Y, at.X, at.Y);
            if ((side < 0) != (turn < 0) && side != 0)
                ++negative;
            else if (side == 0)
                zero = k;
        }
        if (negative > 0)
            continue;
        if (zero < 0)
            return {Place::Kind::InTriangle, {t}, 0, 0, 0};
        // The first triangle found fixes the direction from and to; a later one sharing the edge
        // only adds its number.
        if (place.kind != Place::Kind::OnEdge) {
            const std::int32_t v[3] = {tri.V1, tri.V2, tri.V3};
            place.kind = Place::Kind::OnEdge;
            place.from = v[zero];
            place.to = v[(zero + 1) % 3];
        }
        place.triangles.push_back(t);
    }
    return place;
}

void ExpectSamePlace(const Place& found, const Place& expected, const PointRec& at)
{
    SCOPED_TRACE(testing::Message() << "at " << at.X << ", " << at.Y);
    EXPECT_EQ(int(found.kind), int(expected.kind));
    EXPECT_EQ(found.triangles, expected.triangles);
    EXPECT_EQ(found.point, expected.point);
    // The ends matter only on an edge, so for other kinds they are left unchecked.
    if (expected.kind == Place::Kind::OnEdge) {
        EXPECT_EQ(found.from, expected.from);
        EXPECT_EQ(found.to, expected.to);
    }
}

// The sets: random, a lattice with repeated points, and six on one circle.
std::vector<Points> Sets()
{
    // The seed is set afresh on each call, so both tests that loop over the sets get the same
    // ones.
    std::mt19937 rng(2029);
    std::vector<Points> sets;
    for (const int n : {3, 5, 12, 40, 120})
        sets.push_back(EngineTest::RandomPoints(rng, n, 0, EngineTest::AreaWidth, 0, EngineTest::AreaHeight));
    Points lattice = EngineTest::Lattice(5, 4, 600, 300, 300);
    EngineTest::MixInDuplicates(rng, lattice, 3);
    sets.push_back(lattice);
    sets.push_back(EngineTest::SixCocircular());
    return sets;
}

}  // namespace

// The triangle at a place, an edge, a point or none, against a search over every triangle:
// random places, every point, and the middle of every side that has a whole-twip middle.
TEST(PlaceFacts, placeIsWhereABruteForceSearchFindsIt)
{
    std::mt19937 rng(31);
    // The ranges reach 200 beyond the area on each side, so that places outside it can come up as
    // well.
    std::uniform_int_distribution<std::int32_t> x(-200, EngineTest::AreaWidth + 200), y(-200, EngineTest::AreaHeight + 200);
    for (const Points& points : Sets()) {
        EngineTest::LoadPoints(points);
        const int n = static_cast<int>(points.size());
        const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
        std::vector<PointRec> places(points);
        for (int i = 0; i < 300; ++i)
            places.push_back({x(rng), y(rng)});
        int edges = 0;
        for (int t = 1; t <= count; ++t) {
            const Module1::TriRec& tri = Module1::TriangleTable[t];
            const PointRec& a = Module1::PointTable[tri.V1];
            const PointRec& b = Module1::PointTable[tri.V2];
            // An odd sum would be cut by the division and could leave the edge: (0,0) and (3,1)
            // would give (1,0).
            if ((a.X + b.X) % 2 == 0 && (a.Y + b.Y) % 2 == 0) {
                places.push_back({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
                ++edges;
            }
        }
        for (const PointRec& at : places)
            ExpectSamePlace(Module1::LocatePlace(at, n, count), BruteForcePlace(at, n, count), at);
        // The smaller sets may have no side with a whole middle, so only the larger ones must
        // supply one.
        if (n >= 12)
            EXPECT_GT(edges, 0) << "some places on an edge";
    }
}

// Which points each triangle's circle holds strictly inside and on it, against the exact determinant.
TEST(PlaceFacts, circlePointsAreTheExactInCircleAnswers)
{
    int on = 0;
    for (const Points& points : Sets()) {
        EngineTest::LoadPoints(points);
        const int n = static_cast<int>(points.size());
        const int count = Module1::Triangulate(static_cast<std::int16_t>(n));
        for (int t = 1; t <= count; ++t) {
            const Module1::TriRec& tri = Module1::TriangleTable[t];
            const PointRec& a = Module1::PointTable[tri.V1];
            const PointRec& b = Module1::PointTable[tri.V2];
            const PointRec& c = Module1::PointTable[tri.V3];
            const __int128 turn = EngineTest::Orient(a.X, a.Y, b.X, b.Y, c.X, c.Y);
            Module1::CirclePoints expected;
            // A flat triangle has no proper circle, so both lists are expected to stay empty.
            for (int i = 1; i <= n && turn != 0; ++i) {
                const PointRec& p = Module1::PointTable[i];
                // Corners are matched by coordinates, not by slot, so a repeat of a corner in
                // another slot is left out of both lists.
                const auto same = [&p](const PointRec& q) { return p.X == q.X && p.Y == q.Y; };
                if (same(a) || same(b) || same(c))
                    continue;
                // The determinant's sign flips with the winding, so inside means that d and turn
                // agree in sign: both positive or both negative.
                const __int128 d = EngineTest::InCircle(a.X, a.Y, b.X, b.Y, c.X, c.Y, p.X, p.Y);
                if (d == 0)
                    expected.on.push_back(i);
                else if ((d > 0) == (turn > 0))
                    expected.inside.push_back(i);
            }
            const Module1::CirclePoints found = Module1::PointsOfCircle(a, b, c, Module1::PointTable, n);
            EXPECT_EQ(found.inside, expected.inside) << "triangle " << t;
            EXPECT_EQ(found.on, expected.on) << "triangle " << t;
            on += static_cast<int>(found.on.size());
        }
    }
    // the lattice and the six on a circle put points on other triangles' circles
    EXPECT_GT(on, 0);
}

// Three points whose hull triangle the result lacks: a place inside it is in gap 1, one outside in none.
TEST(PlaceFacts, placeInTheGapAlongTheHull)
{
    EngineTest::LoadPoints({{1500, 3000}, {4500, 3000}, {3000, 2700}});
    ASSERT_EQ(Module1::Triangulate(3), 0);
    const std::optional<Module1::SuperTriangleCut> cut = Module1::CutBySuperTriangle(3);
    // Stops here if there is no cut, since the lines below dereference it.
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->gaps.size(), 1u);
    EXPECT_EQ(Module1::GapHolding(*cut, {3000, 2900}), 1);
    // on its side, and at a corner
    EXPECT_EQ(Module1::GapHolding(*cut, {3000, 3000}), 1);
    EXPECT_EQ(Module1::GapHolding(*cut, {1500, 3000}), 1);
    // Just past the corner at Y 2700, then just past the long side at Y 3000; 0 stands for no gap.
    EXPECT_EQ(Module1::GapHolding(*cut, {3000, 2600}), 0);
    EXPECT_EQ(Module1::GapHolding(*cut, {3000, 3100}), 0);
    EXPECT_EQ(int(Module1::LocatePlace({3000, 2900}, 3, 0).kind), int(Place::Kind::InNoTriangle));
}
