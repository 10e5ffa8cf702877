#!/usr/bin/env bash
# The whole product tried as a musician would, on a fresh machine: the built Standalone
# application started with a fresh home folder against a dummy JACK server, on a virtual display
# with a window manager, and driven with the mouse and the keys: every menu, dock and view opened;
# a pattern programmed on the step grid, played and recorded (the recording must hold the
# pattern's hits in time); skin and size changed; a preset, a kit and a sequence saved and loaded
# back; a MIDI control learnt; the application quit and started again, and the work found again.
# Each stage leaves a screenshot in OUTDIR/shots; what the product wrote to disk is checked.
#
#   acceptance.sh APP [OUTDIR]
#
# Steps print "ok: ...", "FAIL: ..." or "skipped: ..."; the script fails when any step fails.
# Steps that need a feature listed in VARO_ACCEPTANCE_PENDING (space-separated; default below)
# report "skipped: <what>" instead of failing while the build lacks that feature. Every wait
# polls with a bound; every process the script starts is stopped by its own id.
set -uo pipefail

app="${1:?usage: acceptance.sh APP [OUTDIR]}"
out="${2:-$(dirname "$app")/acceptance}"
[ -x "$app" ] || { echo "FAIL: no application at $app" >&2; exit 1; }

# Features a step needs, by name; a step whose feature is listed in VARO_ACCEPTANCE_PENDING
# skips while that feature is missing from the build (every one is in now):
#   docks: RANDOM, RESET, HISTORY, THE BOXES key, the drum picker, the credits page
#   pad: the VARO PAD panel       play: PLAY / STOP       learn: right-click MIDI learn
#   skin: the skin choice         files: PRESETS, KITS and SEQUENCES, their saving and loading
pending=" ${VARO_ACCEPTANCE_PENDING-} "

