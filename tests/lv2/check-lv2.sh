#!/usr/bin/env bash
# Checks the built LV2 bundle the way LV2 hosts see it:
#   1. lv2info finds the plug-in by its URI and reads its ports;
#   2. the binary exports its entry points only;
#   3. lv2_validate parses every file of the bundle; unreadable files, bad IRIs and any remark
#      outside the short list of the framework's own vocabulary quirks fail the check;
#   4. when jackd and jalv are installed, the plug-in runs under jalv on a dummy JACK server,
#      shows its ports, and a MIDI note played into it comes out as sound.
# Every background process is stopped by its own process id; every wait is bounded.
#
# Usage: check-lv2.sh <folder holding the .lv2 bundle> <plug-in URI>
set -uo pipefail

lv2_folder="$(cd "$1" && pwd)" || { echo "FAIL: no folder $1" >&2; exit 1; }
uri="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/background.sh"

export HOME="${HOME:-$work}"
export LV2_PATH="$lv2_folder"

# 1. lv2info
info="$(timeout 60 lv2info "$uri" 2>&1)" || fail "lv2info cannot load $uri: $info"
grep -q "Name:[[:space:]]*VARO ORVATA" <<<"$info" || fail "lv2info shows no name"
audio_ports="$(grep -c "lv2core#AudioPort" <<<"$info")"
[ "$audio_ports" -eq 18 ] || fail "expected 18 audio ports (main and eight lanes, stereo), found $audio_ports"
grep -q "atom#AtomPort" <<<"$info" || fail "no MIDI input port"
echo "lv2info: $uri with $audio_ports audio ports"

# 2. The binary shows a host its entry points and nothing else: an exported framework symbol
#    would bind into another plug-in's copy of the framework in the same host process.
bundle="$(find "$lv2_folder" -maxdepth 1 -name '*.lv2' -type d | head -n 1)"
[ -n "$bundle" ] || fail "no bundle in $lv2_folder"
if command -v nm >/dev/null; then
  library="$(find "$bundle" -maxdepth 1 -name '*.so' | head -n 1)"
  exported="$(nm -D --defined-only "$library" | awk '{ print $NF }' | sort | tr '\n' ' ')"
  [ "$exported" = "lv2_descriptor lv2ui_descriptor " ] || fail "the binary exports more than its entry points: ${exported:0:300}"
  echo "exports: $exported"
fi

