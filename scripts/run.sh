#!/usr/bin/env bash
# Builds the program and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
# a window needs a display; QT_QPA_PLATFORM may name one of Qt's that needs none
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-} ]]; then
    echo "No display: run this in a desktop session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)." >&2
    exit 1
fi
bash scripts/build.sh
exec build/release/main_window/triangulate "$@"
