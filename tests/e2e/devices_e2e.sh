#!/usr/bin/env bash
# Keys from the input devices under a private Xvfb: a fake qel-keys fed through a FIFO drives the
# caps and reports its own death; where /dev/uinput exists, a virtual keyboard read by the real
# qel-keys lights the A cap. Usage: devices_e2e.sh PATH_TO_QEL PATH_TO_QEL_KEYS PATH_TO_UINPUT_KEYBOARD
set -u
QEL=$(realpath "$1")
KEYS_HELPER=$(realpath "$2")
UINPUT_KEYBOARD=$(realpath "$3")
. "$(dirname "$0")/xvfb_session.sh"

DOWN="255,187,187" # $00BBBBFF
UP="41,49,52"      # $00343129
a_cap() { pixel $((356 + 60 + 2)) $((275 + 21 + 64 + 2)); }
caps_lock_cap() { pixel $((356 + 1 + 2)) $((275 + 21 + 64 + 2)); }

# A fake helper: the start line, then whatever the test writes into the FIFO.
mkfifo "$E2E_DIR/lines"
cat >"$E2E_DIR/fake-keys" <<SCRIPT
#!/bin/sh
echo 'qel-keys 1'
exec cat "$E2E_DIR/lines"
SCRIPT
chmod +x "$E2E_DIR/fake-keys"

start_qel "$QEL" --keys=devices --keys-helper="$E2E_DIR/fake-keys"
exec 4>"$E2E_DIR/lines"
echo "d 30" >&4
sleep 0.2
shot
check "a line from the helper lights the A cap" "$DOWN" "$(a_cap)"
echo "u 30" >&4
sleep 0.2
shot
check "and its release darkens it" "$UP" "$(a_cap)"
echo "l 1 0" >&4
echo "garbage line" >&4
sleep 0.2
shot
check "the Caps Lock light line turns the lock on" "$UP" "$(caps_lock_cap)"
echo "d 30" >&4
sleep 0.2
exec 4>&- # the helper's input ends, and so does the helper
box=$(find_qel_window 2 '!365x148' 30)
check "the helper's death is told in the error box" "shown" "$([ -n "$box" ] && echo shown || echo missing)"
xdotool key Return
sleep 0.3
shot
check "keys held then are let go" "$UP" "$(a_cap)"
check "qel goes on" "running" "$(kill -0 "$QEL_PID" 2>/dev/null && echo running || echo ended)"
check "and says it once" "" "$(find_qel_window 2 '!365x148' 5)"
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null
QEL_PID=

if [ ! -w /dev/uinput ]; then
    echo "SKIP: the virtual keyboard: there is no writable /dev/uinput here, so no device can be made"
elif [ ! -r /dev/input ] && ! ls /dev/input/event* >/dev/null 2>&1; then
    echo "SKIP: the virtual keyboard: /dev/input is not readable here"
else
    start_qel "$QEL" --keys=devices --keys-helper="$KEYS_HELPER"
    "$UINPUT_KEYBOARD" 600 &
    keyboard=$!
    sleep 1.0
    shot
    check "a virtual keyboard's A lights the A cap" "$DOWN" "$(a_cap)"
    wait "$keyboard"
    sleep 0.2
    shot
    check "its release darkens it" "$UP" "$(a_cap)"
fi
finish
