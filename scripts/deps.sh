# Sourced by scripts/run and scripts/test: installs the Debian packages that are missing.
# Usage: install_missing PACKAGE...

install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    # sudo drops DEBIAN_FRONTEND from the environment, so it is passed through env: otherwise a
    # package question would wait unseen behind the silenced output.
    local as_root=(env DEBIAN_FRONTEND=noninteractive)
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "qel: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo "${as_root[@]}")
    fi
    echo "qel: installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building qel needs.
# The IPA P Gothic face draws the Japanese texts of the message boxes and font names.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-httpserver-dev qt6-websockets-dev libgl-dev libx11-dev libxi-dev libxext-dev libxtst-dev
    libfontconfig-dev libsystemd-dev libseccomp-dev libatspi2.0-dev librsvg2-bin
    fonts-dejavu-core fonts-dejavu-extra fonts-ipafont-gothic)
# What making the Debian package needs on top.
PACKAGE_PACKAGES=(dpkg-dev file)
# What checking the package needs on top: Debian's validators, and GNOME's compositor to run it in.
INSTALL_TEST_PACKAGES=(desktop-file-utils appstream lintian man-db mutter xwayland dbus-daemon)
# What the tests and benchmarks need on top.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-xkb-utils x11-utils x11-xserver-utils
    dbus-daemon dbus-bin at-spi2-core zenity python3-dbusmock chromium chromium-driver python3-selenium
    xcompmgr imagemagick clang libclang-rt-14-dev clang-format procps iproute2)
