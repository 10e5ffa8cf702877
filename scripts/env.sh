# Shared settings for the build scripts (sourced, not run).
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${VARO_BUILD_DIR:-$repo/build/release}"
build_type="${VARO_BUILD_TYPE:-Release}"

# ccache: JUCE embeds the build time, and a fresh clone in another folder should still hit.
export CCACHE_SLOPPINESS="time_macros,pch_defines,include_file_mtime,include_file_ctime"
export CCACHE_BASEDIR="$repo"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"

# Configures the build folder, then builds (VARO_JOBS jobs, all cores by default); any arguments
# go to the build (such as --target X).
configure_and_build() {
  cmake -S "$repo" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
  cmake --build "$build_dir" --parallel "${VARO_JOBS:-$(nproc)}" "$@"
}
