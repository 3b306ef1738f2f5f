# The flows themselves, sourced by flows.sh, which defines the helpers they use (click,
# menu, expect, step, fail, skip) and the run's folders. Positions come from the views'
# geometry in src/: the navigation bar is 72 px wide and each navigation panel 250 px, so
# the first panel starts at 72 and the second at 322; popups are centred in the content.

readonly kBar=72 kSecondPanel=322
readonly kEmail=e2e@example.com kPassword=correct-horse

# The content's height: the maximised window reaches the bottom of the screen.
content_height() { echo $(($(xdotool getdisplaygeometry | cut -d' ' -f2) - real_window_y)); }

# ---- 1: start and log in

flow_start_and_log_in() {
  launch
  expect "the new-project panel opened" 30 real_window_has_line "$log" "AddProjectPanel | Opening Panel"
  expect "the log-in popup opened" 30 real_window_has_line "$log" "LoginPanel | Opened"
  real_window_wait_still 10
  step start
  [ "$(xdotool getwindowname "$window")" = "Korvo Vovovoda" ] || fail "the window's title"
  local screen_width
  screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
  [ "$real_window_width" -eq "$screen_width" ] ||
    fail "the window is not maximised ($real_window_width of $screen_width px wide)"

  # The catalogue sync asks for the labs once the service answered its health check.
  expect "the catalogue sync asked for the labs" 30 \
    real_window_has_line "$requests" "GET /users/query?userType=PARTNER"
  expect "the catalogue sync asked for the lab's sizes" 30 \
    real_window_has_line "$requests" "GET /productSize/query"

  # The log-in popup (446 x 390) in the middle: its e-mail field at top 230, the password
  # at 266, the button at the bottom right (131 px wide, 36 high, 20 from the edges).
  local left=$(((real_window_width - 446) / 2)) top=$((($(content_height) - 390) / 2))
  click $((left + 200)) $((top + 245))
  real_window_type "$kEmail"
  click $((left + 200)) $((top + 281))
  real_window_type "$kPassword"
  step log-in-typed
  click $((left + 446 - 20 - 65)) $((top + 390 - 20 - 18))
  expect "the service got the log-in" 30 \
    real_window_has_line "$requests" "GET /users/query?email=$kEmail"
  expect "the popup closed after the log-in" 30 \
    real_window_changed_from "$real_window_last_shot"
  real_window_wait_still 10
  step logged-in
}

# ---- 2: the project from the copied photographs

# True while the import's progress window has the focus (the closing summary, of the same
# title, is of another size).
import_window_shown() {
  real_window_other_active &&
    [ "$(xdotool getwindowname "$real_window_dialog")" = "Image Importer" ] &&
    xdotool getwindowgeometry "$real_window_dialog" | grep -q "Geometry: 460x180"
}
# True once the import's closing summary has the focus: the box of the progress window's
# title but not of its size.
import_summary_shown() {
  real_window_other_active &&
    [ "$(xdotool getwindowname "$real_window_dialog")" = "Image Importer" ] &&
    ! xdotool getwindowgeometry "$real_window_dialog" | grep -q "Geometry: 460x180"
}

# On the open new-project panel: the name field at top 108 gets NAME, the drop area from
# top 144 opens the folder dialog, which gets the trip's photographs.
start_import() {
  click $((kBar + 125)) 120
  real_window_type "$1"
  step project-named
  click $((kBar + 125)) 400
  expect "the folder dialog opened" 20 real_window_other_active
  step folder-dialog
  real_window_type "$home/Trip Photos"
  real_window_key Return
}