# 3. lv2_validate: it splits its arguments at spaces, so the files go through a plain folder.
#    Every remark must be one the framework's bundle writer makes for any plug-in; anything else
#    fails. Each allowed remark is a regular expression over "message | subject | predicate |
#    object", with the reason it is the framework's:
allowed=(
  # Parameters are written as lv2:Parameter and their steps marked with lv2:enumeration and
  # lv2:toggled, port properties that the vocabulary defines for ports only.
  'Subject not in domain <http://lv2plug.in/ns/lv2core#Port> \| [^ |]+:[A-Za-z0-9]+ \| http://lv2plug.in/ns/lv2core#portProperty \| http://lv2plug.in/ns/lv2core#(enumeration|toggled)$'
  # The plug-in names its maintainer and release without being typed a doap:Project.
  'Subject not in domain <http://usefulinc.com/ns/doap#Project> \| [^|]+ \| http://usefulinc.com/ns/doap#(maintainer|release) \| '
  # The editor's fixed size is listed as extension data, the options interface as a feature.
  'Object not in range <http://lv2plug.in/ns/lv2core#ExtensionData> \| [^|]+:UI \| http://lv2plug.in/ns/lv2core#extensionData \| http://lv2plug.in/ns/extensions/ui#noUserResize$'
  'Object not in range <http://lv2plug.in/ns/lv2core#Feature> \| [^|]+:UI \| http://lv2plug.in/ns/lv2core#optionalFeature \| http://lv2plug.in/ns/ext/options#interface$'
  # Each preset's program number is stored under a key of the writer's own, described nowhere.
  '(Use of undefined property|Property <[^>]+:Program> has no label) \| [^|]+ \| [^|]+:Program \| '
)
if command -v lv2_validate >/dev/null && command -v sord_validate >/dev/null; then
  mkdir -p "$work/ttl"
  cp "$bundle"/*.ttl "$work/ttl/"
  timeout 120 lv2_validate "$work"/ttl/*.ttl >"$work/validate.log" 2>&1
  if grep -Eiq "syntax error|failed to|invalid iri|bad iri|unexpected" "$work/validate.log"; then
    grep -Ei "syntax error|failed to|invalid iri|bad iri|unexpected" "$work/validate.log" | head -n 20 >&2
    fail "lv2_validate cannot read the bundle"
  fi
  # One line per remark: the message, then its indented subject, predicate and object.
  awk '/^(error|warning):/ { if (r != "") print r; r = $0; sub(/^(error|warning): /, "", r); next }
       /^[[:space:]]+[^[:space:]]/ { if (r != "") { t = $0; gsub(/^[[:space:]]+/, "", t); r = r " | " t }; next }
       END { if (r != "") print r }' "$work/validate.log" >"$work/remarks"
  cp "$work/remarks" "$work/unexplained"
  for pattern in "${allowed[@]}"; do
    grep -Ev "$pattern" "$work/unexplained" >"$work/rest" || true
    mv "$work/rest" "$work/unexplained"
  done
  if [ -s "$work/unexplained" ]; then
    head -n 20 "$work/unexplained" >&2
    fail "lv2_validate: $(wc -l <"$work/unexplained") remarks not on the framework's list"
  fi
  echo "lv2_validate: readable; $(wc -l <"$work/remarks") remarks, all of the framework's known kinds"
else
  echo "lv2_validate: skipped (sord_validate not installed)"
fi

# 4. jalv on a dummy JACK server.
if ! command -v jackd >/dev/null || ! command -v jalv >/dev/null; then
  echo "jalv: skipped (jackd or jalv not installed)"
  exit 0
fi

start_dummy_jack "varo-check"

client="varo-plugin"
# A sanitized bundle needs its sanitizer's runtime loaded ahead of jalv (VARO_JALV_PRELOAD).
LD_PRELOAD="${VARO_JALV_PRELOAD:-${LD_PRELOAD:-}}" jalv -i -x -n "$client" "$uri" >"$work/jalv.log" 2>&1 &
jalv_pid=$!
pids+=($jalv_pid)
disown $jalv_pid

ports=""
for _ in $(seq 1 100); do
  ports="$(timeout 5 jack_lsp 2>/dev/null | grep "^$client:" || true)"
  [ "$(grep -c audio_out <<<"$ports")" -ge 18 ] && break
  kill -0 "$jalv_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$jalv_pid" 2>/dev/null || fail "jalv exited: $(tail -n 5 "$work/jalv.log")"
[ "$(grep -c audio_out <<<"$ports")" -eq 18 ] || fail "jalv shows $(grep -c audio_out <<<"$ports") audio outputs"
midi_in="$(grep -v audio_out <<<"$ports" | head -n 1)"
[ -n "$midi_in" ] || fail "jalv shows no MIDI input"
echo "jalv: running with $(wc -l <<<"$ports") ports"

# A kick every half second from a looping sequencer, recorded from the main output.
if command -v jack_midiseq >/dev/null && command -v jack_rec >/dev/null && command -v python3 >/dev/null; then
  jack_midiseq varo-seq 24000 0 36 2000 >"$work/seq.log" 2>&1 &
  pids+=($!)
  disown $!
  for _ in $(seq 1 50); do
    timeout 5 jack_lsp 2>/dev/null | grep -q "^varo-seq:" && break
    sleep 0.1
  done
  seq_out="$(timeout 5 jack_lsp 2>/dev/null | grep "^varo-seq:" | head -n 1)"
  [ -n "$seq_out" ] || fail "the MIDI sequencer did not start"
  timeout 5 jack_connect "$seq_out" "$midi_in" || fail "cannot connect $seq_out to $midi_in"

  timeout 20 jack_rec -f "$work/out.wav" -d 2 "$client:audio_out_1" "$client:audio_out_2" >"$work/rec.log" 2>&1 \
    || fail "jack_rec failed: $(tail -n 5 "$work/rec.log")"
  python3 - "$work/out.wav" <<'PY' || fail "no sound from the note"
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    width = w.getsampwidth()
    frames = w.readframes(w.getnframes())
if width == 2:
    samples = array.array("h", frames); full = 32768.0
elif width == 4:
    samples = array.array("i", frames); full = 2147483648.0
else:
    sys.exit(1)
peak = max((abs(s) for s in samples), default=0) / full
print(f"jalv: recorded peak {peak:.3f}")
sys.exit(0 if peak > 0.01 else 1)
PY
fi

kill -0 "$jalv_pid" 2>/dev/null || fail "jalv died while playing"
echo "LV2 check passed"
