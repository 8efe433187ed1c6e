#!/usr/bin/env bash
# The Debian package as a user meets it: built by scripts/package, checked by Debian's validators,
# installed, run from an empty folder under Xvfb and inside GNOME's compositor, then purged.
# Changes the machine, so it runs only as root or with sudo. Usage: package_test.sh
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "SKIP: installing the package needs root or sudo"
        exit 77
    fi
    as_root=(sudo -n)
fi

bash "$ROOT/scripts/package" >/dev/null || { echo "FAIL: scripts/package"; exit 1; }
DEB=$(ls "$ROOT"/dist/qel_*.deb)
. "$ROOT/tests/e2e/xvfb_session.sh"
MUTTER_PID=
cleanup() {
    # The session bus, mutter and XWayland share a process group of their own.
    [ -n "$MUTTER_PID" ] && kill -- -"$MUTTER_PID" 2>/dev/null && wait "$MUTTER_PID" 2>/dev/null
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qel >/dev/null 2>&1
    e2e_cleanup
}
trap cleanup EXIT

check "the desktop entry is valid" "" "$(desktop-file-validate "$ROOT/data/qel.desktop" 2>&1)"
check "the AppStream file is valid" "0" \
    "$(appstreamcli validate --no-net --pedantic "$ROOT/build/package/data/qel.metainfo.xml" >/dev/null 2>&1; echo $?)"
# By lintian's own exit status, so a lintian that fails to run fails the check too.
lintian_status=$(lintian --fail-on error,warning --tag-display-limit 0 "$DEB" >"$E2E_DIR/lintian.log" 2>&1; echo $?)
check "lintian finds no error or warning" "0" "$lintian_status"
[ "$lintian_status" = 0 ] || cat "$E2E_DIR/lintian.log"

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >"$E2E_DIR/apt.log" 2>&1
check "the package installs" "installed" "$(dpkg-query -W -f='${Status}' qel 2>/dev/null | grep -o installed$)"
listed=$(dpkg -L qel 2>/dev/null)
for path in /usr/bin/qel /usr/libexec/qel/qel-keys /usr/share/polkit-1/actions/org.qel.keys.policy \
    /usr/share/applications/qel.desktop /usr/share/icons/hicolor/scalable/apps/qel.svg \
    /usr/share/icons/hicolor/16x16/apps/qel.png /usr/share/icons/hicolor/256x256/apps/qel.png \
    /usr/share/metainfo/qel.metainfo.xml /usr/share/man/man1/qel.1.gz; do
    check "the package has $path" "$path" "$(grep -x "$path" <<<"$listed")"
done
check "the manual page renders without warnings" "" \
    "$(MANWIDTH=80 man --warnings -l /usr/share/man/man1/qel.1.gz 2>&1 >/dev/null)"
check "qel --version answers" "qel $(sed -n 's/^project(qel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")" \
    "$(/usr/bin/qel --version | head -n1)"
check "qel --version names the licence" "1" "$(/usr/bin/qel --version | grep -c 'GPL-3.0-or-later')"
check "an unknown option is an error" "2" "$(/usr/bin/qel --bogus >/dev/null 2>&1; echo $?)"
# The installed helper as built for the package, run as qel runs it, with a pipe on each side: a
# call that only this build makes would end it under its filter before the start line.
check "the installed qel-keys starts under its filter" "qel-keys 2" \
    "$(sleep 1 | timeout 5 /usr/libexec/qel/qel-keys --protocol=2 2>"$E2E_DIR/keys.log" | head -n1)"
check "and ends when its input does" "" "$(cat "$E2E_DIR/keys.log")"

start_qel /usr/bin/qel
check "the installed qel's window maps" "356,275 365x148" \
    "$(geometry_of "$(find_qel_window 2 365x148 20)")"
kill "$QEL_PID"
wait "$QEL_PID" 2>/dev/null
QEL_PID=
check "no settings file in the folder it started in" "absent" \
    "$([ -e "$E2E_DIR/work/qel.ini" ] && echo present || echo absent)"

# Inside GNOME's compositor, as a Wayland session: qel's window through XWayland, its keys from a
# stand-in helper.
if ! command -v mutter >/dev/null 2>&1 || ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "SKIP: the compositor: mutter is not installed"
    finish
    exit
fi
export XDG_RUNTIME_DIR="$E2E_DIR/wayland-runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
setsid dbus-run-session -- mutter --headless --wayland --virtual-monitor 1280x1024 \
    >"$E2E_DIR/mutter.log" 2>&1 &
MUTTER_PID=$!
xdisplay=
for _ in $(seq 200); do
    xdisplay=$(grep -o 'Using public X11 display :[0-9]*' "$E2E_DIR/mutter.log" | grep -o ':[0-9]*$')
    [ -n "$xdisplay" ] && [ -n "$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null)" ] && break
    sleep 0.05
done
if [ -z "$xdisplay" ]; then
    echo "FAIL: mutter started no XWayland"
    tail -n 20 "$E2E_DIR/mutter.log"
    FAILURES=$((FAILURES + 1))
    finish
    exit
fi
export DISPLAY=$xdisplay XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n1)
export WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland

mkfifo "$E2E_DIR/lines"
cat >"$E2E_DIR/stand-in" <<SCRIPT
#!/bin/sh
echo 'qel-keys 2'
exec cat "$E2E_DIR/lines"
SCRIPT
chmod +x "$E2E_DIR/stand-in"
start_qel /usr/bin/qel --keys-helper="$E2E_DIR/stand-in"
exec 4>"$E2E_DIR/lines"
window=$(find_qel_window 2 365x148 20)
check "under mutter qel opens borderless at its place" "356,275 365x148" "$(geometry_of "$window")"
xmessage -geometry 500x300+300+250 "a window mapped after qel" >/dev/null 2>&1 &
other=$!
sleep 1
# The window manager's stacking, bottom to top: the other window, then qel's.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')
check "and stays above a window mapped after it" "2 $((window))" \
    "$(wc -l <<<"$stacking" | tr -d ' ') $(($(tail -n1 <<<"$stacking")))"
echo "d 30" >&4
sleep 0.3
/usr/bin/import -window "$window" "$E2E_DIR/shot.png"
check "a key line from the helper lights the A cap" "255,187,187" "$(pixel $((60 + 2)) $((21 + 64 + 2)))"
kill "$other"
exec 4>&-
finish