# The summary that ends an import of the trip's photographs names the one unreadable file;
# Return closes it and the new project's item panel opens. The import logs the file as it
# meets it, while the progress window still works on the rest, so the summary is waited
# for by its own window.
close_import_summary() {
  local adds=$1
  expect "the import summary appeared" 90 import_summary_shown
  real_window_wait_still 10
  step import-summary
  grep -F "ERROR: ImportWindow | Could not import or update" "$log" | grep -vE "/corrupted\.jpg(: .*)?$" &&
    fail "files other than corrupted.jpg were not imported"
  real_window_key Return
  expect "the import summary closed" 20 real_window_dialog_gone
  real_window_focus
  expect "the new project's item panel opened" 30 \
    real_window_has_line "$log" "AddSubProjectPanel | Opening Panel" $((adds + 1))
  real_window_wait_still 10
  step project-created
}

flow_create_project() {
  cp -r "$photos" "$home/Trip Photos"
  chmod -R u+w "$home/Trip Photos"
  start_import "E2E Trip"
  # The progress window (460 x 180) while it works through the photographs.
  expect "the import window opened" 30 import_window_shown
  sleep 0.3
  step import-progress
  expect "the import met the unreadable file" 90 \
    real_window_has_line "$log" "ImportWindow | Could not import or update"
  close_import_summary 0
}


# ---- 3: album set-up

# The set-up panel's rows are 30 px high from top 172: Select Lab, Custom Size, Previous
# Sizes; a chosen size adds a gap of 30 (the lab's name) and its summary rows; the buttons
# follow 30 below the last row, Save at left 160 (80 x 20).
readonly kSetupRows=172 kRow=30
setup_row() { echo $((kSetupRows + $1 * kRow + kRow / 2)); }

# The album set-up panel's name field (top 110) gets NAME.
name_album() {
  click $((kBar + 78)) 122
  real_window_key ctrl+a
  real_window_type "$1"
}

# The custom-size panel beside the set-up panel: fields at left 91 (144 wide) from top 138,
# 30 apart (width, height, DPI); single first and last pages Yes at (157, 243); their width
# at 268 and height at 308; OK at (163, 356).
custom_size() {
  local spread_width=$1 spread_height=$2 dpi=$3
  local field=$((kSecondPanel + 91 + 72)) top
  for top in 150 180 210; do
    click "$field" "$top"
    real_window_key ctrl+a
    real_window_type "$1"
    real_window_key Tab
    shift
  done
  click $((kSecondPanel + 157 + 16)) 253
}

flow_album_setup() {
  # The new-item panel beside the projects list: the album module's button from top 72.
  click $((kSecondPanel + 78)) 100
  expect "the album set-up panel opened" 30 real_window_has_line "$log" "PGPanel | Opening Panel"
  real_window_wait_still 10
  step album-setup
  name_album "Lab Album"

  # The lab from the service, listed after the sync (the catalogue's labs by name: Custom,
  # GTA Imaging, H&H, then it), and its one size.
  click $((kBar + 78)) "$(setup_row 0)"
  expect "the lab list opened" 20 real_window_has_line "$log" "PGSubPanel | Opening Panel"
  real_window_wait_still 10
  step lab-list
  click $((kSecondPanel + 78)) $((72 + 3 * kRow + kRow / 2))
  expect "the lab's sizes opened" 20 real_window_has_line "$log" "PGSubPanel | Opening Panel" 2
  real_window_wait_still 10
  step lab-sizes
  click $((kSecondPanel + 78)) $((72 + kRow / 2))
  real_window_wait_still 10
  step lab-size-chosen
  # Rows: the three choices, the lab's name, Change Album Size, Spreads, DPI, Change
  # Cover Size; Save 30 below.
  click $((kBar + 200)) $((kSetupRows + 3 * kRow + kRow + 4 * kRow + kRow + 10))
  expect "the lab album opened in its planner" 30 \
    real_window_has_line "$log" "ImageBrowserPanel | Opening Panel"
  real_window_wait_still 10
  step lab-album

  # The second album, used from here on: PROJECTS, the project, Add New Item, the album.
  click 36 36
  click 150 159
  expect "the project's items opened" 20 real_window_has_line "$log" "SubProjectPanel | Opening Panel"
  real_window_wait_still 10
  step project-items
  click $((kSecondPanel + 78)) 90
  expect "the new-item panel opened" 20 real_window_has_line "$log" "AddSubProjectPanel | Opening Panel" 2
  custom_album "E2E Album"
  step custom-album
}

