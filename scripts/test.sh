#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$repo/scripts/setup.sh"

# The threaded tests, built with ThreadSanitizer: any data race fails the run.
bash "$repo/scripts/tsan.sh"

# The whole suite, built with AddressSanitizer and UndefinedBehaviorSanitizer: any report of
# memory misuse, a leak or undefined behaviour fails the run.
bash "$repo/scripts/sanitize.sh" asan

configure_and_build

# Windows (menus, the Standalone) need a display: give the whole run a virtual one.
cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure --parallel "${VARO_JOBS:-$(nproc)}" "$@"

# The whole product tried as a musician would: the Standalone on a display, a window manager and
# a dummy JACK server of its own, driven by mouse and keys (screenshots in the build folder).
bash "$repo/scripts/acceptance.sh" "$build_dir/VaroOrvata_artefacts/$build_type/Standalone/VARO ORVATA" \
  "$build_dir/acceptance"
