#!/usr/bin/env bash
# Builds an optimised qel and measures it under a private Xvfb, in one run:
# - the cost of one refresh and one snapshot;
# - CPU of qel and of the X server over SECONDS idle, over SECONDS of typing at 20 keys per second and
#   over SECONDS of pointer motion at 200 reports a second, with the mouse hidden and shown;
# - refreshes run per key event;
# - key-to-pixel latency with presses 300-700 ms apart (qel asleep) and 30-40 ms apart, for qel and
#   for the least an X client can do (the machine's floor), and again
#   with the clear colour making the caps at rest see-through, so that every press reshapes the window;
# - the same from a qel-keys line to the pixel, with a fake helper, beside the X11 figure;
# - with the mouse shown, click-to-pixel latency (the right button's cap) beside key-to-pixel;
# - start to the window mapped and to its first paint, for qel and for a bare Qt window of its size;
# - the browser overlay in headless Chromium: key press to the page's cap beside key to pixel in the
#   window, qel's typing CPU with the page open and with none, and idle CPU of qel and the browser;
# - with BASELINE, a git revision: key to pixel, idle and typing CPU of this build, of this build
#   without its privacy watches, of this build with the mouse shown, and of BASELINE's, in turn.
# It runs on a session bus of its own, so qel's privacy watches (the accessibility bus, the screen
# savers, the active window) are live throughout.
# Usage: bench/run.sh [SECONDS [BASELINE]]   (default 10 seconds, no baseline)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_RUN=${1:-10}
BASELINE=${2:-}
. "$ROOT/scripts/deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
if [ -z "${QEL_BENCH_SESSION_BUS:-}" ]; then
    export QEL_BENCH_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
QEL_BENCH_SESSION_BUS=$DBUS_SESSION_BUS_ADDRESS
cmake -S "$ROOT" -B "$ROOT/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_BENCH=ON >/dev/null
cmake --build "$ROOT/build/bench" --target qel bench_refresh tick_harness latency_probe first_paint_probe \
    bare_window minimal_x_client x11_helper pointer_motion >/dev/null
B="$ROOT/build/bench"
QEL="$B/qel"
HELPER="$B/tests/e2e/x11_helper"
B="$B/bench"
if [ -n "$BASELINE" ]; then
    # The baseline's own tree, built alike, beside this one.
    BASE_TREE="$ROOT/build/bench-baseline-src"
    if [ "$(git -C "$BASE_TREE" rev-parse HEAD 2>/dev/null)" != "$(git -C "$ROOT" rev-parse "$BASELINE^{commit}")" ]; then
        rm -rf "$BASE_TREE"
        git -C "$ROOT" worktree prune
        git -C "$ROOT" worktree add --detach "$BASE_TREE" "$BASELINE" >/dev/null 2>&1
    fi
    cmake -S "$BASE_TREE" -B "$ROOT/build/bench-baseline" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF \
        >/dev/null
    cmake --build "$ROOT/build/bench-baseline" --target qel >/dev/null
    BASE_QEL="$ROOT/build/bench-baseline/qel"
fi

. "$ROOT/tests/e2e/xvfb_session.sh"
export DBUS_SESSION_BUS_ADDRESS=$QEL_BENCH_SESSION_BUS

A_X=$((356 + 60 + 2)) # a point of the A cap, clear of its caption
A_Y=$((275 + 21 + 64 + 2))
A_KEYCODE=38

echo "== refresh and snapshot costs"
"$B/bench_refresh" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(Keyboard|Readout|Tracker|X11)'

