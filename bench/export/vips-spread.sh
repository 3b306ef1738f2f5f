#!/bin/sh
# What the album run does for a spread of twelve frames, done by vips: each original decoded
# at scale into a frame (THREADS at a time, each by one-threaded vips processes, as many
# threads as the run uses), the frames laid out on a white page four across and three down,
# the page converted into PROFILE and encoded.
#
#   vips-spread.sh THREADS FRAME_W FRAME_H PAGE_W PAGE_H PROFILE QUALITY OUT.jpg ORIGINAL...
set -eu
threads=$1 frameW=$2 frameH=$3 pageW=$4 pageH=$5 profile=$6 quality=$7 out=$8
shift 8
export VIPS_CONCURRENCY=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=$(n=0; for original in "$@"; do n=$((n + 1)); printf '%s ' "$work/frame-$n.v"; done)
n=0
for original in "$@"; do
  n=$((n + 1))
  printf '%s\n%s\n' "$n" "$original"
done | xargs -d '\n' -n 2 -P "$threads" sh -c '
  frameW=$1 frameH=$2 work=$3 n=$4 original=$5
  vips thumbnail "$original" "$work/frame-$n.v" "$frameW" --height "$frameH" --crop centre \
    --export-profile srgb
' sh "$frameW" "$frameH" "$work"
vips arrayjoin "$frames" "$work/frames.v" --across 4 --shim 24 --background 255
vips embed "$work/frames.v" "$work/page.v" 0 0 "$pageW" "$pageH" --extend background \
  --background 255
vips icc_transform "$work/page.v" "$out[Q=$quality]" "$profile" --input-profile srgb
