// qel's own command-line options and Qt's, which pass through to Qt (-display, -platform, …); any
// other word is an error, so a mistyped option is not silently ignored.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// Where key states come from: the X server, or the input devices through qel-keys.
enum class KeySourceKind { X11, Devices };

// Whether qel pauses by itself while a secret may be typed; Check says what it can watch and exits.
enum class PrivacyMode { On, Off, Check };

struct CommandLine {
    // How long a tapped key's caps stay lit at the least, from its press.
    std::chrono::milliseconds tapTime{40};
    // --keys=x11 or --keys=devices; without it the session type decides.
    std::optional<KeySourceKind> keys;
    // --keys-helper=PATH: a program to start in place of qel-keys, as it is, for tests and benchmarks.
    std::string keysHelper;
    // --privacy=on|off|check; the chord that pauses by hand works whatever it says.
    PrivacyMode privacy = PrivacyMode::On;
    // --mouse: start with the mouse shown, as the title bar's "m" shows it.
    bool mouse = false;
    // --overlay=on|off: the browser overlay served or not for this run, whatever is kept.
    std::optional<bool> overlay;
    // --overlay-url: print the overlay page's address and exit.
    bool overlayUrl = false;
    bool help = false;
    bool version = false;
    std::string error; // set when an option is malformed or unknown
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The forced source, else the devices on a Wayland session (its X server sees only the keys typed
// into X windows), else X11. The arguments are XDG_SESSION_TYPE and WAYLAND_DISPLAY, null when unset.
KeySourceKind chooseKeySource(std::optional<KeySourceKind> forced, const char* sessionType,
                              const char* waylandDisplay);

// What --help prints.
std::string commandLineHelp();

// The one line that sums up the options, printed after an error.
const char* commandLineUsage();

// What --version prints.
std::string versionLine();

} // namespace qel
