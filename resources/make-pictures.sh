#!/usr/bin/env bash
# Draws the application's built-in pictures with ImageMagick. The PNG and JPEG files it
# writes are committed; run it again only after changing a drawing here.
#
# Icons that are drawn as shapes (tool-bar, slider and main-bar pictures, locks, arrows)
# count only by their alpha, so they are white on transparent. Module icons, badges and
# marks are drawn in their own colours.
set -euo pipefail
cd "$(dirname "$0")"

FONT=/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf
[ -f "$FONT" ] || FONT=/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf
LIGHT=/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf
[ -f "$LIGHT" ] || LIGHT=$FONT

# shape FILE DRAW...: a 96 x 96 white shape on transparent; each DRAW is one -draw primitive.
shape() {
  local file=$1; shift
  local args=()
  for d in "$@"; do args+=(-draw "$d"); done
  convert -size 96x96 xc:none -fill white -stroke none "${args[@]}" "PNG32:$file"
}

# outline FILE WIDTH DRAW...: white strokes of the given width, no fill.
outline() {
  local file=$1 width=$2; shift 2
  local args=()
  for d in "$@"; do args+=(-draw "$d"); done
  convert -size 96x96 xc:none -fill none -stroke white -strokewidth "$width" \
      -draw "stroke-linecap round" -draw "stroke-linejoin round" "${args[@]}" "PNG32:$file"
}

# tile FILE COLOUR DRAW...: a module icon, a rounded tile in its colour with white marks.
tile() {
  local file=$1 colour=$2; shift 2
  local args=()
  for d in "$@"; do args+=(-draw "$d"); done
  convert -size 96x96 xc:none -fill "$colour" -draw "roundrectangle 2,2 93,93 18,18" \
      -fill white -stroke none "${args[@]}" "PNG32:$file"
}

# band FILE CX CY R r HALF: the top or right half of a white ring around (CX,CY), outer radius
# R, inner radius r. Filled and cut rather than stroked: a stroked arc also strokes its chord,
# which draws a stray line across the ring.
band() {
  local file=$1 cx=$2 cy=$3 R=$4 r=$5 half=$6 cut
  if [ "$half" = top ]; then cut="rectangle 0,$cy 96,96"; else cut="rectangle 0,0 $cx,96"; fi
  convert -size 96x96 xc:none -fill white -draw "circle $cx,$cy $cx,$((cy - R))" \
    -fill black -draw "circle $cx,$cy $cx,$((cy - r))" -draw "$cut" \
    -channel A -fx "u.r<0.5 ? 0 : u.a" +channel "PNG32:$file"
}

# A polygon of N teeth around (48,48): outer radius R, inner radius r.
gear_points() {
  awk -v n=8 -v R=44 -v r=34 'BEGIN {
    pi = 3.14159265359; out = "";
    for (i = 0; i < n * 4; i++) {
      a = (i / (n * 4)) * 2 * pi;
      rad = (int(i / 2) % 2 == 0) ? R : r;
      out = out sprintf("%.1f,%.1f ", 48 + rad * cos(a), 48 + rad * sin(a));
    }
    print out;
  }'
}

# --- Module icons (own colours) ---
tile PG.png '#28A08A' \
  "polygon 16,28 46,22 46,74 16,80" "polygon 50,22 80,28 80,80 50,74"
tile CV.png '#E0802A' \
  "rectangle 16,16 44,44" "rectangle 52,16 80,36" "rectangle 52,44 80,80" "rectangle 16,52 44,80"
tile SM.png '#8A4FB8' \
  "roundrectangle 16,16 80,64 8,8" "rectangle 40,64 56,72" "rectangle 24,72 72,80"
tile WV.png '#2A8FB8' \
  "polygon 48,12 60,26 36,26" "rectangle 18,26 78,80" \
  "fill #2A8FB8 rectangle 26,34 70,72" "fill white polygon 30,68 44,48 54,60 60,52 68,68"
tile KD.png '#272C33' \
  "circle 48,48 48,14" "fill #272C33 circle 48,48 48,30" "fill white circle 48,48 48,40"

# --- Main-bar and panel pictures (shapes) ---
shape home.png "polygon 48,10 88,46 76,46 76,86 56,86 56,62 40,62 40,86 20,86 20,46 8,46"
shape ImagesIcon.png \
  "roundrectangle 20,10 88,66 6,6" "fill none stroke white stroke-width 6 roundrectangle 8,26 74,84 6,6" \
  "fill white polygon 14,80 34,54 48,70 58,60 70,80"
