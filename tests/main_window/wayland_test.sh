#!/usr/bin/env bash
# The program in a Wayland session with no X server: a headless Weston on a
# socket of its own, neither DISPLAY nor QT_QPA_PLATFORM set. It must open its
# window natively, titled "Triangulate" with the desktop entry's id as its app
# id (what the compositor shows and matches the entry and icon by), and draw
# into it. The protocol as the program speaks it (WAYLAND_DEBUG) tells; object
# ids are written name@id by older libwayland, name#id by newer.
# Usage: tests/main_window/wayland_test.sh path/to/triangulate
set -uo pipefail
program=$1
run=$(mktemp -d)
chmod 700 "$run"
compositor=
client=
finish() {
    [[ -n $client ]] && kill "$client" 2>/dev/null
    [[ -n $compositor ]] && kill "$compositor" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$run"
}
trap finish EXIT

# Weston 10 names its backends by module, 11 on by name
backend=headless
(($(weston --version | sed -n 's/^weston \([0-9]*\).*/\1/p') < 11)) && backend=headless-backend.so
XDG_RUNTIME_DIR=$run weston --backend=$backend --socket=triangulate-test --idle-time=0 \
    >"$run/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [[ -S $run/triangulate-test ]] && break
    sleep 0.1
done
if [[ ! -S $run/triangulate-test ]]; then
    echo "FAIL Weston did not start:"
    cat "$run/weston.log"
    exit 1
fi

env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$run" XDG_SESSION_TYPE=wayland \
    WAYLAND_DISPLAY=triangulate-test WAYLAND_DEBUG=client "$program" >"$run/program.log" 2>&1 &
client=$!
# shown: the toplevel configured, then a buffer attached and committed
shown() { grep -q 'xdg_surface[@#][0-9]*\.ack_configure' "$run/program.log" &&
          grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$run/program.log"; }
for _ in $(seq 300); do
    shown && break
    kill -0 "$client" 2>/dev/null || break
    sleep 0.1
done

failures=0
check() {
    local what=$1 pattern=$2
    if grep -qE "$pattern" "$run/program.log"; then
        echo "ok   $what"
    else
        echo "FAIL $what: no request matching '$pattern'"
        failures=$((failures + 1))
    fi
}
if ! kill -0 "$client" 2>/dev/null; then
    wait "$client"
    echo "FAIL the program ended (exit $?) before its window showed:"
    grep -v '^\[' "$run/program.log" | tail -n 20
    exit 1
fi
check "a Wayland window of its own" 'xdg_wm_base[@#][0-9]+\.get_xdg_surface\('
check "titled Triangulate" 'xdg_toplevel[@#][0-9]+\.set_title\("Triangulate"\)'
check "app id org.triangulate.Triangulate" 'xdg_toplevel[@#][0-9]+\.set_app_id\("org\.triangulate\.Triangulate"\)'
if shown; then echo "ok   drawn"; else echo "FAIL not drawn within 30 s"; failures=$((failures + 1)); fi
((failures == 0))
