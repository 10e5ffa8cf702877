# What the shell checks share (sourced, not run): a work folder, the background processes they
# start, each stopped by its own process id when the check ends, and a dummy JACK server.
# Every wait is bounded.

work="$(mktemp -d)"
pids=()

cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for pid in "${pids[@]}"; do
    for _ in $(seq 1 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_dummy_jack NAME: a JACK server with the dummy driver at 48 kHz and 512 frames, named NAME
# for every client the check starts after it.
start_dummy_jack() {
  export JACK_NO_AUDIO_RESERVATION=1
  # One fixed server name per check: JACK keeps a small registry of servers in shared memory,
  # and a server that was killed leaves its entry behind. A fixed name lets the next run reclaim
  # that entry; a new name every run would fill the registry and no server could start any more.
  export JACK_DEFAULT_SERVER="$1"
  # With no JACK server of ours running, whatever JACK left in shared memory under our user is
  # stale (a server killed before it could clean up) and would stop a new server from starting.
  if ! pgrep -u "$(id -u)" -x jackd >/dev/null 2>&1 && ! pgrep -u "$(id -u)" -x jackdbus >/dev/null 2>&1; then
    find /dev/shm -maxdepth 1 -user "$(id -u)" -name 'jack*' -delete 2>/dev/null
  fi
  # A server of this name killed earlier may have left its socket and semaphores: with no server
  # of the name answering they are stale, and only this check uses the name. A start that meets
  # another check's server starting at the same moment is tried once more.
  local attempt
  for attempt in 1 2; do
    if ! timeout 5 jack_wait -c >/dev/null 2>&1; then
      find /dev/shm -maxdepth 1 -user "$(id -u)" \( -name "jack_$1_*" -o -name "jack_sem.*_$1_*" \) -delete 2>/dev/null
    fi
    jackd --no-realtime -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
    local server=$!
    pids+=($server)
    disown $server
    timeout 10 jack_wait -w -t 8 >/dev/null 2>&1 && return 0
    kill "$server" 2>/dev/null
    sleep 1
  done
  fail "the dummy JACK server did not start: $(tail -n 5 "$work/jackd.log")"
}
