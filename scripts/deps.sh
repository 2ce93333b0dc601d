#!/usr/bin/env bash
# Installs whichever of the named Debian packages are missing: as root with
# apt-get, otherwise through sudo; without sudo it says what to run as root.
set -euo pipefail

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
((${#missing[@]})) || exit 0

as_root() {
    cat >&2 <<END
These Debian packages are missing: ${missing[*]}
$1 As root (su -), run:
    apt-get update && apt-get install ${missing[*]}
then run this command again.
END
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    exit 0
fi
command -v sudo >/dev/null || as_root "Installing them needs root, and sudo is not installed."
echo "Installing: ${missing[*]}"
{ sudo apt-get update && sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"; } ||
    as_root "Installing them through sudo did not succeed (see above)."
