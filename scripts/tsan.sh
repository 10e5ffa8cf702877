#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer into build/tsan and runs the threaded tests: audio
# blocks applying and learning links while the message thread ticks, records, edits the map and
# tells the host of the parameters the links moved; pad axes moved from another thread while the
# pad ticks and springs back; host threads saving and restoring while the message thread edits.
# Any report of a data race fails the run. Extra gtest filters may be given as VARO_TSAN_FILTER,
# the number of build jobs as VARO_JOBS.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
build_dir="${VARO_TSAN_DIR:-$repo/build/tsan}"

filter="MidiThreaded*"
filter+=":MidiMapTest.LinksNeitherTearNorGetLostUnderContention"
filter+=":MidiMapTest.ForgettingOtherTargetsNeverTouchesALearnedLink"
filter+=":MidiMapTest.EveryMoveReachesTheListenersWhileReportsRun"
filter+=":HostState.SavesOnAHostThreadNeverWaitForOrRaceTheMessageThread"
filter+=":HostState.ASaveOnAHostThreadReturnsWhatARestoreThereLeft"
filter+=":HostState.HostCallsFromAnotherThreadRunOnTheMessageThread"
filter+=":PadMotionThreaded*"
if [[ -n "${VARO_TSAN_FILTER:-}" ]]; then
  filter+=":$VARO_TSAN_FILTER"
fi

# No link-time optimisation here (that comes with Release only), so the sanitizer's reports
# keep their line numbers.
cmake -S "$repo" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARO_SANITIZE=thread >/dev/null
cmake --build "$build_dir" --target varo_tests --parallel "${VARO_JOBS:-$(nproc)}"

test_home="$build_dir/test-home"
rm -rf "$test_home"
mkdir -p "$test_home"

# halt_on_error: the first race ends the run with a failure; second_deadlock_stack for readable
# lock reports.
HOME="$test_home" \
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build_dir/tests/varo_tests" --gtest_filter="$filter"
