#!/usr/bin/env bash
# Times the engine of one revision against another's (or the working tree's)
# in one program, call by call on the same sets, Release-built as the engine
# is built (-O3, no fused multiply-add, no fast-math), and says whether their
# results agree. Families: R random, L lattice, W five rows, D duplicates, S
# small ranges.
# Usage: bench/engine_ab.sh REVISION_A [REVISION_B] [FAMILIES]
#   with BENCH_CPU=n the program runs pinned to processor n
set -euo pipefail
cd "$(dirname "$0")/.."
a=$1
b=${2:-}
families=${3:-RLWDS}
work=build/engine-ab
rm -rf "$work"
mkdir -p "$work/A" "$work/B"

# an engine's sources, from a revision or from the working tree
sources() {
    if [ -n "$1" ]; then
        git archive "$1" engine | tar -x -C "$2"
    else
        cp -r engine "$2"
    fi
}
sources "$a" "$work/A"
sources "$b" "$work/B"

flags=(-O3 -DNDEBUG -std=c++20 -ffp-contract=off -fno-fast-math)
objects=()
for side in A B; do
    for source in "$work/$side"/engine/*.cpp; do
        object="$work/$side/$(basename "$source" .cpp).o"
        c++ "${flags[@]}" -DModule1=Engine$side -I"$work/$side/engine" -I"$work/$side/engine/include" \
            -c "$source" -o "$object"
        objects+=("$object")
    done
done
c++ "${flags[@]}" bench/engine_ab.cpp "${objects[@]}" -o "$work/engine_ab"
echo "A: ${a}; B: ${b:-the working tree}"
${BENCH_CPU:+taskset -c "$BENCH_CPU"} "$work/engine_ab" "$families"
