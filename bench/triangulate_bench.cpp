// Triangulate timed against CGAL's Delaunay triangulation and delaunator-cpp,
// each taking its turn on the same points in one loop.
#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#if TRIANGULATE_HAVE_DELAUNATOR
#include <delaunator.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "module1.h"
#include "summary.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;
using Clock = std::chrono::steady_clock;
using Points = std::vector<Module1::PointRec>;

// the drawing area in twips
constexpr std::int32_t AreaWidth = 6735;
constexpr std::int32_t AreaHeight = 4935;

// point sets taken in turn, so that no call follows one on the same points;
// CGAL building one set over and over runs faster, as BM_CgalOneSet shows
constexpr int SetCount = 16;

// n distinct points drawn uniformly from [xlo, xhi] x [ylo, yhi], after the given ones
Points RandomPoints(std::mt19937& generator, int n, std::int32_t xlo, std::int32_t xhi, std::int32_t ylo,
                    std::int32_t yhi, Points points = {})
{
    std::uniform_int_distribution<std::int32_t> x(xlo, xhi);
    std::uniform_int_distribution<std::int32_t> y(ylo, yhi);
    std::set<std::pair<std::int32_t, std::int32_t>> taken;
    for (const auto& p : points)
        taken.insert({p.X, p.Y});
    while (static_cast<int>(points.size()) < n) {
        const Module1::PointRec p{x(generator), y(generator)};
        if (taken.insert({p.X, p.Y}).second)
            points.push_back(p);
    }
    return points;
}

std::vector<Points> RandomSets(int n)
{
    std::mt19937 generator(20261222u + static_cast<unsigned>(n));
    std::vector<Points> sets;
    for (int k = 0; k < SetCount; ++k)
        sets.push_back(RandomPoints(generator, n, 0, AreaWidth, 0, AreaHeight));
    return sets;
}

// side x side points row by row over the drawing area, each set shifted one twip
// further right and down
std::vector<Points> LatticeSets(int side)
{
    const std::int32_t stepX = AreaWidth / (side - 1);
    const std::int32_t stepY = AreaHeight / (side - 1);
    std::vector<Points> sets(SetCount);
    for (int k = 0; k < SetCount; ++k) {
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column)
                sets[k].push_back(Module1::PointRec{k + column * stepX, k + row * stepY});
        }
    }
    return sets;
}

void Load(const Points& points)
{
    std::copy(points.begin(), points.end(), Module1::PointTable + 1);
}

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Each iteration takes every set in turn, triangulating it with the engine,
// then with CGAL, then with delaunator-cpp. The counters are the mean time of
// one call on each side and the ratios. The engine's time includes copying the
// set into PointTable; CGAL's the building and the freeing of its
// triangulation; delaunator-cpp's its constructor and destructor, from the
// coordinates as the one vector of doubles it takes.
void FromScratch(benchmark::State& state, const std::vector<Points>& sets)
{
    const auto n = static_cast<std::int16_t>(sets.front().size());
    std::vector<std::vector<Kernel::Point_2>> cgalSets;
    std::vector<std::vector<double>> flatSets;
    for (const Points& points : sets) {
        auto& converted = cgalSets.emplace_back();
        auto& flat = flatSets.emplace_back();
        for (const auto& p : points) {
            converted.emplace_back(p.X, p.Y);
            flat.push_back(p.X);
            flat.push_back(p.Y);
        }
    }

    Clock::duration engine{};
    Clock::duration cgal{};
    Clock::duration delaunator{};
    std::int16_t triangles = 0;
    std::size_t faces = 0;
    [[maybe_unused]] std::size_t delaunatorTriangles = 0;
    for (auto _ : state) {
        for (int k = 0; k < SetCount; ++k) {
            const auto start = Clock::now();
            Load(sets[k]);
            triangles = Module1::Triangulate(n);
            benchmark::DoNotOptimize(triangles);
            benchmark::ClobberMemory();
            const auto afterEngine = Clock::now();
            {
                Delaunay triangulation;
                triangulation.insert(cgalSets[k].begin(), cgalSets[k].end());
                faces = triangulation.number_of_faces();
                benchmark::DoNotOptimize(faces);
            }
            const auto afterCgal = Clock::now();
#if TRIANGULATE_HAVE_DELAUNATOR
            {
                const delaunator::Delaunator triangulation(flatSets[k]);
                delaunatorTriangles = triangulation.triangles.size() / 3;
                benchmark::DoNotOptimize(delaunatorTriangles);
            }
#endif
            const auto end = Clock::now();
            engine += afterEngine - start;
            cgal += afterCgal - afterEngine;
            delaunator += end - afterCgal;
        }
    }
    const double calls = static_cast<double>(state.iterations()) * SetCount;
    state.counters["engine_us"] = Microseconds(engine) / calls;
    state.counters["cgal_us"] = Microseconds(cgal) / calls;
    state.counters["engine/cgal"] = Microseconds(engine) / Microseconds(cgal);
    std::string label = "last set: " + std::to_string(triangles) + ", " + std::to_string(faces);
#if TRIANGULATE_HAVE_DELAUNATOR
    state.counters["delaunator_us"] = Microseconds(delaunator) / calls;
    state.counters["engine/delaunator"] = Microseconds(engine) / Microseconds(delaunator);
    label += ", " + std::to_string(delaunatorTriangles);
#endif
    state.SetLabel(label + " triangles");
}

void BM_FromScratchRandom(benchmark::State& state)
{
    FromScratch(state, RandomSets(static_cast<int>(state.range(0))));
}

