#!/usr/bin/env bash
# The Standalone application plays and stops from its own window: on a dummy JACK server, with a
# fresh home, it is silent until its PLAY key is clicked, then the default pattern's hits come
# out of its main output, and Space stops them again. The window is clicked and typed into with
# xdotool; the output is recorded with jack_rec and its hits counted.
#
# Needs a display (the test scripts run under Xvfb), jackd, jack_rec, xdotool, xwininfo and
# python3; without any of them the check is skipped (exit 77). Every background process is
# stopped by its own process id (tests/lib/background.sh); every wait is bounded.
#
# Usage: check-standalone-play.sh <Standalone application>
set -uo pipefail

app="$1"
[ -x "$app" ] || { echo "FAIL: no application at $app" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "skipped: no display"; exit 77; }
for tool in jackd jack_wait jack_lsp jack_rec xdotool xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

source "$(dirname "${BASH_SOURCE[0]}")/../lib/background.sh"

# A server name of this check's own, fixed for one build, so that checks of two checkouts on
# one machine do not share a server.
start_dummy_jack "varo-play-$(printf '%s' "$(cd "$(dirname "$app")" && pwd)" | md5sum | cut -c1-8)"

# A home whose settings open JACK at 100 % with THE BOXES already seen, so nothing covers PLAY.
export HOME="$work/home"
mkdir -p "$HOME/.config/Kestrun"
cat >"$HOME/.config/VARO ORVATA.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="48000" audioDeviceBufferSize="512"/>
  </VALUE>
</PROPERTIES>
XML
cat >"$HOME/.config/Kestrun/VARO ORVATA.settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="scale" val="1"/>
  <VALUE name="boxesSeen" val="1"/>
</PROPERTIES>
XML

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)

# Its window, and its output ports on the server.
window=""
for _ in $(seq 1 150); do
  window="$(xdotool search --onlyvisible --name '^VARO ORVATA$' 2>/dev/null | head -n 1)"
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the application exited: $(tail -n 5 "$work/app.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window"
outs=""
for _ in $(seq 1 100); do
  outs="$(timeout 5 jack_lsp 2>/dev/null | grep -v '^system:' | grep -E ':out_?[0-9]+$' | head -n 2 || true)"
  [ "$(wc -l <<<"$outs")" -eq 2 ] && break
  sleep 0.1
done
[ "$(wc -l <<<"$outs")" -eq 2 ] || fail "the application shows no outputs on JACK: $(timeout 5 jack_lsp 2>&1 | tr '\n' ' ')"
mapfile -t ports <<<"$outs"
sleep 1.5   # the first paints
# The first refresh tick gives the window the system's title bar, which makes it a new window of
# the same name: it is looked for again.
window="$(xdotool search --onlyvisible --name '^VARO ORVATA$' 2>/dev/null | head -n 1)"
[ -n "$window" ] || fail "no window after the first paints"

record() {   # record NAME SECONDS
  timeout 20 jack_rec -f "$work/$1.wav" -d "$2" "${ports[0]}" "${ports[1]}" >"$work/rec-$1.log" 2>&1 \
    || fail "jack_rec failed: $(tail -n 5 "$work/rec-$1.log")"
}

hits() {   # hits NAME: the number of onsets in the recording
  python3 - "$work/$1.wav" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    rate, width, channels = w.getframerate(), w.getsampwidth(), w.getnchannels()
    frames = w.readframes(w.getnframes())
kind, full = {2: ("h", 32768.0), 4: ("i", 2147483648.0)}[width]
samples = array.array(kind, frames)
# The louder channel of each 5 ms window; an onset is a window above the threshold after at
# least 60 ms below half of it.
hop = max(1, rate // 200)
frame_peaks = [max(abs(s) for s in samples[i:i + hop * channels]) / full
               for i in range(0, len(samples), hop * channels)]
onsets, quiet = 0, 12
for peak in frame_peaks:
    if peak > 0.05 and quiet >= 12:
        onsets += 1
        quiet = 0
    quiet = quiet + 1 if peak < 0.025 else 0
print(onsets)
PY
}

# Before PLAY: silence.
record before 1
[ "$(hits before)" -eq 0 ] || fail "sound before PLAY"

# PLAY: the key's centre, (156, 550) on the canvas at 100 %, under the window's title bar.
geometry="$(xwininfo -id "$window")"
wx="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$geometry")"
wy="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$geometry")"
ww="$(awk '/^ *Width:/ { print $NF }' <<<"$geometry")"
wh="$(awk '/^ *Height:/ { print $NF }' <<<"$geometry")"
left=$(( wx + (ww - 1000) / 2 ))
top=$(( wy + wh - 1020 ))
xdotool mousemove --sync $(( left + 156 )) $(( top + 550 )) click 1
sleep 0.3
record playing 3
n="$(hits playing)"
[ "$n" -ge 4 ] || fail "only $n hits in 3 s after PLAY"
echo "PLAY: $n hits in 3 s"

# Space stops it; what still rings dies away. The key goes to the window itself, wherever the
# display's focus is.
xdotool key --window "$window" space
sleep 1.5
record stopped 1
[ "$(hits stopped)" -eq 0 ] || fail "still playing after Space"

# Space plays again.
xdotool key --window "$window" space
sleep 0.3
record again 1
[ "$(hits again)" -ge 2 ] || fail "Space did not start it again"
echo "Space stops and starts the Standalone"
kill -0 "$app_pid" 2>/dev/null || fail "the application died"
echo "Standalone PLAY check passed"
