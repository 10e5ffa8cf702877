#!/usr/bin/env bash
# Screenshots of the Standalone application's window under Xvfb: every skin at each of the nine
# sizes (or the ones named), each from a fresh home whose settings file asks for that skin and
# scale, written as OUTDIR/standalone/size-<percent>-<skin>.png.
#
#   standalone-shots.sh APP OUTDIR [PERCENT[-SKIN] ...]     e.g. 100 or 175-blanco
#
# It starts its own virtual display, large enough for the largest size, and stops each
# application it started by its process id.
set -euo pipefail

app="$1"
root="$2"
out="$root/standalone"
shift 2
[ -x "$app" ] || { echo "no application at $app" >&2; exit 1; }
command -v import >/dev/null || { echo "needs imagemagick's import" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "needs xwininfo (x11-utils)" >&2; exit 1; }

if [ -z "${VARO_SHOTS_DISPLAY:-}" ]; then
  exec env VARO_SHOTS_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x2000x24" "$0" "$app" "$root" "$@"
fi

skins=(varo noche blanco silver berlin)
sizes=(50 60 70 85 100 115 130 150 175)
mkdir -p "$out"

shots=()
if [ $# -eq 0 ]; then
  for size in "${sizes[@]}"; do
    for skin in "${skins[@]}"; do shots+=("$size-$skin"); done
  done
else
  for name in "$@"; do
    if [[ "$name" == *-* ]]; then shots+=("$name"); else
      for skin in "${skins[@]}"; do shots+=("$name-$skin"); done
    fi
  done
fi

shoot() {
  local size="$1" skin="$2" index home pid id="" file="$out/size-$1-$2.png"
  for index in "${!skins[@]}"; do [ "${skins[$index]}" = "$skin" ] && break; done
  home="$(mktemp -d)"
  mkdir -p "$home/.config/Kestrun"
  cat >"$home/.config/Kestrun/VARO ORVATA.settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="skin" val="$index"/>
  <VALUE name="scale" val="$(awk "BEGIN { print $size / 100 }")"/>
  <VALUE name="boxesSeen" val="1"/>
</PROPERTIES>
XML
  HOME="$home" "$app" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    id="$(xwininfo -root -tree 2>/dev/null | awk '/"VARO ORVATA": \("VARO ORVATA"/ { print $1; exit }')"
    [ -n "$id" ] && break
    sleep 0.1
  done
  sleep 1.5   # the first paints
  # The first refresh tick gives the window the system's title bar, a new window of the same name.
  id="$(xwininfo -root -tree 2>/dev/null | awk '/"VARO ORVATA": \("VARO ORVATA"/ { print $1; exit }')"
  local ok=0
  if [ -n "$id" ] && import -window "$id" "$file" 2>/dev/null; then ok=1; fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  [ "$ok" -eq 1 ] || { echo "no window for $size % $skin" >&2; return 1; }
  echo "$file"
}

failed=0
for shot in "${shots[@]}"; do
  shoot "${shot%%-*}" "${shot#*-}" || failed=1
done
exit "$failed"
