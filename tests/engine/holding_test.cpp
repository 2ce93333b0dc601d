#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "circumcircle.h"
#include "workingtable.h"

namespace {

using Module1::detail::CircleTable;

struct Range {
    const char* name;
    std::int32_t lo;
    std::int32_t hi;
};

// Circles of random triangles with corners in the range, and beyond the last
// slot circles that would hold every point, which no way may list.
void Fill(CircleTable& table, std::mt19937& rng, const Range& r, int last, std::vector<std::int32_t>& corners)
{
    std::uniform_int_distribution<std::int32_t> coordinate(r.lo, r.hi);
    corners.clear();
    for (int s = 1; s <= last; ++s) {
        std::int32_t c[6];
        for (auto& v : c) {
            v = coordinate(rng);
            corners.push_back(v);
        }
        table.Set(s, Module1::detail::Circumcircle(c[0], c[1], c[2], c[3], c[4], c[5]));
    }
    for (int s = last + 1; s < CircleTable::Slots; ++s)
        table.Set(s, Module1::detail::Circle{0, 0, std::numeric_limits<double>::infinity()});
}

// Every way of finding the circles that hold a point lists exactly the slots
// the plain test lists: for random points, for the corners themselves (on
// their circles, where rounding decides) and for points just off them.
TEST(HoldingFinders, listTheSameSlotsAsThePlainTest)
{
    static CircleTable table;
    const Range ranges[] = {
        {"drawing area", 0, 6735},
        {"tiny, with shared Ys and lines", 0, 4},
        {"about the single-precision limit", (1 << 16) - 40, (1 << 16) + 40},
        {"far out", -(1 << 27), 1 << 27},
    };
    const auto finders = Module1::detail::HoldingFinders();
    ASSERT_STREQ(finders[0].name, "plain");
    std::mt19937 rng(22);
    std::vector<std::int32_t> corners;
    std::vector<int> expected(CircleTable::ListRoom);
    std::vector<int> listed(CircleTable::ListRoom);
    for (const Range& r : ranges) {
        for (int last : {1, 7, 16, 17, 300, Module1::TriangleTableLast}) {
            Fill(table, rng, r, last, corners);
            std::uniform_int_distribution<std::size_t> corner(0, corners.size() / 2 - 1);
            std::uniform_int_distribution<std::int32_t> coordinate(r.lo, r.hi);
            std::uniform_int_distribution<std::int32_t> nudge(-1, 1);
            for (int k = 0; k < 60; ++k) {
                std::int32_t x = coordinate(rng);
                std::int32_t y = coordinate(rng);
                if (k % 3 != 0) {
                    const std::size_t c = corner(rng);
                    x = corners[2 * c] + (k % 3 == 2 ? nudge(rng) : 0);
                    y = corners[2 * c + 1] + (k % 3 == 2 ? nudge(rng) : 0);
                }
                const int n = finders[0].find(table, x, y, last, expected.data());
                for (const auto& finder : finders) {
                    if (finder.withinReachLimit
                        && (std::abs(x) > CircleTable::ReachLimit || std::abs(y) > CircleTable::ReachLimit))
                        continue;
                    const int m = finder.find(table, x, y, last, listed.data());
                    ASSERT_EQ(std::vector<int>(listed.begin(), listed.begin() + m),
                              std::vector<int>(expected.begin(), expected.begin() + n))
                        << finder.name << ", " << r.name << ", last " << last << ", point (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// The circles made four at a time have every bit of those made one by one,
// whichever branch of the circle test each triangle takes: horizontal edges,
// three corners with one Y, corners on a slanted line, repeated corners.
TEST(CircleTable, madeFourAtATimeAsOneByOne)
{
    static CircleTable fast;
    static CircleTable plain;
    const Range ranges[] = {
        {"drawing area", 0, 6735},
        {"tiny", 0, 3},
        {"far out", -(1 << 27), 1 << 27},
    };
    std::mt19937 rng(23);
    std::vector<Module1::PointRec> points(60);
    std::vector<Module1::TriRec> triangles(Module1::TriangleTableLast + 1);
    std::uniform_int_distribution<std::int32_t> corner(1, static_cast<std::int32_t>(points.size()) - 1);
    for (const Range& r : ranges) {
        std::uniform_int_distribution<std::int32_t> coordinate(r.lo, r.hi);
        for (auto& p : points)
            p = Module1::PointRec{coordinate(rng), coordinate(rng)};
        for (auto& t : triangles)
            t = Module1::TriRec{corner(rng), corner(rng), corner(rng)};
        for (const auto& [from, to] : {std::pair{1, 1}, std::pair{2, 4}, std::pair{5, 11}, std::pair{1, 1000}}) {
            // plain copies: clang 14 lets no lambda capture a structured binding
            const int first = from;
            const int last = to;
            const int a = Module1::detail::MakeCircles(points.data(), triangles.data(), first, last, fast);
            const int b = Module1::detail::MakeCirclesPlain(points.data(), triangles.data(), first, last, plain);
            EXPECT_EQ(a, b) << r.name;
            const auto n = static_cast<std::size_t>(last - first + 1);
            const auto same = [&](const auto* u, const auto* v) { return std::memcmp(u + first, v + first, n * sizeof *u) == 0; };
            EXPECT_TRUE(same(fast.x, plain.x) && same(fast.y, plain.y) && same(fast.rsqr, plain.rsqr))
                << r.name << ", slots " << first << ".." << last;
            EXPECT_TRUE(same(fast.xf, plain.xf) && same(fast.yf, plain.yf) && same(fast.reach, plain.reach))
                << r.name << ", slots " << first << ".." << last;
        }
    }
}

}  // namespace
