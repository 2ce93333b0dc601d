#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each with repetitions, their order
# shuffled so that a busy spell of the machine falls on all of them alike. Ends
# each benchmark program with a table of its figures over the repetitions.
# Usage: bench/run.sh [repetitions, at least 3; default 5] [more benchmark flags]
#   with BENCH_CPU=n every benchmark program runs pinned to processor n
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${test_packages[@]}"

repetitions=${1:-5}
shift $(( $# > 0 ? 1 : 0 ))
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# delaunator-cpp from ../shared/peers, or from the folder TRIANGULATE_PEERS_DIR names
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIANGULATE_BENCH=ON -DTRIANGULATE_TESTS=OFF \
    ${TRIANGULATE_PEERS_DIR:+-DTRIANGULATE_PEERS_DIR="$TRIANGULATE_PEERS_DIR"} >/dev/null
cmake --build build/bench -j "$jobs" --target triangulate_bench press_bench startup_bench

echo "== machine: $(nproc) cores, CPU$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
echo "== build: Release, $(c++ --version | head -1), flags:" \
    "$(grep -E '^CMAKE_CXX_FLAGS_RELEASE:' build/bench/CMakeCache.txt | cut -d= -f2-) -Wall -Wextra -std=c++20"
echo "== versions: CGAL $(dpkg-query -W -f='${Version}' libcgal-dev)," \
    "Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev), Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)"

flags=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true "$@")
echo "== engine, CGAL and delaunator-cpp"
${BENCH_CPU:+taskset -c "$BENCH_CPU"} build/bench/bench/triangulate_bench "${flags[@]}"
echo "== whole press and repaints"
QT_QPA_PLATFORM=offscreen ${BENCH_CPU:+taskset -c "$BENCH_CPU"} build/bench/bench/press_bench "${flags[@]}"
echo "== start-up against a Qt hello-world, on a virtual X display of its own"
# a runtime folder of its own keeps Qt from warning on every start
runtime=$(mktemp -d)
XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    ${BENCH_CPU:+taskset -c "$BENCH_CPU"} build/bench/bench/startup_bench "${flags[@]}"
rm -rf "$runtime"
