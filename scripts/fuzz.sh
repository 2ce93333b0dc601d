#!/usr/bin/env bash
# The long fuzz: the fuzz target built without the sanitizers (which run in
# the test command's shorter fuzz), on many workers at once, each starting
# from the seed corpus. Prints the executions and fails on any finding.
# Usage: scripts/fuzz.sh [seconds per worker] [workers]   (900 and 12 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${test_packages[@]}"
seconds=${1:-900}
workers=${2:-12}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

cmake -S . -B build/fuzz-long -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTRIANGULATE_GUI=OFF -DTRIANGULATE_FUZZ=ON -DTRIANGULATE_FUZZ_SANITIZE=OFF >/dev/null
cmake --build build/fuzz-long -j "$jobs" --target triangulate_fuzz
target=$PWD/build/fuzz-long/tests/fuzz/triangulate_fuzz

# a fresh copy of the corpus, so that the one in the repository never grows
run=build/fuzz-long/run
rm -rf "$run"
mkdir -p "$run/corpus"
cp tests/fuzz/corpus/* "$run/corpus/"
echo "fuzzing for $seconds s on $workers workers; logs in $run"
# each worker writes fuzz-<n>.log in the current folder; a finding ends only its worker
status=0
(cd "$run" && "$target" -jobs="$workers" -workers="$workers" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$PWD/" corpus >fuzzer.log 2>&1) || status=$?

executions=0
unfinished=()
for log in "$run"/fuzz-*.log; do
    [[ -e $log ]] || continue
    count=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    executions=$(( executions + ${count:-0} ))
    [[ -n $count ]] || unfinished+=("$log")
done
echo "executions: $executions in $seconds s on $workers workers"
findings=$(find "$run" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
if [[ -n "$findings" ]]; then
    echo "findings (each log tells what failed):"
    echo "$findings"
    exit 1
fi
# a fuzzer that failed, or a worker that stopped before its statistics, without a finding to show for it
if ((status != 0)) || ((${#unfinished[@]})) || [[ ! -e $run/fuzz-0.log ]]; then
    echo "the fuzzer failed (exit $status); in its own words:"
    tail -n 20 "$run/fuzzer.log"
    for log in "${unfinished[@]}"; do
        echo "-- $log"
        tail -n 10 "$log"
    done
    exit 1
fi
echo "no findings"
