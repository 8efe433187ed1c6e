#!/usr/bin/env bash
# Presses keys with xdotool under a private Xvfb and checks the caps' colours on screen.
# Usage: keyboard_e2e.sh PATH_TO_QEL [SCREENSHOT_OUT]
set -u
QEL=$(realpath "$1")
SCREENSHOT_OUT=${2:-}
. "$(dirname "$0")/xvfb_session.sh"

DOWN="255,187,187" # $00BBBBFF
UP="41,49,52"      # $00343129
WIN_X=356
WIN_Y=275
PANEL_Y=21

# cap_pixel LEFT TOP: a point inside a cap near its top-left corner, clear of its caption.
cap_pixel() {
    pixel $((WIN_X + $1 + 2)) $((WIN_Y + PANEL_Y + $2 + 2))
}

# release KEY LEFT TOP: lets go of a key and waits until its cap shows at rest, so the next press
# starts from a settled picture.
release() {
    xdotool keyup "$1"
    shot_until "$UP" cap_pixel "$2" "$3" >/dev/null
}

start_qel "$QEL"

shot
check "A at rest" "$UP" "$(cap_pixel 60 64)"
check "Caps Lock cap lit while the lock is off" "$DOWN" "$(cap_pixel 1 64)"
check "full/half cap lit at rest" "$DOWN" "$(cap_pixel 1 22)"

# One refresh paints every cap a snapshot changes, so the other caps of a picture in which the
# pressed key's cap has changed are as that snapshot left them.
xdotool keydown a
check_soon "A held" "$DOWN" cap_pixel 60 64
check "S not held" "$UP" "$(cap_pixel 83 64)"
xdotool keyup a
check_soon "A released" "$UP" cap_pixel 60 64

xdotool keydown Shift_L
check_soon "left Shift lights the Shift cap" "$DOWN" cap_pixel 1 85
check "left Shift lights the right Shift cap" "$DOWN" "$(cap_pixel 342 85)"
release Shift_L 1 85

xdotool keydown Return
check_soon "Enter lights cap0D" "$DOWN" cap_pixel 336 78
check "Enter lights capEnterTop" "$DOWN" "$(cap_pixel 327 43)"
release Return 327 43

xdotool keydown KP_Enter
check_soon "keypad Enter lights the main Enter caps" "$DOWN" cap_pixel 327 43
release KP_Enter 327 43

xdotool key Caps_Lock
check_soon "Caps Lock on paints its cap at rest" "$UP" cap_pixel 1 64
xdotool key Caps_Lock
check_soon "Caps Lock off lights its cap again" "$DOWN" cap_pixel 1 64

# The JIS keys, by keysym under the Japanese layout: the caps follow the physical key.
setxkbmap -model jp106 -layout jp
# Yen and Ro share their keysyms with other keys, so the keys are pressed by X keycode.
# The kana cap follows its lock, which the first press turns on.
for triple in "Muhenkan:102:101:106" "Henkan:100:197:106" "Yen:132:310:22" "Ro:97:296:85" \
    "Katakana/Hiragana:101:222:106"; do
    IFS=: read -r name keycode left top <<<"$triple"
    xdotool keydown "$keycode"
    check_soon "$name held" "$DOWN" cap_pixel "$left" "$top"
    xdotool keyup "$keycode"
    [ "$name" = Katakana/Hiragana ] || shot_until "$UP" cap_pixel "$left" "$top" >/dev/null
done
xdotool key 101 # kana lock off again
shot_until "$UP" cap_pixel 222 106 >/dev/null
xdotool keydown 49
check_soon "Zenkaku/Hankaku held paints its cap at rest" "$UP" cap_pixel 1 22
xdotool keyup 49
shot_until "$DOWN" cap_pixel 1 22 >/dev/null # lit again once let go

if [ -n "$SCREENSHOT_OUT" ]; then
    xdotool keydown Shift_L keydown a
    shot_until "$DOWN" cap_pixel 60 64 >/dev/null
    /usr/bin/import -window root -crop 367x150+$((WIN_X - 1))+$((WIN_Y - 1)) +repage "$SCREENSHOT_OUT"
    xdotool keyup a keyup Shift_L
fi

kill -0 "$QEL_PID" 2>/dev/null
check "qel still running" "0" "$?"

# A key already down when qel starts shows from the first picture on, and goes with its release.
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null
xdotool keydown a
start_qel "$QEL"
check_soon "A held since before the start" "$DOWN" cap_pixel 60 64
xdotool keyup a
check_soon "A released after the start" "$UP" cap_pixel 60 64
finish