# From the new-item panel: the album NAME of 12 x 6 in spreads at 300 dpi with single
# first and last pages, opened in its planner.
custom_album() {
  local setups customs images
  setups=$(count_in_log "PGPanel | Opening Panel")
  customs=$(count_in_log "PGCustomPanel | Opening Panel")
  images=$(count_in_log "ImageBrowserPanel | Opening Panel")
  click $((kSecondPanel + 78)) 100
  expect "the album's set-up panel opened" 30 \
    real_window_has_line "$log" "PGPanel | Opening Panel" $((setups + 1))
  name_album "$1"
  click $((kBar + 78)) "$(setup_row 1)"
  expect "the custom-size panel opened" 20 \
    real_window_has_line "$log" "PGCustomPanel | Opening Panel" $((customs + 1))
  custom_size 12 6 300
  real_window_wait_still 10
  step custom-size
  click $((kSecondPanel + 163 + 40)) 366
  real_window_wait_still 10
  step custom-size-chosen
  # Rows: the three choices, the name, Change Album Size, Spreads, First/Last, DPI, Change
  # Cover Size; Save 30 below.
  click $((kBar + 200)) $((kSetupRows + 3 * kRow + kRow + 5 * kRow + kRow + 10))
  expect "the custom album opened in its planner" 30 \
    real_window_has_line "$log" "ImageBrowserPanel | Opening Panel" $((images + 1))
  real_window_wait_still 10
}

check_logs() {
  local runs shut
  runs=$(count_in_log "Korvo Vovovoda Startup: ")
  shut=$(count_in_log "Korvo Vovovoda has shut down")
  [ "$runs" -eq "$shut" ] || fail "$runs starts but $shut shut-down lines in the log"
  local others
  # The unreadable file's lines: the decoder's two attempts, then the import's verdict.
  others=$(grep "ERROR" "$log" | grep -vE "ERROR: ImportWindow \| Could not import or update .*/corrupted\.jpg(: .*)?$" |
    grep -v "ERROR: JpegCodec | ImportPictureToImageMBS failed with error from JPEGImporterMBS: Corrupt JPEG data" |
    grep -v "ERROR: JpegCodec | Will make one additional attempt.")
  [ -z "$others" ] || fail "ERROR lines in the log beyond the unreadable file's: $others"
}

# ---- 4: design

# The album planner lies right of the images panel (from 322) and from top 50; a 12 x 6
# album fits three tiles a row, 466 x 233 with gaps of 50. A spread's menu stands 3 px
# right of its tile, 32 px a button from the tile's top: drag handle, shuffle, auto
# design, layouts, delete.
readonly kPlannerLeft=322 kPlannerTop=50 kTileWidth=466 kTileHeight=233 kTileGap=50
tile_x() { echo $((kPlannerLeft + kTileGap + ($1 % 3) * (kTileWidth + kTileGap) + kTileWidth / 2)); }
tile_y() { echo $((kPlannerTop + kTileGap + ($1 / 3) * (kTileHeight + kTileGap) + kTileHeight / 2)); }
tile_menu_x() { echo $(($(tile_x "$1") + kTileWidth / 2 + 3 + 16)); }
tile_menu_y() { echo $(($(tile_y "$1") - kTileHeight / 2 + $2 * 32 + 16)); }

# The images panel: two columns of thumbnails from top 90, 117 px apart.
thumb_x() { echo $((kBar + 60 + ($1 % 2) * 118)); }
thumb_y() { echo $((133 + ($1 / 2) * 117)); }

