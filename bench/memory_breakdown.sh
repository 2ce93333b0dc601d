#!/usr/bin/env bash
# Where the program's resident memory goes beyond a Qt hello-world's: both
# built by bench/run.sh, started on one virtual X display, read a second and a
# half after they start; one line per mapping whose share differs by more than
# 40 kB: the difference, the program's and the hello-world's kB, the mapping.
# Usage: bench/memory_breakdown.sh (after bench/run.sh has built build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
    rss() { awk "/^[0-9a-f]+-/ { name = \$6 == \"\" ? \"[anonymous]\" : \$6 } /^Rss:/ { kb[name] += \$2 }
                 END { for (n in kb) print n, kb[n] }" /proc/$1/smaps | sort; }
    build/bench/main_window/triangulate & program=$!
    build/bench/bench/hello_world & hello=$!
    sleep 1.5
    join -a1 -a2 -e0 -o 0,1.2,2.2 <(rss $program) <(rss $hello) |
        awk "{ d = \$2 - \$3; if (d > 40 || d < -40) print d, \$2, \$3, \$1 }" | sort -rn
    echo "total $(grep VmRSS /proc/$program/status | awk "{print \$2}") $(grep VmRSS /proc/$hello/status | awk "{print \$2}")"
    kill $program $hello'
