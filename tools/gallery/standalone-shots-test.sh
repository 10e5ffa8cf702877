#!/usr/bin/env bash
# Takes one screenshot of the Standalone application (NOCHE at 100 %) into a temporary folder and
# checks it: a PNG at least as large as the editor. Skipped (77) without Xvfb or imagemagick.
set -euo pipefail

app="$1"
command -v xvfb-run >/dev/null && command -v import >/dev/null && command -v xwininfo >/dev/null || { echo "skipped: needs xvfb-run, import and xwininfo"; exit 77; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# A display of its own even when the run has one: the shots need room for the largest size.
env -u DISPLAY VARO_SHOTS_DISPLAY= bash "$(dirname "$0")/standalone-shots.sh" "$app" "$out" 100-noche
png="$out/standalone/size-100-noche.png"
[[ -f "$png" ]] || { echo "no screenshot written"; exit 1; }
size="$(identify -format '%w %h' "$png")"
read -r w h <<<"$size"
(( w >= 1000 && h >= 1020 )) || { echo "screenshot of $size is smaller than the editor"; exit 1; }
echo "standalone screenshot $size"
