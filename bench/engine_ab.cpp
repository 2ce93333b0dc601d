// Two builds of the engine in one program, taking turns call by call on the
// same sets: EngineA and EngineB are Module1 compiled under those names. For
// each family of sets it prints both engines' times and their ratio, with the
// spread over rounds, and whether every result agreed to the last triangle.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// the tables and Triangulate as both builds define them
#define ENGINE_INTERFACE(Name)                                  \
    namespace Name {                                            \
    struct PointRec {                                           \
        std::int32_t X, Y;                                      \
    };                                                          \
    struct TriRec {                                             \
        std::int32_t V1, V2, V3;                                \
    };                                                          \
    extern PointRec PointTable[501];                            \
    extern TriRec TriangleTable[1001];                          \
    std::int16_t Triangulate(std::int16_t PointCount);          \
    }
// These expansions only declare; each engine's definitions are linked in. The record types are
// distinct but laid out alike, which the bytewise comparison in main relies on.
ENGINE_INTERFACE(EngineA)
ENGINE_INTERFACE(EngineB)

namespace {

using Clock = std::chrono::steady_clock;
using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;

constexpr int SetCount = 16;
constexpr int Rounds = 40;

std::vector<Points> Family(char family)
{
    // The fixed seed, restarted for each family, makes a family's sets the same whichever others
    // are asked for.
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::int32_t> x(0, 6735);
    std::uniform_int_distribution<std::int32_t> y(0, 4935);
    std::vector<Points> sets(SetCount);
    for (int k = 0; k < SetCount; ++k) {
        Points& s = sets[static_cast<std::size_t>(k)];
        std::set<std::pair<std::int32_t, std::int32_t>> taken;
        // Grows the set to n points, drawing again on a repeat. It ends only if the range holds n
        // different positions, as 6736 x 4936 easily does for 497.
        const auto distinct = [&](std::size_t n) {
            while (s.size() < n) {
                const std::pair p{x(rng), y(rng)};
                if (taken.insert(p).second)
                    s.push_back(p);
            }
        };
        switch (family) {
        case 'L':  // 22 x 22 lattice, shifted one twip a set
            for (int row = 0; row < 22; ++row) {
                // Integer steps of 320 and 235, so 484 points; in set 0 the last lies at (6720,
                // 4935), in set 15 at (6735, 4950).
                for (int column = 0; column < 22; ++column)
                    s.emplace_back(k + column * (6735 / 21), k + row * (4935 / 21));
            }
            break;
        case 'W':  // five rows 900 twips apart
            distinct(497);
            // The remainder picks the row: y 4933 gives 3, hence 2700. Points were distinct before
            // this; two with equal x whose y differ by a multiple of 5 now coincide.
            for (auto& p : s)
                p.second = p.second % 5 * 900;
            break;
        case 'D': {  // a fifth of the points repeats of others
            distinct(497);
            std::uniform_int_distribution<std::size_t> pick(0, s.size() - 1);
            // 99 overwrites in place, so the set stays at 497 points.
            for (std::size_t r = 0; r < s.size() / 5; ++r)
                s[pick(rng)] = s[pick(rng)];
            break;
        }
        case 'S': {  // 13 x 14 positions for 497 points
            std::uniform_int_distribution<std::int32_t> sx(0, 12);
            std::uniform_int_distribution<std::int32_t> sy(0, 13);
            // Only 182 positions exist, so distinct(497) would loop for ever here; repeats are let
            // in instead.
            while (s.size() < 497)
                s.emplace_back(sx(rng), sy(rng));
            break;
        }
        default:  // 497 distinct random points
            distinct(497);
        }
    }
    return sets;
}

template <class Point>
void Load(Point* table, const Points& s)
{
    // Slot 0 is left alone, as the points are numbered from 1. A set may hold at most 500 points
    // to fit the table.
    for (std::size_t i = 0; i < s.size(); ++i)
        table[i + 1] = Point{s[i].first, s[i].second};
}

// The value at fraction at of the sorted list, rounded down and not interpolated: of 40 values,
// 0.5 takes index 19, 0.25 index 9 and 0.75 index 29. The list must not be empty. It is taken by
// value, so sorting leaves the caller's order alone.
double Median(std::vector<double> v, double at = 0.5)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(at * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv)
{
    // One letter per family, run in the order given; a letter without a case of its own gets the
    // random points of R.
    const std::string families = argc > 1 ? argv[1] : "RLWDS";
    for (const char family : families) {
        const std::vector<Points> sets = Family(family);
        std::vector<double> a;
        std::vector<double> b;
        std::vector<double> ratio;
        bool same = true;
        for (int round = 0; round < Rounds; ++round) {
            double ta = 0;
            double tb = 0;
            for (const Points& s : sets) {
                const auto n = static_cast<std::int16_t>(s.size());
                // Both timings include copying the points in, so the ratio covers load and
                // triangulation together. t1 ends A's span and starts B's.
                const auto t0 = Clock::now();
                Load(EngineA::PointTable, s);
                const std::int16_t ca = EngineA::Triangulate(n);
                const auto t1 = Clock::now();
                Load(EngineB::PointTable, s);
                const std::int16_t cb = EngineB::Triangulate(n);
                const auto t2 = Clock::now();
                ta += std::chrono::duration<double, std::micro>(t1 - t0).count();
                tb += std::chrono::duration<double, std::micro>(t2 - t1).count();
                // Counts are compared first, so one length serves both tables; a count of zero or
                // less leaves no triangles to compare. The same triangles in another order count
                // as a difference, and one difference in any round settles the family's verdict.
                same = same && ca == cb
                    && (ca <= 0
                        || std::memcmp(EngineA::TriangleTable + 1, EngineB::TriangleTable + 1,
                                       sizeof(EngineA::TriRec) * static_cast<std::size_t>(ca))
                            == 0);
            }
            a.push_back(ta / SetCount);
            b.push_back(tb / SetCount);
            // Taken within a round, so a slow spell that spans both engines largely cancels out.
            // The median of these need not equal the ratio of the two printed medians.
            ratio.push_back(tb / ta);
        }
        std::printf("%c: A %.1f us, B %.1f us (medians of %d rounds of %d sets); B/A %.3f (%.3f-%.3f, quartiles); %s\n",
                    family, Median(a), Median(b), Rounds, SetCount, Median(ratio), Median(ratio, 0.25),
                    Median(ratio, 0.75), same ? "same results" : "RESULTS DIFFER");
    }
    // The exit status is 0 even when results differ; only the printed line tells.
    return 0;
}
