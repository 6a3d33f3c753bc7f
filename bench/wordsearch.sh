#!/usr/bin/env bash
# Compares vexbook build --require-all with the npm package @blex41/word-search (see
# wordsearch.js). The package is installed with npm into build/bench-node/, which git
# ignores; it is never part of the sources.
# Usage: bench/wordsearch.sh [VEXBOOK...]   (default: build/bin/vexbook)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${VX_BENCH_NODE:-$root/build/bench-node}"
if [ ! -d "$folder/node_modules/@blex41/word-search" ]; then
    mkdir -p "$folder"
    npm install --prefix "$folder" --no-audit --no-fund --silent @blex41/word-search@1.2.0
fi
[ $# -gt 0 ] || set -- "$root/build/bin/vexbook"
exec node "$root/bench/wordsearch.js" "$folder" "$@"