# A display of its own, with room for the largest window, so nothing else shares its windows.
if [ -z "${VARO_ACCEPTANCE_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "FAIL: needs xvfb-run" >&2; exit 1; }
  exec env VARO_ACCEPTANCE_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$app" "$out"
fi

for tool in openbox xdotool import compare convert jackd jack_wait jack_lsp jack_rec python3 xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: needs $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done

rm -rf "$out"
shots="$out/shots"
work="$out/work"
home="$out/home"
mkdir -p "$shots" "$work" "$home"
export HOME="$home"
unset XDG_CONFIG_HOME XDG_MUSIC_DIR

failures=0
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
skip() { echo "skipped: $*"; }
# A check that needs FEATURE: a failure is a skip while the feature is pending.
check() {
  local feature="$1" what="$2"
  shift 2
  if "$@"; then ok "$what"
  elif [[ "$pending" == *" $feature "* ]]; then skip "$what (needs $feature, not in this build yet)"
  else fail "$what"
  fi
}

pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do
    for _ in $(seq 1 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null
  done
}
trap cleanup EXIT

# Polls `command` every 0.1 s for at most `tenths` tenths of a second.
wait_for() {
  local tenths="$1"
  shift
  for _ in $(seq 1 "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}

#==============================================================================
# The window manager and the sound server.

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for 100 wm_up && ok "window manager running" || fail "the window manager did not start"

# A server of its own name, so that no other JACK user of the machine meets this one; the
# application and the JACK tools find it through the variable.
export JACK_NO_AUDIO_RESERVATION=1
export JACK_DEFAULT_SERVER="varo-acceptance-$$"
jack_up=0
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
pids+=($!)
timeout 10 jack_wait -w -t 8 >/dev/null 2>&1 && jack_up=1
[ "$jack_up" -eq 1 ] && ok "dummy JACK server running" || fail "the dummy JACK server did not start"

#==============================================================================
# The application and its window.

app_pid=""
log=""
window=""
start_app() {
  log="$work/app-$1.log"
  VARO_WINDOW_CHECK=1 "$app" >"$log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  window=""
  find_window() { window="$(xdotool search --onlyvisible --name '^VARO ORVATA$' 2>/dev/null | head -n 1)"; [ -n "$window" ]; }
  wait_for 200 find_window || return 1
  # The refresh tick switches the window to the system's title bar (a new window of the same
  # name) and reports it; the window is looked for again once that has happened.
  wait_for 100 grep -q "^VARO WINDOW" "$log" || true
  wait_for 50 grep -q "^VARO FIT" "$log" || return 1
  sleep 0.5
  has_place() { find_window && [ -n "$(editor_rect | awk '$3 > 0')" ]; }
  wait_for 50 has_place || return 1
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.3
}

# Geometry of a window as the X server has it: x y w h.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
    END { print x, y, w, h }'
}

# The editor's place on screen: x y w h. With the system's title bar the window's client area is
# the editor; the X server says where it is (the window manager's frame moves it after the
# application has placed it).
editor_rect() { geometry "$window"; }

# Screen point of a point of the logical canvas (1000.. x 1020), as the editor scales it.
screen_point() {
  read -r ex ey ew eh < <(editor_rect)
  python3 - "$ex" "$ey" "$ew" "$eh" "$1" "$2" <<'PY'
import math, sys
ex, ey, w, h, lx, ly = (float(v) for v in sys.argv[1:])
s0 = h / 1020.0
logical = 1000 if not (s0 > 0 and w > 1000 * s0 + 1) else max(1000, min(1800, math.floor(w / s0)))
s = min(h / 1020.0, w / logical)
dx = math.floor((w - logical * s) / 2)
dy = math.floor((h - 1020 * s) / 2)
print(int(round(ex + dx + lx * s)), int(round(ey + dy + ly * s)))
PY
}

# Clicks a point of the canvas: click LX LY [BUTTON]
click() {
  local x y
  read -r x y < <(screen_point "$1" "$2")
  xdotool mousemove --sync "$x" "$y" click "${3:-1}"
  sleep 0.2
}

key() { xdotool key --clearmodifiers "$@"; sleep 0.15; }

shot() { import -window root "$shots/$1.png" 2>/dev/null; }

# The canvas region LX LY LW LH of a screenshot, cut out to another file.
crop() {
  local shot="$1" file="$2" x y x2 y2
  read -r x y < <(screen_point "$3" "$4")
  read -r x2 y2 < <(screen_point "$(($3 + $5))" "$(($4 + $6))")
  convert "$shots/$shot.png" -crop "$((x2 - x))x$((y2 - y))+$x+$y" +repage "$file"
}

# Pixels that differ between two images (a small tolerance for antialiasing).
differ() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | sed -E 's/[^0-9.e+].*//'; }

# Whether region LX LY LW LH changed between two screenshots by more than MIN pixels.
changed() {
  crop "$1" "$work/a.png" "$3" "$4" "$5" "$6"
  crop "$2" "$work/b.png" "$3" "$4" "$5" "$6"
  local d
  d="$(differ "$work/a.png" "$work/b.png")"
  python3 -c "import sys; sys.exit(0 if float('${d:-0}') > float('${7:-200}') else 1)"
}

# The open popup menus (the framework names their windows "menu"), newest last.
menus() { xdotool search --onlyvisible --name '^menu$' 2>/dev/null; }
menu_count() { menus | wc -l; }
more_menus() { [ "$(menu_count)" -gt "$1" ]; }
no_menu() { [ "$(menu_count)" -eq 0 ]; }

# Clicks a row of the newest menu. LAYOUT spells its rows from the top: I an item, H a section
# header (one and a half rows high), S a separator (half a row); ROW counts from 0. The row
# height comes from the window's height, so a menu scaled with the editor is clicked alike.
menu_row() {
  local layout="$1" row="$2" id
  id="$(menus | tail -n 1)"
  [ -n "$id" ] || return 1
  read -r mx my mw mh < <(geometry "$id")
  local y
  y="$(python3 - "$layout" "$row" "$my" "$mh" <<'PY'
import sys
layout, row, top, height = sys.argv[1].split(), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
size = {"I": 1.0, "H": 1.5, "S": 0.5}
units = sum(size[r] for r in layout)
border = 2
h = (height - 2 * border) / units
before = sum(size[r] for r in layout[:row])
# A header's text sits in its lower part; items are clicked in their middle.
print(int(top + border + (before + size[layout[row]] / 2) * h))
PY
)"
  xdotool mousemove --sync "$((mx + mw / 2))" "$y" click 1
  sleep 0.3
}

