#!/usr/bin/env bash
# What each command would download and add to the disk on this machine, as
# apt reports it, installing nothing: on a fresh system, what the README says
# each command needs. Run as root (apt reads its lists as root only).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
apt-get update -qq
for command in run test package screenshot; do
    declare -n packages=${command}_packages
    report=$(apt-get install --assume-no "${packages[@]}" 2>&1 || true)
    count=$(sed -n 's/^\([0-9]*\) upgraded, \([0-9]*\) newly installed.*/\2/p' <<<"$report")
    sizes=$(grep -E '^(Need to get|After this operation)' <<<"$report" | tr '\n' ' ')
    echo "scripts/$command.sh: ${count:-0} packages. ${sizes:-nothing to install}"
done
