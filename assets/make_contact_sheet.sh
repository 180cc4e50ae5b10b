#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders every picture into one labelled sheet, ../docs/contact-sheet.png:
# each portrait at 1x and 2x on the score box's colour, then the table, the
# flame over a portrait, the decorations, the about picture, icon and cursor.
#
# Usage: bash make_contact_sheet.sh   (needs rsvg-convert and ImageMagick)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
pictures="$here/pictures"
sheet="$here/../docs/contact-sheet.png"
mkdir -p "$(dirname "$sheet")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

box="#ffc080" # the score box's back colour, behind the portraits in the game
font=DejaVu-Sans

# render NAME SCALE: a PNG of one picture at a whole-number scale.
render() {
  local size
  size=$(sed -n 's/.*<svg[^>]* width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/p' "$pictures/$1.svg")
  read -r w h <<<"$size"
  rsvg-convert -w $((w * $2)) -h $((h * $2)) "$pictures/$1.svg" -o "$work/$1@$2.png"
}

portraits=(alien big-sunny-mo cow death fennick freak grandpa grumbolt grumbolt-zorgan halvane jassik
  kitty liora marbo mr-flimp mr-tuddle mr-vantry nubb orvo pig pobbin ruvik satan tobbo uncle-rusko
  wilfo yebb)
others=(flame win-1 win-2 lose-1 lose-2 lose-3 lose-4 extra cursor)

tiles=()
for name in "${portraits[@]}"; do
  render "$name" 1
  render "$name" 2
  convert "$work/$name@1.png" "$work/$name@2.png" -background "$box" -gravity south -splice 0x0 \
    +append -bordercolor "$box" -border 4 "$work/$name.tile.png"
  tiles+=(-label "$name" "$work/$name.tile.png")
done
montage -font "$font" -pointsize 11 "${tiles[@]}" -tile 6x -geometry +6+6 -background white \
  "$work/portraits.png"

# The flame laid over a portrait, as the result windows show the loser.
render pobbin 2
tiles=()
for name in "${others[@]}"; do
  render "$name" 1
  render "$name" 2
  convert "$work/$name@1.png" "$work/$name@2.png" -background "$box" -gravity south +append \
    -bordercolor "$box" -border 4 -gravity center -extent 104x72 "$work/$name.tile.png"
  tiles+=(-label "$name" "$work/$name.tile.png")
done
convert "$work/pobbin@2.png" "$work/flame@2.png" -gravity center -composite -bordercolor "$box" -border 4 \
  -background "$box" -gravity center -extent 104x72 "$work/flame-over.png"
tiles+=(-label "flame over pobbin" "$work/flame-over.png")
montage -font "$font" -pointsize 11 "${tiles[@]}" -tile 6x -geometry +6+6 -background white "$work/others.png"

render table 1
render me 1
render me 2
render icon 1
render icon 4
rsvg-convert -w 16 -h 16 "$pictures/icon.svg" -o "$work/icon@16.png"
convert "$work/icon@16.png" "$work/icon@1.png" -background white -gravity south +append "$work/icon-small.png"
# The table with both paddles and the puck where a match starts, to judge contrast.
convert "$work/table@1.png" \
  -fill '#ff0000' -stroke black -draw "circle $((1680 / 15 + 8)),$((5160 / 15 + 8)) $((1680 / 15 + 8)),$((5160 / 15 + 16))" \
  -fill '#0000ff' -draw "circle $((1560 / 15 + 8)),$((240 / 15 + 8)) $((1560 / 15 + 8)),$((240 / 15 + 16))" \
  -fill '#c0c0c0' -stroke none -draw "circle $((120 / 15 + 8)),$((2760 / 15 + 8)) $((120 / 15 + 8)),$((2760 / 15 + 16))" \
  -stroke black -draw "line 0,192 232,192" "$work/table-play.png"
montage -font "$font" -pointsize 11 -label "table" "$work/table@1.png" -label "table in play" "$work/table-play.png" \
  -label "me" "$work/me@1.png" -label "me 2x" "$work/me@2.png" -label "icon 16, 64" "$work/icon-small.png" -label "icon 256" "$work/icon@4.png" -tile 6x -geometry +6+6 -background white \
  "$work/big.png"

convert "$work/portraits.png" "$work/others.png" "$work/big.png" -background white -gravity west -append \
  -strip "$sheet"
echo "wrote $sheet"
