#!/usr/bin/env bash
# Without a display qel says so in one line of its own and exits with 1: no core dump, no guesses
# about Qt's plugins. Usage: no_display_test.sh QEL
set -uo pipefail
qel=$1
status=0
free=:32123
if [ -e /tmp/.X11-unix/X32123 ]; then
    echo "SKIP: display $free exists here"
    exit 77
fi
check() { # NAME EXPECTED-DISPLAY-TEXT COMMAND...
    local name=$1 shown=$2 output rc
    shift 2
    output=$("$@" 2>&1 >/dev/null)
    rc=$?
    local wanted="qel: needs an X display; \"$shown\" could not be opened (is DISPLAY set?)"
    if [ "$rc" -ne 1 ] || [ "$output" != "$wanted" ]; then
        echo "FAIL: $name: exit $rc, said:"
        echo "$output"
        status=1
    else
        echo "ok: $name"
    fi
}
check "a display nobody serves" "$free" env DISPLAY=$free "$qel"
check "no DISPLAY at all" "" env -u DISPLAY "$qel"
check "a -display option" "$free" env -u DISPLAY "$qel" -display $free
exit $status
