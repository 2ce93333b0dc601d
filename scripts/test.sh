#!/usr/bin/env bash
# Builds and runs every test: the Windows registry and launcher under Wine,
# a short fuzzing run, the engine's tests built with clang, the sanitizer
# build, the whole suite, then the Debian package made and checked. Every phase
# runs, whichever failed before it; the last line sums them all as
# "N passed, N failed", and the exit status is non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
if ! bash scripts/deps.sh "${test_packages[@]}"; then
    echo "the packages the tests need could not be installed"
    echo "0 passed, 1 failed"
    exit 1
fi

# the machine is shared: at most eight compile jobs
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
export QT_QPA_PLATFORM=offscreen
logs=build/test-logs
mkdir -p "$logs"

windows() {
    # a fresh Wine prefix each run, and no Wine process left behind, however the phase ends
    wine_prefix="$PWD/build/windows/wineprefix"
    stop_wine() { WINEPREFIX="$wine_prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; }
    trap stop_wine EXIT
    rm -rf "$wine_prefix"
    cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE=tests/windows/mingw-w64.cmake -DTRIANGULATE_GUI=OFF \
        -DTRIANGULATE_QT_HEADERS="$(pkg-config --variable=includedir Qt6Core)"
    cmake --build build/windows -j "$jobs"
    ctest --test-dir build/windows --output-on-failure
}

fuzz() {
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTRIANGULATE_GUI=OFF -DTRIANGULATE_FUZZ=ON
    cmake --build build/fuzz -j "$jobs" --target triangulate_fuzz
    rm -rf build/fuzz/found
    mkdir -p build/fuzz/found
    # A fixed seed, a fixed count, no address randomisation and no mutations taken
    # from traced comparisons (some compare addresses) make every run try the same
    # inputs, so it checks the same ground and takes the same time; what
    # it adds goes to build/fuzz/found, never to the corpus in the repository. A
    # finding aborts the run, which fails this phase; its input is kept in build/fuzz.
    local fixed_addresses=(setarch "$(uname -m)" -R)
    if ! "${fixed_addresses[@]}" true 2>/dev/null; then
        # as in containers whose system-call filter blocks personality changes
        echo "this system refuses to turn address randomisation off: fuzzing with it on"
        fixed_addresses=()
    fi
    "${fixed_addresses[@]}" build/fuzz/tests/fuzz/triangulate_fuzz -seed=1 -runs=40000 -reload=0 -use_cmp=0 \
        -rss_limit_mb=2048 -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/found tests/fuzz/corpus
}

# the engine and its tests as clang builds them, which optimises differently
clang_tests() {
    cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DTRIANGULATE_GUI=OFF
    cmake --build build/clang -j "$jobs"
    ctest --test-dir build/clang --output-on-failure -j "$jobs"
}

sanitizers() {
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRIANGULATE_SANITIZE=ON
    cmake --build build/asan -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build/asan --output-on-failure -j "$jobs"
}

all() {
    cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIANGULATE_BENCH=ON
    cmake --build build/ci -j "$jobs"
    ctest --test-dir build/ci --output-on-failure -j "$jobs"
}

package() {
    # the package as scripts/package.sh makes it, checked without installing it;
    # the check shown to fail packages made wrong; and the package made again
    # elsewhere, later, in another umask, time zone and locale, the same
    local made
    made=$(umask 022 && TZ=UTC LC_ALL=C.UTF-8 bash scripts/package.sh | tee /dev/stderr | tail -n 1)
    bash scripts/package-lint.sh "$made"
    bash tests/scripts/package_lint_test.sh "$made"
    bash tests/scripts/package_rebuilt_test.sh "$made"
}

# how the phases count, and the sum as the last line
source scripts/tally.sh

phase windows "the Windows registry and launcher under Wine, and the Qt-dependent sources compiled for Windows"
phase fuzz "fuzzing the triangulation: the seed corpus, then a fixed number of inputs from it"
phase clang_tests "the engine's tests built with clang"
phase sanitizers "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
phase all "all tests"
phase package "the Debian package: what it depends on, what it holds, lintian"

finish
