#!/bin/sh
# What a branded batch does to each original, done by vips: decoded at scale and converted
# into sRGB, the look's colour bar and logo (one overlay of the output's size) and the
# file's name laid over it, encoded. The files are worked on <threads> at a time, each by
# one-threaded vips processes, so vips uses as many threads as the batch does.
#
#   vips-branded.sh THREADS SIDE QUALITY OVERLAY.png FONT TEXT_X TEXT_Y OUT_FOLDER ORIGINAL...
set -eu
threads=$1 side=$2 quality=$3 overlay=$4 font=$5 x=$6 y=$7 out=$8
shift 8
export VIPS_CONCURRENCY=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for original in "$@"; do
  n=$((n + 1))
  printf '%s\n%s\n' "$n" "$original"
done | xargs -d '\n' -n 2 -P "$threads" sh -c '
  side=$1 quality=$2 overlay=$3 font=$4 x=$5 y=$6 out=$7 work=$8 n=$9 original=${10}
  name=$(basename "$original" .jpg)_$n
  vips thumbnail "$original" "$work/$name-a.v" "$side" --export-profile srgb
  vips composite2 "$work/$name-a.v" "$overlay" "$work/$name-b.v" over
  vips text "$work/$name-t.v" "<span foreground=\"white\">$name</span>" --font "$font" \
    --dpi 300 --rgba
  vips composite2 "$work/$name-b.v" "$work/$name-t.v" "$out/$name.jpg[Q=$quality]" over \
    --x "$x" --y "$y"
  rm -f "$work/$name-a.v" "$work/$name-b.v" "$work/$name-t.v"
' sh "$side" "$quality" "$overlay" "$font" "$x" "$y" "$out" "$work"
