# The flows of the branding, collage and export modules, sourced by flows.sh after
# flow-steps.sh, whose helpers and positions they use. They work on the project "E2E Trip"
# that the earlier flows made, and add to it a branding batch and the collage "Summer".

# The navigation bar's buttons are 72 px squares from the top: PROJECTS, IMAGES and STYLES,
# a gap, then the module's own button and EXPORT (the album: ALBUM, SETTINGS, EXPORT).
readonly kModuleButtonY=324 kExportButtonY=396
# The styles browser that a designer opens beside the bar is wider than the other panels.
readonly kStylesPanel=325
# The tool bars that a canvas view puts at its top right: 10 from the top, 29 high, ending 13
# px from the right edge; a drop-down of a button opens 3 px below it, rows 32 px high.
readonly kTopMenuMiddle=24 kTopMenuRight=13 kDropDownRow=58

# Opens the project's item list, then its New Item panel, and there the module at ROW
# (0 album, 1 branding, 2 collage: 72 px rows under the 72 px header).
add_item() {
  local row=$1 projects items adds
  projects=$(count_in_log "ProjectsPanel | Opening Panel")
  items=$(count_in_log "SubProjectPanel | Opening Panel")
  adds=$(count_in_log "AddSubProjectPanel | Opening Panel")
  click 36 36
  expect "the projects list opened" 20 \
    real_window_has_line "$log" "ProjectsPanel | Opening Panel" $((projects + 1))
  click 150 159
  expect "the project's items opened" 20 \
    real_window_has_line "$log" "SubProjectPanel | Opening Panel" $((items + 1))
  click $((kSecondPanel + 78)) 90
  expect "the new-item panel opened" 20 \
    real_window_has_line "$log" "AddSubProjectPanel | Opening Panel" $((adds + 1))
  real_window_wait_still 10
  step new-item
  click $((kSecondPanel + 78)) $((72 + row * 72 + 36))
}

# Selects thumbnails FIRST to LAST of the images panel and drags them to X, Y. The first
# click on a panel that has just opened may only give the window the pointer, so the first
# thumbnail is clicked again while no selection frame shows.
drag_photos() {
  local first=$1 last=$2 x=$3 y=$4 before
  real_window_focus
  real_window_move 1000 1000
  real_window_wait_still 10
  real_window_capture "$out/.before-selection.png"
  before=$out/.before-selection.png
  click "$(thumb_x "$first")" "$(thumb_y "$first")"
  real_window_wait 3 real_window_changed_from "$before" ||
    click "$(thumb_x "$first")" "$(thumb_y "$first")"
  expect "the first photograph was selected" 10 real_window_changed_from "$before"
  xdotool keydown shift
  click "$(thumb_x "$last")" "$(thumb_y "$last")"
  xdotool keyup shift
  real_window_drag "$(thumb_x "$last")" "$(thumb_y "$last")" "$x" "$y" 20
}

# ---- 5: branding

# The branding planner's square tiles: 208 px with gaps of 50 in a view 1598 wide (six
# columns), below the planner's 50 px tool bar.
readonly kBrandTile=208
brand_tile_x() { echo $((kPlannerLeft + kTileGap + $1 * (kBrandTile + kTileGap) + kBrandTile / 2)); }
readonly kBrandTileY=$((kPlannerTop + kTileGap + kBrandTile / 2))

