#!/usr/bin/env bash
# How scripts/deps.sh installs missing packages, on a stubbed PATH: as root,
# through sudo, and without sudo, where it says what to run as root instead.
set -uo pipefail
deps=$(cd "$(dirname "$0")/../.." && pwd)/scripts/deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# a stub command: its name, then its body; it logs how it was called
stub() {
    printf '#!/bin/bash\necho "%s $*" >>"%s/calls"\n%s\n' "$1" "$work" "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}

# user (root or plain) | sudo (none, works, refuses) | installed packages |
# exit status (0 or non-zero) | what apt-get was asked, in order | what the
# error output holds
cases=(
    "plain|none|cmake|1||apt-get update && apt-get install ninja-build qt6-base-dev"
    "plain|refuses|cmake|1|sudo apt-get update|apt-get update && apt-get install ninja-build qt6-base-dev"
    "plain|works|cmake|0|sudo apt-get update;sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y ninja-build qt6-base-dev|"
    "root|none|cmake|0|apt-get update;apt-get install -y ninja-build qt6-base-dev|"
    "plain|none|cmake ninja-build qt6-base-dev|0||"
)

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r user sudo installed want_status want_calls want_err <<<"$case"
    rm -rf "$work/bin" "$work/calls" && mkdir "$work/bin" && : >"$work/calls"
    # only the few real tools the script needs beside the stubs
    for tool in bash cat grep env; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
    stub id "[ \"\$1\" = -u ] && echo $([ "$user" = root ] && echo 0 || echo 1000)"
    stub dpkg-query "for p in $installed; do [ \"\${*: -1}\" = \$p ] && printf 'install ok installed' && exit 0; done; exit 1"
    stub apt-get "exit 0"
    case $sudo in
        works) stub sudo 'exec "$@"' ;;
        refuses) stub sudo 'echo "not in the sudoers file" >&2; exit 1' ;;
    esac
    err=$(PATH=$work/bin "$work/bin/bash" "$deps" cmake ninja-build qt6-base-dev 2>&1 >/dev/null)
    status=$?
    ((status == 0)) && got_status=0 || got_status=1
    # a call through sudo is logged by sudo and again by apt-get: keep sudo's
    calls=$(grep -v -e '^id ' -e '^dpkg-query ' "$work/calls" |
        awk '/^sudo /{print; skip=1; next} skip{skip=0; next} {print}' | paste -sd ';')
    problem=
    [[ $got_status == "$want_status" ]] || problem+=" exit $status;"
    [[ $calls == "$want_calls" ]] || problem+=" calls '$calls';"
    if [[ -n $want_err ]]; then
        [[ $err == *"$want_err"* && $err == *"missing: ninja-build qt6-base-dev"* ]] || problem+=" said '$err';"
        [[ $err != *"command not found"* ]] || problem+=" a shell error: '$err';"
    fi
    if [[ -n $problem ]]; then
        echo "FAIL $user, sudo $sudo, installed $installed:$problem"
        failures=$((failures + 1))
    else
        echo "ok   $user, sudo $sudo, installed $installed: exit $status"
    fi
done
((failures == 0))
