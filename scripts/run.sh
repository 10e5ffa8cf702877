#!/usr/bin/env bash
# Sets up the machine, builds the instrument and starts the Standalone application.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

bash "$repo/scripts/setup.sh"
configure_and_build --target VaroOrvata_Standalone
exec "$build_dir/VaroOrvata_artefacts/$build_type/Standalone/VARO ORVATA" "$@"
