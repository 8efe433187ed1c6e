#!/usr/bin/env bash
# The options dialog, the opacity popup and the clear colour under a private Xvfb, without a window
# manager: the dialog's place, the clear colour's see-through and click-through pixels with and
# without a compositing manager, and the window's opacity blended by one.
# Usage: options_e2e.sh PATH_TO_QEL PATH_TO_X11_HELPER
set -u
QEL=$(realpath "$1")
HELPER=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"
command -v xcompmgr >/dev/null 2>&1 || { echo "SKIP: xcompmgr is not installed"; exit 77; }

BACKDROP_PID=
COMPOSITOR_PID=
options_cleanup() {
    [ -n "$COMPOSITOR_PID" ] && kill "$COMPOSITOR_PID" 2>/dev/null
    [ -n "$BACKDROP_PID" ] && kill "$BACKDROP_PID" 2>/dev/null
    e2e_cleanup
}
trap options_cleanup EXIT

WIN_X=356
WIN_Y=275
GREEN="0,192,0"
REST="41,49,52" # $00343129
TITLE="69,69,69"

window_of_size() { find_qel_window 2 "$1" "${2:-1}"; } # waits up to $2 tenths of a second
window_at() { find_qel_window 1 "$1" 10; }

click_button() { # K: title bar button K from the right (1 = "x"), main window W wide
    xdotool mousemove $((WIN_X + 1 + ($2 - 2) - 18 * $1 + 9)) $((WIN_Y + 11)) click "${3:-1}"
    sleep 0.4
}

# near() EXPECTED ACTUAL TOLERANCE: "r,g,b" colours that differ by at most TOLERANCE per channel
near() {
    local IFS=,
    read -r er eg eb <<<"$1"
    read -r ar ag ab <<<"$2"
    local d
    for d in $((er - ar)) $((eg - ag)) $((eb - ab)); do
        [ "${d#-}" -le "$3" ] || { echo "no ($2)"; return; }
    done
    echo yes
}

# A green window below qel that writes down the clicks it gets.
"$HELPER" backdrop 300 250 600 400 00C000 >"$E2E_DIR/backdrop.log" 2>&1 &
BACKDROP_PID=$!
for _ in $(seq 40); do grep -q ready "$E2E_DIR/backdrop.log" 2>/dev/null && break; sleep 0.05; done

start_qel "$QEL"

# The options dialog opens with its right edge on the main window's, at its top.
click_button 4 365
dialog=$(window_of_size 145x265 50)
sleep 0.3
check "the dialog opens at the main window's top right, 145 x 265" "576,275 145x265" \
    "$([ -n "$dialog" ] && geometry_of "$dialog" || echo none)"

# "Clear Color" on, then the background colour copied into it from the swatch's menu.
xdotool mousemove $((576 + 8 + 8)) $((275 + 236 + 8)) click 1
sleep 0.3
xdotool mousemove $((576 + 104 + 16)) $((275 + 238 + 6)) click 3
check "the clear colour's menu opens at the swatch's top-right corner" "found" \
    "$(window_at 713,513 >/dev/null && echo found || echo none)"
sleep 0.2
xdotool mousemove $((713 + 20)) $((513 + 10)) click 1
sleep 0.3
"$HELPER" close "$dialog"
sleep 0.5
check "its close box closes it" "closed" "$(window_of_size 145x265 >/dev/null && echo open || echo closed)"
check "closing without Auto Save writes no file" "absent" "$([ -e "$E2E_DIR/work/qel.ini" ] && echo present || echo absent)"

shot
check "the background is see-through without a compositing manager" "$GREEN" "$(pixel $WIN_X $((WIN_Y + 60)))"
check "the caps stay" "$REST" "$(pixel $((WIN_X + 60 + 2)) $((WIN_Y + 21 + 64 + 2)))"
check "the title bar stays" "$TITLE" "$(pixel $((WIN_X + 150)) $((WIN_Y + 3)))"
xdotool mousemove $WIN_X $((WIN_Y + 60)) click 1
sleep 0.3
check "a click on a see-through pixel reaches the window below" "click $WIN_X $((WIN_Y + 60))" \
    "$(tail -n1 "$E2E_DIR/backdrop.log")"
click_button 2 365
check "the title bar's buttons stay clickable" "yes" "$(window_of_size 200x72 >/dev/null && echo yes || echo no)"
shot
check "the compact view keeps the title bar" "$TITLE" "$(pixel $((WIN_X + 100)) $((WIN_Y + 3)))"
click_button 2 200
check "and back to the keyboard" "yes" "$(window_of_size 365x148 >/dev/null && echo yes || echo no)"

# With a compositing manager, the opacity popup blends the window with what lies below.
xcompmgr >"$E2E_DIR/xcompmgr.log" 2>&1 &
COMPOSITOR_PID=$!
sleep 0.5
click_button 5 365
popup=$(window_of_size 108x18 20)
check "the popup opens under a, at the right edge" "613,293 108x18" \
    "$([ -n "$popup" ] && geometry_of "$popup" || echo none)"
shot
check "the popup takes the title bar's colour" "$TITLE" "$(pixel $((613 + 106)) $((293 + 1)))"
check "opaque at 0 %" "$REST" "$(pixel $((WIN_X + 60 + 2)) $((WIN_Y + 21 + 64 + 2)))"
xdotool key Prior Prior Prior # three page steps: 30 %, opacity 179
sleep 0.5
shot
# 179/255 of the cap over the green below: (41, 49, 52) x 0.702 + (0, 192, 0) x 0.298.
check "at 30 % the cap is blended with the window below" "yes" \
    "$(near "29,92,37" "$(pixel $((WIN_X + 60 + 2)) $((WIN_Y + 21 + 64 + 2)))" 3)"
check "the see-through pixels stay so with it" "$GREEN" "$(pixel $WIN_X $((WIN_Y + 60)))"
click_button 5 365
check "a click on a while it shows leaves it showing" "shown" "$(window_of_size 108x18 >/dev/null && echo shown || echo hidden)"
xdotool mousemove $((WIN_X + 60 + 5)) $((WIN_Y + 21 + 64 + 5)) click 1
sleep 0.5
check "a click on the keyboard hides it" "hidden" "$(window_of_size 108x18 >/dev/null && echo shown || echo hidden)"
finish
