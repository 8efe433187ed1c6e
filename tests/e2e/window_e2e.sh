#!/usr/bin/env bash
# The main window under a private Xvfb: geometry, view modes, the read-out, dragging and the close
# question, driven with xdotool. Usage: window_e2e.sh PATH_TO_QEL
set -u
QEL=$(realpath "$1")
. "$(dirname "$0")/xvfb_session.sh"

DOWN="255,187,187"

window_id() { xdotool search --class qel | head -n1; }

geometry() { # "X,Y WxH" of the main window
    xwininfo -id "$(window_id)" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

# click_button K: releases on title bar button K, counted from the right (1 = "x").
click_button() {
    read -r pos size <<<"$(geometry)"
    local x=${pos%,*} y=${pos#*,} w=${size%x*}
    xdotool mousemove $((x + 1 + (w - 2) - 18 * $1 + 9)) $((y + 11)) click 1
    sleep 0.3
}

# Number of colours in a rectangle of a fresh shot: 1 means nothing is drawn on the background.
colours_in() { # X Y W H
    shot
    /usr/bin/convert "$E2E_DIR/shot.png" -crop "$3x$4+$1+$2" +repage -format '%k' info:
}

start_qel "$QEL"
check "window at its place and size" "356,275 365x148" "$(geometry)"

click_button 2
check "c gives the compact view" "356,275 200x72" "$(geometry)"
check "read-out empty on entering" "1" "$(colours_in 357 296 198 50)"
xdotool keydown a
sleep 0.15
xdotool keyup a
sleep 0.15
colours=$(colours_in 357 296 198 50)
check "a key press writes the read-out" "yes" "$([ "$colours" -gt 1 ] && echo yes || echo "no ($colours colours)")"

click_button 2
check "c again gives the keyboard view" "356,275 365x148" "$(geometry)"
click_button 3
check "t shows the ten-key block" "356,275 462x148" "$(geometry)"
xdotool keydown Return
sleep 0.15
shot
check "Enter lights the ten-key Ent cap" "$DOWN" "$(pixel $((356 + 365 + 75 + 2)) $((275 + 21 + 1 + 105 + 2)))"
check "Enter lights the main Enter cap" "$DOWN" "$(pixel $((356 + 327 + 2)) $((275 + 21 + 43 + 2)))"
xdotool keyup Return
click_button 3
check "t again hides it" "356,275 365x148" "$(geometry)"

# Drag the caption area past the top-left corner: the window stops at 0, 0.
xdotool mousemove 400 285 mousedown 1
sleep 0.1
xdotool mousemove 200 150
sleep 0.1
xdotool mousemove 2 2
sleep 0.1
xdotool mouseup 1
sleep 0.3
check "dragged past the left and top edges" "0,0 365x148" "$(geometry)"

# question_box: the "Close?" box's window, waited for up to three seconds; empty when none shows.
question_box() { find_qel_window 2 '!365x148' 30; }
box_gone() { # waits up to three seconds for the box to go
    for _ in $(seq 30); do
        [ -z "$(find_qel_window 2 '!365x148' 1)" ] && echo gone && return
    done
    echo shown
}
click_button 1
check "x asks its question" "shown" "$([ -n "$(question_box)" ] && echo shown || echo missing)"
xdotool key Escape
check "Escape closes the question" "gone" "$(box_gone)"
check "x then Escape keeps qel running" "running" "$(kill -0 "$QEL_PID" 2>/dev/null && echo running || echo ended)"
click_button 1
check "x asks again" "shown" "$([ -n "$(question_box)" ] && echo shown || echo missing)"
xdotool key Return
for _ in $(seq 40); do
    kill -0 "$QEL_PID" 2>/dev/null || break
    sleep 0.05
done
check "x then Enter ends qel" "ended" "$(kill -0 "$QEL_PID" 2>/dev/null && echo running || echo ended)"
wait "$QEL_PID" 2>/dev/null
check "qel exits with status 0" "0" "$?"
QEL_PID=
check "no settings file was created" "absent" "$([ -e "$E2E_DIR/work/qel.ini" ] && echo present || echo absent)"
finish
