#!/usr/bin/env bash
# Draws the desktop icon (the logo of src/resources/icons/logo.png, drawn large) at the sizes
# the hicolor theme offers, into data/icons/. The PNGs are committed, so this only needs to run
# again when the logo changes.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/icons"
name=org.quorvane.Quorvane
mkdir -p "$out"
big="$out/$name-256.png"
# The logo's 48-pixel drawing, scaled up so that the large sizes are sharp.
scale=$(awk 'BEGIN { printf "%.6f", 256 / 48 }')
convert -size 256x256 xc:none -affine "$scale,0,0,$scale,0,0" \
    -fill '#1b1f3a' -stroke '#f5c400' -strokewidth 2 -draw 'roundrectangle 2,2 45,45 8,8' \
    -fill '#3a3f66' -stroke '#9aa0d0' -strokewidth 1 -draw 'roundrectangle 10,32 37,40 3,3' \
    -stroke '#cccccc' -strokewidth 3 -draw 'line 24,34 24,18' \
    -fill '#e8242b' -stroke '#8a0c10' -strokewidth 1 -draw 'circle 24,14 24,7' \
    -fill '#00c8ff' -stroke none -draw 'circle 34,28 34,25' -strip "PNG32:$big"
for size in 16 24 32 48 64 128; do
    convert "$big" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$out/$name-$size.png"
done
ls -l "$out"
