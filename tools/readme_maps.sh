#!/usr/bin/env bash
# Draws README's two maps with the built program and renders them to PNG
# (tools/render_svg.sh): the eclipse of 2024 April 8 over North America on
# a 0.25 degree grid, and the number of total eclipses of 1900 to 2100 over
# Europe on a 0.25 degree grid, both in the modern model. The second takes
# some ten core-minutes.
#   bash tools/readme_maps.sh [UMBRANT]     (default build/umbrant)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
umbrant="${1:-$here/build/umbrant}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$umbrant" --grid 20:55:0.25,-130:-60:0.25 --date 2024-04-08 --model modern --format map \
  -q -o "$work/map_2024_04_08.svg"
"$umbrant" --grid 34:72:0.25,-12:42:0.25 --from 1900 --to 2100 --type total --model modern \
  --format map -q -o "$work/map_europe_total_1900_2100.svg"
for map in map_2024_04_08 map_europe_total_1900_2100; do
  bash "$here/tools/render_svg.sh" "$work/$map.svg" "$here/docs/$map.png"
done
