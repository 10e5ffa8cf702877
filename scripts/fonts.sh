#!/usr/bin/env bash
# The embedded typefaces and their licence texts in resources/ come from npm packages, never from
# a download of their own: this script re-derives them from the packages and checks each file
# against resources/SHA256SUMS, so the committed files are the packages' bytes.
#
# Usage: fonts.sh          fetch the packages (npm pack), check them, copy them into resources/
#        fonts.sh --check  check the committed files alone (offline, no npm)
#
# The monospaced face of the figures is not embedded: it is Debian's fonts-dejavu-core, which
# scripts/setup.sh installs.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
resources="$repo/resources"
sums="$resources/SHA256SUMS"

# package@version, file inside the package, name in resources/
files=(
  "@expo-google-fonts/saira-condensed@0.4.1 600SemiBold/SairaCondensed_600SemiBold.ttf SairaCondensedSemiBold.ttf"
  "@expo-google-fonts/saira-condensed@0.4.1 LICENSE_FONT SairaCondensedOFL.txt"
  "@expo-google-fonts/syncopate@0.4.1 700Bold/Syncopate_700Bold.ttf SyncopateBold.ttf"
  "@expo-google-fonts/syncopate@0.4.1 LICENSE_FONT SyncopateApache2.0.txt"
)

check() {
  (cd "$1" && sha256sum --quiet --check "$sums")
}

if [[ "${1:-}" == "--check" ]]; then
  check "$resources"
  echo "resources: every file matches SHA256SUMS"
  exit 0
fi

command -v npm >/dev/null || { echo "fonts.sh: npm is needed to re-derive the fonts (--check works without it)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for entry in "${files[@]}"; do
  read -r package inside name <<<"$entry"
  folder="$work/$(echo "$package" | tr '/@' '__')"
  if [[ ! -d "$folder" ]]; then
    mkdir -p "$folder"
    (cd "$folder" && npm pack --silent "$package" >/dev/null && tar xzf ./*.tgz)
  fi
  cp "$folder/package/$inside" "$work/$name"
done

# The packages must still give the bytes that were committed; only then are they copied in.
check "$work"
for entry in "${files[@]}"; do
  read -r _ _ name <<<"$entry"
  cp "$work/$name" "$resources/$name"
done
echo "resources: re-derived from the packages, every file matches SHA256SUMS"
