#!/usr/bin/env bash
# Screenshots of every view of qel under a private Xvfb, for comparing two builds pixel by pixel
# (compare -metric AE A.png B.png null: gives 0 when they match): the keyboard view at rest and with
# Shift and A held, the ten-key block, the compact view after a key, the options dialog and the
# opacity popup. Usage: screenshots.sh PATH_TO_QEL PATH_TO_X11_HELPER OUTPUT_FOLDER
set -u
QEL=$(realpath "$1")
HELPER=$(realpath "$2")
OUT=$(mkdir -p "$3" && realpath "$3")
. "$(dirname "$0")/xvfb_session.sh"

WIN_X=356
WIN_Y=275
click_button() { # K W: title bar button K from the right (1 = "x") of a main window W wide
    xdotool mousemove $((WIN_X + 1 + ($2 - 2) - 18 * $1 + 9)) $((WIN_Y + 11)) click 1
    sleep 0.5
}
# save NAME WxH+X+Y: the part of the screen where that view is
save() {
    xdotool mousemove 1200 1000
    sleep 0.3
    shot
    /usr/bin/convert "$E2E_DIR/shot.png" -crop "$2" +repage "$OUT/$1.png"
    echo "$OUT/$1.png"
}

start_qel "$QEL"
save keyboard 365x148+356+275
xdotool keydown shift keydown a
sleep 0.3
save keyboard-shift-a 365x148+356+275
xdotool keyup a keyup shift
click_button 3 365
save ten-key 462x148+356+275
click_button 3 462
click_button 2 365
xdotool key a
sleep 0.3
save compact 200x72+356+275
click_button 2 200
click_button 4 365
save options 145x265+576+275
"$HELPER" close "$(find_qel_window 2 145x265 20)"
sleep 0.3
click_button 5 365
save opacity 365x148+356+275
