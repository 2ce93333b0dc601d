#!/usr/bin/env bash
# Renders the program's icon from its SVG into the PNGs kept beside it.
set -euo pipefail
cd "$(dirname "$0")/../platform/icons"
svg=hicolor/scalable/apps/org.triangulate.Triangulate.svg

for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    convert -background none -density 384 "$svg" -resize "${size}x${size}" -depth 8 -strip \
        "PNG32:hicolor/${size}x${size}/apps/org.triangulate.Triangulate.png"
done
# the About dialog's 16-colour picture, on white
convert -background white -density 384 "$svg" -flatten -resize 32x32 -strip +dither -colors 16 PNG8:triangulate-32.png
