#!/usr/bin/env bash
# Where the program's resident memory goes beyond a Qt hello-world's, and
# beyond the program's window without the program (bench/window_world.cpp):
# all three built by bench/run.sh, started on one virtual X display, read a
# second and a half after they start; for each peer one line per mapping whose
# share differs by more than 40 kB: the difference, the program's and the
# peer's kB, the mapping; then the three totals (VmRSS, kB).
# Usage: bench/memory_breakdown.sh (after bench/run.sh has built build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
    rss() { awk "/^[0-9a-f]+-/ { name = \$6 == \"\" ? \"[anonymous]\" : \$6 } /^Rss:/ { kb[name] += \$2 }
                 END { for (n in kb) print n, kb[n] }" /proc/$1/smaps | sort; }
    total() { awk "/^VmRSS:/ { print \$2 }" /proc/$1/status; }
    build/bench/main_window/triangulate & program=$!
    build/bench/bench/hello_world & hello=$!
    build/bench/bench/window_world & window=$!
    sleep 1.5
    for peer in hello window; do
        echo "== over the ${peer} peer"
        join -a1 -a2 -e0 -o 0,1.2,2.2 <(rss $program) <(rss ${!peer}) |
            awk "{ d = \$2 - \$3; if (d > 40 || d < -40) print d, \$2, \$3, \$1 }" | sort -rn
    done
    echo "total program $(total $program) hello $(total $hello) window $(total $window)"
    kill $program $hello $window'
