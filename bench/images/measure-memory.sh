#!/usr/bin/env bash
# Peak memory (maximum resident set size) of importing the 24-megapixel photograph, beside a
# full-size decode of the same file and the program doing nothing.
# Usage: bench/images/measure-memory.sh [build folder]   (default: build)
set -euo pipefail

build="${1:-build}"
program="$build/bench/images/images_memory"
[ -x "$program" ] || { echo "build the images_memory target first ($program)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$("$program" make "$work")"

peak() {  # mode [file] -> kilobytes
  /usr/bin/time -v "$program" "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}

idle=$(peak idle)
import=$(peak import "$file")
full=$(peak full-decode "$file")
"$program" import "$file"
awk -v idle="$idle" -v import="$import" -v full="$full" 'BEGIN {
  printf "peak memory (MB): idle %.1f, import %.1f, full-size decode %.1f\n", idle / 1024, import / 1024, full / 1024
  printf "import above idle: %.1f MB (target: import under 48 MB; one full 32-bit picture is %.1f MB)\n", (import - idle) / 1024, 5664 * 4248 * 4 / 1048576
  printf "full decode / import: %.2f\n", full / import
}'
