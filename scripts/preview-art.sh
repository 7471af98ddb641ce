#!/usr/bin/env bash
# Renders the game's SVG art to PNG files for a visual check:
#   <out>/look-<name>.png   one character look, problem state / clean / made up, side by side
#   <out>/hair-styles.png   every hairstyle on one look
#   <out>/faces.png         every face shape with its stubble
#   <out>/tools.png         every tool with its working point marked by a red cross
#   <out>/ui.png            every UI piece on a checkerboard
# It also fails on art that breaks the house rules (text, bitmaps, fonts, unknown placeholders).
# Usage: scripts/preview-art.sh [output folder, default /tmp/art-preview]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
art=$root/content/art
out=${1:-/tmp/art-preview}
work=$out/work
size=512

for program in rsvg-convert convert montage; do
  command -v "$program" >/dev/null || {
    echo "preview-art: $program is missing (apt-get install -y librsvg2-bin imagemagick)" >&2
    exit 1
  }
done
rm -rf "$work"
mkdir -p "$work"

# --- house rules -------------------------------------------------------------------------------

CheckRules() {
  local bad=0 file unknown
  local known='^\{\{(skin|skinShade|hair|hairShade|eyes|outfit|outfitShade|lip|blush|shadow|lash|mask|colour|nail|polish|henna|lipTone)\}\}$'
  for file in "$art"/*/*.svg; do
    if grep -qiE '<text|<image|font-family|base64|<style' "$file"; then
      echo "preview-art: $file uses text, fonts, style sheets or bitmaps" >&2
      bad=1
    fi
    unknown=$(grep -o '{{[^}]*}}' "$file" | grep -vE "$known" || true)
    if [ -n "$unknown" ]; then
      echo "preview-art: $file has unknown placeholders: $unknown" >&2
      bad=1
    fi
  done
  return $bad
}

# --- character looks ---------------------------------------------------------------------------

# Placeholder values of a look (a colour set; Stages names the picture), as a sed script. Columns: skin skinShade hair hairShade eyes outfit
# outfitShade lip blush shadow lash.
LookColours() {
  local values
  case $1 in
    light) values="#f9d9c3 #e8a98a #f2c25a #c08a2e #3f8fe0 #ff7aa8 #d9487c #e0305f #ff7f98 #9d6ee0 #2a1a16" ;;
    dark) values="#8a5636 #5c3520 #2e2422 #141010 #6e3f1c #3cc4b4 #1e8c84 #a8234a #d95a6a #e0a030 #120a08" ;;
    auburn) values="#f1c4a0 #d39572 #c4552e #86321a #3f9a5a #7b8cff #4a5bd1 #d94a4a #ff9a8a #3fb0a0 #2b1a14" ;;
    man) values="#e2ad86 #b97c58 #6b4428 #3e2514 #5a7d3a #f2b33d #c98416 #c96a6a #e89080 #8a6a5a #2b1a14" ;;
    *) echo "preview-art: no look called $1" >&2; return 1 ;;
  esac
  local names=(skin skinShade hair hairShade eyes outfit outfitShade lip blush shadow lash) i=0 value
  for value in $values; do
    printf 's/{{%s}}/%s/g\n' "${names[$i]}" "$value"
    i=$((i + 1))
  done
}

# RenderLayer LOOK FILE: prints the PNG of one character layer in one look.
RenderLayer() {
  local look=$1 file=$2
  local png=$work/$look-${file%.svg}.png
  if [ ! -f "$png" ]; then
    LookColours "$look" >"$work/$look.sed"
    sed -f "$work/$look.sed" "$art/character/$file" >"$work/$look-$file"
    if grep -q '{{' "$work/$look-$file"; then
      echo "preview-art: $file keeps a placeholder after substitution" >&2
      return 1
    fi
    rsvg-convert -w $size -h $size "$work/$look-$file" -o "$png"
  fi
  echo "$png"
}

# Compose OUT LOOK LAYER...: stacks the layers, first at the bottom, on a plain backdrop.
Compose() {
  local target=$1 look=$2 layer
  shift 2
  local args=(-size "${size}x${size}" xc:'#cfe8f2')
  for layer in "$@"; do
    args+=("$(RenderLayer "$look" "$layer")" -composite)
  done
  convert "${args[@]}" "$target"
}

# Stages NAME LOOK HAIR FACE PROBLEM...: writes look-NAME.png with the problem state, the clean state
# and the made-up state, stacked in the draw order of content/art/character/README.md.
Stages() {
  local name=$1 look=$2 hair=$3 face=$4
  shift 4
  local problems=" $* "
  Has() { [[ $problems == *" $1 "* ]]; }
  local dirty=("hair_back_$hair.svg" body.svg "face_$face.svg")
  Has pimples && dirty+=(pimples.svg)
  Has stubble && dirty+=("stubble_$face.svg")
  Has dirt && dirty+=(dirt.svg)
  dirty+=(eyes.svg)
  Has redness && dirty+=(eye_redness.svg)
  Has tears && dirty+=(eye_tears.svg)
  dirty+=(eyebrows.svg)
  Has beard && dirty+=(beard.svg)
  dirty+=("hair_front_$hair.svg")
  Has messy && dirty+=(hair_messy.svg)
  Compose "$work/$name-1.png" "$look" "${dirty[@]}"
  if Has foam; then
    local blob
    blob=$(RenderFoam)
    convert "$work/$name-1.png" \
      "$blob" -geometry +150+40 -composite "$blob" -geometry +250+20 -composite \
      "$blob" -geometry +80+110 -composite "$blob" -geometry +330+100 -composite \
      "$work/$name-1.png"
  fi
  Compose "$work/$name-2.png" "$look" "hair_back_$hair.svg" body.svg "face_$face.svg" eyes.svg eyebrows.svg \
    "hair_front_$hair.svg"
  Compose "$work/$name-3.png" "$look" "hair_back_$hair.svg" body.svg "face_$face.svg" blush.svg eyeshadow.svg \
    eyes.svg lashes.svg eyebrows.svg eyebrow_pencil.svg lipstick.svg "hair_front_$hair.svg"
  convert "$work/$name-1.png" "$work/$name-2.png" "$work/$name-3.png" +append "$out/look-$name.png"
}

RenderFoam() {
  local png=$work/foam.png
  [ -f "$png" ] || rsvg-convert -w 110 "$art/character/foam_blob.svg" -o "$png"
  echo "$png"
}

Characters() {
  Stages light light long oval dirt messy tears foam
  Stages dark dark curly round pimples redness messy
  Stages auburn auburn bun heart dirt pimples tears
  Stages stubble man short round stubble dirt messy
  Stages beard man bob oval beard

  local hair tiles=()
  for hair in long bob curly bun short; do
    Compose "$work/hair-$hair.png" auburn "hair_back_$hair.svg" body.svg face_oval.svg eyes.svg eyebrows.svg \
      "hair_front_$hair.svg"
    tiles+=("$work/hair-$hair.png")
  done
  convert "${tiles[@]}" +append "$out/hair-styles.png"

  local face
  tiles=()
  for face in round oval heart; do
    Compose "$work/face-$face.png" man hair_back_short.svg body.svg "face_$face.svg" "stubble_$face.svg" eyes.svg \
      eyebrows.svg hair_front_short.svg
    tiles+=("$work/face-$face.png")
  done
  convert "${tiles[@]}" +append "$out/faces.png"
}

# --- tools and UI ------------------------------------------------------------------------------

# The working points come from the table in content/art/tools/README.md: | file.svg | x | y | ... |
Tools() {
  local line file x y tiles=() w h
  while IFS= read -r line; do
    file=$(echo "$line" | awk -F'|' '{gsub(/ /, "", $2); print $2}')
    x=$(echo "$line" | awk -F'|' '{gsub(/ /, "", $3); print $3}')
    y=$(echo "$line" | awk -F'|' '{gsub(/ /, "", $4); print $4}')
    [ -f "$art/tools/$file" ] || { echo "preview-art: tools README lists missing $file" >&2; return 1; }
    rsvg-convert -w 240 "$art/tools/$file" -o "$work/tool-$file.png"
    w=$(identify -format %w "$work/tool-$file.png")
    h=$(identify -format %h "$work/tool-$file.png")
    local px py
    px=$(awk -v f="$x" -v s="$w" 'BEGIN { printf "%d", f * s }')
    py=$(awk -v f="$y" -v s="$h" 'BEGIN { printf "%d", f * s }')
    convert -size "${w}x${h}" pattern:checkerboard "$work/tool-$file.png" -composite \
      -stroke red -strokewidth 3 -draw "line $((px - 12)),$py $((px + 12)),$py" \
      -draw "line $px,$((py - 12)) $px,$((py + 12))" -set label "${file%.svg}" "$work/tool-$file.marked.png"
    tiles+=("$work/tool-$file.marked.png")
  done < <(grep -E '^\| [a-z_]+\.svg \|' "$art/tools/README.md")
  montage "${tiles[@]}" -tile 5x -geometry 240x240+12+12 -pointsize 18 -background '#eeeeee' "$out/tools.png"
}

Ui() {
  local file tiles=() name
  for file in "$art"/ui/*.svg; do
    name=$(basename "$file" .svg)
    rsvg-convert -w 220 "$file" -o "$work/ui-$name.png"
    convert -size "$(identify -format %wx%h "$work/ui-$name.png")" pattern:checkerboard \
      "$work/ui-$name.png" -composite -set label "$name" "$work/ui-$name.tile.png"
    tiles+=("$work/ui-$name.tile.png")
  done
  montage "${tiles[@]}" -tile 8x -geometry 220x220+10+10 -pointsize 16 -background '#eeeeee' "$out/ui.png"
}

CheckRules
Characters
Tools
Ui
echo "preview-art: wrote $out/look-*.png, hair-styles.png, faces.png, tools.png and ui.png"