# Selects thumbnails FIRST to LAST (a click and a shift-click) and drags them to X, Y.
drag_thumbnails() {
  local first=$1 last=$2 x=$3 y=$4
  click "$(thumb_x "$first")" "$(thumb_y "$first")"
  xdotool keydown shift
  click "$(thumb_x "$last")" "$(thumb_y "$last")"
  xdotool keyup shift
  real_window_drag "$(thumb_x "$last")" "$(thumb_y "$last")" "$x" "$y" 20
}

# Types a colour into the real colour dialog's HTML field and closes it with OK.
choose_colour() {
  expect "the colour dialog opened" 20 real_window_other_active
  step colour-dialog
  real_window_key alt+h ctrl+a
  real_window_type "$1"
  real_window_key Return
  expect "the colour dialog closed" 20 real_window_dialog_gone
  real_window_focus
}

# The navigation bar's SETTINGS button and the album settings panel beside it: Image
# Spacing at row 3 and Page Buffer at row 0 (fields at left 128, rows 36 apart from 88),
# Cancel at (81, 304) and OK at (163, 304).
album_settings_field() {
  click $((kBar + 128 + 40)) $((88 + $1 * 36 + 12))
  real_window_key ctrl+a
  real_window_type "$2"
  real_window_key Tab
}

flow_design() {
  # Eight photographs on the blank tile make the first spread, four more the second.
  before=$real_window_last_shot
  drag_thumbnails 0 7 "$(tile_x 1)" "$(tile_y 1)"
  expect "the first spread was made" 20 real_window_changed_from "$before"
  real_window_wait_still 10
  step first-spread
  drag_thumbnails 8 11 "$(tile_x 2)" "$(tile_y 2)"
  real_window_wait_still 10
  step second-spread

  # The designer on the first spread: a preset by its digit, a background, a text.
  real_window_double_click "$(tile_x 1)" "$(tile_y 1)"
  expect "the designer opened" 20 real_window_has_line "$log" "AlbumVovovodaView | Switch To Vovovoda"
  real_window_wait_still 10
  step designer
  real_window_focus
  before=$real_window_last_shot
  real_window_key 3
  expect "the preset changed the spread" 10 real_window_changed_from "$before"
  real_window_wait_still 10
  step preset-3
  # The designer's tool bar at the right edge: layouts, background, text, swap.
  click 1889 275
  expect "the background button was pressed" 10 \
    real_window_has_line "$log" "AlbumVovovodaView | Background Button"
  choose_colour "#f2e6d0"
  real_window_wait_still 10
  step background
  click 1889 310
  expect "the text button was pressed" 10 \
    real_window_has_line "$log" "AlbumVovovodaView | Text Button Pressed"
  real_window_wait_still 10
  step text
  local with_text=$real_window_last_shot
  real_window_key ctrl+z
  expect "undo took the text away" 10 real_window_changed_from "$with_text"
  real_window_wait_still 10
  step undo
  real_window_key ctrl+shift+z
  real_window_wait_still 10
  step redo
  local share
  share=$(real_window_difference "$with_text" "$real_window_last_shot")
  awk -v s="$share" 'BEGIN { exit !(s < 0.002) }' || fail "redo did not bring the text back ($share differs)"

  # Back in the planner: the first spread moves behind the second by its drag handle.
  local switches
  switches=$(count_in_log "AlbumVovovodaView | Switch To Planner")
  click 1820 24
  expect "the planner opened again" 20 \
    real_window_has_line "$log" "AlbumVovovodaView | Switch To Planner" $((switches + 1))
  real_window_move "$(tile_x 1)" "$(tile_y 1)"
  real_window_wait_still 10
  step planner
  before=$real_window_last_shot
  real_window_drag "$(tile_menu_x 1)" "$(tile_menu_y 1 0)" \
    $(($(tile_menu_x 1) + kTileWidth + kTileGap)) "$(tile_menu_y 1 0)" 20
  real_window_wait_still 10
  step spreads-reordered
  local reordered=$real_window_last_shot
  real_window_move "$(tile_x 2)" "$(tile_y 2)"
  sleep 0.3
  click "$(tile_menu_x 2)" "$(tile_menu_y 2 4)"
  expect "the spread was deleted" 10 real_window_changed_from "$reordered"
  real_window_wait_still 10
  step spread-deleted
  real_window_focus
  real_window_key ctrl+z
  real_window_move 1000 900
  real_window_wait_still 10
  step delete-undone

  # Album settings: a new image spacing kept with OK, a page buffer dropped with Cancel.
  click 36 320
  real_window_wait_still 10
  album_settings_field 3 0.1
  step album-settings
  click $((kBar + 163 + 36)) 314
  real_window_wait_still 10
  click 36 320
  real_window_wait_still 10
  album_settings_field 0 0.75
  step album-settings-again
  click $((kBar + 81 + 36)) 314
  real_window_wait_still 10
  step album-settings-cancelled
  retype_text
}

