#!/usr/bin/env bash
# Runs the program on a virtual X display, clicks a few points into the
# drawing area and saves the window as docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${screenshot_packages[@]}"
bash scripts/build.sh

# 96 dots per inch: 15 twips a pixel, as the window was laid out
xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" env -u QT_QPA_PLATFORM bash -s <<'SCRIPT'
set -euo pipefail
build/release/main_window/triangulate &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Triangulate$' | head -n 1)
sleep 1

# window positions inside the drawing area, which starts below the menu bar
for point in 60,110 200,90 380,120 120,250 300,230 420,300 70,370 240,360 330,330 180,170 400,200; do
    xdotool mousemove --window "$window" "${point%,*}" "${point#*,}" click 1
    sleep 0.2
done
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/screenshot.png
SCRIPT
echo "saved docs/screenshot.png"