# Hovers, then clicks, the last row of the newest menu (the bottom of its last column).
menu_last() {
  local id
  id="$(menus | tail -n 1)"
  [ -n "$id" ] || return 1
  read -r mx my mw mh < <(geometry "$id")
  xdotool mousemove --sync "$((mx + mw - 30))" "$((my + mh - 2 - ${2:-10}))"
  sleep 0.4
  [ "${1:-click}" = hover ] || xdotool click 1
  sleep 0.3
}

# Opens a menu with a click and waits for it: open_menu LX LY [BUTTON]
open_menu() {
  local before
  before="$(menu_count)"
  click "$1" "$2" "${3:-1}"
  wait_for 30 more_menus "$before"
}

# Opens a menu, screenshots it and dismisses it: menu NAME LX LY
menu() {
  local name="$1"
  open_menu "$2" "$3" || return 1
  sleep 0.3
  shot "menu-$name"
  key Escape
  wait_for 20 no_menu || { click 500 1010; wait_for 20 no_menu; }
  return 0
}

# Logical places of the controls (the layout of a 1000-wide canvas).
boxes_key="729 29"; random_key="755 29"; history_key="833 29"; reset_key="859 29"
pad_key="885 29"; outs_key="911 29"; midi_key="937 29"; view_key="964 29"
preset_box="427 29"; save_button="584 29"; kit_button="632 29"; seq_button="674 29"
play_button="156 550"; stop_button="193 550"; thanks_spot="143 28"; house_chip="43 241"
tempo_knob="722 956"
# A step cell of the grid: cell LANE STEP
cell() { python3 -c "print(round(286 + ($2 + 0.5) * 42.25), round(550 + ($1 + 0.5) * 25.25))"; }
status_strip="200 48 600 15"
grid_area="220 536 742 216"

#==============================================================================
echo "== first start (fresh home)"
if ! start_app first; then
  fail "the application's window did not appear"
  tail -n 20 "$log"
  exit 1
fi
ok "the window appeared"
grep -q "^VARO WINDOW  native yes" "$log" && ok "the window took the system's title bar" \
  || fail "no WINDOW line with the native title bar: $(grep '^VARO' "$log" | head -n 3)"
grep "^VARO FIT" "$log" | tail -n 1 | grep -q "inside yes" && ok "the editor lies inside its window" \
  || fail "the editor reaches out of its window: $(grep '^VARO FIT' "$log" | tail -n 1)"
read -r _ _ w0 h0 < <(editor_rect)
[ "$w0" = 1000 ] && [ "$h0" = 1020 ] && ok "first size 1000 x 1020" || fail "first size $w0 x $h0"

client=""
find_client() {
  client="$(timeout 5 jack_lsp 2>/dev/null | grep -v -e '^system:' -e '^varo-rec' | grep -i -m1 'out' | cut -d: -f1)"
  [ -n "$client" ]
}
if [ "$jack_up" -eq 1 ] && wait_for 80 find_client; then ok "the application plays into JACK as \"$client\""
else fail "the application has no JACK output: $(timeout 5 jack_lsp 2>/dev/null | tr '\n' ' ')"
fi
sleep 1
shot 01-start

# THE BOXES opens by itself at the first start; its key closes it.
click $boxes_key
sleep 0.5
shot 02-boxes-closed
check docks "THE BOXES closes from its key" changed 01-start 02-boxes-closed 24 200 952 300

#==============================================================================
echo "== menus"
menu view $view_key && ok "VIEW menu opens" || fail "VIEW menu did not open"
menu outs $outs_key && ok "OUTS menu opens" || fail "OUTS menu did not open"
menu midi $midi_key && ok "MIDI menu opens" || fail "MIDI menu did not open"
# OUTS: the kick to its own output (the Standalone opens only the main one, so the menu then
# says it plays on MAIN), then all back on MAIN.
outs_rows="H I I I I I I I I S I I S I I I"
route_kick() {
  shot outs-before
  open_menu $outs_key || return 1
  local subs
  subs="$(menu_count)"
  menu_row "$outs_rows" 1
  wait_for 20 more_menus "$subs" || return 1
  menu_row "I I" 1
  wait_for 20 no_menu
  sleep 0.3
  shot outs-routed
  changed outs-before outs-routed $status_strip 20 || return 1
  open_menu $outs_key || return 1
  shot menu-outs-routed
  menu_row "$outs_rows" 10   # ALL ON MAIN
  wait_for 20 no_menu
}
route_kick && ok "OUTS routes the kick to OUT 2 and back" || fail "OUTS did not route the kick"

