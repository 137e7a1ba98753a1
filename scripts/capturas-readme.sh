#!/usr/bin/env bash
# Makes the README's screenshots again, in temporary folders (the user's data is never
# touched): an evaluation played by orvalis-sim into the real program under xvfb-run, and
# the evaluation browser with a criterion in force over a generated data folder.
# Usage: scripts/capturas-readme.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SAIDA=docs/capturas
# The run's screenshot program and the data generator live with the benchmarks: switch them
# on for these targets, and back to what the build folder had afterwards.
antes=$(sed -n 's/^ORVALIS_BENCH:BOOL=//p' "$BUILD/CMakeCache.txt")
cmake -DORVALIS_BENCH=ON "$BUILD" > /dev/null
cmake --build "$BUILD" --target capturas_run orvalis-gerar-base consulta_capturas capturas-relatorio -j 2 > /dev/null
cmake -DORVALIS_BENCH="${antes:-OFF}" "$BUILD" > /dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$SAIDA" "$tmp/run" "$tmp/consulta"

# The main window mid-run, with the live panels and the chart of the heights.
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD/bin/capturas_run" "$tmp/run" > /dev/null 2>&1
cp "$tmp/run/coleta.png" "$SAIDA/principal-coleta.png"

# The browser with a criterion in force.
"$BUILD/bin/orvalis-gerar-base" "$tmp/base" 300 > /dev/null
HOME="$tmp" XDG_RUNTIME_DIR="$tmp" xvfb-run -a -s "-screen 0 1280x800x24" \
  "$BUILD/bin/consulta_capturas" "$tmp/base" "$tmp/consulta" > /dev/null 2>&1
cp "$tmp/consulta/consulta_criterio.png" "$SAIDA/consulta-filtro.png"

# The printed report of an evaluation in the preview, whole page.
mkdir -p "$tmp/relatorio"
HOME="$tmp" XDG_RUNTIME_DIR="$tmp" xvfb-run -a -s "-screen 0 1280x900x24" \
  "$BUILD/bin/capturas-relatorio" "$tmp/relatorio" > /dev/null 2>&1
cp "$tmp/relatorio/preview-p1.png" "$SAIDA/relatorio-previa.png"
ls -l "$SAIDA"