void BM_FromScratchLattice(benchmark::State& state)
{
    FromScratch(state, LatticeSets(static_cast<int>(state.range(0))));
}

// the random sets moved onto five rows 900 twips apart, so that many
// triangles have three corners with one Y
void BM_FromScratchFewRows(benchmark::State& state)
{
    std::vector<Points> sets = RandomSets(static_cast<int>(state.range(0)));
    for (Points& points : sets) {
        for (auto& p : points)
            p.Y = p.Y % 5 * 900;
    }
    FromScratch(state, sets);
}

// the random sets with a fifth of their points overwritten by others of the set
void BM_FromScratchDuplicates(benchmark::State& state)
{
    std::vector<Points> sets = RandomSets(static_cast<int>(state.range(0)));
    std::mt19937 generator(23u);
    for (Points& points : sets) {
        std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
        for (std::size_t k = 0; k < points.size() / 5; ++k)
            points[pick(generator)] = points[pick(generator)];
    }
    FromScratch(state, sets);
}

// CGAL building one set over and over, for comparison with the changing sets above
void BM_CgalOneSet(benchmark::State& state)
{
    const std::vector<Points> sets = RandomSets(static_cast<int>(state.range(0)));
    std::vector<Kernel::Point_2> points;
    for (const auto& p : sets.front())
        points.emplace_back(p.X, p.Y);
    Clock::duration cgal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            Delaunay triangulation;
            triangulation.insert(points.begin(), points.end());
            benchmark::DoNotOptimize(triangulation.number_of_faces());
        }
        cgal += Clock::now() - start;
    }
    state.counters["cgal_us"] = Microseconds(cgal) / static_cast<double>(state.iterations());
}

// Triangulate(497) right after Triangulate(496) on the same points, the 497th
// inside the bounding box of the others; only the second call is timed. Beside
// it, CGAL inserting the same 497th point into its triangulation of the 496
// right after inserting the 496th (that one untimed, as the engine's 496 call
// is), timed alone; removing it again, untimed, readies the next turn on that set.
void BM_Continue(benchmark::State& state)
{
    constexpr int n = Module1::MaxPoints;
    std::mt19937 generator(497u);
    std::vector<Points> sets;
    for (int k = 0; k < SetCount; ++k) {
        Points points = RandomPoints(generator, n - 1, 0, AreaWidth, 0, AreaHeight);
        const auto [left, right] = std::minmax_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        const auto [top, bottom] = std::minmax_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.Y < b.Y; });
        sets.push_back(RandomPoints(generator, n, left->X + 1, right->X - 1, top->Y + 1, bottom->Y - 1,
                                    std::move(points)));
    }
    std::vector<Delaunay> cgalSets(sets.size());
    std::vector<Delaunay::Vertex_handle> cgal496(sets.size());
    for (std::size_t k = 0; k < sets.size(); ++k) {
        for (int i = 0; i < n - 1; ++i)
            cgal496[k] = cgalSets[k].insert(Kernel::Point_2(sets[k][i].X, sets[k][i].Y));
    }

    Clock::duration timed{};
    Clock::duration cgal{};
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t k = next++ % sets.size();
        const Points& points = sets[k];
        Load(points);
        benchmark::DoNotOptimize(Module1::Triangulate(n - 1));
        // the super-triangle of that call took the 497th point's slot, as a press refills it
        Module1::PointTable[n] = points[n - 1];
        benchmark::ClobberMemory();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Module1::Triangulate(n));
        benchmark::ClobberMemory();
        const auto engineEnd = Clock::now();
        // CGAL's turn readied as the engine's was, by the 496th point's insertion just before, untimed
        Delaunay& cgalSet = cgalSets[k];
        const Kernel::Point_2 point496 = cgal496[k]->point();
        cgalSet.remove(cgal496[k]);
        cgal496[k] = cgalSet.insert(point496);
        const auto cgalStart = Clock::now();
        // not const: the benchmark library keeps a const value only through a deprecated overload
        auto vertex = cgalSet.insert(Kernel::Point_2(points[n - 1].X, points[n - 1].Y));
        benchmark::DoNotOptimize(vertex);
        const auto end = Clock::now();
        cgalSet.remove(vertex);
        timed += engineEnd - start;
        cgal += end - cgalStart;
        state.SetIterationTime(std::chrono::duration<double>(engineEnd - start).count());
    }
    const double calls = static_cast<double>(state.iterations());
    state.counters["continue_us"] = Microseconds(timed) / calls;
    state.counters["cgal_insert_us"] = Microseconds(cgal) / calls;
}

void RandomSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {3, 50, 100, 200, 300, 497})
        b->Arg(n);
}

}  // namespace

BENCHMARK(BM_FromScratchRandom)->Apply(RandomSizes)->Unit(benchmark::kMicrosecond);
// 22 x 22 = 484 points, many of them four on one circle
BENCHMARK(BM_FromScratchLattice)->Arg(22)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromScratchFewRows)->Arg(497)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromScratchDuplicates)->Arg(497)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CgalOneSet)->Arg(497)->Unit(benchmark::kMicrosecond);
// the untimed call makes each iteration cost a whole triangulation: a fixed count keeps it short
BENCHMARK(BM_Continue)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
#if !TRIANGULATE_HAVE_DELAUNATOR
    std::puts("delaunator-cpp was not found when this was built: compared with CGAL alone");
#endif
    return Bench::RunWithSummary(argc, argv);
}
