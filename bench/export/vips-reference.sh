#!/bin/sh
# The export runs' work done by vips, for the benchmarks to set beside the runs. The
# originals are worked on THREADS at a time, each by one-threaded vips processes, so vips
# uses as many threads as the run it is compared with.
#
#   vips-reference.sh branded THREADS SIDE QUALITY OVERLAY.png FONT TEXT_X TEXT_Y OUT ORIGINAL...
# What a branded batch does to each original: decoded at scale and converted into sRGB,
# the look's colour bar and logo (one overlay of the output's size) and the file's name laid
# over it, encoded into the folder OUT.
#
#   vips-reference.sh spread THREADS FRAME_W FRAME_H PAGE_W PAGE_H PROFILE QUALITY OUT ORIGINAL...
# What the album run does for a spread: each original decoded at scale into a frame, the
# frames laid out on a white page four across, the page converted into PROFILE and encoded
# as the file OUT.
set -eu
mode=$1 threads=$2
shift 2
if ! command -v vips >/dev/null 2>&1; then
  echo "$0: vips is not installed (the libvips-tools package); no reference time" >&2
  exit 3
fi
export VIPS_CONCURRENCY=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each original after its number, one to a line, for xargs to hand out.
numbered() {
  n=0
  for original in "$@"; do
    n=$((n + 1))
    printf '%s\n%s\n' "$n" "$original"
  done
}

case $mode in
branded)
  side=$1 quality=$2 overlay=$3 font=$4 x=$5 y=$6 out=$7
  shift 7
  numbered "$@" | xargs -d '\n' -n 2 -P "$threads" sh -c '
    set -eu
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
  ;;
spread)
  frameW=$1 frameH=$2 pageW=$3 pageH=$4 profile=$5 quality=$6 out=$7
  shift 7
  numbered "$@" | xargs -d '\n' -n 2 -P "$threads" sh -c '
    set -eu
    frameW=$1 frameH=$2 work=$3 n=$4 original=$5
    vips thumbnail "$original" "$work/frame-$n.v" "$frameW" --height "$frameH" --crop centre \
      --export-profile srgb
  ' sh "$frameW" "$frameH" "$work"
  frames=$(numbered "$@" | sed -n "s|^\([0-9]*\)$|$work/frame-\1.v|p" | tr '\n' ' ')
  # The run converts its one page in bands on several threads; so does vips here.
  export VIPS_CONCURRENCY="$threads"
  vips arrayjoin "$frames" "$work/frames.v" --across 4 --shim 24 --background 255
  vips embed "$work/frames.v" "$work/page.v" 0 0 "$pageW" "$pageH" --extend background \
    --background 255
  vips icc_transform "$work/page.v" "$out[Q=$quality]" "$profile" --input-profile srgb
  ;;
*)
  echo "usage: $0 branded|spread THREADS ..." >&2
  exit 2
  ;;
esac
