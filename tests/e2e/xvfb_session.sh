# Sourced by the end-to-end scripts: starts a private Xvfb and stops it, and qel, however the script ends.
# Needs: Xvfb, xdotool, setxkbmap, ImageMagick.

for tool in Xvfb xdotool setxkbmap /usr/bin/convert /usr/bin/import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

E2E_DIR=$(mktemp -d)
XVFB_PID=
QEL_PID=
FAILURES=0
PASSES=0

e2e_cleanup() {
    [ -n "$QEL_PID" ] && kill "$QEL_PID" 2>/dev/null && wait "$QEL_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
trap 'exit 1' INT TERM

# -displayfd lets the server pick a free display number; -noreset keeps keymap changes alive.
exec 3>"$E2E_DIR/display"
Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >"$E2E_DIR/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$E2E_DIR/display" ] && break
    sleep 0.05
done
if ! [ -s "$E2E_DIR/display" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$E2E_DIR/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$E2E_DIR/display")"
export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus here: name one that is absent, or Qt's D-Bus library forks to launch one at every
# start, which costs time and leaves the fork's allocations to the leak checker.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_DIR/no-session-bus"

# Starts qel ($1, then its arguments) in a fresh working directory and waits until its window is mapped.
start_qel() {
    launch_qel "$@"
    for _ in $(seq 200); do
        if xdotool search --onlyvisible --class qel >/dev/null 2>&1; then
            sleep 0.3
            return 0
        fi
        kill -0 "$QEL_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: qel did not show a window"
    cat "$E2E_DIR/qel.log"
    exit 1
}

# Starts qel ($1, then its arguments) in the working directory without waiting for anything.
launch_qel() {
    mkdir -p "$E2E_DIR/work"
    (cd "$E2E_DIR/work" && exec "$@") >"$E2E_DIR/qel.log" 2>&1 &
    QEL_PID=$!
}

geometry_of() { # "X,Y WxH" of window $1
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}

# find_qel_window FIELD VALUE TENTHS: a visible window of qel's whose place (FIELD 1, "X,Y") or size
# (FIELD 2, "WxH") is VALUE, or with "!" before VALUE is not; waits up to TENTHS tenths of a second.
find_qel_window() {
    local id got
    for _ in $(seq "$(($3 > 0 ? $3 : 1))"); do
        for id in $(xdotool search --onlyvisible --class qel 2>/dev/null); do
            got=$(geometry_of "$id" | cut -d' ' -f"$1")
            if { [ "${2#!}" = "$2" ] && [ "$got" = "$2" ]; } || { [ "${2#!}" != "$2" ] && [ "$got" != "${2#!}" ]; }; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

shot() {
    /usr/bin/import -window root "$E2E_DIR/shot.png"
}

# pixel X Y: the colour at a screen point of the last shot, as "r,g,b".
pixel() {
    /usr/bin/convert "$E2E_DIR/shot.png" -format '%[fx:int(255*p{'"$1"','"$2"'}.r)],%[fx:int(255*p{'"$1"','"$2"'}.g)],%[fx:int(255*p{'"$1"','"$2"'}.b)]' info:
}

check() { # check NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "PASS: $1"
        PASSES=$((PASSES + 1))
    else
        echo "FAIL: $1 (expected $2, got $3)"
        FAILURES=$((FAILURES + 1))
    fi
}

# shot_until EXPECTED COMMAND...: takes shots until the command prints EXPECTED, for up to three
# seconds, and prints what it printed last. For what must come; what must not come wants a wait.
shot_until() {
    local got=
    for _ in $(seq 60); do
        shot
        got=$("${@:2}")
        [ "$got" = "$1" ] && break
        sleep 0.05
    done
    echo "$got"
}

# check_soon NAME EXPECTED COMMAND...: checks what the command prints once it prints EXPECTED or the
# three seconds are up.
check_soon() {
    check "$1" "$2" "$(shot_until "$2" "${@:3}")"
}

finish() {
    echo "$PASSES passed, $FAILURES failed"
    [ "$FAILURES" -eq 0 ]
}
