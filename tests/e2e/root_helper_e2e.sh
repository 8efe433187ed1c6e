#!/usr/bin/env bash
# qel run as nobody with a helper running as root, which it cannot signal: a set-uid stand-in, as
# pkexec would start the real one. qel must still end within a second of "x" and Enter, and a
# helper that watches its input must end with it. Usage: root_helper_e2e.sh PATH_TO_QEL PATH_TO_STANDIN
set -u
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root can make a set-uid helper and run qel as another user"
    exit 77
fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIP: setpriv is not installed"
    exit 77
fi
QEL=$(realpath "$1")
STANDIN=$(realpath "$2")
. "$(dirname "$0")/xvfb_session.sh"

# A folder nobody may enter, with copies of qel and the stand-in: the build tree may be out of reach.
PLACE=$(mktemp -d)
trap 'pkill -KILL -f "$PLACE/" 2>/dev/null; rm -rf "$PLACE"; e2e_cleanup' EXIT
chmod 755 "$PLACE"
install -m 755 "$QEL" "$PLACE/qel"
for name in listening-helper deaf-helper; do
    install -o root -g nogroup -m 4750 "$STANDIN" "$PLACE/$name"
done
mkdir -m 777 "$PLACE/work" "$PLACE/home"
mkdir -m 700 "$PLACE/runtime"
chown nobody "$PLACE/runtime"

uid_of() { awk '/^Uid:/ { print $3 }' "/proc/$1/status" 2>/dev/null; }

# close_qel_as_nobody HELPER: starts qel as nobody with HELPER, closes it with "x" and Enter, and
# sets TOOK to how many tenths of a second qel took to end, or "never".
close_qel_as_nobody() {
    (cd "$PLACE/work" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$PLACE/home" XDG_RUNTIME_DIR="$PLACE/runtime" \
        "$PLACE/qel" --keys=devices --keys-helper="$PLACE/$1") >"$E2E_DIR/qel.log" 2>&1 &
    QEL_PID=$!
    local window=
    for _ in $(seq 200); do
        window=$(find_qel_window 2 365x148 1) && break
    done
    HELPER_PID=$(pgrep -f "^$PLACE/$1" | head -n1)
    check "$1 runs as root, beyond qel's signals" "0" "$(uid_of "$HELPER_PID")"
    read -r x y <<<"$(geometry_of "$window" | cut -d' ' -f1 | tr , ' ')"
    xdotool mousemove $((x + 1 + 363 - 18 + 9)) $((y + 11)) click 1
    sleep 0.3
    xdotool key Return
    local tenths=0
    while kill -0 "$QEL_PID" 2>/dev/null && [ $tenths -lt 50 ]; do
        sleep 0.1
        tenths=$((tenths + 1))
    done
    if kill -0 "$QEL_PID" 2>/dev/null; then
        TOOK=never
        kill -KILL "$QEL_PID"
    else
        TOOK=$tenths
    fi
    wait "$QEL_PID" 2>/dev/null
    QEL_PID=
}

ended_within_a_second() { [ "$1" != never ] && [ "$1" -le 10 ] && echo yes || echo "no ($1 tenths)"; }

close_qel_as_nobody listening-helper
check "qel ends within a second of x and Enter" "yes" "$(ended_within_a_second "$TOOK")"
sleep 0.2
check "and its helper, which watches its input, with it" "" "$(pgrep -f "^$PLACE/listening-helper")"

close_qel_as_nobody deaf-helper
check "qel ends within a second even with a helper that ignores its input" "yes" "$(ended_within_a_second "$TOOK")"
finish
