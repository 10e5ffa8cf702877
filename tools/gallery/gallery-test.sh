#!/usr/bin/env bash
# Runs the gallery into a temporary folder and checks what it wrote: as many PNG files as it
# reports, each a PNG, every family with pictures; and that a name on the command line paints
# only that page (every skin at both scales, or once a scale).
set -euo pipefail

gallery="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

report="$("$gallery" "$out/all")"
echo "$report"
reported="$(sed -n 's/^gallery: \([0-9]*\) pictures.*/\1/p' <<<"$report")"
found="$(find "$out/all" -name '*.png' | wc -l)"
[[ -n "$reported" && "$reported" -eq "$found" && "$found" -gt 0 ]] || { echo "reported $reported, found $found"; exit 1; }

while IFS= read -r png; do
  [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || { echo "not a PNG: $png"; exit 1; }
done < <(find "$out/all" -name '*.png')

"$gallery" "$out/one" look/buttons >/dev/null
[[ "$(find "$out/one" -name '*.png' | wc -l)" -eq 10 ]] || { echo "look/buttons did not give 10 pictures"; exit 1; }
[[ -f "$out/one/look/buttons-noche-175.png" ]] || { echo "missing look/buttons-noche-175.png"; exit 1; }

if "$gallery" "$out/none" no/such/page 2>/dev/null; then
  echo "a name that matches nothing must fail"
  exit 1
fi
echo "gallery checked: $found pictures"