shape Styles.png \
  "polygon 48,8 90,28 48,48 6,28" "polygon 6,44 16,40 48,56 80,40 90,44 48,64" \
  "polygon 6,62 16,58 48,74 80,58 90,62 48,82"
shape GearIcon.png "polygon $(gear_points)" "fill none stroke none" "fill black circle 48,48 48,36"
# The gear's hole must be transparent, not black: punch it out.
convert GearIcon.png \( -size 96x96 xc:none -fill white -draw "circle 48,48 48,36" \) \
    -compose DstOut -composite "PNG32:GearIcon.png"
shape export.png \
  "polygon 10,40 26,40 26,80 70,80 70,40 86,40 86,90 10,90" \
  "polygon 48,6 74,32 58,32 58,62 38,62 38,32 22,32"

# --- Tool-bar and slider pictures (shapes) ---
shape AddImagesIcon.png "roundrectangle 8,8 88,88 14,14" \
  "fill black rectangle 42,22 54,74" "fill black rectangle 22,42 74,54"
convert AddImagesIcon.png -fill none -channel A -fx "u.r<0.5 ? 0 : u.a" +channel "PNG32:AddImagesIcon.png"
# Eye: an almond outline (two circles intersected, less the same inset by the outline's
# width) around a solid pupil.
convert \( -size 96x96 xc:black -fill white -draw "circle 48,62.4 48,18" \) \
    \( -size 96x96 xc:black -fill white -draw "circle 48,33.6 48,78" \) -compose Multiply -composite \
    \( \( -size 96x96 xc:black -fill white -draw "circle 48,62.4 48,25" \) \
       \( -size 96x96 xc:black -fill white -draw "circle 48,33.6 48,71" \) -compose Multiply -composite \) \
    -compose MinusSrc -composite -fill white -draw "circle 48,48 48,35" -background white -alpha shape \
    "PNG32:EyeIcon.png"
shape RightArrow3Icon.png "polygon 24,10 72,48 24,86 24,66 46,48 24,30"
shape LeftArrow3Icon.png "polygon 72,10 24,48 72,86 72,66 50,48 72,30"
shape SwitchIcon.png \
  "polygon 8,30 30,10 30,22 88,22 88,38 30,38 30,50" \
  "polygon 88,66 66,46 66,58 8,58 8,74 66,74 66,86"
outline close.png 10 "line 24,24 72,72" "line 72,24 24,72"
convert -size 24x72 xc:none -fill white \
  -draw "rectangle 7,12 9,60" -draw "rectangle 14,12 16,60" \
  -draw "polygon 2,36 6,30 6,42" -draw "polygon 22,36 18,30 18,42" "PNG32:HorizontalResize.png"
shape Canvas-background.png "polygon 12,44 44,12 76,44 44,76" \
  "fill none stroke white stroke-width 6 line 44,12 34,4" "fill white circle 82,70 82,80" \
  "polygon 76,58 88,70 76,70"
shape Canvas-layout.png "rectangle 8,8 52,88" "rectangle 60,8 88,44" "rectangle 60,52 88,88"
convert -size 96x96 xc:none -fill white -font "$FONT" -pointsize 92 -gravity center \
  -annotate +0+4 "T" "PNG32:Canvas-text.png"
shape Dropzone-bring2front.png \
  "fill none stroke white stroke-width 6 rectangle 8,8 56,56" "fill white rectangle 36,36 88,88"
shape Dropzone-edit.png "fill none stroke white stroke-width 6 rectangle 8,20 68,80" \
  "fill white polygon 76,8 90,22 50,62 36,64 38,50"
outline Dropzone-shuffle.png 7 "line 10,26 34,26" "bezier 34,26 52,26 44,70 62,70" "line 62,70 76,70" \
  "line 10,70 34,70" "bezier 34,70 52,70 44,26 62,26" "line 62,26 76,26"
convert Dropzone-shuffle.png -fill white -draw "polygon 90,26 76,14 76,38" \
  -draw "polygon 90,70 76,58 76,82" "PNG32:Dropzone-shuffle.png"
shape Imagezone-blackandwhite.png "fill none stroke white stroke-width 7 circle 48,48 48,10" \
  "fill white stroke none path 'M 48,10 A 38,38 0 0,1 48,86 Z'"
shape Imagezone-zoom.png "fill none stroke white stroke-width 10 circle 40,40 40,14" \
  "stroke white stroke-width 14 line 60,60 86,86"
convert -size 96x96 xc:none -fill white -font "$FONT" -pointsize 92 -gravity center \
  -annotate +0+4 "B" "PNG32:Text-bold.png"
