#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$repo/scripts/setup.sh"

# The threaded tests, built with ThreadSanitizer: any data race fails the run.
bash "$repo/scripts/tsan.sh"

configure_and_build

# Windows (menus, the Standalone) need a display: give the whole run a virtual one.
cd "$build_dir"
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure --parallel "$(nproc)" "$@"
