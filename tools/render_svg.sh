#!/usr/bin/env bash
# Renders one of umbrant's SVG pictures to PNG with rsvg-convert (Debian's
# librsvg2-bin), on a white background, at the picture's own size in px or
# scaled to WIDTH px wide. The PNG is written beside its final name and
# renamed into place only when rsvg-convert has finished without a warning.
#
#   bash tools/render_svg.sh PICTURE.svg [OUT.png] [WIDTH]
#
# OUT.png defaults to PICTURE.png.
set -euo pipefail

usage="usage: bash tools/render_svg.sh PICTURE.svg [OUT.png] [WIDTH]"
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "$usage" >&2
  exit 2
fi
svg="$1"
png="${2:-${svg%.svg}.png}"
width="${3:-}"
if [ ! -f "$svg" ]; then
  echo "render_svg: no such file: $svg" >&2
  exit 1
fi
if [ -n "$width" ] && ! [[ "$width" =~ ^[1-9][0-9]{0,4}$ ]]; then
  echo "render_svg: WIDTH must be a whole number of px, 1 to 99999: $width" >&2
  echo "$usage" >&2
  exit 2
fi
if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "render_svg: rsvg-convert is missing (Debian package librsvg2-bin;" \
       "bash scripts/ensure-tools.sh installs it as root)" >&2
  exit 1
fi

partial="$(mktemp "$png.XXXXXX")"
warnings="$(mktemp)"
trap 'rm -f "$partial" "$warnings"' EXIT
size=()
[ -n "$width" ] && size=(--width "$width" --keep-aspect-ratio)
if ! rsvg-convert "${size[@]}" --background-color white --format png \
     --output "$partial" "$svg" 2>"$warnings" || [ -s "$warnings" ]; then
  cat "$warnings" >&2
  echo "render_svg: rsvg-convert could not render $svg cleanly" >&2
  exit 1
fi
# mktemp makes the file private; the PNG gets the permissions of a new file.
chmod "$(printf '%o' $((0666 & ~$(umask))))" "$partial"
mv "$partial" "$png"