# A double-click at (x, y) that opens a designer: waits for the view's next
# "<view> | Switch To Vovovoda" line in the log.
open_designer() {
  local view=$1 x=$2 y=$3 what=$4 designs
  designs=$(count_in_log "$view | Switch To Vovovoda")
  real_window_double_click "$x" "$y"
  expect "$what" 20 real_window_has_line "$log" "$view | Switch To Vovovoda" $((designs + 1))
}

# The first spread's text (in the middle of the wide designer, once the settings panel has
# closed) retyped in its entry and left by a click on the empty page: the pencil opens the
# entry ready for typing, its digits lay nothing out, and the click keeps the typed words
# (the restart's comparison finds them in the project file).
readonly kTypedWords="Alps 2026"
# The first spread's designer with its text's entry open, ready for typing.
open_text_entry() {
  open_designer AlbumVovovodaView "$(tile_x 1)" "$(tile_y 1)" \
    "the designer opened on the first spread"
  real_window_wait_still 10
  click 1121 427
  real_window_wait_still 10
  click 1102 353
  real_window_wait_still 10
}
retype_text() {
  open_text_entry
  step text-entry
  local entry=$real_window_last_shot
  real_window_type " $kTypedWords"
  real_window_wait_still 10
  step text-typed
  local share
  share=$(real_window_difference "$entry" "$real_window_last_shot")
  awk -v s="$share" 'BEGIN { exit !(s < 0.01) }' ||
    fail "typing into the entry changed the spread ($share differs)"
  click 396 820
  real_window_wait_still 10
  step text-kept
  local switches
  switches=$(count_in_log "AlbumVovovodaView | Switch To Planner")
  click 1820 24
  expect "the planner opened again" 20 \
    real_window_has_line "$log" "AlbumVovovodaView | Switch To Planner" $((switches + 1))
}

# ---- 8: quit, start again, everything as it was

# The project file, read with the sqlcipher command line and the project key from the
# home's settings file (the application applies it as the database's passphrase).
project_file() { echo "$home/Documents/KorvoSoftware/KorvoVovovoda/Projects/E2E Trip.ksd"; }
project_query() {
  local key
  key=$(sed -n 's/^ProjectDatabaseKey=//p' "$real_window_data/KorvoVovovoda.conf")
  printf "PRAGMA key='%s';\n%s\n" "$key" "$1" | sqlcipher "$(project_file)" 2>&1 | sed '/^ok$/d'
}

