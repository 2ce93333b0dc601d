#!/usr/bin/env bash
# scripts/package-lint.sh against copies of a package made wrong one way each:
# a misspelt dependency, no manual page, no copyright file, no changelog,
# metadata AppStream rejects for more than the missing homepage, a program with
# a library search path, a manual page that leaves out a key, and a program
# that lintian alone finds fault with, in a warning. Each must fail, on its own
# reason; the package as made must pass (the test command checks that).
# Usage: tests/scripts/package_lint_test.sh triangulate_<version>_<arch>.deb
set -euo pipefail
lint=$(dirname "$0")/../../scripts/package-lint.sh
package=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -R "$package" "$work/tree"

misspelt_depends() { sed -i 's/^Depends: qt6-qpa-plugins/Depends: qt6-qpa-plugin/' "$1/DEBIAN/control"; }
no_manual_page() { rm "$1/usr/share/man/man1/triangulate.1.gz"; }
no_copyright() { rm "$1/usr/share/doc/triangulate/copyright"; }
no_changelog() { rm "$1/usr/share/doc/triangulate/changelog.gz"; }
# the program built again with a search path, and the manual page without F1
program_with_runpath() {
    cc -x c - -o "$1/usr/bin/triangulate" -Wl,-rpath,/usr/lib/triangulate <<<'int main(void) { return 0; }'
}
manual_page_without_f1() {
    local page=$1/usr/share/man/man1/triangulate.1.gz
    zcat "$page" | sed '/^\.TP$/{N;/\n\.B F1$/{N;d}}' | gzip -9n >"$page.new" && mv "$page.new" "$page"
}
metainfo_without_summary() { sed -i '/<summary>/d' "$1/usr/share/metainfo/org.triangulate.Triangulate.metainfo.xml"; }
# as a umask of 002 leaves it: lintian warns (non-standard-executable-perm), and finds nothing else
program_group_writable() { chmod 0775 "$1/usr/bin/triangulate"; }

# how the copy is made wrong | what the check must say | lintian needed to see it
cases=(
    "misspelt_depends|FAIL Depends names packages apt does not know: qt6-qpa-plugin|no"
    "no_manual_page|FAIL does not hold /usr/share/man/man1/triangulate.1.gz|no"
    "no_copyright|FAIL does not hold /usr/share/doc/triangulate/copyright|no"
    "no_changelog|FAIL does not hold /usr/share/doc/triangulate/changelog.gz|no"
    "metainfo_without_summary|FAIL AppStream rejects the package's metadata|no"
    "program_with_runpath|FAIL the program has a RUNPATH or RPATH|no"
    "manual_page_without_f1|FAIL the manual page's KEYS are not the keys --help lists|no"
    "program_group_writable|FAIL lintian: errors or warnings above|yes"
)
failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r fault want lintian <<<"$case"
    rm -rf "$work/copy"
    cp -a "$work/tree" "$work/copy"
    "$fault" "$work/copy"
    # the checksums of what the copy holds now, so that lintian finds only the fault
    (cd "$work/copy" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
    dpkg-deb -b --root-owner-group "$work/copy" "$work/$fault.deb" >/dev/null
    # lintian would find more in the others; the checks before it suffice there
    skip=1
    [[ $lintian == yes ]] && skip=
    if output=$(LINTIAN_SKIP=$skip bash "$lint" "$work/$fault.deb" 2>&1); then
        echo "FAIL $fault: the check passed it"
        failures=$((failures + 1))
    elif ! grep -qxF "$want" <<<"$output"; then
        echo "FAIL $fault: the check failed it, but did not say '$want':"
        grep '^FAIL' <<<"$output"
        failures=$((failures + 1))
    else
        echo "ok   $fault: $want"
    fi
done
((failures == 0))
