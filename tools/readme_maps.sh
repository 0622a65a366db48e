#!/usr/bin/env bash
# Draws README's three maps with the built program and renders them to PNG
# (tools/render_svg.sh): the eclipse of 2026 August 12 over Spain on a 0.1
# degree grid with three named sites in Madrid's civil time, the eclipse of
# 2024 April 8 over North America on a 0.25 degree grid, and the number of
# total eclipses of 1900 to 2100 over Europe on a 0.25 degree grid, all in
# the modern model. The last takes some ten core-minutes.
#   bash tools/readme_maps.sh [UMBRANT]     (default build/umbrant)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
umbrant="${1:-$here/build/umbrant}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'name,lat,lon\nBurgos,42.34,-3.70\nValencia,39.47,-0.38\nOviedo,43.36,-5.85\n' \
  >"$work/spain_sites.csv"
"$umbrant" --grid 35.5:44.5:0.1,-10:8:0.1 --sites "$work/spain_sites.csv" --date 2026-08-12 \
  --tz Europe/Madrid --model modern --format map -q -o "$work/map_2026_08_12_spain.svg"
"$umbrant" --grid 20:55:0.25,-130:-60:0.25 --date 2024-04-08 --model modern --format map \
  -q -o "$work/map_2024_04_08.svg"
"$umbrant" --grid 34:72:0.25,-12:42:0.25 --from 1900 --to 2100 --type total --model modern \
  --format map -q -o "$work/map_europe_total_1900_2100.svg"
for map in map_2026_08_12_spain map_2024_04_08 map_europe_total_1900_2100; do
  bash "$here/tools/render_svg.sh" "$work/$map.svg" "$here/docs/$map.png"
done
