#!/usr/bin/env bash
# The mouse under a private Xvfb, driven by xdotool: nothing of it shows while it is off; "m" shows
# the block right of the keyboard, where each button lights while held and each wheel direction
# like a tap; the compact view names each event; the block stays on screen at the right edge.
# Usage: mouse_e2e.sh PATH_TO_QEL [SCREENSHOT_DIR]
set -u
QEL=$(realpath "$1")
SCREENSHOT_DIR=${2:-}
. "$(dirname "$0")/xvfb_session.sh"

DOWN="255,187,187" # $00BBBBFF
UP="41,49,52"      # $00343129
WIN_X=356
WIN_Y=275
PANEL_Y=21
BLOCK_X=365 # the mouse block's left edge in the keyboard view, without the ten-key block

# mouse_cap LEFT TOP: a point inside a cap of the mouse block, clear of its caption.
mouse_cap() {
    pixel $((WIN_X + BLOCK_X + $1 + 2)) $((WIN_Y + PANEL_Y + $2 + 2))
}

# signature X Y W H: a hash of a rectangle of the screen in the last shot.
signature() {
    /usr/bin/convert "$E2E_DIR/shot.png" -crop "$3x$4+$1+$2" +repage -format '%#' info:
}
window_signature() { signature $((WIN_X - 1)) $((WIN_Y - 1)) 434 151; }
readout_signature() { signature $((WIN_X + 1)) $((WIN_Y + 20)) 198 51; }

# title_button K: clicks the K-th title-bar button from the right of a window W pixels wide at X.
title_button() {
    xdotool mousemove $(($3 + 1 + $2 - 2 - 18 * $1 + 9)) $((WIN_Y + 11)) click 1 mousemove 50 50
}

# A tap is lit for a second, long enough for a picture to catch a wheel notch.
start_qel "$QEL" --tap-ms=1000
xdotool mousemove 50 50
shot
before=$(window_signature)
xdotool click 3 click 5
sleep 0.5
shot
check "with the mouse off a click and a notch change no pixel" "$before" "$(window_signature)"

title_button 6 365 "$WIN_X"
window=$(find_qel_window 2 431x148 30)
check "\"m\" widens the window by the block" "431x148" "$(geometry_of "$window" | cut -d' ' -f2)"
check_soon "the block's left button at rest" "$UP" mouse_cap 1 1

for case in "1:left button:1:1" "2:middle button:23:22" "3:right button:44:1" "8:back:1:64" \
    "9:forward:33:64"; do
    IFS=: read -r button name left top <<<"$case"
    xdotool mousedown "$button"
    check_soon "$name lights while held" "$DOWN" mouse_cap "$left" "$top"
    xdotool mouseup "$button"
    check_soon "$name goes dark once let go" "$UP" mouse_cap "$left" "$top"
done
for case in "4:wheel up:23:1" "5:wheel down:23:43" "6:wheel left:1:43" "7:wheel right:44:43"; do
    IFS=: read -r button name left top <<<"$case"
    xdotool click "$button"
    check_soon "a notch of $name lights its cap" "$DOWN" mouse_cap "$left" "$top"
    check_soon "and it goes dark" "$UP" mouse_cap "$left" "$top"
done

# A click on qel's own title bar is a click like any other.
xdotool mousemove $((WIN_X + 30)) $((WIN_Y + 10)) mousedown 1
check_soon "a press on qel's own title bar lights the left button" "$DOWN" mouse_cap 1 1
xdotool mouseup 1 mousemove 50 50
[ -n "$SCREENSHOT_DIR" ] && cp "$E2E_DIR/shot.png" "$SCREENSHOT_DIR/mouse-keyboard-view.png"
shot_until "$UP" mouse_cap 1 1 >/dev/null

# The compact view names the last event, key or mouse: the same event shows the same picture, and
# each other one another.
title_button 2 431 "$WIN_X"
find_qel_window 2 200x72 30 >/dev/null
sleep 0.3
shot
blank=$(readout_signature)
xdotool click 3
right=$(shot_until x readout_signature)
for _ in $(seq 20); do
    [ "$right" != "$blank" ] && break
    sleep 0.1
    shot
    right=$(readout_signature)
done
[ -n "$SCREENSHOT_DIR" ] && cp "$E2E_DIR/shot.png" "$SCREENSHOT_DIR/mouse-compact-view.png"
check "a right click is named" "named" "$([ "$right" != "$blank" ] && echo named || echo blank)"
xdotool key a
sleep 0.5
shot
key_a=$(readout_signature)
check "a key after it is named instead" "another" "$([ "$key_a" != "$right" ] && echo another || echo same)"
xdotool click 3
check_soon "the right click again shows as before" "$right" readout_signature
xdotool click 5
sleep 0.5
shot
wheel=$(readout_signature)
check "a notch is named, apart from the click" "another" \
    "$([ "$wheel" != "$right" ] && [ "$wheel" != "$key_a" ] && echo another || echo same)"

title_button 2 200 "$WIN_X"
window=$(find_qel_window 2 431x148 30)
check "back in the keyboard view the block is there again" "431x148" "$(geometry_of "$window" | cut -d' ' -f2)"

# At the right edge of the screen: shown there, the block brings the window back on screen.
title_button 6 431 "$WIN_X"
find_qel_window 2 365x148 30 >/dev/null
xdotool windowmove "$window" $((1280 - 365)) 300
find_qel_window 1 "$((1280 - 365)),300" 30 >/dev/null
xdotool mousemove $((1280 - 365 + 1 + 363 - 18 * 6 + 9)) 311 click 1 mousemove 50 50
check "at the right edge the widened window is moved on screen" "$((1280 - 431)),300 431x148" \
    "$(geometry_of "$(find_qel_window 2 431x148 30)")"

kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null
start_qel "$QEL" --mouse
check "--mouse starts with the block shown" "431x148" "$(geometry_of "$(find_qel_window 2 431x148 30)" | cut -d' ' -f2)"
finish
