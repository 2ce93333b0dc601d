// Triangulate timed against CGAL's Delaunay triangulation on the same points.
#include <benchmark/benchmark.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cstdint>
#include <random>
#include <vector>

#include "module1.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

// the drawing area in twips
constexpr std::int32_t AreaWidth = 6735;
constexpr std::int32_t AreaHeight = 4935;

std::vector<Module1::PointRec> RandomPoints(int n)
{
    std::mt19937 generator(20261222u + static_cast<unsigned>(n));
    std::uniform_int_distribution<std::int32_t> x(0, AreaWidth);
    std::uniform_int_distribution<std::int32_t> y(0, AreaHeight);
    std::vector<Module1::PointRec> points(n);
    for (auto& p : points)
        p = Module1::PointRec{x(generator), y(generator)};
    return points;
}

// side x side points, row by row, spread over the drawing area
std::vector<Module1::PointRec> LatticePoints(int side)
{
    const std::int32_t stepX = AreaWidth / (side - 1);
    const std::int32_t stepY = AreaHeight / (side - 1);
    std::vector<Module1::PointRec> points;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column)
            points.push_back(Module1::PointRec{column * stepX, row * stepY});
    }
    return points;
}

void TimeEngine(benchmark::State& state, const std::vector<Module1::PointRec>& points)
{
    const auto n = static_cast<std::int16_t>(points.size());
    // Triangulate rewrites only the slots after the points
    for (int i = 0; i < n; ++i)
        Module1::PointTable[i + 1] = points[i];
    std::int16_t triangles = 0;
    for (auto _ : state) {
        triangles = Module1::Triangulate(n);
        benchmark::DoNotOptimize(triangles);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = triangles;
    state.SetComplexityN(n);
}

void TimeCgal(benchmark::State& state, const std::vector<Module1::PointRec>& points)
{
    std::vector<Kernel::Point_2> cgalPoints;
    for (const auto& p : points)
        cgalPoints.emplace_back(p.X, p.Y);
    std::size_t faces = 0;
    for (auto _ : state) {
        Delaunay triangulation;
        triangulation.insert(cgalPoints.begin(), cgalPoints.end());
        faces = triangulation.number_of_faces();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = static_cast<double>(faces);
    state.SetComplexityN(static_cast<std::int64_t>(points.size()));
}

void BM_EngineRandom(benchmark::State& state)
{
    TimeEngine(state, RandomPoints(static_cast<int>(state.range(0))));
}

void BM_CgalRandom(benchmark::State& state)
{
    TimeCgal(state, RandomPoints(static_cast<int>(state.range(0))));
}

void BM_EngineLattice(benchmark::State& state)
{
    TimeEngine(state, LatticePoints(static_cast<int>(state.range(0))));
}

void BM_CgalLattice(benchmark::State& state)
{
    TimeCgal(state, LatticePoints(static_cast<int>(state.range(0))));
}

void RandomSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {3, 50, 100, 200, 300, 497})
        b->Arg(n);
}

}  // namespace

BENCHMARK(BM_EngineRandom)->Apply(RandomSizes)->Complexity(benchmark::oNSquared);
BENCHMARK(BM_CgalRandom)->Apply(RandomSizes)->Complexity(benchmark::oNLogN);
// 22 x 22 = 484 points, many of them four on one circle
BENCHMARK(BM_EngineLattice)->Arg(22);
BENCHMARK(BM_CgalLattice)->Arg(22);

BENCHMARK_MAIN();