# MIDI > PORTS: the Standalone's own audio and MIDI settings.
settings_dialog() { xdotool search --onlyvisible --name "Audio/MIDI Settings" >/dev/null 2>&1; }
open_ports() {
  open_menu $midi_key || return 1
  menu_last
  wait_for 50 settings_dialog || return 1
  sleep 0.5
  shot ports
  local id
  id="$(xdotool search --onlyvisible --name "Audio/MIDI Settings" | head -n 1)"
  xdotool windowactivate --sync "$id" key --clearmodifiers Escape >/dev/null 2>&1
  wait_for 30 eval '! settings_dialog' || xdotool windowclose "$id" 2>/dev/null
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
}
open_ports && ok "MIDI > PORTS opens the audio and MIDI settings" || fail "MIDI > PORTS opened no settings window"

check files "PRESETS menu opens" menu presets $preset_box
check files "KITS menu opens" menu kits $kit_button
check files "SEQUENCES menu opens" menu sequences $seq_button

echo "== docks and views"
dock() {
  local name="$1" x="$2" y="$3"
  shot "dock-$name-before"
  click "$x" "$y"
  sleep 0.6
  shot "dock-$name"
  changed "dock-$name-before" "dock-$name" 0 60 1000 950 || return 1
  click "$x" "$y"   # its key again closes it
  sleep 0.4
  key Escape
  return 0
}
check docks "RANDOM dock opens" dock random $random_key
check docks "RESET dock opens" dock reset $reset_key
check docks "HISTORY opens" dock history $history_key
check pad "VARO PAD opens" dock pad $pad_key
check docks "THE BOXES opens" dock boxes $boxes_key
check docks "the drum picker opens" dock picker $house_chip
check docks "the credits page opens" dock thanks $thanks_spot
shot 03-views-closed

#==============================================================================
echo "== a pattern on the grid"
# The rim (lane 4) on steps 1, 4, 7, 11 and 13: uneven gaps, so the recording shows its place.
steps=(0 3 6 10 12)
shot 04-grid-before
click 98 720   # CLEAR: the pattern starts empty
sleep 0.3
for s in "${steps[@]}"; do
  read -r gx gy < <(cell 3 "$s")
  click "$gx" "$gy"
done
sleep 0.4
shot 05-grid-programmed
changed 04-grid-before 05-grid-programmed $grid_area 100 && ok "the grid shows the programmed steps" \
  || fail "the grid did not change under the clicks"

echo "== play and record"
record() {
  [ -n "$client" ] || return 1
  local ports
  ports="$(timeout 5 jack_lsp 2>/dev/null | grep "^$client:" | grep -i out | head -n 2 | tr '\n' ' ')"
  [ -n "$ports" ] || return 1
  click $play_button
  # shellcheck disable=SC2086
  timeout 20 jack_rec -f "$work/take.wav" -d 5 -b 16 $ports >"$work/rec.log" 2>&1
  shot 06-playing
  click $stop_button
  python3 - "$work/take.wav" "${steps[@]}" <<'PY'
# The onsets of the take, folded onto the sixteenth-note grid at the tempo (122 BPM): every hit
# lands on a step, and the steps hit are the pattern's, up to where in the bar the take began.
import struct, sys, wave
path, pattern = sys.argv[1], sorted(int(s) for s in sys.argv[2:])
w = wave.open(path)
rate, channels, width, n = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
raw = w.readframes(n)
if width != 2 or n == 0:
    sys.exit("unexpected wave format")
samples = struct.unpack("<%dh" % (n * channels), raw)
mono = [max(abs(samples[i * channels + c]) for c in range(channels)) for i in range(n)]
peak = max(mono)
if peak < 300:
    sys.exit("the take is silent")
hop = rate // 1000
env = [max(mono[i:i + hop]) for i in range(0, n - hop, hop)]
onsets, quiet = [], True
for i, v in enumerate(env):
    if quiet and v > 0.3 * peak:
        onsets.append(i * hop / rate)
        quiet = False
    elif not quiet and v < 0.05 * peak:
        quiet = True
step = 60.0 / 122.0 / 4.0
if len(onsets) < 8:
    sys.exit("only %d hits in the take" % len(onsets))
places = [(t - onsets[0]) / step for t in onsets]
worst = max(abs(p - round(p)) for p in places)
if worst > 0.05:
    sys.exit("a hit lands %.0f %% of a step off the grid" % (worst * 100))
hit = sorted({round(p) % 16 for p in places})
if not any(sorted((s - r) % 16 for s in pattern) == hit for r in range(16)):
    sys.exit("steps hit %s are not the pattern's %s" % (hit, pattern))
print("%d hits, all within %.1f ms of their steps" % (len(onsets), worst * step * 1000))
PY
}
if out_text="$(record 2>&1)"; then ok "the take holds the pattern in time: $out_text"
elif [[ "$pending" == *" play "* ]]; then skip "the take holds the pattern in time (needs play, not in this build yet): $out_text"
else fail "the take: $out_text"
fi

