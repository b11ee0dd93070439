#!/usr/bin/env bash
# Pictures of every screen at the screen shapes the layouts are made for,
# written to docs/screens/<screen>.png: one sheet per screen with the game
# at 450x1000 (9:20), 1080x1920 (9:16), 1200x1600 (3:4) and 960x540
# (landscape, boxed), side by side. Needs a built game (build/app/darts),
# Xvfb and ImageMagick.
#
#   scripts/screens.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$build/app/darts"
[ -x "$game" ] || { echo "no $game: build the game first" >&2; exit 1; }
command -v montage >/dev/null || { echo "ImageMagick's montage is missing (scripts/install-deps.sh)" >&2; exit 1; }

sizes=(450x1000 1080x1920 1200x1600 960x540)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
  mkdir -p "$work/$size" "$work/data-$size"
  # Each size on its own display and with its own fresh profile.
  xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --window "$size" --data-dir "$work/data-$size" \
    --tour "$work/$size" >"$work/$size.log" 2>&1 &
done
wait
for size in "${sizes[@]}"; do
  grep -q "screens written" "$work/$size.log" || { cat "$work/$size.log" >&2; exit 1; }
done

out=docs/screens
mkdir -p "$out"
for shot in "$work/${sizes[0]}"/*.png; do
  name="$(basename "$shot" .png)"
  pictures=()
  for size in "${sizes[@]}"; do
    convert "$work/$size/$name.png" -resize x360 "$work/$size/$name-small.png"
    pictures+=(-label "$size" "$work/$size/$name-small.png")
  done
  montage "${pictures[@]}" -mode concatenate -geometry +8+8 -tile "${#sizes[@]}x1" -background '#202020' \
    -fill '#dddddd' -pointsize 16 "$work/$name-sheet.png"
  convert "$work/$name-sheet.png" -colors 128 "PNG8:$out/$name.png"
done
echo "wrote $(ls "$out"/*.png | wc -l) sheets to $out"
