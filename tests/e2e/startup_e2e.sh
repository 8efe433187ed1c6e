#!/usr/bin/env bash
# Start-up under a private Xvfb with two monitors: the error box of a bad or odd qel.ini, shown
# before the window and drawn in a face that has Japanese, and the window kept on the primary
# monitor when that one does not start at the origin. Usage: startup_e2e.sh PATH_TO_QEL [SHOT_OUT]
set -u
QEL=$(realpath "$1")
SHOT_OUT=${2:-}
XVFB_SCREEN=3840x1080x24
. "$(dirname "$0")/xvfb_session.sh"

# A laptop at the origin and the primary monitor to its right.
xrandr --setmonitor laptop 1920/508x1080/286+0+0 none >/dev/null
xrandr --setmonitor '*main' 1920/508x1080/286+1920+0 none >/dev/null

# The error box and the main window share class and name, so their sizes tell them apart.
wait_for_qel_window() { find_qel_window 2 "$2" $(($1 * 10)); } # SECONDS SIZE, or !SIZE

main_geometry() { # "X,Y WxH" of the main window, or "none" while it is not shown
    local id
    id=$(wait_for_qel_window "${1:-0}" 365x148) || { echo none; return; }
    geometry_of "$id"
}

stop_qel() {
    kill "$QEL_PID" 2>/dev/null
    wait "$QEL_PID" 2>/dev/null
    QEL_PID=
}

check "a face for Japanese text is installed" "yes" \
    "$(fc-list :lang=ja family | grep -q . && echo yes || echo no)"

# 1. A bad value: the error box comes first, with the application's name as caption.
mkdir -p "$E2E_DIR/work"
printf 'enabled=1\r\nfont_size=abc\r\n' >"$E2E_DIR/work/qel.ini"
launch_qel "$QEL"
box=$(wait_for_qel_window 10 '!365x148')
check "a bad font size shows the error box" "shown" "$([ -n "$box" ] && echo shown || echo missing)"
check "the main window waits behind it" "none" "$(main_geometry 1)" # not shown for a second
if [ -n "$box" ]; then
    /usr/bin/import -window "$box" "$E2E_DIR/box.png"
    [ -n "$SHOT_OUT" ] && cp "$E2E_DIR/box.png" "$SHOT_OUT"
    # The text line, right of the icon. Drawn as boxes it has about 100 shades (the boxes are all
    # alike); drawn in a Japanese face, over 200.
    width=$(/usr/bin/convert "$E2E_DIR/box.png" -format '%w' info:)
    colours=$(/usr/bin/convert "$E2E_DIR/box.png" -crop "$((width - 60))x20+50+8" +repage -format '%k' info:)
    check "the box draws its Japanese text" "yes" "$([ "$colours" -gt 150 ] && echo yes || echo "no ($colours shades)")"
    xdotool key Return # the box has the focus
fi
# 2. The designed place lies on the laptop: the first move brings the window onto the primary.
check "the window opens on the primary monitor" "1920,275 365x148" "$(main_geometry 5)"
stop_qel

# 3. A FIFO named qel.ini: start-up does not wait for a writer, it says the file cannot be opened.
rm -f "$E2E_DIR/work/qel.ini"
mkfifo "$E2E_DIR/work/qel.ini"
launch_qel "$QEL"
box=$(wait_for_qel_window 5 '!365x148')
check "a FIFO gives the error box at once" "shown" "$([ -n "$box" ] && echo shown || echo missing)"
[ -n "$box" ] && xdotool key Return
check "and qel goes on" "1920,275 365x148" "$(main_geometry 5)"
stop_qel
finish
