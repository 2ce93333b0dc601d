#!/usr/bin/env bash
# Builds and runs every test: the Windows registry and launcher under Wine,
# a short fuzzing run, the sanitizer build, then the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${test_packages[@]}"

# the machine is shared: at most eight compile jobs
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
export QT_QPA_PLATFORM=offscreen

echo "== the Windows registry and launcher under Wine, and the Qt-dependent sources compiled for Windows"
# a fresh Wine prefix each run, and no Wine process left behind, however the run ends
wine_prefix="$PWD/build/windows/wineprefix"
stop_wine() { WINEPREFIX="$wine_prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
rm -rf "$wine_prefix"
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE=tests/windows/mingw-w64.cmake -DTRIANGULATE_GUI=OFF \
    -DTRIANGULATE_QT_HEADERS="$(pkg-config --variable=includedir Qt6Core)"
cmake --build build/windows -j "$jobs"
ctest --test-dir build/windows --output-on-failure
stop_wine
trap - EXIT

echo "== fuzzing the triangulation: the seed corpus, then a fixed number of inputs from it"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTRIANGULATE_GUI=OFF -DTRIANGULATE_FUZZ=ON
cmake --build build/fuzz -j "$jobs" --target triangulate_fuzz
rm -rf build/fuzz/found
mkdir -p build/fuzz/found
# A fixed seed, a fixed count, no address randomisation and no mutations taken
# from traced comparisons (some compare addresses) make every run try the same
# inputs, so it checks the same ground and takes the same time; what
# it adds goes to build/fuzz/found, never to the corpus in the repository. A
# finding aborts the run, which fails this script; its input is kept in build/fuzz.
setarch "$(uname -m)" -R build/fuzz/tests/fuzz/triangulate_fuzz -seed=1 -runs=40000 -reload=0 -use_cmp=0 \
    -rss_limit_mb=2048 -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/found tests/fuzz/corpus

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIANGULATE_SANITIZE=ON
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== all tests"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIANGULATE_BENCH=ON
cmake --build build/ci -j "$jobs"
ctest --test-dir build/ci --output-on-failure -j "$jobs"
