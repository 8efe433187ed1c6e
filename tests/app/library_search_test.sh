#!/usr/bin/env bash
# The loader must never look for our binaries' libraries in the current directory: run from a
# folder that holds decoys named like each library they need, every library still comes from the
# system. Usage: library_search_test.sh BINARY...
set -euo pipefail
decoys=$(mktemp -d)
trap 'rm -rf "$decoys"' EXIT
status=0
for binary in "$@"; do
    libraries=$(LD_TRACE_LOADED_OBJECTS=1 "$binary" | awk '$2 == "=>" { print $1 }')
    if [ -z "$libraries" ]; then
        echo "FAIL: the loader listed no libraries for $binary"
        status=1
        continue
    fi
    for library in $libraries; do
        printf 'not a library\n' >"$decoys/$library"
    done
    if ! loaded=$(cd "$decoys" && LD_TRACE_LOADED_OBJECTS=1 "$binary" 2>&1) || grep -qF "$decoys" <<<"$loaded"; then
        echo "FAIL: $binary looks for libraries in the current directory:"
        echo "$loaded"
        status=1
    else
        echo "ok: $binary ($(wc -w <<<"$libraries") libraries, none from the current directory)"
    fi
done
exit $status
