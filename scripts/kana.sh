#!/usr/bin/env bash
# The katakana font of the GLOSTA text effect: the 26 katakana the effect shows, cut from the
# open font Noto Sans JP Medium as the npm package @fontsource/noto-sans-jp carries it, renamed
# "VARO GLOSTA Kana" (a modified font takes a name of its own under its licence), with the
# package's licence text beside it. The cut subset is committed, so a build needs none of this.
#
# Usage: kana.sh          fetch the package (npm pack), cut the subset with Debian's fonttools
#                         (pyftsubset), check both files against resources/GLOSTA.SHA256SUMS and
#                         copy them into resources/
#        kana.sh --write  the same, but write the new checksums (after a deliberate change)
#        kana.sh --check  check the committed files alone (offline, no npm, no fonttools)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
resources="$repo/resources"
sums="$resources/GLOSTA.SHA256SUMS"

package="@fontsource/noto-sans-jp@5.3.1"
# The package splits the face by Unicode ranges; this piece holds the katakana block.
source_file="files/noto-sans-jp-119-500-normal.woff"
font="VaroGlostaKana.ttf"
licence="VaroGlostaKanaOFL.txt"

# A, B, C, D, E, F, G/J, H, I, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Ñ
kana="U+30A2,U+30D3,U+30B7,U+30C7,U+30A8,U+30D5,U+30B8,U+30CF,U+30A4,U+30B1,U+30EB,U+30E0,U+30F3"
kana="$kana,U+30AA,U+30D4,U+30AD,U+30E9,U+30B9,U+30C8,U+30A6,U+30F4,U+30EF,U+30AF,U+30E4,U+30BC,U+30CB"

check() {
  (cd "$1" && sha256sum --quiet --check "$sums")
}

if [[ "${1:-}" == "--check" ]]; then
  check "$resources"
  echo "resources: the GLOSTA kana font and its licence match GLOSTA.SHA256SUMS"
  exit 0
fi

command -v npm >/dev/null || { echo "kana.sh: npm is needed to fetch the font package" >&2; exit 1; }
command -v pyftsubset >/dev/null || { echo "kana.sh: pyftsubset is needed (Debian: apt-get install fonttools)" >&2; exit 1; }
python=/usr/bin/python3
"$python" -c "import fontTools" 2>/dev/null || { echo "kana.sh: Debian's python3-fonttools is needed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "$package" >/dev/null && tar xzf ./*.tgz)

# Only the glyphs, their metrics and the names: no layout tables, no hinting, no vertical metrics.
pyftsubset "$work/package/$source_file" --unicodes="$kana" --layout-features='' --no-hinting \
  --drop-tables+=BASE,STAT,vhea,vmtx,gasp,GSUB,GPOS,GDEF --name-IDs='*' --flavor= \
  --output-file="$work/cut.ttf"

# The new names; the copyright, licence and version entries stay as the font had them. The
# timestamp stays the source's, so the same package always gives the same bytes.
"$python" - "$work/cut.ttf" "$work/$font" <<'PY'
import sys
from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1], recalcTimestamp=False)
names = font["name"]
for record in list(names.names):
    if record.nameID in (1, 2, 3, 4, 6, 16, 17):
        names.removeNames(nameID=record.nameID)
for nameID, text in ((1, "VARO GLOSTA Kana"), (2, "Medium"), (3, "VARO GLOSTA Kana Medium; subset of Noto Sans JP Medium"),
                     (4, "VARO GLOSTA Kana Medium"), (6, "VAROGLOSTAKana-Medium")):
    names.setName(text, nameID, 3, 1, 0x409)
    names.setName(text, nameID, 1, 0, 0)
font.save(sys.argv[2])
PY
cp "$work/package/LICENSE" "$work/$licence"

if [[ "${1:-}" == "--write" ]]; then
  (cd "$work" && sha256sum "$font" "$licence") > "$sums"
fi

# The package and the cut must still give the bytes that were committed; only then are they
# copied in.
check "$work"
cp "$work/$font" "$work/$licence" "$resources/"
echo "resources: the GLOSTA kana font re-cut from $package, both files match GLOSTA.SHA256SUMS"
