#!/usr/bin/env bash
# Checks a package without installing it, as the test command does with the
# one it makes: apt here can install what its Depends, Recommends and Suggests
# name; it holds the program, the manual page, the copyright file and the
# changelog; lintian finds neither error nor warning in it, but for one finding
# that is expected while the project has no web site.
# Usage: scripts/package-lint.sh triangulate_<version>_<arch>.deb
set -euo pipefail
if (($# != 1)) || [[ ! -f $1 ]]; then
    echo "usage: $0 triangulate_<version>_<arch>.deb" >&2
    exit 2
fi
package=$1
status=0
fail() {
    echo "FAIL $*"
    status=1
}

for field in Depends Recommends Suggests; do
    relations=$(dpkg-deb -f "$package" "$field")
    if [[ -z $relations ]]; then
        fail "no $field field"
        continue
    fi
    # each package named, every alternative included, is one apt knows here ...
    unknown=()
    for name in $(tr ',|' '\n\n' <<<"$relations" | sed 's/(.*)//; s/\[.*\]//; s/:.*//'); do
        [[ -n $(apt-cache show --no-all-versions "$name" 2>/dev/null) ]] || unknown+=("$name")
    done
    # ... and the relations as written, versions too, can be met
    if ((${#unknown[@]})); then
        fail "$field names packages apt does not know: ${unknown[*]}"
    elif ! answer=$(apt-get -s -q satisfy "$relations" 2>&1); then
        fail "$field cannot be met: $relations"
        tail -n 5 <<<"$answer"
    else
        echo "ok   $field can be installed: $relations"
    fi
done

contents=$(dpkg-deb -c "$package" | awk '{print $NF}')
for path in ./usr/bin/triangulate ./usr/share/man/man1/triangulate.1.gz ./usr/share/doc/triangulate/copyright \
    ./usr/share/doc/triangulate/changelog.gz ./usr/share/applications/org.triangulate.Triangulate.desktop \
    ./usr/share/metainfo/org.triangulate.Triangulate.metainfo.xml; do
    if grep -qxF "$path" <<<"$contents"; then
        echo "ok   holds ${path#.}"
    else
        fail "does not hold ${path#.}"
    fi
done

# The project has no web site yet, so the metainfo names no homepage. Where
# AppStream asks for one (1.0 on), lintian reports only that its validation
# failed; that finding passes when AppStream, asked itself about the same
# tree, finds nothing else to warn of.
if [[ -n ${LINTIAN_SKIP:-} ]]; then
    echo "lintian: not run (LINTIAN_SKIP)"
    exit "$status"
fi
findings=$(lintian --display-info "$package" 2>&1) || true
echo "$findings"
blocking=$(grep -E '^[EW]: ' <<<"$findings" || true)
if grep -q ' appstream-metadata-validation-failed ' <<<"$blocking"; then
    tree=$(mktemp -d)
    dpkg-deb -x "$package" "$tree"
    report=$(appstreamcli validate-tree --no-net "$tree" 2>&1) || true
    rm -rf "$tree"
    others=$(grep -E '^ *[EW]: ' <<<"$report" | grep -vE '^ *W: [^ ]+: url-homepage-missing$' || true)
    if [[ -z $others ]] && grep -qE '^ *W: [^ ]+: url-homepage-missing$' <<<"$report"; then
        echo "lintian's appstream-metadata-validation-failed is AppStream's url-homepage-missing alone:" \
            "let pass while the project has no web site"
        blocking=$(grep -v ' appstream-metadata-validation-failed ' <<<"$blocking" || true)
    else
        echo "AppStream on the package's tree:"
        echo "$report"
    fi
fi
if [[ -n $blocking ]]; then
    fail "lintian: errors or warnings above"
else
    echo "ok   lintian: no errors, no warnings"
fi
exit "$status"