#==============================================================================
echo "== skin and size"
# The VIEW menu's rows: SKIN, five skins, FOLLOWS; SIZE, nine sizes; ANIMA, four; LICENCE, one.
view_rows="H I I I I I I H I I I I I I I I I H I I I I H I"
open_menu $view_key && menu_row "$view_rows" 1   # BLANCO
sleep 0.6
shot 07-skin-blanco
settings="$home/.config/Kestrun/VARO ORVATA.settings"
skin_saved() { grep -q 'name="skin" val="2"' "$settings" 2>/dev/null; }
check skin "BLANCO chosen and kept in the editor's settings" skin_saved

open_menu $view_key && menu_row "$view_rows" 11   # 85 %
sized() { read -r _ _ sw sh < <(editor_rect); [ "$sw" = 850 ] && [ "$sh" = 867 ]; }
if wait_for 30 sized; then ok "VIEW > 85 % gives an 850 x 867 editor"; else fail "VIEW > 85 %: the editor is $(editor_rect)"; fi
sleep 0.5
shot 08-size-85
grep -q 'name="scale" val="0.85' "$settings" 2>/dev/null && ok "the size is kept in the editor's settings" \
  || fail "the settings file holds no scale 0.85: $(grep scale "$settings" 2>/dev/null)"

#==============================================================================
echo "== a preset, a kit and a sequence, saved and loaded back"
user="$home/Music/Kestrun/VARO ORVATA"
dialog_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# A file of that extension, not the temporary one a write goes through.
saved_file() { compgen -G "$1/*.$2" | grep -v '_temp' | head -n 1; }
saved_in() { [ -n "$(saved_file "$1" "$2")" ]; }
dialog_gone() { ! dialog_named "^Save this"; }
# Saves through the save dialog the click or keys open: save_as FOLDER NAME EXT ACTION...
# The name is typed over the one the dialog offers; the file must be there, a VARO_YEMBA
# document.
save_as() {
  local folder="$user/$1" name="$2" ext="$3" file
  shift 3
  "$@" || return 1
  wait_for 50 dialog_named "^Save this" || return 1
  sleep 0.6
  shot "dialog-$ext"
  # The name field sits above the buttons, 64 pixels above the dialog's bottom edge.
  local id dx dy dw dh
  id="$(xdotool search --onlyvisible --name "^Save this" | head -n 1)"
  read -r dx dy dw dh < <(geometry "$id")
  xdotool mousemove --sync "$((dx + dw / 2))" "$((dy + dh - 64))" click 1
  sleep 0.2
  key ctrl+a
  xdotool type --delay 20 "$name"
  key Return
  wait_for 50 dialog_gone
  wait_for 50 saved_in "$folder" "$ext" || return 1
  sleep 0.3
  file="$(saved_file "$folder" "$ext")"
  echo "    $file"
  [ "$(basename "$file")" = "$name.$ext" ] || { echo "    saved as $(basename "$file"), not $name.$ext"; return 1; }
  python3 -c "import sys, xml.etree.ElementTree as E; sys.exit(0 if E.parse(sys.argv[1]).getroot().tag == 'VARO_YEMBA' else 1)" "$file"
}
last_item_of() { open_menu "$1" "$2" && menu_last; }
check files "SAVE writes a preset file" save_as Presets "ACCEPT PRESET" orvata click $save_button
check files "KITS > SAVE THIS KIT writes a kit file" save_as Kits "ACCEPT KIT" orvatakit last_item_of $kit_button
check files "SEQUENCES > SAVE THIS SEQUENCE writes a sequence file" save_as Sequences "ACCEPT SEQ" orvataseq last_item_of $seq_button
shot 09-saved

