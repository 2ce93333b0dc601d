#!/usr/bin/env bash
# Checks a package as a user and Debian meet it: apt installs it, pulling its
# dependencies; it opens the program on a virtual X display until its window
# shows; scripts/package-lint.sh passes it (lintian among its checks);
# purged, none of its files are left. Changes the system it runs on: meant
# for a fresh one.
# Usage: scripts/package-check.sh triangulate_<version>_<arch>.deb
set -euo pipefail
if (($# != 1)) || [[ ! -f $1 ]]; then
    echo "usage: $0 triangulate_<version>_<arch>.deb" >&2
    exit 2
fi
package=$(realpath "$1")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -q "$package" >"${TMPDIR:-/tmp}/package-check-apt.log"
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' triangulate);" \
    "$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "${TMPDIR:-/tmp}/package-check-apt.log")"
# what the check itself needs, after the package so that apt pulled the package's own dependencies
"${sudo[@]}" apt-get install -y -qq xvfb xauth xdotool lintian appstream >/dev/null

xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    triangulate &
    program=$!
    trap "kill $program 2>/dev/null || true" EXIT
    if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Triangulate$"); then
        echo "the window did not open"
        exit 1
    fi
    echo "the window opened: $(xdotool getwindowname "$window")"'

# what it depends on and holds, and lintian, as the test command checks it
bash "$(dirname "$0")/package-lint.sh" "$package"

files=$(dpkg-query -L triangulate)
"${sudo[@]}" apt-get purge -y -qq triangulate >/dev/null
left=()
while IFS= read -r path; do
    # a folder stays when another package owns it or holds files in it
    if [[ -d $path && ! -L $path ]]; then
        if ! dpkg-query -S "$path" >/dev/null 2>&1 && [[ -z $(ls -A "$path") ]]; then left+=("$path"); fi
    elif [[ -e $path || -L $path ]]; then
        left+=("$path")
    fi
done <<<"$files"
if ((${#left[@]})); then
    echo "left after purge:"
    printf '  %s\n' "${left[@]}"
    exit 1
fi
echo "purged: none of its $(wc -l <<<"$files") paths left"
