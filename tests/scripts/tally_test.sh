#!/usr/bin/env bash
# The test command's tally on stub phases: what each kind of phase counts, the
# sum as the last line, and the exit status that CI reads.
set -uo pipefail
tally=$(dirname "$0")/../../scripts/tally.sh
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# stub phases, each as one of the test command's phases may end
three_pass() { echo "100% tests passed, 0 tests failed out of 3"; }
one_of_three_fails() { echo "67% tests passed, 1 tests failed out of 3"; return 8; }
build_breaks() { echo "ninja: build stopped: subcommand failed."; return 1; }
no_ctest() { echo "Done 40000 runs in 9 second(s)"; }
stops_after_tests() { echo "100% tests passed, 0 tests failed out of 3"; return 1; }
# ctest counts a skipped test among those passed, and names it after the summary
one_skipped() { printf '%s\n' "100% tests passed, 0 tests failed out of 3" "" \
    "The following tests did not run:" $'\t  2 - screen_reader_speaks_every_change (Skipped)'; }
# a failing command inside a phase ends it there, as under set -e
fails_midway() { false; echo "100% tests passed, 0 tests failed out of 3"; }

# stub phases run in order | the last line | the exit status
cases=(
    "three_pass no_ctest|4 passed, 0 failed|0"
    "one_of_three_fails|2 passed, 1 failed|1"
    "build_breaks three_pass|3 passed, 1 failed|1"
    "stops_after_tests|3 passed, 1 failed|1"
    "fails_midway|0 passed, 1 failed|1"
    "no_ctest build_breaks no_ctest|2 passed, 1 failed|1"
    "one_skipped three_pass|5 passed, 0 failed, 1 skipped|0"
)

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r stubs want_last want_status <<<"$case"
    output=$(
        set -euo pipefail
        source "$tally"
        for stub in $stubs; do phase "$stub" "the stub $stub"; done
        finish
    )
    status=$?
    last=$(tail -n 1 <<<"$output")
    ((status == 0)) && got_status=0 || got_status=1
    if [[ $last != "$want_last" || $got_status != "$want_status" ]]; then
        echo "FAIL $stubs: last line '$last', exit $status; expected '$want_last', exit ${want_status/1/non-zero}"
        failures=$((failures + 1))
    else
        echo "ok   $stubs: '$last', exit $status"
    fi
    for stub in $stubs; do
        if [[ ! -e $logs/$stub.log ]]; then
            echo "FAIL $stubs: no log of $stub"
            failures=$((failures + 1))
        fi
    done
done
((failures == 0))