# Loading back: the user's files are in a submenu at the end of the PRESETS menu, and just above
# the save item (and its separator) in the KITS and SEQUENCES menus; the first file is the one.
load_from() {
  local name="$1" above="$2" x="$3" y="$4" subs
  shot "load-$name-before"
  open_menu "$x" "$y" || return 1
  subs="$(menu_count)"
  menu_last hover "$above"
  wait_for 20 more_menus "$subs" || return 1
  menu_row "I" 0
  sleep 0.6
  shot "load-$name"
  changed "load-$name-before" "load-$name" 0 0 1000 64 20
}
read -r gx gy < <(cell 0 15)
click "$gx" "$gy"   # a change the preset's load takes back
check files "PRESETS > MY PRESETS loads the preset back" load_from preset 10 $preset_box
check files "KITS > MY KITS loads the kit back" load_from kit 40 $kit_button
check files "SEQUENCES > MY SEQUENCES loads the sequence back" load_from seq 40 $seq_button

#==============================================================================
echo "== MIDI learn"
shot 10-learn-before
learn_menu() { open_menu $tempo_knob 3; }
if check learn "a right-click on TEMPO opens its MIDI menu" learn_menu; then :; fi
shot 11-learn-menu
menu_row "H I" 1   # MIDI LEARN
sleep 0.4
shot 12-learn-armed
if [ -e /dev/snd/seq ]; then
  skip "a controller moved while the learn waits (no MIDI source is set up here)"
else
  skip "a controller moved while the learn waits (no ALSA sequencer on this machine: the Standalone reads MIDI only from it)"
fi
# The MIDI key cancels a waiting learn and says so in the status line.
click $midi_key
sleep 0.4
shot 13-learn-cancelled
no_menu || key Escape
check learn "the MIDI key cancels the waiting learn" changed 12-learn-armed 13-learn-cancelled $status_strip 20

#==============================================================================
echo "== quit and start again"
shot 14-before-quit
crop 14-before-quit "$work/grid-before-quit.png" $grid_area
crop 14-before-quit "$work/voices-before-quit.png" 24 200 952 300
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
key alt+F4
gone() { ! kill -0 "$app_pid" 2>/dev/null; }
if wait_for 100 gone; then ok "the application quit from its window's close"; else fail "the application did not quit"; kill "$app_pid"; fi
wait "$app_pid" 2>/dev/null

standalone_settings="$home/.config/VARO ORVATA.settings"
grep -q "filterState" "$standalone_settings" 2>/dev/null && ok "the Standalone kept its state in ~/.config" \
  || fail "no saved state in $standalone_settings"
product="$home/Music/Kestrun/Controllers/Products/VARO ORVATA.json"
python3 -c "import json, sys; json.load(open(sys.argv[1]))" "$product" 2>/dev/null && ok "the product description is written and reads as JSON" \
  || fail "no readable product description at $product"
[ -s "$settings" ] && ok "the editor's settings file is written" || fail "no editor settings at $settings"

if ! start_app second; then
  fail "the application's window did not appear again"
  exit 1
fi
sleep 1
shot 15-restarted
read -r _ _ w1 h1 < <(editor_rect)
[ "$w1" = 850 ] && [ "$h1" = 867 ] && ok "the size came back (850 x 867)" || fail "the size after the restart: $w1 x $h1"
crop 15-restarted "$work/grid-restarted.png" $grid_area
crop 15-restarted "$work/voices-restarted.png" 24 200 952 300
d="$(differ "$work/grid-before-quit.png" "$work/grid-restarted.png")"
python3 -c "import sys; sys.exit(0 if float('${d:-1e9}') < 200 else 1)" && ok "the pattern came back" \
  || fail "the grid after the restart differs in $d pixels"
# The strips show the same kit in the same look.
look_back() {
  skin_saved || return 1
  python3 -c "import sys; sys.exit(0 if float('$(differ "$work/voices-before-quit.png" "$work/voices-restarted.png")' or 1e9) < 500 else 1)"
}
check skin "the skin and the kit came back" look_back

key alt+F4
wait_for 100 gone || kill "$app_pid" 2>/dev/null

echo "screenshots in $shots"
if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures step(s) failed"
  exit 1
fi
echo "acceptance: every step passed or is skipped as listed"