# cpu_seconds PID: CPU time all the process's threads have used so far, from the scheduler's own
# nanosecond count (the clock-tick figures in /proc/PID/stat are samples, too coarse for 0.1 s).
cpu_seconds() {
    cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.4f\n", ns / 1e9 }'
}
# cpu_over WHAT COMMAND...: runs the command and prints qel's and the X server's CPU meanwhile.
cpu_over() {
    local what=$1 qel0 x0 qel1 x1
    shift
    qel0=$(cpu_seconds "$QEL_PID")
    x0=$(cpu_seconds "$XVFB_PID")
    "$@"
    qel1=$(cpu_seconds "$QEL_PID")
    x1=$(cpu_seconds "$XVFB_PID")
    awk -v w="$what" -v a="$qel0" -v b="$qel1" -v c="$x0" -v d="$x1" \
        'BEGIN { printf "%s: qel %.4f s CPU, X server %.2f s CPU\n", w, b - a, d - c }'
}
type_keys() { # 20 keys per second for SECONDS_RUN seconds
    xdotool type --delay 50 "$(head -c $((20 * SECONDS_RUN)) < <(yes 'asdfjkl' | tr -d '\n'))"
}
median() { sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$1"; }
middle() { tr ' ' '\n' <<<"$1" | grep -E '^[0-9.-]+$' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== key and click to pixel floor: a minimal Xlib client that fills a square on each raw key or button event"
xdotool mousemove 5 5 # clicks and motion on the bare root window, clear of any window
"$B/minimal_x_client" $((A_X - 10)) $((A_Y - 10)) 22 20 &
floor_pid=$!
sleep 0.5
floor_long=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 40 300 700 || true)
floor_short=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 150 30 40 || true)
floor_click_long=$("$B/latency_probe" $A_X $A_Y b3 40 300 700 || true)
floor_click_short=$("$B/latency_probe" $A_X $A_Y b3 150 30 40 || true)
kill "$floor_pid"
wait "$floor_pid" 2>/dev/null || true
echo "presses 300-700 ms apart: $floor_long"
echo "presses 30-40 ms apart:   $floor_short"
awk -v a="$(median "$floor_long")" -v b="$(median "$floor_short")" \
    'BEGIN { if (b > 0) printf "long-gap median / short-gap median: %.2f\n", a / b }'
echo "clicks 300-700 ms apart:  ${floor_click_long/key to pixel/click to pixel}"
echo "clicks 30-40 ms apart:    ${floor_click_short/key to pixel/click to pixel}"

start_qel "$QEL"
echo "== CPU over ${SECONDS_RUN} s"
cpu_over "idle" sleep "$SECONDS_RUN"
cpu_over "typing 20 keys/s (xdotool in the X server's figure)" type_keys
cpu_over "pointer motion 200 reports/s" "$B/pointer_motion" 200 "$SECONDS_RUN"

