#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build/asan and
# runs the whole test suite there; then builds with ThreadSanitizer into build/tsan and runs the
# threaded tests: the MIDI map's (through scripts/tsan.sh) and the validation suite's, which load
# the sanitized plug-ins into a sanitized host. Any sanitizer report fails the run.
#
# Usage: sanitize.sh [asan|tsan|all]   (default all; prints the time of each part; VARO_JOBS
# limits the build and test jobs, all cores by default)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
asan_dir="${VARO_ASAN_DIR:-$repo/build/asan}"
tsan_dir="${VARO_TSAN_DIR:-$repo/build/tsan}"
what="${1:-all}"
jobs="${VARO_JOBS:-$(nproc)}"

# No link-time optimisation (Release only), so that reports keep their line numbers.
configure() {
  cmake -S "$repo" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARO_SANITIZE="$2" >/dev/null
}

with_display() {
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1200x24" "$@"
  else
    "$@"
  fi
}

run_asan() {
  local start=$SECONDS
  configure "$asan_dir" "address,undefined"
  # Everything the tests run, not the benchmark.
  cmake --build "$asan_dir" --parallel "$jobs" --target varo_tests varo_hosted_tests varo_validation varo_gallery VaroOrvata_All varo_fuzz_targets
  local built=$SECONDS

  # Undefined behaviour only prints unless told to stop; leaks are reported at each exit. The
  # suppression files name what the framework does that the runs may ignore.
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$repo/tests/views/ubsan.supp"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$repo/tests/validation/lsan.supp:print_suppressions=0"
  (cd "$asan_dir" && with_display ctest --output-on-failure --parallel "$jobs" -E '^lv2_bundle_check$')

  # jalv is not sanitized: the runtime has to be loaded ahead of it to host the sanitized
  # bundle, and its own leaks and the alignment of its MIDI buffers are not ours.
  local preload
  preload="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
  (cd "$asan_dir" && VARO_JALV_PRELOAD="$preload" ASAN_OPTIONS="halt_on_error=1:detect_leaks=0" \
     UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$repo/tests/validation/ubsan.supp" \
     ctest --output-on-failure -R '^lv2_bundle_check$')
  echo "asan: built in $((built - start)) s, tests in $((SECONDS - built)) s"
}

run_tsan() {
  local start=$SECONDS
  if [[ -f "$repo/scripts/tsan.sh" ]]; then
    VARO_TSAN_DIR="$tsan_dir" bash "$repo/scripts/tsan.sh"
  else
    configure "$tsan_dir" thread
  fi
  local midi=$SECONDS

  configure "$tsan_dir" thread
  cmake --build "$tsan_dir" --target varo_validation --parallel "$jobs"
  local built=$SECONDS
  local home="$tsan_dir/test-home"
  mkdir -p "$home"
  # One process per format, so that each report concerns one binary (both formats in one
  # process are checked by the TwoFormats validation test).
  local format
  for format in 0 1; do
    HOME="$home" \
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$repo/tests/validation/tsan.supp ${TSAN_OPTIONS:-}" \
      "$tsan_dir/tests/validation/varo_validation" --gtest_filter="*Threads*/$format"
  done
  echo "tsan: MIDI part (build and run) $((midi - start)) s, plug-ins built in $((built - midi)) s, hosted threads in $((SECONDS - built)) s"
}

case "$what" in
  asan) run_asan ;;
  tsan) run_tsan ;;
  all) run_asan; run_tsan ;;
  *) echo "usage: $0 [asan|tsan|all]" >&2; exit 2 ;;
esac