shape Text-bring2front.png "rectangle 8,8 88,24" \
  "fill none stroke white stroke-width 5 rectangle 12,40 84,86" "fill white polygon 48,30 68,52 28,52"
outline Text-close.png 12 "line 20,20 76,76" "line 76,20 20,76"
shape Text-edit.png "polygon 70,6 90,26 36,80 10,86 16,60" "fill black polygon 64,18 78,32 36,74 24,72 22,60"
convert Text-edit.png -channel A -fx "u.r<0.5 ? 0 : u.a" +channel "PNG32:Text-edit.png"
shape Text-italic.png "polygon 40,10 80,10 78,20 64,20 46,76 60,76 58,86 16,86 18,76 32,76 50,20 38,20"
shape Planner-AutoDesign.png "polygon 48,6 58,36 90,38 64,56 74,88 48,70 22,88 32,56 6,38 38,36"
shape Planner-DesignView.png "fill none stroke white stroke-width 7 roundrectangle 12,14 84,82 6,6" \
  "fill white rectangle 24,26 72,58"
shape Navigation-Add.png "rectangle 40,8 56,88" "rectangle 8,40 88,56"
shape Navigation-LeftArrow.png "polygon 64,6 22,48 64,90 74,80 42,48 74,16"
shape Navigation-RightArrow.png "polygon 32,6 74,48 32,90 22,80 54,48 22,16"
shape Navigation-PlannerView.png "rectangle 8,8 44,44" "rectangle 52,8 88,44" \
  "rectangle 8,52 44,88" "rectangle 52,52 88,88"
shape planner-navigation.png "circle 32,20 32,28" "circle 64,20 64,28" "circle 32,48 32,56" \
  "circle 64,48 64,56" "circle 32,76 32,84" "circle 64,76 64,84"
# Locks: one body; the closed shackle enters it with both legs, the open one is lifted
# with its right leg free.
band LockClosed.png 48 32 24 14 top
convert LockClosed.png -fill white -draw "rectangle 24,32 34,50" -draw "rectangle 62,32 72,50" \
  -draw "roundrectangle 14,46 82,90 8,8" "PNG32:LockClosed.png"
band LockOpen.png 48 26 24 14 top
convert LockOpen.png -fill white -draw "rectangle 24,26 34,50" -draw "rectangle 62,26 72,30" \
  -draw "roundrectangle 14,46 82,90 8,8" "PNG32:LockOpen.png"
# Rotate: a ring open at the top right, its end an arrowhead pointing clockwise.
convert -size 96x96 xc:none -fill white -draw "circle 48,48 48,13" -fill black -draw "circle 48,48 48,23" \
  -draw "polygon 48,48 68.5,-8.4 108,-8.4 108,48" -channel A -fx "u.r<0.5 ? 0 : u.a" +channel \
  -fill white -draw "polygon 64.4,2.9 79,27.3 52.2,36.7" "PNG32:RotateIcon.png"
shape UpDownArrowsIcon.png "polygon 48,6 82,40 14,40" "polygon 48,90 82,56 14,56"
convert -size 12x12 xc:none -fill none -stroke '#333333' -strokewidth 2 -draw "stroke-linecap round" \
  -draw "polyline 2,6 5,9 10,2" "PNG32:MiniCheckIcon.png"
shape ImageRotation.png "fill none stroke white stroke-width 6 polygon 30,8 88,30 66,88 8,66" \
  "fill white circle 48,48 48,58"
shape Sliders.png "rectangle 8,18 88,24" "rectangle 8,46 88,52" "rectangle 8,74 88,80" \
  "circle 30,21 30,31" "circle 66,49 66,59" "circle 40,77 40,87"
shape "center icon.png" "fill none stroke white stroke-width 6 circle 48,48 48,20" \
  "fill white rectangle 45,4 51,92" "rectangle 4,45 92,51"
shape editimageicon.png "fill none stroke white stroke-width 6 rectangle 6,18 70,78" \
  "fill white polygon 12,72 30,46 42,60 50,52 64,72" "polygon 80,6 92,18 58,52 46,54 48,42"
shape checkmark.png "polygon 8,50 20,38 38,56 78,14 90,26 38,80"
shape colorbar.png "fill none stroke white stroke-width 5 rectangle 8,12 88,84" \
  "fill white rectangle 8,60 88,84"
convert -size 96x96 xc:none -fill white -font "$FONT" -pointsize 88 -gravity center \
  -annotate +0+2 "#" "PNG32:hash.png"