echo "== key to pixel (A cap)"
# A kernel that samples memory accesses (DAMON) clears pages' accessed bits every so often; the first
# press after such a sample pays for it, the more pages its path touches. Say so beside the figures.
for state in /sys/kernel/mm/damon/admin/kdamonds/*/state; do
    if [ -r "$state" ] && [ "$(cat "$state")" = on ]; then
        echo "(DAMON is on in this kernel: the first press after a pause pays for its access sampling)"
        break
    fi
done
long=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 40 300 700 || true)
short=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 150 30 40 || true)
echo "presses 300-700 ms apart: $long"
echo "presses 30-40 ms apart:   $short"
awk -v a="$(median "$long")" -v b="$(median "$short")" \
    'BEGIN { if (b > 0) printf "long-gap median / short-gap median: %.2f\n", a / b }'

# "Clear Color" on with "Button Color" copied in, through the options dialog as a user would.
xdotool mousemove $((356 + 1 + 363 - 18 * 4 + 9)) $((275 + 11)) click 1
sleep 0.8
dialog=$(xdotool search --onlyvisible --class qel | while read -r id; do
    xwininfo -id "$id" | grep -q 'Width: 145' && echo "$id"; done | head -n1)
xdotool mousemove $((576 + 8 + 8)) $((275 + 236 + 8)) click 1
sleep 0.3
xdotool mousemove $((576 + 104 + 16)) $((275 + 238 + 6)) click 1
sleep 0.5
xdotool mousemove $((713 + 20)) $((513 + 30)) click 1 # the menu's second item, "Button Color"
sleep 0.3
"$HELPER" close "$dialog"
sleep 0.5
keyed=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 150 30 40 || true)
echo "clear colour on, presses 30-40 ms apart (every press reshapes the window): $keyed"
awk -v a="$(median "$short")" -v b="$(median "$keyed")" 'BEGIN { if (a > 0) printf "median with it on / off: %.2f\n", b / a }'
cpu_over "idle with the clear colour on" sleep "$SECONDS_RUN"
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null || true
QEL_PID=

echo "== with the mouse shown: click to pixel (right button cap) beside key to pixel (A cap)"
R_X=$((356 + 365 + 44 + 2))
R_Y=$((275 + 21 + 1 + 2))
start_qel "$QEL" --mouse
cpu_over "idle" sleep "$SECONDS_RUN"
cpu_over "pointer motion 200 reports/s" "$B/pointer_motion" 200 "$SECONDS_RUN"
key_long=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 40 300 700 || true)
click_long=$("$B/latency_probe" $R_X $R_Y b3 40 300 700 || true)
key_short=$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 150 30 40 || true)
click_short=$("$B/latency_probe" $R_X $R_Y b3 150 30 40 || true)
echo "key, presses 300-700 ms apart:   $key_long"
echo "click, presses 300-700 ms apart: ${click_long/key to pixel/click to pixel}"
echo "key, presses 30-40 ms apart:     $key_short"
echo "click, presses 30-40 ms apart:   ${click_short/key to pixel/click to pixel}"
awk -v a="$(median "$click_long")" -v b="$(median "$key_long")" -v c="$(median "$click_short")" \
    -v d="$(median "$key_short")" 'BEGIN { if (b > 0 && d > 0) printf "click median / key median: %.2f (long gaps), %.2f (short gaps)\n", a / b, c / d }'
awk -v a="$(median "$floor_click_long")" -v b="$(median "$floor_long")" -v c="$(median "$floor_click_short")" \
    -v d="$(median "$floor_short")" 'BEGIN { if (b > 0 && d > 0) printf "the same for the floor: %.2f (long gaps), %.2f (short gaps)\n", a / b, c / d }'
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null || true
QEL_PID=

echo "== helper line to pixel (A cap; a fake qel-keys passes on the lines the probe writes)"
mkfifo "$E2E_DIR/lines"
printf '#!/bin/sh\necho "qel-keys 2"\nexec cat "%s"\n' "$E2E_DIR/lines" >"$E2E_DIR/fake-keys"
chmod +x "$E2E_DIR/fake-keys"
start_qel "$QEL" --keys=devices --keys-helper="$E2E_DIR/fake-keys"
exec 5>"$E2E_DIR/lines" # held open, so the helper's input does not end between the probes
echo "presses 300-700 ms apart: $("$B/latency_probe" $A_X $A_Y $A_KEYCODE 40 300 700 "$E2E_DIR/lines" || true)"
echo "presses 30-40 ms apart:   $("$B/latency_probe" $A_X $A_Y $A_KEYCODE 150 30 40 "$E2E_DIR/lines" || true)"
exec 5>&-
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null || true
QEL_PID=

echo "== the browser overlay, in headless Chromium"
export XDG_CONFIG_HOME="$E2E_DIR/config"
mkdir -p "$XDG_CONFIG_HOME/qel"
OVERLAY_PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[overlay]\nport=%s\n' "$OVERLAY_PORT" >"$XDG_CONFIG_HOME/qel/qel.conf"
start_qel "$QEL" --overlay=on
echo "window, presses 300-700 ms apart: $("$B/latency_probe" $A_X $A_Y $A_KEYCODE 40 300 700 || true)"
echo "window, presses 30-40 ms apart:   $("$B/latency_probe" $A_X $A_Y $A_KEYCODE 150 30 40 || true)"
cpu_over "typing 20 keys/s, no page open" type_keys
/usr/bin/python3 "$ROOT/bench/overlay_probe.py" "$("$QEL" --overlay-url)" "$QEL_PID" "$SECONDS_RUN" 2>/dev/null |
    sed 's/^/page, /'
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null || true
QEL_PID=
unset XDG_CONFIG_HOME

echo "== refreshes per key event, typing 20 keys/s for ${SECONDS_RUN} s"
"$B/tick_harness" "$SECONDS_RUN" >"$E2E_DIR/harness.log" 2>/dev/null &
harness=$!
for _ in $(seq 100); do grep -q ready "$E2E_DIR/harness.log" 2>/dev/null && break; sleep 0.05; done
type_keys
wait "$harness" || true
grep refreshes "$E2E_DIR/harness.log"

if [ -n "$BASELINE" ]; then
    echo "== this build, without its privacy watches and with the mouse shown, against $BASELINE, started in turn, three rounds"
    declare -A figures
    for _ in 1 2 3; do
        for build in this off mouse base; do
            case $build in
            this) start_qel "$QEL" ;;
            off) start_qel "$QEL" --privacy=off ;;
            mouse) start_qel "$QEL" --mouse ;;
            base) start_qel "$BASE_QEL" ;;
            esac
            figures[$build long]+=" $(median "$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 20 300 700 || true)")"
            figures[$build short]+=" $(median "$("$B/latency_probe" $A_X $A_Y $A_KEYCODE 60 30 40 || true)")"
            before=$(cpu_seconds "$QEL_PID")
            sleep "$SECONDS_RUN"
            figures[$build idle]+=" $(awk -v a="$before" -v b="$(cpu_seconds "$QEL_PID")" 'BEGIN { printf "%.4f", b - a }')"
            before=$(cpu_seconds "$QEL_PID")
            type_keys
            figures[$build typing]+=" $(awk -v a="$before" -v b="$(cpu_seconds "$QEL_PID")" 'BEGIN { printf "%.4f", b - a }')"
            kill "$QEL_PID"
            wait "$QEL_PID" 2>/dev/null || true
            QEL_PID=
        done
    done
    for figure in "long:key to pixel, presses 300-700 ms apart (median ms)" \
        "short:key to pixel, presses 30-40 ms apart (median ms)" "idle:qel's CPU over ${SECONDS_RUN} s idle (s)" \
        "typing:qel's CPU over ${SECONDS_RUN} s of typing at 20 keys/s (s)"; do
        this=$(middle "${figures[this ${figure%%:*}]}")
        off=$(middle "${figures[off ${figure%%:*}]}")
        mouse=$(middle "${figures[mouse ${figure%%:*}]}")
        base=$(middle "${figures[base ${figure%%:*}]}")
        awk -v name="${figure#*:}" -v a="$this" -v o="$off" -v m="$mouse" -v b="$base" 'BEGIN {
            printf "%s: this %s, without its privacy watches %s, with the mouse shown %s, baseline %s", name, a, o, m, b
            if (b > 0) printf "; this / baseline %.2f, without watches / baseline %.2f, mouse shown / baseline %.2f", a / b, o / b, m / b
            printf "\n" }'
    done
fi

STARTS=15
echo "== start to window mapped and to first painted window (the A cap's colour at rest), $STARTS starts each"
# qel and the bare window start in turn; the difference is taken within each pair, so drift on the
# machine between pairs cancels, and its median printed.
declare -A times
start_once() { # NAME COMMAND...: appends one start's two times to times[NAME mapped] and times[NAME painted]
    local name=$1 line mapped painted
    shift
    line=$(cd "$E2E_DIR" && "$B/first_paint_probe" $A_X $A_Y 365 148 293134 "$@" 2>/dev/null)
    mapped=$(sed -n 's/.*mapped \([0-9.]*\) ms.*/\1/p' <<<"$line")
    painted=$(sed -n 's/.*painted \([0-9.]*\) ms.*/\1/p' <<<"$line")
    times[$name mapped]+=" ${mapped:-NA}"
    times[$name painted]+=" ${painted:-NA}"
}
pair_differences() { # "A1 A2 ..." "B1 B2 ...": A1-B1 A2-B2 ..., skipping starts that were not seen
    paste <(tr ' ' '\n' <<<"$1" | grep .) <(tr ' ' '\n' <<<"$2" | grep .) |
        awk '$1 != "NA" && $2 != "NA" { printf " %.2f", $1 - $2 }'
}
for _ in $(seq $STARTS); do
    start_once qel "$QEL"
    start_once bare "$B/bare_window"
done
for name in qel bare; do
    printf '%-5s mapped %s ms, first painted %s ms (medians)\n' "$name:" "$(middle "${times[$name mapped]}")" \
        "$(middle "${times[$name painted]}")"
done
printf 'qel minus bare Qt, median of the pairs: mapped %+.1f ms, first painted %+.1f ms\n' \
    "$(middle "$(pair_differences "${times[qel mapped]}" "${times[bare mapped]}")")" \
    "$(middle "$(pair_differences "${times[qel painted]}" "${times[bare painted]}")")"
