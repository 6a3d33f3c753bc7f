#!/usr/bin/env bash
# Fuzzes the book reader (scan, record decoding, checks, picture unpacking) for a bounded
# time: scripts/fuzz.sh [SECONDS]. Seeds come from the test books; findings go to
# build-fuzz/findings and fail the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/setup.sh"
build="$root/build-fuzz"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON \
    -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF -DVX_BUILD_DATA=OFF -DVX_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target fuzz_bookreader
corpus="$build/corpus"
mkdir -p "$corpus" "$build/findings"
cp -n "$root"/tests/data/*.pbk "$corpus/" 2>/dev/null || true
for book in "${VX_BUILD_DIR:-$root/build}"/bin/*.pbk; do
    [ -f "$book" ] && cp -n "$book" "$corpus/" || true
done
"$build/fuzz/fuzz_bookreader" "$corpus" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$build/findings/" -print_final_stats=1 2>&1 | tail -n 20
