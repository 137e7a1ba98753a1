#!/usr/bin/env bash
# Makes the README's screenshots again: an evaluation played by orvalis-sim into the real
# program under xvfb-run (a temporary HOME; the user's data is never touched).
# Usage: scripts/capturas-readme.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SAIDA=docs/capturas
# The run's screenshot program lives with the benchmarks: switch them on for this one
# target, and back to what the build folder had afterwards.
antes=$(sed -n 's/^ORVALIS_BENCH:BOOL=//p' "$BUILD/CMakeCache.txt")
cmake -DORVALIS_BENCH=ON "$BUILD" > /dev/null
cmake --build "$BUILD" --target capturas_run -j 2 > /dev/null
cmake -DORVALIS_BENCH="${antes:-OFF}" "$BUILD" > /dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The main window mid-run, with the live panels and the chart of the heights.
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD/bin/capturas_run" "$tmp" > /dev/null
mkdir -p "$SAIDA"
cp "$tmp/coleta.png" "$SAIDA/principal-coleta.png"
ls -l "$SAIDA"
