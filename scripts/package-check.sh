#!/usr/bin/env bash
# Checks a package as a user meets it: installs it with apt (which pulls its
# dependencies), opens the program on a virtual X display until its window
# shows, purges it and finds none of its files left. Changes the system it
# runs on: meant for a fresh one. Usage: scripts/package-check.sh triangulate_<version>_<arch>.deb
set -euo pipefail
package=$(realpath "$1")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "$package" >/dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' triangulate)"
# what the check itself needs, after the package so that apt pulled the package's own dependencies
"${sudo[@]}" apt-get install -y -qq xvfb xauth xdotool >/dev/null

xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    triangulate &
    program=$!
    trap "kill $program 2>/dev/null || true" EXIT
    if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Triangulate$"); then
        echo "the window did not open"
        exit 1
    fi
    echo "the window opened: $(xdotool getwindowname "$window")"'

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
