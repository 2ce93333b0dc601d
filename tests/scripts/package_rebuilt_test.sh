#!/usr/bin/env bash
# One commit makes one package, byte for byte: scripts/package.sh run again on
# the same commit, in another folder, with another umask, time zone and locale,
# and later, must make the package it made first, which it was given.
# Usage: tests/scripts/package_rebuilt_test.sh triangulate_<version>_<arch>.deb
#        (made by scripts/package.sh with umask 022, TZ=UTC and LC_ALL=C.UTF-8)
set -euo pipefail
cd "$(dirname "$0")/../.."
first=$(realpath "$1")
again=$PWD/build/package-again
rm -rf "$again"
mkdir -p "$again"

# the same commit in another folder, with whatever the work tree changes in it
# (the test command may run before a change is committed)
git clone --quiet --shared --no-checkout "$PWD" "$again/tree"
git -C "$again/tree" checkout --quiet --detach "$(git rev-parse HEAD)"
git diff -z --name-only --no-renames --diff-filter=D HEAD | (cd "$again/tree" && xargs -0 -r rm -f --)
{ git diff -z --name-only --no-renames --diff-filter=d HEAD; git ls-files -z --others --exclude-standard; } |
    xargs -0 -r cp --parents -a -t "$again/tree"

# The first package was made some seconds ago; a clock that moved on shows in any
# time stamp not taken from the commit. The zone, 13 hours 30 minutes ahead of
# UTC, is written out, so it needs no zone data installed.
second=$(cd "$again/tree" && umask 002 && TZ=XST-13:30 LC_ALL=C LANG='' bash scripts/package.sh |
    tee "$again/package.log" | tail -n 1)
if cmp "$first" "$second"; then
    echo "ok   the package made again elsewhere, later, with umask 002, TZ=XST-13:30 and LC_ALL=C is the same, byte for byte"
    rm -rf "$again/tree"
    exit 0
fi
echo "FAIL the package made again differs from the first: $second"
# what differs, as the archives list it: modes, owners, sizes, times
diff <(ar tv "$first") <(ar tv "$second") || true
diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
diff <(dpkg-deb -I "$first") <(dpkg-deb -I "$second") || true
exit 1
