# Steps of the home's real-window scripts, sourced after tests/common/real-window.sh. Each
# waits for what it needs (a log line, a dialog, a still screen, a pixel), with a time
# limit that ends the run with its reason (real_window_expect). Positions are those of the
# window's content: the bar is 72 px wide and each navigation panel 250 px, so the projects
# list lies at 72, its neighbour at 322 and the preview at 572.

readonly kRowX=200 kRowY=159  # the middle of the most recent project's row in the list
readonly kPageX=1000 kPageY=300 kMarginX=577  # the preview's page and its white margin
readonly kWhite="srgb(255,255,255)" kHighlightedRow="srgb(129,129,129)"

# On the new-project panel that a start without projects opens: the name field at top 108
# gets NAME, the drop area from top 144 opens the folder dialog, which gets FOLDER. Returns
# once the import has ended and the new project's new-item panel is open.
home_create_project() {
  local name=$1 folder=$2 adds
  real_window_expect "the new-project panel" 30 real_window_logged ": AddProjectPanel | Opening Panel"
  adds=$(real_window_count_logged ": AddSubProjectPanel | Opening Panel")
  real_window_click 150 118
  real_window_type "$name"
  real_window_click 150 300
  real_window_expect "the folder dialog" 30 real_window_other_active
  real_window_expect "the folder dialog painted" 30 real_window_still
  real_window_type "$folder"
  real_window_key Return
  real_window_expect "the folder dialog to close" 30 real_window_dialog_gone
  real_window_expect "the new-item panel that the import's end opens" 120 \
    real_window_logged ": AddSubProjectPanel | Opening Panel" $((adds + 1))
  real_window_focus
  real_window_expect "a still screen after the import" 30 real_window_still
}

# PROJECTS on the navigation bar, once the screen has changed after it and settled.
home_press_projects() {
  local before=${real_window_scratch%.png}-before.png
  real_window_capture "$before"
  real_window_click 36 36
  real_window_expect "the panels to change after PROJECTS" 30 real_window_changed_from "$before"
  real_window_expect "a still screen after PROJECTS" 30 real_window_still
}

# A click on the most recent project's row of the open projects list; returns once its
# preview shows a page that is not blank.
home_open_listed_project() {
  local previews
  previews=$(real_window_count_logged ": PreviewPanel | Opening Panel")
  real_window_click 150 "$kRowY"
  real_window_expect "the project's preview" 30 \
    real_window_logged ": PreviewPanel | Opening Panel" $((previews + 1))
  real_window_expect "a photograph on the preview's page" 30 \
    real_window_pixel_is "$kPageX" "$kPageY" NOT "$kWhite"
  real_window_expect "a still screen with the preview" 30 real_window_still
}

# The screen as SHOT, and the colour at X, Y of the content in the file PIXEL.
home_keep_pixel() {
  local shot=$1 x=$2 y=$3 pixel=$4
  [ -f "$shot" ] || real_window_capture "$shot"
  convert "$shot" -format "%[pixel:p{$((real_window_x + x)),$((real_window_y + y))}]" info: \
    >"$pixel" 2>/dev/null
}
