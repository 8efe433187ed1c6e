#!/usr/bin/env bash
# Runs every libFuzzer target that BUILD_DIR's fuzz_targets.txt names for SECONDS each, starting from a
# copy of its seed corpus.
# Fails on the first crash or sanitizer report. Usage: run_fuzzers.sh BUILD_DIR [SECONDS]
set -euo pipefail
BUILD_DIR=$1
SECONDS_EACH=${2:-20}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

while read -r target; do
    mkdir -p "$WORK/$target"
    cp "$HERE/corpus/$target/"* "$WORK/$target/"
    if ! (cd "$WORK" && "$BUILD_DIR/tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" \
            -max_len=4096 -print_final_stats=1 "$WORK/$target" </dev/null >"$WORK/$target.log" 2>&1); then
        echo "fuzz_$target: FAILED"
        tail -n 60 "$WORK/$target.log"
        exit 1
    fi
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$WORK/$target.log" | grep -o '[0-9]*$') runs, no fault"
done <"$BUILD_DIR/tests/fuzz/fuzz_targets.txt"