shape pin.png "polygon 34,8 62,8 58,14 58,40 72,54 24,54 38,40 38,14" "polygon 46,54 50,54 49,90 47,90"
# Revert: an arrow pointing back, its shaft turning down and under.
band arrowhead.png 58 58 30 18 right
convert arrowhead.png -fill white -draw "polygon 4,34 40,4 40,64" -draw "rectangle 38,28 58,40" \
  -draw "rectangle 30,76 58,88" "PNG32:arrowhead.png"
shape logo.png "fill none stroke white stroke-width 7 circle 48,48 48,10" \
  "fill white polygon 48,22 55,40 74,41 59,53 64,72 48,61 32,72 37,53 22,41 41,40"

# --- Badges and marks (own colours) ---
convert -size 96x96 xc:none -fill '#F2B705' -stroke '#A67C00' -strokewidth 3 \
  -draw "polygon 48,6 90,86 6,86" -fill '#272C33' -stroke none \
  -draw "rectangle 43,32 53,62" -draw "circle 48,74 48,80" "PNG32:warning-icon.png"
# Broken link: two chain links apart on the diagonal, with the marks of the break.
convert -size 96x96 xc:none -fill '#D93025' -draw "circle 48,48 48,4" \
  -fill none -stroke white -strokewidth 7 \
  -draw "translate 48,48 rotate -45 roundrectangle -36,-10 -7,10 10,10" \
  -draw "translate 48,48 rotate -45 roundrectangle 7,-10 36,10 10,10" \
  -draw "stroke-linecap round translate 48,48 rotate -45 line 0,-16 0,-24" \
  -draw "stroke-linecap round translate 48,48 rotate -45 line 0,16 0,24" "PNG32:BadLinkIcon.png"
convert -size 96x96 xc:none -fill '#E0802A' -draw "circle 48,48 48,4" \
  -fill white -draw "polygon 66,18 78,30 44,64 30,66 32,52" "PNG32:FileModified.png"

# --- Larger artwork ---
convert -size 446x80 gradient:'#3A4350'-'#272C33' \
  -fill '#28A08A' -draw "rectangle 0,76 446,80" "PNG32:PopupHeader.png"
convert -size 300x120 xc:none -fill '#272C33' -draw "roundrectangle 2,2 297,117 20,20" \
  -fill '#28A08A' -draw "circle 60,60 60,26" -fill white -draw "circle 60,60 60,42" \
  -fill white -font "$FONT" -pointsize 44 -annotate +110+78 "LOGO" "PNG32:SampleLogo.png"
convert -size 800x533 gradient:'#4A5563'-'#1E2228' \
  -fill '#FFFFFF22' -draw "roundrectangle 253,133 547,347 20,20" \
  -fill none -stroke white -strokewidth 9 -draw "circle 400,240 400,180" \
  -stroke none -fill white -draw "roundrectangle 287,113 353,143 8,8" \
  -font "$LIGHT" -pointsize 48 -gravity center -annotate +0+173 "Korvo Vovovoda" \
  "PNG32:DefaultSplash.png"
convert -size 500x320 gradient:'#E8E4DC'-'#C9C2B4' \
  -fill '#6B5B45' -draw "rectangle 60,60 200,200" -fill '#F4F1EA' -draw "rectangle 72,72 188,188" \
  -fill '#2A8FB8' -draw "rectangle 82,82 178,178" \
  -fill '#6B5B45' -draw "rectangle 240,40 440,200" -fill '#F4F1EA' -draw "rectangle 252,52 428,188" \
  -fill '#E0802A' -draw "rectangle 262,62 418,178" \
  -fill '#272C33' -font "$FONT" -pointsize 40 -gravity south -annotate +0+40 "Coming soon" \
  -quality 90 comingsoonWallvia.jpg
convert -size 144x144 xc:none -fill '#1877F2' -draw "roundrectangle 0,0 143,143 24,24" \
  -fill white -font "$FONT" -pointsize 120 -gravity southeast -annotate +22-16 "f" \
  "PNG32:FB-f-Logo__blue_144.png"
convert -size 144x144 xc:none -fill '#4A95F5' -draw "roundrectangle 0,0 143,143 24,24" \
  -fill white -font "$FONT" -pointsize 120 -gravity southeast -annotate +22-16 "f" \
  "PNG32:FB-f-Logo_blue_mouseover_144.png"

# No creation dates or other metadata: the same drawing gives the same bytes.
mogrify -strip -define png:exclude-chunks=date,time *.png
mogrify -strip comingsoonWallvia.jpg

echo "pictures written: $(ls *.png *.jpg | wc -l)"
