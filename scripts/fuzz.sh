#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer (clang), each target in turn:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     each target for SECONDS (default 60)
#   scripts/fuzz.sh --runs N [TARGET...]      N executions in all, shared out below
#
# Targets: fuzz_book (the scanner, the record reader and check, the fixed-part reader, the
# progress writers' entry check, the repair's tail test), fuzz_wordlist (word and text files),
# fuzz_profile (kv20.ini), fuzz_dictionary, fuzz_picture (picture archives), fuzz_wmf (the
# metafile renderer). Seeds come from fuzz_seeds, the test books and the shipped sample book;
# the corpora grow in build-fuzz/corpus/. An input that crashes, breaks a check of the target,
# or takes longer than the per-input timeout (VX_FUZZ_TIMEOUT, 5 s) is a finding: it is saved
# in build-fuzz/findings/ and the run fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Shares (in thousandths) of a --runs total, so that no target takes hours longer than the
# others: a book run costs a few milliseconds, a dictionary run several (draws until every
# length it can give has come out), a picture archive that unpacks to the 16 MB cap tens.
declare -A share=([fuzz_book]=250 [fuzz_wordlist]=300 [fuzz_wmf]=250 [fuzz_profile]=150
    [fuzz_dictionary]=40 [fuzz_picture]=10)
seconds=60
total_runs=""
if [ "${1:-}" = "--runs" ]; then
    total_runs="$2"
    shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds="$1"
    shift
fi
targets=(fuzz_book fuzz_wordlist fuzz_profile fuzz_dictionary fuzz_picture fuzz_wmf)
[ $# -gt 0 ] && targets=("$@")
timeout_seconds="${VX_FUZZ_TIMEOUT:-5}"

"$root/scripts/setup.sh"
build="$root/build-fuzz"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_FUZZ=ON \
    -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF -DVX_BUILD_DATA=OFF -DVX_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" fuzz_seeds

seeds="$build/seeds"
rm -rf "$seeds"
# The seed writer is instrumented like everything else; its own leaks do not matter.
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_seeds" "$seeds" "${VX_BUILD_DIR:-$root/build}/bin"
cp "$root"/tests/data/*.pbk "$seeds/book/"
for book in "${VX_BUILD_DIR:-$root/build}"/bin/*.pbk; do
    [ -f "$book" ] && cp "$book" "$seeds/book/"
done

mkdir -p "$build/findings"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
failed=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/${target#fuzz_}"
    mkdir -p "$corpus"
    echo "== $target"
    # -max_len covers the seeds (a picture that unpacks past the size cap is 17 KB packed).
    if [ -n "$total_runs" ]; then
        limit=(-runs=$((total_runs * share[$target] / 1000)))
    else
        limit=(-max_total_time="$seconds")
    fi
    if ! "$build/fuzz/$target" "$corpus" "$seeds/${target#fuzz_}" "${limit[@]}" \
        -timeout="$timeout_seconds" -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
        >"$build/$target.log" 2>&1; then
        failed+=("$target")
    fi
    grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)|ERROR|SUMMARY|Test unit written" \
        "$build/$target.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${failed[*]} (see build-fuzz/findings and build-fuzz/*.log)"
    exit 1
fi
