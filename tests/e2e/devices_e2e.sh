#!/usr/bin/env bash
# Keys from the input devices under a private Xvfb. "fake": a fake qel-keys fed through a FIFO
# drives the caps and reports its own death. "uinput": a virtual keyboard read by the real qel-keys
# lights the A cap, and a virtual mouse its left button and wheel caps; it skips where /dev/uinput
# is missing, as on CI's machines.
# Usage: devices_e2e.sh fake|uinput PATH_TO_QEL PATH_TO_QEL_KEYS PATH_TO_UINPUT_KEYBOARD
set -u
MODE=$1
QEL=$(realpath "$2")
KEYS_HELPER=$(realpath "$3")
UINPUT_KEYBOARD=$(realpath "$4")
if [ "$MODE" = uinput ]; then
    if [ ! -w /dev/uinput ]; then
        echo "SKIP: there is no writable /dev/uinput here, so no virtual keyboard can be made"
        exit 77
    fi
    if ! ls /dev/input/event* >/dev/null 2>&1; then
        echo "SKIP: /dev/input has no readable devices here"
        exit 77
    fi
fi
. "$(dirname "$0")/xvfb_session.sh"

DOWN="255,187,187" # $00BBBBFF
UP="41,49,52"      # $00343129
a_cap() { pixel $((356 + 60 + 2)) $((275 + 21 + 64 + 2)); }
caps_lock_cap() { pixel $((356 + 1 + 2)) $((275 + 21 + 64 + 2)); }
left_button_cap() { pixel $((356 + 365 + 1 + 2)) $((275 + 21 + 1 + 2)); }
wheel_down_cap() { pixel $((356 + 365 + 23 + 2)) $((275 + 21 + 43 + 2)); }

# A fake helper: the start line, then whatever the test writes into the FIFO.
mkfifo "$E2E_DIR/lines"
cat >"$E2E_DIR/fake-keys" <<SCRIPT
#!/bin/sh
echo 'qel-keys 2'
exec cat "$E2E_DIR/lines"
SCRIPT
chmod +x "$E2E_DIR/fake-keys"

if [ "$MODE" = fake ]; then
    start_qel "$QEL" --keys=devices --keys-helper="$E2E_DIR/fake-keys"
    exec 4>"$E2E_DIR/lines"
    echo "d 30" >&4
    check_soon "a line from the helper lights the A cap" "$DOWN" a_cap
    echo "u 30" >&4
    check_soon "and its release darkens it" "$UP" a_cap
    echo "l 1 0" >&4
    echo "garbage line" >&4
    check_soon "the Caps Lock light line turns the lock on" "$UP" caps_lock_cap
    echo "d 30" >&4
    check_soon "a key held again" "$DOWN" a_cap
    exec 4>&- # the helper's input ends, and so does the helper
    box=$(find_qel_window 2 '!365x148' 30)
    check "the helper's death is told in the error box" "shown" "$([ -n "$box" ] && echo shown || echo missing)"
    xdotool key Return
    check_soon "keys held then are let go" "$UP" a_cap
    check "qel goes on" "running" "$(kill -0 "$QEL_PID" 2>/dev/null && echo running || echo ended)"
    check "and says it once" "" "$(find_qel_window 2 '!365x148' 5)"
else
    # The mouse block right of the keyboard leaves the keyboard's caps where they are.
    start_qel "$QEL" --keys=devices --keys-helper="$KEYS_HELPER" --mouse --tap-ms=1000
    "$UINPUT_KEYBOARD" 600 &
    keyboard=$!
    check_soon "a virtual keyboard's A lights the A cap" "$DOWN" a_cap
    wait "$keyboard"
    check_soon "its release darkens it" "$UP" a_cap
    "$UINPUT_KEYBOARD" 600 mouse &
    mouse=$!
    check_soon "a virtual mouse's left button lights its cap" "$DOWN" left_button_cap
    wait "$mouse"
    check_soon "a notch of its wheel lights the wheel-down cap" "$DOWN" wheel_down_cap
fi
finish