# The designer's canvas is fitted into the view less 100 px across and 180 down, and
# centred; its look tools stand 5 px right of it: Pin Style (as tall as its turned caption,
# 116 px), then the 30 px buttons 5 apart: logo, file name, text, colour bar. The designer
# shows the first tile, the earliest capture, in its own proportions.
brand_designer_geometry() {
  local view_width=$((real_window_width - kBar - kStylesPanel)) view_height
  view_height=$(content_height)
  local box_width=$((view_width - 100)) box_height=$((view_height - 180)) photo
  photo=$(settled_query "SELECT Width, Height FROM Images ORDER BY CaptureDate, rowid LIMIT 1;")
  local photo_width=${photo%|*} photo_height=${photo#*|}
  canvas_height=$box_height canvas_width=$((box_height * photo_width / photo_height))
  if [ "$canvas_width" -gt "$box_width" ]; then
    canvas_width=$box_width canvas_height=$((box_width * photo_height / photo_width))
  fi
  canvas_top=$(((view_height - canvas_height) / 2))
  look_tools_x=$((kBar + kStylesPanel + (view_width - canvas_width) / 2 + canvas_width + 5 + 15))
}
look_tool_y() {
  if [ "$1" -eq 0 ]; then
    echo $((canvas_top + 116 / 2))
  else
    echo $((canvas_top + 116 + 5 + ($1 - 1) * 35 + 15))
  fi
}
readonly kPinStyle=0 kLogoTool=1 kFileNameTool=2 kColourBarTool=4

# Presses a look tool and waits for its log line.
look_tool() {
  local tool=$1 line=$2 count
  count=$(count_in_log "ImageStampraView | $line")
  click "$look_tools_x" "$(look_tool_y "$tool")"
  expect "the designer took \"$line\"" 10 \
    real_window_has_line "$log" "ImageStampraView | $line" $((count + 1))
}

# The logo picker covers the view: tiles in columns 150 px a cell or wider from (50, 50),
# 50 px apart; the first tile imports a file.
logo_import_tile() {
  local view_width=$((real_window_width - kBar - kStylesPanel))
  local columns=$(((view_width - 120) / 150))
  local tile=$(((view_width - 120) / columns - 50))
  echo $((kBar + kStylesPanel + 50 + tile / 2)) $((50 + tile / 2))
}

flow_branding() {
  convert -size 480x240 xc:none -fill '#1f6fb2' -draw 'roundrectangle 10,10 470,230 40,40' \
    -fill '#ffd23f' -draw 'circle 120,120 120,50' -fill white \
    -draw 'polygon 230,190 330,50 430,190' "$home/studio-logo.png" ||
    fail "ImageMagick could not make the logo"

  local activations
  activations=$(count_in_log "ImageStampraView | ViewActivated")
  add_item 1
  expect "the branding view opened" 30 \
    real_window_has_line "$log" "ImageStampraView | ViewActivated" $((activations + 1))
  real_window_wait_still 10
  step branding-planner

  # Three photographs on the blank tile make three tiles.
  local before=$real_window_last_shot
  drag_photos 0 2 "$(brand_tile_x 0)" "$kBrandTileY"
  expect "the photographs became tiles" 20 real_window_changed_from "$before"
  real_window_move 1000 1000
  real_window_wait_still 10
  step branding-tiles

  open_designer ImageStampraView "$(brand_tile_x 0)" "$kBrandTileY" "the branding designer opened"
  expect "the styles browser opened" 20 real_window_has_line "$log" "StylesBrowserPanel | Opening Panel"
  real_window_wait_still 10
  step branding-designer

  # The styles list scrolled down and left alone lets the window rest.
  wheel_at $((kBar + kStylesPanel / 2)) 400 5
  expect "the styles list scrolled" 10 real_window_changed_from "$real_window_last_shot"
  step styles-scrolled
  expect_idle "scrolling the styles list"
  wheel_at $((kBar + kStylesPanel / 2)) 400 -5
  real_window_move 1000 1000
  real_window_wait_still 10
  brand_designer_geometry

  look_tool $kColourBarTool "Color Bar Button"
  real_window_wait_still 10
  step colour-bar

  look_tool $kLogoTool "Logo Button"
  real_window_wait_still 10
  step logo-picker
  # shellcheck disable=SC2046
  click $(logo_import_tile)
  expect "the logo's file dialog opened" 20 real_window_other_active
  step logo-dialog
  real_window_type "$home/studio-logo.png"
  real_window_key Return
  expect "the logo's file dialog closed" 20 real_window_dialog_gone
  real_window_focus
  grep -F "Logo import: " "$log" && fail "the logo could not be read"
  real_window_wait_still 10
  step logo

  look_tool $kFileNameTool "File Name Button"
  real_window_wait_still 10
  step file-name

  look_tool $kPinStyle "Pin Style"
  real_window_wait_still 10
  step pinned-style

  # Apply Changes is the last button of the designer's top bar; with one tile selected its
  # drop-down starts with "...to all images".
  local menus
  menus=$(count_in_log "ImageStampraView | Apply Changes Menu")
  click $((real_window_width - kTopMenuRight - 30)) $kTopMenuMiddle
  expect "the apply drop-down opened" 10 \
    real_window_has_line "$log" "ImageStampraView | Apply Changes Menu" $((menus + 1))
  real_window_wait_still 10
  step apply-menu
  click $((real_window_width - kTopMenuRight - 75)) $kDropDownRow
  expect "the look went to all images" 10 real_window_has_line "$log" "ImageStampraView | Apply To All"
  real_window_move 1000 1000
  real_window_wait_still 10
  step branded
}

# ---- 6: the collage "Summer"

# The collage view lies right of the images panel; photographs dropped anywhere on its empty
# prompt start the collage.
collage_middle() { echo $((kSecondPanel + (real_window_width - kSecondPanel) / 2)) $(($(content_height) / 2)); }

# The collage's name panel beside the bar: the name field at (10, 110), 230 x 24; Save at
# (160, 140), 80 x 20.
name_collage() {
  local names
  names=$(count_in_log "CVPanel | Opening Panel")
  click 36 $kModuleButtonY
  expect "the collage's name panel opened" 10 \
    real_window_has_line "$log" "CVPanel | Opening Panel" $((names + 1))
  click $((kBar + 125)) 122
  real_window_key ctrl+a
  real_window_type "$1"
  real_window_wait_still 10
  step collage-named
  local images
  images=$(count_in_log "ImageBrowserPanel | Opening Panel")
  click $((kBar + 200)) 150
  expect "Save went back to the images" 10 \
    real_window_has_line "$log" "ImageBrowserPanel | Opening Panel" $((images + 1))
}

flow_collage() {
  local activations
  activations=$(count_in_log "ColvaneView | ViewActivated")
  add_item 2
  expect "the collage view opened" 30 \
    real_window_has_line "$log" "ColvaneView | ViewActivated" $((activations + 1))
  real_window_wait_still 10
  step collage-empty
  local before=$real_window_last_shot
  # shellcheck disable=SC2046
  drag_photos 0 5 $(collage_middle)
  expect "the six photographs made the collage" 20 real_window_changed_from "$before"
  real_window_move 1000 1000
  real_window_wait_still 10
  step collage
  name_collage Summer
  real_window_wait_still 10
  step collage-saved
  local name
  name=$(settled_query "SELECT Name FROM ProjectItem WHERE Type = 1;")
  [ "$name" = Summer ] || fail "the collage is not stored as \"Summer\": $name"
  [ "$(settled_query "SELECT count(*) FROM ImageFrame f JOIN Dropzones z ON f.DropzoneId = z.Id
      JOIN Page p ON z.PageId = p.Id JOIN ProjectItem i ON p.ProjectItem = i.Id WHERE i.Type = 1;")" = 6 ] ||
    fail "the stored collage does not hold six photographs"
}

# ---- 7: exports

# Opens the project's item in ROW of its item list (the newest on top, 36 px rows from
# 108) and waits for its module view's activation line VIEW. The project is the one listed
# first, the most recent (its row at top 144), or the one at PROJECT_Y in the list below.
readonly kCollageItem=0 kBrandingItem=1 kAlbumItem=2
readonly kRecentProjectY=159 kSavedProjectY=225
open_item() {
  click 36 36
  open_listed_item "$@"
}
# The same from the projects list already open (as a start opens it).
open_listed_item() {
  local row=$1 view=$2 project_y=${3:-$kRecentProjectY} items activations
  items=$(count_in_log "SubProjectPanel | Opening Panel")
  activations=$(count_in_log "$view | ViewActivated")
  click 150 "$project_y"
  expect "the project's items opened" 20 \
    real_window_has_line "$log" "SubProjectPanel | Opening Panel" $((items + 1))
  real_window_wait_still 10
  step items
  click $((kSecondPanel + 78)) $((108 + row * 36 + 18))
  expect "the item's view opened" 30 \
    real_window_has_line "$log" "$view | ViewActivated" $((activations + 1))
  real_window_move 1000 1000
  real_window_wait_still 10
}

# Opens the module's export panel from the navigation bar; PANEL is its log name.
open_export_panel() {
  local count
  count=$(count_in_log "$1 | Opening Panel")
  real_window_focus
  click 36 $kExportButtonY
  expect "the export panel opened" 10 real_window_has_line "$log" "$1 | Opening Panel" $((count + 1))
}

# Types FOLDER into the real folder dialog that an export opens.
choose_folder() {
  mkdir -p "$1"
  expect "the export folder dialog opened" 20 real_window_other_active
  [ "$(xdotool getwindowname "$real_window_dialog")" = "Select Export Folder" ] ||
    fail "the window after Export: $(xdotool getwindowname "$real_window_dialog")"
  step export-folder
  real_window_key ctrl+a
  real_window_type "$1"
  real_window_key Return
  expect "the folder dialog closed" 20 real_window_dialog_gone
}

# A number field of an export panel (the fields stand at left 180, 60 wide).
export_field() {
  click $((kBar + 210)) "$1"
  real_window_key ctrl+a
  real_window_type "$2"
}
readonly kMaxSizeField=105 kQualityField=135

# The profile embedded in a JPEG, as hex (empty without one).
icc_of() { exiftool -b -ICC_Profile "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n'; }

# The project's first image, whose profile the album's files carry: the first imported,
# whatever order the images panel shows them in.
first_image() { settled_query "SELECT FileName FROM Images ORDER BY rowid LIMIT 1;"; }

# The album's files: the singles and the two spreads by their page numbers, pages PAGE_HIGH
# pixels high (and as wide: the pages are square), the quality, 300 dpi in the JFIF header
# and the first image's profile, byte for byte (none when it has none).
check_album_files() {
  local folder=$1 high=$2 quality=$3 names
  names=$(cd "$folder" && ls | tr '\n' ' ')
  [ "$names" = "001.jpg 002-003.jpg 004-005.jpg 006.jpg " ] || fail "album files in $folder: $names"
  local first profile
  first=$(first_image)
  profile=$(icc_of "$home/Trip Photos/$first")
  local file wide size
  for file in 001.jpg 002-003.jpg 004-005.jpg 006.jpg; do
    wide=$high
    [[ $file == *-* ]] && wide=$((2 * high))
    size=$(identify -format '%wx%h' "$folder/$file")
    [ "$size" = "${wide}x$high" ] || fail "$folder/$file is $size, not ${wide}x$high"
    [ "$(identify -format '%Q' "$folder/$file")" -eq "$quality" ] ||
      fail "$folder/$file has quality $(identify -format '%Q' "$folder/$file"), not $quality"
    [ "$(exiftool -s3 -JFIF:XResolution -JFIF:YResolution -JFIF:ResolutionUnit "$folder/$file" |
      tr '\n' ' ')" = "300 300 inches " ] || fail "$folder/$file does not say 300 dpi in its JFIF header"
    [ "$(icc_of "$folder/$file")" = "$profile" ] ||
      fail "$folder/$file does not carry the profile of $first"
  done
}

# One album export: the panel's row ROW (72 px rows from 72: Print, Proofer, Web, Splits)
# into FOLDER, the export options taken as the row set them.
export_album() {
  local row=$1 folder=$2 line=$3
  open_export_panel ExporterPanel
  real_window_wait_still 10
  step album-export-panel
  click 200 $((72 + row * 72 + 36))
  expect "the panel took \"$line\"" 10 real_window_has_line "$log" "ExporterPanel | $line"
  choose_folder "$folder"
  expect "the export options opened" 20 real_window_other_active
  [ "$(xdotool getwindowname "$real_window_dialog")" = "Export Options" ] ||
    fail "the window after the folder dialog: $(xdotool getwindowname "$real_window_dialog")"
  real_window_wait_still 10
  step export-options
  real_window_key Return
  expect "the album's four files were written" 120 test -s "$folder/006.jpg"
}

batch_files_are() { [ "$(find "$2" -name '*.jpg' -size +0 | wc -l)" -eq "$1" ]; }

# A query of the project file once the application has let go of it (an export holds it
# while it runs).
settled_query() {
  local answer end=$((SECONDS + 30))
  answer=$(project_query "$1")
  while [[ $answer == *"database is locked"* ]] && [ $SECONDS -lt $end ]; do
    sleep 0.5
    answer=$(project_query "$1")
  done
  echo "$answer"
}

# A branded file against its source: the longest side, the quality, the source's profile,
# XMP packet and camera fields, upright, without the source's thumbnail.
check_batch_file() {
  local file=$1 source=$2 side=$3 quality=$4
  [ -s "$file" ] || fail "no branded file $file"
  local longest
  longest=$(identify -format '%[fx:max(w,h)]' "$file")
  [ "$longest" -eq "$side" ] || fail "$file: longest side $longest, not $side"
  [ "$(identify -format '%Q' "$file")" -eq "$quality" ] || fail "$file: quality not $quality"
  [ "$(icc_of "$file")" = "$(icc_of "$source")" ] || fail "$file: not its source's profile"
  [ "$(exiftool -b -XMP "$file" | md5sum)" = "$(exiftool -b -XMP "$source" | md5sum)" ] ||
    fail "$file: not its source's XMP"
  local tag
  for tag in EXIF:Make EXIF:Model EXIF:DateTimeOriginal; do
    [ "$(exiftool -s3 "-$tag" "$file")" = "$(exiftool -s3 "-$tag" "$source")" ] ||
      fail "$file: $tag is '$(exiftool -s3 "-$tag" "$file")', its source's '$(exiftool -s3 "-$tag" "$source")'"
  done
  [ "$(exiftool -s3 -n -EXIF:Orientation "$file")" = 1 ] || fail "$file: Orientation is not 1"
  [ -z "$(exiftool -s3 -ThumbnailImage "$file")" ] || fail "$file: carries a thumbnail"
  # The look is on the picture: the colour bar, the logo and the file name change a good
  # part of it against the plain photograph at that size.
  local size plain=$out/.plain.png
  size=$(identify -format '%wx%h' "$file")
  convert "$source" -auto-orient -resize "$size!" "$plain"
  awk -v s="$(real_window_difference "$plain" "$file")" 'BEGIN { exit !(s > 0.015) }' ||
    fail "$file looks like its photograph without the look"
}

# The branding export panel: Max Size and Quality, "+ Add to Batch Queue" at (110, 148)
# 130 x 20, Export at (180, 550).
queue_size() {
  local queued
  queued=$(count_in_log "SMExporterPanel | Add To Batch ($1,$2)")
  export_field $kMaxSizeField "$1"
  export_field $kQualityField "$2"
  click $((kBar + 200)) 158
  expect "the size $1 at $2 was queued" 10 \
    real_window_has_line "$log" "SMExporterPanel | Add To Batch ($1,$2)" $((queued + 1))
}

# The batch queue's list, 20 px a row, with the newest size on top.
readonly kBatchListX=$((kBar + 100)) kBatchListTop=410
readonly kExtraSizes="300 400 500 600 700"

# Five more sizes make the queue longer than its list: scrolled down and left alone, the
# window rests. Scrolled back, a click on the top row takes each of them out again.
scroll_batch_queue() {
  local size removed
  for size in $kExtraSizes; do queue_size "$size" 90; done
  real_window_wait_still 10
  step batch-queue-long
  wheel_at $kBatchListX $((kBatchListTop + 70)) 5
  expect "the batch queue scrolled" 10 real_window_changed_from "$real_window_last_shot"
  step batch-queue-scrolled
  expect_idle "scrolling the batch queue"
  wheel_at $kBatchListX $((kBatchListTop + 70)) -5
  for size in $(echo $kExtraSizes | tr ' ' '\n' | sort -rn); do
    removed=$(count_in_log "SMExporterPanel | Remove From Batch ($size,90)")
    click $kBatchListX $((kBatchListTop + 10))
    expect "the size $size left the queue" 10 \
      real_window_has_line "$log" "SMExporterPanel | Remove From Batch ($size,90)" $((removed + 1))
  done
}

export_batch() {
  local batch=$home/Exports/Batch
  open_item $kBrandingItem ImageStampraView
  step branding-again
  open_export_panel SMExporterPanel
  queue_size 2048 85
  queue_size 800 100
  scroll_batch_queue
  real_window_wait_still 10
  step batch-queue
  click $((kBar + 210)) 562
  choose_folder "$batch"
  # One file a tile in each size's folder, named as its source.
  expect "the batch wrote three photographs in two sizes" 120 batch_files_are 6 "$batch"
  local sources
  sources=$(settled_query "SELECT i.FileName FROM Images i JOIN ImageFrame f ON f.ImageId = i.Id
      JOIN Dropzones z ON f.DropzoneId = z.Id JOIN Page p ON z.PageId = p.Id
      JOIN ProjectItem t ON p.ProjectItem = t.Id WHERE t.Type = 2 ORDER BY i.FileName;")
  [ "$(echo "$sources" | wc -w)" -eq 3 ] || fail "the saved batch holds $sources"
  local name
  # The run ends with what it wrote.
  expect "the note after the batch export" 60 real_window_other_active
  real_window_wait_still 10
  step batch-exported
  real_window_key Return
  expect "the note closed" 10 real_window_dialog_gone
  real_window_focus
  for name in $sources; do
    check_batch_file "$batch/jpg-85-2048px/$name" "$home/Trip Photos/$name" 2048 85
    check_batch_file "$batch/jpg-100-800px/$name" "$home/Trip Photos/$name" 800 100
  done
  [ "$(LC_ALL=C ls "$batch/jpg-85-2048px" | tr '\n' ' ')" = "$(echo $sources) " ] &&
    [ "$(LC_ALL=C ls "$batch/jpg-100-800px" | tr '\n' ' ')" = "$(echo $sources) " ] ||
    fail "the batch folders hold more or other files than the batch's photographs"
  [ "$(ls "$batch" | tr '\n' ' ')" = "jpg-100-800px jpg-85-2048px " ] ||
    fail "the batch folder holds $(ls "$batch" | tr '\n' ' ')"
}

# The collage's proportions as the view shows it: the grey frame (#929292) drawn 1 px
# around the canvas, found along the canvas's middle row and column of the screenshot.
canvas_frame() {
  local shot=$1 x=$2 y=$3
  convert "$shot" -crop "${real_window_width}x1+0+$((real_window_y + y))" txt:- |
    awk -F'[,:]' '/#929292/ { print $1 }' | sed -n '1p;$p' | tr '\n' ' '
  convert "$shot" -crop "1x$(content_height)+$x+$real_window_y" txt:- |
    awk -F'[,:]' '/#929292/ { print $2 }' | sed -n '1p;$p' | tr '\n' ' '
}

export_collage() {
  local folder=$home/Exports/Collage
  open_item $kCollageItem ColvaneView
  step collage-again
  local frame
  # shellcheck disable=SC2046
  frame=$(canvas_frame "$real_window_last_shot" $(collage_middle))
  open_export_panel CVExporterPanel
  export_field $kMaxSizeField 1200
  export_field $kQualityField 90
  real_window_wait_still 10
  step collage-export
  click $((kBar + 210)) 362
  choose_folder "$folder"
  local summer=$folder/Summer.jpg
  expect "Summer.jpg was written" 60 test -s "$summer"
  expect "the collage's export note" 30 real_window_other_active
  real_window_wait_still 10
  step collage-exported
  real_window_key Return
  expect "the note closed" 10 real_window_dialog_gone
  real_window_focus

  set -- $frame
  [ $# -eq 4 ] || fail "the collage's frame was not found on the screen ($frame)"
  local shown_width=$(($2 - $1 - 1)) shown_height=$(($4 - $3 - 1))
  local width height
  width=$(identify -format '%w' "$summer") height=$(identify -format '%h' "$summer")
  [ "$width" -eq 1200 ] || fail "Summer.jpg is $width wide, not 1200"
  # Within 1 %: the view's canvas is whole pixels at a twentieth of the file's size.
  awk -v w="$width" -v h="$height" -v sw="$shown_width" -v sh="$shown_height" \
    'BEGIN { r = (h / w) / (sh / sw); exit !(r > 0.99 && r < 1.01) }' ||
    fail "Summer.jpg is ${width}x$height; the collage shows ${shown_width}x$shown_height"
  [ "$(identify -format '%Q' "$summer")" -eq 90 ] ||
    fail "Summer.jpg has quality $(identify -format '%Q' "$summer"), not 90"
  [ "$(exiftool -s3 -JFIF:XResolution -JFIF:YResolution -JFIF:ResolutionUnit "$summer" |
    tr '\n' ' ')" = "72 72 inches " ] || fail "Summer.jpg does not say 72 dpi"
  [ "$(settled_query "SELECT count(*) FROM ImageFrame f JOIN Dropzones z ON f.DropzoneId = z.Id
      JOIN Page p ON z.PageId = p.Id JOIN ProjectItem i ON p.ProjectItem = i.Id
      WHERE i.Type = 1;")" = 6 ] || fail "the saved collage does not hold six photographs"
}

export_album_files() {
  open_item $kAlbumItem AlbumVovovodaView
  step album-again
  # Print: the pages at full size (6 in at 300 dpi), then the note on the colour profile.
  export_album 0 "$home/Exports/Print" "Export Print"
  expect "the note after the print export" 60 real_window_other_active
  real_window_wait_still 10
  step print-exported
  real_window_key Return
  expect "the note closed" 10 real_window_dialog_gone
  real_window_focus
  check_album_files "$home/Exports/Print" 1800 100
  # Web: 1000 px high at quality 85.
  export_album 2 "$home/Exports/Web" "Export Web"
  expect "the note after the web export" 60 real_window_other_active
  real_window_wait_still 10
  step web-exported
  real_window_key Return
  expect "the note closed" 10 real_window_dialog_gone
  real_window_focus
  check_album_files "$home/Exports/Web" 1000 85
}

flow_exports() {
  export_batch
  export_collage
  export_album_files
  share_spread
}

# ---- 7: sharing a spread

# The share button, 32 x 32 at (10, 10) of a module view: on the screen when the square
# is not plain background.
share_button_shown() {
  local left=$1
  [ "$(convert "$real_window_last_shot" -crop "32x32+$((left + 10))+$((real_window_y + 10))" \
    -format '%[fx:standard_deviation > 0.1]' info:)" = 1 ]
}

# The album opened from its item row shows its planner beside the bar alone: four tiles a
# row, 2:1 for the 12 x 6 spreads, 50 px apart from (50, 50).
album_tile_x() {
  local width=$((((real_window_width - kBar) - kTileGap) / 4 - kTileGap))
  echo $((kBar + kTileGap + $1 * (width + kTileGap) + width / 2))
}
album_tile_y() {
  local width=$((((real_window_width - kBar) - kTileGap) / 4 - kTileGap))
  echo $((kPlannerTop + kTileGap + width / 4))
}

# The designer of the album's first spread shares it: the button opens the post popup
# (820 x 680, centred, Share at (705, 620), 100 x 36) with every account ticked; the service
# gets the post with the picture in Base64 (the service decodes it into post-N.jpg) and the
# status window tells how it went. Until the sharing layer is built, the button is a
# stand-in that opens nothing.
share_spread() {
  open_designer AlbumVovovodaView "$(album_tile_x 1)" "$(album_tile_y 1)" "the album designer opened"
  real_window_move 1000 1000
  real_window_wait_still 10
  step share-designer
  share_button_shown $kBar || fail "no share button at (10, 10) of the album designer"
  if [ -d "$here/../../src/sharing" ]; then
    post_spread
  else
    skip "sharing a spread: the sharing layer is not built yet (the share button opens nothing)"
  fi
  # Back to the planner by the designer's last top button, Planner View.
  local planners
  planners=$(count_in_log "AlbumVovovodaView | Switch To Planner")
  click $((real_window_width - kTopMenuRight - 30)) $kTopMenuMiddle
  expect "the album planner opened again" 20 \
    real_window_has_line "$log" "AlbumVovovodaView | Switch To Planner" $((planners + 1))
  real_window_move 1000 1000
  real_window_wait_still 10
  step shared
}

post_spread() {
  local popups posts
  popups=$(count_in_log "PostToFacebookPopup | Opened")
  posts=$(grep -c "POST /social/facebook/postPhotoJson" "$requests")
  click $((kBar + 26)) 26
  expect "the post popup opened" 20 \
    real_window_has_line "$log" "PostToFacebookPopup | Opened" $((popups + 1))
  # Its accounts and the picture load just after it shows.
  expect "the service was asked for the accounts" 20 \
    real_window_has_line "$requests" "/social/facebook/getSocialUsers"
  real_window_wait_still 15
  step post-popup
  local left=$(((real_window_width - 820) / 2)) top=$((($(content_height) - 680) / 2))
  click $((left + 705 + 50)) $((top + 620 + 18))
  expect "the service got the post" 60 \
    real_window_has_line "$requests" "POST /social/facebook/postPhotoJson" $((posts + 1))
  local picture=$out/post-$((posts + 1)).jpg
  [ "$(identify -format '%m' "$picture" 2>/dev/null)" = JPEG ] ||
    fail "the post's Base64 does not decode to a JPEG ($picture)"
  expect "the share status window opened" 60 \
    bash -c "xdotool search --onlyvisible --name '^Facebook Share Status$' >/dev/null"
  real_window_wait_still 10
  step share-status
  local status
  status=$(xdotool search --onlyvisible --name '^Facebook Share Status$' | head -1)
  xdotool windowactivate --sync "$status" 2>/dev/null
  real_window_key Return
  expect "the share status window closed" 20 \
    bash -c "! xdotool search --onlyvisible --name '^Facebook Share Status$' >/dev/null"
  real_window_focus
}

# ---- 10: switching between two projects' items of one module

# A second project, "E2E Second", from File > New Project with the trip's photographs, and
# in it an album of the custom size with four photographs on a spread, and a collage and a
# branding batch of three photographs each: its items, newest first, are the batch, the
# collage and the album.
readonly kSecondProject="E2E Second"
create_second_project() {
  local adds panels
  adds=$(count_in_log "AddSubProjectPanel | Opening Panel")
  panels=$(count_in_log "AddProjectPanel | Opening Panel")
  menu $kFileMenuX Down Return
  expect "the new-project panel opened" 20 \
    real_window_has_line "$log" "AddProjectPanel | Opening Panel" $((panels + 1))
  real_window_wait_still 10
  start_import "$kSecondProject"
  close_import_summary "$adds"

  custom_album "Second Album"
  drop_photos 0 3 "$(tile_x 1)" "$(tile_y 1)"
  step second-album

  # shellcheck disable=SC2046
  add_module_item 2 ColvaneView 0 2 $(collage_middle)
  step second-collage
  add_module_item 1 ImageStampraView 0 2 "$(brand_tile_x 0)" "$kBrandTileY"
  step second-branding
}

# A new item of the module at ROW of the New Item panel (VIEW its view) with photographs
# FIRST to LAST dropped at X, Y.
add_module_item() {
  local row=$1 view=$2 activations
  activations=$(count_in_log "$view | ViewActivated")
  add_item "$row"
  expect "the new item's view opened" 30 \
    real_window_has_line "$log" "$view | ViewActivated" $((activations + 1))
  real_window_wait_still 10
  shift 2
  drop_photos "$@"
}

# Photographs FIRST to LAST dropped at X, Y into the open item, which shows them.
drop_photos() {
  local before=$out/.empty-item.png
  real_window_capture "$before"
  drag_photos "$@"
  expect "the photographs went into the item" 20 real_window_changed_from "$before"
  real_window_move 1000 1000
  real_window_wait_still 10
}

# From the open item of one project: PROJECTS, the other project (listed below the open
# one, the most recent), its item in ROW, which VIEW shows. The other project's file is
# loaded, the application lives on without an exception, and the view shows the other
# project's item, not the one that was open.
switch_project() {
  local row=$1 view=$2 project=$3 what=$4 before loads failures
  real_window_capture "$out/.before-switch.png"
  before=$out/.before-switch.png
  loads=$(count_in_log "Project File Loaded: '$project'")
  failures=$(grep -c FException "$log" "$output" | awk -F: '{ n += $NF } END { print n }')
  open_item "$row" "$view" $kSavedProjectY
  expect "$project was loaded" 30 \
    real_window_has_line "$log" "Project File Loaded: '$project'" $((loads + 1))
  kill -0 "$app" 2>/dev/null || fail "the application ended at the switch $what"
  [ "$(grep -c FException "$log" "$output" | awk -F: '{ n += $NF } END { print n }')" -eq "$failures" ] ||
    fail "an exception at the switch $what: $(grep -h FException "$log" "$output" | tail -1)"
  step "switched-$what"
  real_window_changed_from "$before" || fail "the switch $what still shows the item before it"
}

flow_switch_across_projects() {
  [ -n "${app:-}" ] || launch_to_projects "the fourth start"
  create_second_project
  switch_project $kBrandingItem ImageStampraView "E2E Trip" branding-to-branding
  open_item $kCollageItem ColvaneView
  step trip-collage
  switch_project 1 ColvaneView "$kSecondProject" collage-to-collage
  open_item 2 AlbumVovovodaView
  step second-album-again
  switch_project $kAlbumItem AlbumVovovodaView "E2E Trip" album-to-album
  quit_from_menu
}

# ---- 11: quitting with the share popup open

# Alt+F4 through the window manager, as the window's close button does.
close_by_window_manager() {
  real_window_focus
  real_window_close_key
}

# A fifth start: the album's designer, its share button, and the post popup with the
# accounts loaded; then the window's close button while the popup is still open. The popup
# closes with the window, and the program ends by itself with status 0 and its shut-down
# line (check_logs finds no crash report at the end).
flow_quit_with_share_popup() {
  launch_to_projects "the fifth start"
  open_listed_item $kAlbumItem AlbumVovovodaView
  open_designer AlbumVovovodaView "$(album_tile_x 1)" "$(album_tile_y 1)" "the album designer opened"
  real_window_move 1000 1000
  real_window_wait_still 10
  share_button_shown $kBar || fail "no share button at (10, 10) of the album designer"
  local popups accounts
  popups=$(count_in_log "PostToFacebookPopup | Opened")
  accounts=$(grep -c "/social/facebook/getSocialUsers" "$requests")
  click $((kBar + 26)) 26
  expect "the post popup opened" 20 \
    real_window_has_line "$log" "PostToFacebookPopup | Opened" $((popups + 1))
  expect "the service was asked for the accounts" 20 \
    real_window_has_line "$requests" "/social/facebook/getSocialUsers" $((accounts + 1))
  real_window_wait_still 15
  step popup-at-quit
  quit_by "the close button with the share popup open" close_by_window_manager
}
