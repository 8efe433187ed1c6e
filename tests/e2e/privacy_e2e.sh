#!/usr/bin/env bash
# The pause with real parts under a private Xvfb: GTK's password field and a plain entry over the
# accessibility bus, logind and GNOME's screen saver stood in for by python3-dbusmock on private
# buses, a password prompt's WM_CLASS as the active window, and the chord of both Shift keys.
# Usage: privacy_e2e.sh PATH_TO_QEL X11_HELPER
set -u
if [ -z "${QEL_E2E_SESSION_BUS:-}" ]; then
    for tool in dbus-run-session dbus-daemon dbus-send zenity; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    if ! /usr/bin/python3 -c 'import dbusmock' 2>/dev/null; then
        echo "SKIP: python3-dbusmock is not installed"
        exit 77
    fi
    # A session bus of the test's own, which the accessibility bus is started from.
    export QEL_E2E_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
QEL_E2E_SESSION_BUS=$DBUS_SESSION_BUS_ADDRESS
QEL=$(realpath "$1")
HELPER=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"
export DBUS_SESSION_BUS_ADDRESS=$QEL_E2E_SESSION_BUS

MOCK_PIDS=()
SYSTEM_BUS_PID=
privacy_cleanup() {
    [ ${#MOCK_PIDS[@]} -gt 0 ] && kill "${MOCK_PIDS[@]}" 2>/dev/null
    [ -n "$SYSTEM_BUS_PID" ] && kill "$SYSTEM_BUS_PID" 2>/dev/null
    pkill -P $$ zenity 2>/dev/null
    e2e_cleanup
}
trap privacy_cleanup EXIT

# A private bus in the system bus's place, for logind's stand-in.
SYSTEM_BUS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$E2E_DIR/system-bus.pid")
SYSTEM_BUS_PID=$(cat "$E2E_DIR/system-bus.pid")
export DBUS_SYSTEM_BUS_ADDRESS=$SYSTEM_BUS

wait_for_name() { # BUS_OPTION NAME
    for _ in $(seq 100); do
        dbus-send "$1" --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            "string:$2" 2>/dev/null | grep -q 'boolean true' && return 0
        sleep 0.05
    done
    echo "FAIL: $2 did not come on the bus"
    exit 1
}

/usr/bin/python3 -m dbusmock --system --template logind >"$E2E_DIR/logind.log" 2>&1 &
MOCK_PIDS+=($!)
/usr/bin/python3 -m dbusmock --session --template gnome_screensaver >"$E2E_DIR/screensaver.log" 2>&1 &
MOCK_PIDS+=($!)
wait_for_name --system org.freedesktop.login1
wait_for_name --session org.gnome.ScreenSaver
dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 \
    org.freedesktop.DBus.Mock.AddSession string:c1 string:seat0 uint32:0 string:root boolean:true >/dev/null
export XDG_SESSION_ID=c1

set_locked() {
    dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1/session/c1 \
        org.freedesktop.login1.Session.SetLockedHint "boolean:$1" >/dev/null
}
set_screensaver() {
    dbus-send --session --print-reply --dest=org.gnome.ScreenSaver /org/gnome/ScreenSaver \
        org.gnome.ScreenSaver.SetActive "boolean:$1" >/dev/null
}

DOWN="255,187,187"
UP="41,49,52"
WIN_X=356
WIN_Y=275
a_cap() { pixel $((WIN_X + 62)) $((WIN_Y + 21 + 66)); }
b_cap() { pixel $((WIN_X + 160)) $((WIN_Y + 21 + 87)); }
title() { /usr/bin/convert "$E2E_DIR/shot.png" -crop "150x16+$((WIN_X + 2))+$((WIN_Y + 2))" -format '%#' info:; }

# a_held_shows: holds A, and says whether its cap shows it ("held" or "rest").
a_held_shows() {
    xdotool keydown a
    sleep 0.2
    shot
    xdotool keyup a
    [ "$(a_cap)" = "$DOWN" ] && echo held || echo rest
}

# A tap lit for long, so a tap latched through a pause would still show when looked at.
start_qel "$QEL" --tap-ms=5000
shot
RUNNING_TITLE=$(title)
check "running: a key shows" held "$(a_held_shows)"

set_locked true
sleep 0.3
check "screen locked (logind): a key shows at rest" rest "$(a_held_shows)"
check "screen locked: the title bar says so" changed "$([ "$(title)" != "$RUNNING_TITLE" ] && echo changed)"
xdotool key b
set_locked false
sleep 0.3
shot
check "unlocked: a key tapped while locked is not shown" "$UP" "$(b_cap)"
check "unlocked: the title bar is as before" "$RUNNING_TITLE" "$(title)"
check "unlocked: a key shows" held "$(a_held_shows)"

set_screensaver true
sleep 0.3
check "screen saver active: a key shows at rest" rest "$(a_held_shows)"
set_screensaver false
sleep 0.3
check "screen saver gone: a key shows" held "$(a_held_shows)"

"$HELPER" activate pinentry-gtk-2 Pinentry-gtk-2
sleep 0.3
check "a pinentry window active: a key shows at rest" rest "$(a_held_shows)"
"$HELPER" activate xterm XTerm
sleep 0.3
check "a terminal active: a key shows" held "$(a_held_shows)"

xdotool keydown Shift_L keydown Shift_R
sleep 0.1
xdotool keyup Shift_R keyup Shift_L
sleep 0.2
check "both Shift keys: paused by hand" rest "$(a_held_shows)"
xdotool keydown Shift_L keydown Shift_R
sleep 0.1
xdotool keyup Shift_R keyup Shift_L
sleep 0.2
check "both Shift keys again: resumed" held "$(a_held_shows)"

# GTK windows on the accessibility bus: focus in a password field pauses, in a plain entry not.
# focus_zenity TITLE ARGUMENTS...: shows a zenity dialog clear of qel's window and gives it the focus.
focus_zenity() {
    local title=$1 window=
    shift
    zenity --title="$title" "$@" >/dev/null 2>&1 &
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "FAIL: zenity showed no window"
        exit 1
    fi
    xdotool windowmove "$window" 700 560 windowfocus --sync "$window"
    sleep 0.5
}
focus_zenity secret --password
check "a GTK password field focused: a key shows at rest" rest "$(a_held_shows)"
# A window that tells the accessibility bus nothing takes the focus: the field has lost it.
"$HELPER" backdrop 0 700 100 50 808080 >/dev/null &
MOCK_PIDS+=($!)
backdrop=
for _ in $(seq 50); do
    backdrop=$(xdotool search --name '^qel-e2e-backdrop$' 2>/dev/null | head -n1)
    [ -n "$backdrop" ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$backdrop"
sleep 0.5
check "the focus gone from the password field to a plain X window: a key shows" held "$(a_held_shows)"
pkill -P $$ zenity
focus_zenity plain --entry
check "a GTK plain entry focused: a key shows" held "$(a_held_shows)"
pkill -P $$ zenity

# What --privacy=check finds here, where every watch can start.
check "--privacy=check: every cause watched" 5 "$("$QEL" --privacy=check | grep -c '^watched:')"
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null
QEL_PID=

# --privacy=off: the causes go unwatched, the chord still works.
start_qel "$QEL" --privacy=off
set_locked true
sleep 0.3
check "--privacy=off, screen locked: a key shows" held "$(a_held_shows)"
set_locked false
xdotool keydown Shift_L keydown Shift_R
sleep 0.1
xdotool keyup Shift_R keyup Shift_L
sleep 0.2
check "--privacy=off, both Shift keys: paused by hand" rest "$(a_held_shows)"

finish
