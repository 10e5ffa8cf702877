#!/usr/bin/env bash
# Starts the Standalone application, lets it run for a few seconds with no sound card, and stops
# it by its process id. It needs a display (the test scripts run under Xvfb); without one the
# check is skipped (exit 77).
set -uo pipefail

app="$1"
[ -x "$app" ] || { echo "FAIL: no application at $app" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "skipped: no display"; exit 77; }

log="$(mktemp)"
"$app" >"$log" 2>&1 &
pid=$!

alive=1
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || { alive=0; break; }
  sleep 0.1
done

kill "$pid" 2>/dev/null
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

if [ "$alive" -ne 1 ]; then
  echo "FAIL: the application exited at start:" >&2
  tail -n 20 "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
echo "Standalone ran for 4 s"
