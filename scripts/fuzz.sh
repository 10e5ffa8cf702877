#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build/fuzz and runs each one for a bounded time from its seed corpus (fuzz/corpus/<name>),
# several at once. Any crash, sanitizer report, hang or broken check fails the run; the input
# that shows it is kept as build/fuzz/run/<name>/crash-* (or leak-*, timeout-*) and replays with
#   build/release/fuzz/varo_fuzz_<name> <that file>     (or the fuzz build's binary)
#
# Usage: fuzz.sh [name ...]   (default: every target)
# VARO_FUZZ_SECONDS: seconds per target (default 30); VARO_JOBS: build jobs and targets run at
# once (all cores by default); VARO_FUZZ_SEED: the fuzzer's seed (default 1, for the same
# mutations on every run of the same build).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
fuzz_dir="${VARO_FUZZ_DIR:-$repo/build/fuzz}"
jobs="${VARO_JOBS:-$(nproc)}"
seconds="${VARO_FUZZ_SECONDS:-30}"
seed="${VARO_FUZZ_SEED:-1}"
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(host_state user_file midi_map controller_map midi_input)
fi

start=$SECONDS
CC=clang CXX=clang++ cmake -S "$repo" -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARO_FUZZ=ON >/dev/null
build_targets=()
for name in "${targets[@]}"; do build_targets+=("varo_fuzz_$name"); done
cmake --build "$fuzz_dir" --parallel "$jobs" --target "${build_targets[@]}"
built=$SECONDS

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The targets' home folders, in memory where there is such a folder.
home_base=/dev/shm
[[ -d "$home_base" && -w "$home_base" ]] || home_base="$fuzz_dir/run"

run_one() {
  local name="$1" work="$fuzz_dir/run/$1" home="$home_base/varo-fuzz-$1-$$"
  rm -rf "$work" "$home"
  mkdir -p "$work/corpus"
  cp "$repo/fuzz/corpus/$name/"* "$work/corpus/"
  trap 'rm -rf "$home"' RETURN
  if VARO_FUZZ_HOME="$home" "$fuzz_dir/fuzz/varo_fuzz_$name" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1; then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}') inputs, nothing found"
  else
    echo "fuzz $name: FOUND A FAULT (log: $work/log)"
    tail -n 40 "$work/log"
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null || true
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [[ $running -gt 0 ]]; do
  wait -n || failed=1
  running=$((running - 1))
done

echo "fuzz: built in $((built - start)) s, ran in $((SECONDS - built)) s"
exit "$failed"
