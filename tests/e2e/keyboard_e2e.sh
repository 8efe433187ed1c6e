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

press_and_shoot() { # keys stay down while the shot is taken
    xdotool keydown "$@"
    sleep 0.15
    shot
}

start_qel "$QEL"

shot
check "A at rest" "$UP" "$(cap_pixel 60 64)"
check "Caps Lock cap lit while the lock is off" "$DOWN" "$(cap_pixel 1 64)"
check "full/half cap lit at rest" "$DOWN" "$(cap_pixel 1 22)"

press_and_shoot a
check "A held" "$DOWN" "$(cap_pixel 60 64)"
check "S not held" "$UP" "$(cap_pixel 83 64)"
xdotool keyup a
sleep 0.15
shot
check "A released" "$UP" "$(cap_pixel 60 64)"

press_and_shoot Shift_L
check "left Shift lights the Shift cap" "$DOWN" "$(cap_pixel 1 85)"
check "left Shift lights the right Shift cap" "$DOWN" "$(cap_pixel 342 85)"
xdotool keyup Shift_L

press_and_shoot Return
check "Enter lights cap0D" "$DOWN" "$(cap_pixel 336 78)"
check "Enter lights capEnterTop" "$DOWN" "$(cap_pixel 327 43)"
xdotool keyup Return

press_and_shoot KP_Enter
check "keypad Enter lights the main Enter caps" "$DOWN" "$(cap_pixel 327 43)"
xdotool keyup KP_Enter

xdotool key Caps_Lock
sleep 0.15
shot
check "Caps Lock on paints its cap at rest" "$UP" "$(cap_pixel 1 64)"
xdotool key Caps_Lock
sleep 0.15
shot
check "Caps Lock off lights its cap again" "$DOWN" "$(cap_pixel 1 64)"

# The JIS keys, by keysym under the Japanese layout: the caps follow the physical key.
setxkbmap -model jp106 -layout jp
sleep 0.2
# Yen and Ro share their keysyms with other keys, so the keys are pressed by X keycode.
# The kana cap follows its lock, which the first press turns on.
for triple in "Muhenkan:102:101:106" "Henkan:100:197:106" "Yen:132:310:22" "Ro:97:296:85" \
    "Katakana/Hiragana:101:222:106"; do
    IFS=: read -r name keycode left top <<<"$triple"
    press_and_shoot "$keycode"
    check "$name held" "$DOWN" "$(cap_pixel "$left" "$top")"
    xdotool keyup "$keycode"
done
xdotool key 101 # kana lock off again
press_and_shoot 49
check "Zenkaku/Hankaku held paints its cap at rest" "$UP" "$(cap_pixel 1 22)"
xdotool keyup 49
sleep 0.15

if [ -n "$SCREENSHOT_OUT" ]; then
    xdotool keydown Shift_L keydown a
    sleep 0.15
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
shot
check "A held since before the start" "$DOWN" "$(cap_pixel 60 64)"
xdotool keyup a
sleep 0.15
shot
check "A released after the start" "$UP" "$(cap_pixel 60 64)"
finish
