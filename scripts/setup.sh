#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the headless checks need.
# Safe to run again: it does nothing when all of them are already installed.
set -euo pipefail

packages=(
  # toolchain and framework
  build-essential cmake ninja-build pkgconf ccache juce-modules-source
  # libraries Debian's JUCE builds against
  libasound2-dev libjack-jackd2-dev libfreetype-dev libx11-dev libxext-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libxrender-dev libpng-dev libjpeg-dev zlib1g-dev
  # the monospaced face of the figures (the other typefaces are embedded from resources/)
  fonts-dejavu-core
  # tests (imagemagick and x11-utils: the Standalone's screenshots; xdotool clicks its window)
  libgtest-dev xvfb xauth imagemagick x11-utils xdotool
  # checks of the built plug-ins
  lilv-utils lv2-dev sordi jalv jackd2
  # the acceptance script: a window manager, the mouse and keys, the wave check
  openbox xdotool python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
