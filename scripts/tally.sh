# How the test command counts, sourced by scripts/test.sh: `phase NAME TITLE`
# runs the shell function NAME under `set -e`, its output shown and kept in
# $logs/NAME.log, and counts the tests of its ctest summary, those ctest lists
# as skipped (a test that cannot run there, saying why) apart; one failure more
# when it failed without a failing test to show for it (its build broke, or it
# stopped before its tests ran); and a phase without ctest, as the fuzz run,
# as one test. `finish` prints each phase's count and then their sum as the
# last line, "N passed, N failed" (", N skipped" after it when any were), and
# fails when anything failed.
passed=0
failed=0
skipped=0
summaries=()

phase() {
    local name=$1 title=$2 log=$logs/$1.log rc p=0 f=0 s=0 summary
    echo "== $title"
    set +e
    ( set -e; "$name" ) 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    set -e
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        f=${BASH_REMATCH[1]}
        s=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log" || true)
        p=$(( BASH_REMATCH[2] - f - s ))
    elif ((rc == 0)); then
        p=1
    fi
    if ((rc != 0 && f == 0)); then
        f=$(( f + 1 ))
    fi
    passed=$(( passed + p ))
    failed=$(( failed + f ))
    skipped=$(( skipped + s ))
    summaries+=("$(printf '%-12s %d passed, %d failed%s%s' "$name:" "$p" "$f" "$( ((s == 0)) || echo ", $s skipped")" \
        "$( ((rc == 0)) || echo " (exit $rc; log in $log)")")")
}

finish() {
    echo "== summary"
    printf '%s\n' "${summaries[@]}"
    echo "$passed passed, $failed failed$( ((skipped == 0)) || echo ", $skipped skipped")"
    ((failed == 0))
}
