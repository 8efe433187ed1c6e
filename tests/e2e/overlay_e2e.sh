#!/usr/bin/env bash
# The browser overlay under a private Xvfb, in headless Chromium: the page lights what is held, is
# transparent and fetches nothing from elsewhere; the server refuses what lacks the token, a foreign
# Host or a foreign Origin and listens on the loopback alone; a colour loaded in the options dialog,
# the pause and a restart of qel reach the page.
# Usage: overlay_e2e.sh PATH_TO_QEL
set -u
QEL=$(realpath "$1")
for tool in /usr/bin/chromium /usr/bin/chromedriver; do
    if [ ! -x "$tool" ]; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import selenium' 2>/dev/null; then
    echo "SKIP: python3-selenium is not installed"
    exit 77
fi
. "$(dirname "$0")/xvfb_session.sh"
setxkbmap -model jp106 -layout jp

export XDG_CONFIG_HOME="$E2E_DIR/config"
mkdir -p "$XDG_CONFIG_HOME/qel"
PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[overlay]\nport=%s\n' "$PORT" >"$XDG_CONFIG_HOME/qel/qel.conf"

start_qel "$QEL" --overlay=on --tap-ms=0
URL=$("$QEL" --overlay-url)
check "--overlay-url gives the page's address with a token" "http://127.0.0.1:$PORT/?token=" \
    "$(sed 's/token=.*/token=/' <<<"$URL")"
check "the token is kept for its owner alone" "600" "$(stat -c %a "$XDG_CONFIG_HOME/qel/overlay-token")"
check "the server listens on the loopback alone" "127.0.0.1:$PORT" \
    "$(ss -Hltn "sport = :$PORT" | awk '{ print $4 }' | sort -u | tr '\n' ' ' | sed 's/ $//')"

# What the browser test asks of qel, as a user would do it.
cat >"$E2E_DIR/control" <<SCRIPT
#!/usr/bin/env bash
set -eu
case \$1 in
colour) # qel.ini with another held colour, read with the options dialog's "Load Now"
    printf 'enabled=1\ncolUp=\$0000FF00\n' >"$E2E_DIR/work/qel.ini"
    xdotool mousemove $((356 + 1 + 363 - 18 * 4 + 9)) $((275 + 11)) click 1
    sleep 0.8
    xdotool mousemove $((576 + 80 + 27)) $((275 + 211 + 7)) click 1
    sleep 0.8
    xdotool key Return
    sleep 0.5
    xdotool key Escape ;;
pause) # both Shift keys
    xdotool keydown Shift_L keydown Shift_R keyup Shift_R keyup Shift_L ;;
stop)
    kill \$(cat "$E2E_DIR/qel.pid"); sleep 0.5 ;;
start)
    (cd "$E2E_DIR/work" && exec "$QEL" --overlay=on --tap-ms=0) >>"$E2E_DIR/qel.log" 2>&1 &
    echo \$! >"$E2E_DIR/qel.pid" ;;
esac
SCRIPT
chmod +x "$E2E_DIR/control"
echo "$QEL_PID" >"$E2E_DIR/qel.pid"

/usr/bin/python3 "$(dirname "$0")/overlay_browser.py" "$URL" "$E2E_DIR/control" >"$E2E_DIR/browser.out" \
    2>"$E2E_DIR/browser.log"
status=$?
cat "$E2E_DIR/browser.out"
PASSES=$((PASSES + $(grep -c '^PASS' "$E2E_DIR/browser.out")))
FAILURES=$((FAILURES + $(grep -c '^FAIL' "$E2E_DIR/browser.out")))
if [ "$status" -ne 0 ] && ! grep -q '^FAIL' "$E2E_DIR/browser.out"; then
    echo "FAIL: the browser test ended early"
    tail -20 "$E2E_DIR/browser.log"
    FAILURES=$((FAILURES + 1))
fi
QEL_PID=$(cat "$E2E_DIR/qel.pid")
finish
