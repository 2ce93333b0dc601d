#!/usr/bin/env bash
# Checks a package without installing it, as the test command does with the
# one it makes: apt here can install what its Depends, Recommends and Suggests
# name; it holds the program, the manual page, the copyright file and the
# changelog; AppStream validates its metadata; lintian finds neither error nor
# warning in it, but for the homepage that the project, without a web site
# yet, cannot name.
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

# each package named, every alternative included, is one apt knows here ...
names() { tr ',|' '\n\n' <<<"$1" | sed 's/(.*)//; s/\[.*\]//; s/:.*//; s/ //g' | grep -v '^$' || true; }
all_named=$(for field in Depends Recommends Suggests; do names "$(dpkg-deb -f "$package" "$field")"; done | sort -u)
# shellcheck disable=SC2086 # one name a word
known=$(apt-cache show --no-all-versions $all_named 2>/dev/null | sed -n 's/^Package: //p' | sort -u)
for field in Depends Recommends Suggests; do
    relations=$(dpkg-deb -f "$package" "$field")
    if [[ -z $relations ]]; then
        fail "no $field field"
        continue
    fi
    unknown=$(comm -23 <(names "$relations" | sort -u) <(echo "$known") | tr '\n' ' ')
    # ... and the relations as written, versions too, can be met
    if [[ -n $unknown ]]; then
        fail "$field names packages apt does not know: ${unknown% }"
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

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$package" "$tree"

program=$tree/usr/bin/triangulate
if search_path=$(readelf -d "$program" | grep -E '\((RUNPATH|RPATH)\)'); then
    echo "$search_path"
    fail "the program has a RUNPATH or RPATH"
else
    echo "ok   the program has no RUNPATH or RPATH"
fi
# the tags of the manual page's KEYS section as they read: the line after each
# .TP, a font macro's arguments joined (.B with spaces, .BR and the like without)
manual_keys() {
    awk '
    /^\.SH/ { keys = ($0 == ".SH KEYS"); next }
    keys && /^\.TP$/ { tag = 1; next }
    keys && tag {
        tag = 0
        line = $0; out = ""; joiner = ""
        if (line ~ /^\./) {
            macro = line; sub(/ .*/, "", macro); line = substr(line, length(macro) + 2)
            joiner = (macro == ".B" || macro == ".I") ? " " : ""
            quoted = 0; word = ""; n = 0
            for (i = 1; i <= length(line) + 1; i++) {
                c = i <= length(line) ? substr(line, i, 1) : " "
                if (c == "\"") { quoted = !quoted; continue }
                if (c == " " && !quoted) { if (word != "" || substr(line, i - 1, 1) == "\"") { out = out (n++ ? joiner : "") word; word = "" } continue }
                word = word c
            }
        } else out = line
        gsub(/\\-/, "-", out); gsub(/\\\(mi/, "\342\210\222", out); gsub(/\\\(en/, "\342\200\223", out)
        print out
    }
'
}
help_keys=$("$program" --help | awk '/^Keys .*:$/ { keys = 1; next } /^$/ { keys = 0 }
    keys && /^  [^ ]/ { sub(/^  /, ""); sub(/  .*/, ""); print }') || true
manual_keys=$(zcat "$tree/usr/share/man/man1/triangulate.1.gz" | manual_keys)
if [[ -z $help_keys ]]; then
    fail "the program's --help lists no keys"
elif [[ $help_keys != "$manual_keys" ]]; then
    diff <(echo "$help_keys") <(echo "$manual_keys") | grep '^[<>]' || true
    fail "the manual page's KEYS are not the keys --help lists"
else
    echo "ok   the manual page lists the keys --help lists"
fi

# The metadata as a software centre reads it from the installed tree. The
# project has no web site yet, so the metainfo names no homepage: where
# AppStream asks for one (1.0 on) that finding counts as information, and
# every other as AppStream rates it (older AppStream knows no such finding).
overrides=()
answer=$(appstreamcli validate --no-net --override=url-homepage-missing=info /dev/null 2>&1 || true)
if ! grep -q 'not recognized' <<<"$answer"; then
    overrides=(--override=url-homepage-missing=info)
fi
if report=$(appstreamcli validate-tree --no-net "${overrides[@]}" "$tree" 2>&1) &&
    ! grep -q 'no-metadata-found' <<<"$report"; then
    echo "ok   AppStream: the metadata validates"
    metadata_valid=yes
else
    echo "$report"
    fail "AppStream rejects the package's metadata"
    metadata_valid=no
fi

if [[ -n ${LINTIAN_SKIP:-} ]]; then
    echo "lintian: not run (LINTIAN_SKIP)"
    exit "$status"
fi
findings=$(lintian --display-info "$package" 2>&1) || true
echo "$findings"
blocking=$(grep -E '^[EW]: ' <<<"$findings" || true)
# lintian asks AppStream without the homepage's exception, and reports only
# that it failed: the same failure as above when that passed
if [[ $metadata_valid == yes ]] && grep -q ' appstream-metadata-validation-failed ' <<<"$blocking"; then
    echo "lintian's appstream-metadata-validation-failed is the missing homepage alone (no web site yet)"
    blocking=$(grep -v ' appstream-metadata-validation-failed ' <<<"$blocking" || true)
fi
if [[ -n $blocking ]]; then
    fail "lintian: errors or warnings above"
else
    echo "ok   lintian: no errors, no warnings"
fi
exit "$status"
