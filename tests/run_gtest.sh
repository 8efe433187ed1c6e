#!/usr/bin/env bash
# Runs one GoogleTest binary for ctest. A binary that passes with some cases skipped exits 77, which
# ctest shows as a skip; a failure stays a failure whatever else was skipped.
# Usage: run_gtest.sh TEST_BINARY [ARGUMENTS...]
set -u
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && grep -q '^\[  SKIPPED \]' "$output"; then
    exit 77
fi
exit "$status"