# Every row of the project's design tables in a fixed order, one line each. Thumbnails and
# proxies are pictures made again from the rest; the project's own modification date
# changes with every save.
readonly kCompared="ProjectItem ProjectItemData Page Dropzones ImageFrame CanvasText StampraLook StampraText"
project_snapshot() {
  local table columns
  for table in $kCompared; do
    columns=$(project_query ".schema $table" | sed 's/^[^(]*(//; s/);$//' | tr ',' '\n' |
      awk '$2 == "BINARY" && ($1 == "Thumb" || $1 == "Proxy") { next }
           $2 == "BINARY" { printf "%shex(%s)", sep, $1; sep = ","; next }
           { printf "%s%s", sep, $1; sep = "," }')
    [ -n "$columns" ] || fail "no columns of table $table in the project file"
    echo "== $table"
    project_query "SELECT $columns FROM $table ORDER BY $columns;"
  done
}

# From the open projects list: the project listed first, then the custom album's row. The
# items are listed newest first, so the row is the number of items made after it (after
# flows 5 to 7: the collage and the branding batch, so the third row).
open_album_item() {
  local opened row
  row=$(project_query "SELECT count(*) FROM ProjectItem WHERE rowid > (SELECT rowid FROM ProjectItem WHERE Name = 'E2E Album');")
  opened=$(count_in_log "SubProjectPanel | Opening Panel")
  click 150 159
  expect "the project's items opened" 20 \
    real_window_has_line "$log" "SubProjectPanel | Opening Panel" $((opened + 1))
  click $((kSecondPanel + 78)) $((108 + row * 36 + 18))
  real_window_move 1000 1000
  real_window_wait_still 10
}

# Starts the application again and waits for the projects list it opens on at START.
launch_to_projects() {
  local starts
  starts=$(count_in_log "ProjectsPanel | Opening Panel")
  launch
  expect "the projects list opened on $1" 30 \
    real_window_has_line "$log" "ProjectsPanel | Opening Panel" $((starts + 1))
  real_window_wait_still 10
}

flow_restart_and_compare() {
  # The album's planner as it was left, opened the way the next start opens it: the
  # projects list, the project, then the custom album.
  click 36 36
  open_album_item
  step planner-before-quit
  local before_quit=$real_window_last_shot
  quit_from_menu
  project_snapshot >"$out/project-before.txt"
  grep -q "^== StampraText" "$out/project-before.txt" || fail "the project file could not be read"

  local feed_requests
  feed_requests=$(grep -c "kdd-production/updater/korvodesigner_mac.xml" "$requests")
  [ "$feed_requests" -eq 0 ] || fail "the first start read the update feed ($feed_requests times)"
  launch_to_projects "the second start"
  step second-start
  # The project listed first (the projects list is open already), then the album.
  open_album_item
  step planner-after-start
  local share
  share=$(real_window_difference "$before_quit" "$real_window_last_shot")
  awk -v s="$share" 'BEGIN { exit !(s < 0.01) }' ||
    fail "the planner after the restart differs from before in $share of its pixels"

  if [ -f "$here/../../src/updater/UpdateHTTPSocket.h" ]; then
    expect "the second start read the update feed" 30 \
      real_window_has_line "$requests" "GET /kdd-production/updater/korvodesigner_mac.xml" \
      $((feed_requests + 1))
  else
    skip "the update feed request on the second start: the updater is not built yet"
  fi
  quit_from_menu
  project_snapshot >"$out/project-after.txt"
  diff "$out/project-before.txt" "$out/project-after.txt" >"$out/project-changes.txt" ||
    fail "the project file changed across the restart (see project-changes.txt)"
  grep -qF "Custom Text Area $kTypedWords" "$out/project-after.txt" ||
    fail "the words typed into the text entry are not in the project file"
}

# ---- 9: words still in their field when the user quits

# A third start: the text's entry opened again, words typed, and Ctrl+Q at once, with no
# click or Return to leave the field. The project file holds the words.
flow_quit_while_typing() {
  launch_to_projects "the third start"
  # The wheel over the projects list (too few projects here to move it) lets the window rest.
  wheel_at 150 400 5
  expect_idle "the wheel over the projects list"
  wheel_at 150 400 -5
  open_album_item
  open_text_entry
  real_window_type " Quit"
  real_window_wait_still 10
  step typed-at-quit
  quit_by "Ctrl+Q in the text entry" real_window_key ctrl+q
  project_snapshot >"$out/project-typed-at-quit.txt"
  grep -qF "Custom Text Area $kTypedWords Quit" "$out/project-typed-at-quit.txt" ||
    fail "the words still in the text entry at Ctrl+Q are not in the project file"
}
