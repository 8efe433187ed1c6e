#!/usr/bin/env bash
# Builds an optimised qel and measures it under a private Xvfb: refresh costs, idle CPU of qel and of
# the X server, CPU while typing, key-to-pixel latency, the time from start to the first painted
# window, the ticks per second reached while a key is held, and the key-to-pixel latency again with
# the clear colour making the caps at rest see-through, so that every press changes the window's shape.
# Usage: bench/run.sh [SECONDS]   (default 10)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_IDLE=${1:-10}
. "$ROOT/scripts/deps.sh"
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S "$ROOT" -B "$ROOT/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ROOT/build/bench" --target qel bench_refresh tick_harness latency_probe first_paint_probe \
    x11_helper >/dev/null
B="$ROOT/build/bench"
QEL="$B/qel"
HELPER="$B/tests/e2e/x11_helper"
B="$B/bench"

. "$ROOT/tests/e2e/xvfb_session.sh"

echo "== refresh and snapshot costs"
"$B/bench_refresh" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(Keyboard|Readout|Tracker|X11)'

# cpu_seconds PID: user + system CPU time the process has used so far.
cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

echo "== idle for ${SECONDS_IDLE} s, no key activity"
start_qel "$QEL"
qel0=$(cpu_seconds "$QEL_PID")
x0=$(cpu_seconds "$XVFB_PID")
sleep "$SECONDS_IDLE"
qel1=$(cpu_seconds "$QEL_PID")
x1=$(cpu_seconds "$XVFB_PID")
awk -v a="$qel0" -v b="$qel1" -v s="$SECONDS_IDLE" 'BEGIN { printf "qel: %.2f s CPU, %.2f %% of one core\n", b - a, 100 * (b - a) / s }'
awk -v a="$x0" -v b="$x1" -v s="$SECONDS_IDLE" 'BEGIN { printf "X server: %.2f s CPU, %.2f %% of one core\n", b - a, 100 * (b - a) / s }'

echo "== typing 20 keys per second for ${SECONDS_IDLE} s"
qel0=$(cpu_seconds "$QEL_PID")
x0=$(cpu_seconds "$XVFB_PID")
text=$(head -c $((20 * SECONDS_IDLE)) < <(yes 'asdfjkl' | tr -d '\n'))
xdotool type --delay 50 "$text"
qel1=$(cpu_seconds "$QEL_PID")
x1=$(cpu_seconds "$XVFB_PID")
awk -v a="$qel0" -v b="$qel1" -v s="$SECONDS_IDLE" 'BEGIN { printf "qel: %.2f s CPU, %.2f %% of one core\n", b - a, 100 * (b - a) / s }'
awk -v a="$x0" -v b="$x1" -v s="$SECONDS_IDLE" 'BEGIN { printf "X server (xdotool included): %.2f s CPU, %.2f %% of one core\n", b - a, 100 * (b - a) / s }'

echo "== key to pixel (A cap, 150 XTest presses)"
off=$("$B/latency_probe" $((356 + 60 + 2)) $((275 + 21 + 64 + 2)) 38 150 || true)
echo "clear colour off: $off"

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
on=$("$B/latency_probe" $((356 + 60 + 2)) $((275 + 21 + 64 + 2)) 38 150 || true)
echo "clear colour on (every press reshapes the window): $on"
median() { sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$1"; }
awk -v a="$(median "$off")" -v b="$(median "$on")" 'BEGIN { if (a > 0) printf "median with it on / off: %.2f\n", b / a }'
qel0=$(cpu_seconds "$QEL_PID")
sleep "$SECONDS_IDLE"
qel1=$(cpu_seconds "$QEL_PID")
awk -v a="$qel0" -v b="$qel1" -v s="$SECONDS_IDLE" 'BEGIN { printf "idle with the clear colour on: qel %.2f s CPU over %d s\n", b - a, s }'
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null || true
QEL_PID=

echo "== start to first painted window (the A cap in its colour at rest), 5 starts"
for _ in 1 2 3 4 5; do
    (cd "$E2E_DIR" && "$B/first_paint_probe" $((356 + 60 + 2)) $((275 + 21 + 64 + 2)) 293134 "$QEL") || true
done

echo "== ticks reached by the main window over ${SECONDS_IDLE} s while a key is held"
xdotool keydown shift
"$B/tick_harness" "$SECONDS_IDLE" 2>/dev/null
xdotool keyup shift
