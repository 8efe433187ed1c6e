// Qt's options are known by name, with the value that follows those that take one, so that they
// pass untouched while anything unknown is an error.
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace qel {

namespace {

// Each prefix is matched as the start of a word, through rfind(prefix, 0) == 0, so the value is
// everything after the "=".
constexpr std::string_view kTapOption = "--tap-ms=";
constexpr std::string_view kKeysOption = "--keys=";
constexpr std::string_view kKeysHelperOption = "--keys-helper=";
constexpr std::string_view kPrivacyOption = "--privacy=";
// The bound is inclusive: 10000 is accepted and 10001 is refused.
constexpr long kLongestTap = 10000; // a lit time of over ten seconds would only hide the keyboard

// Qt's own options, which Qt takes with one dash or two; those of the first list take a value, as
// the next word or after "=".
constexpr std::array<std::string_view, 17> kQtOptionsWithValue = {
    "style",         "stylesheet", "qmljsdebugger",   "platform",    "platformpluginpath",
    "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session",       "display",    "geometry",        "name",        "title",
    "dialogs",       "fontengine"};
// These flags take no value, so each fills a single word.
constexpr std::array<std::string_view, 5> kQtFlags = {"widgetcount", "reverse", "nograb", "dograb", "sync"};

// The match is exact and case-sensitive over a short array, so "-Style" is not one of Qt's
// options.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How many words a Qt option takes up here, 0 when it is none of Qt's.
std::size_t qtOptionWords(std::string_view argument, bool valueFollows)
{
    // A word without a leading dash, or a lone "-", is never one of Qt's options.
    if (argument.size() < 2 || argument[0] != '-') {
        return 0;
    }
    // One or two dashes are dropped, so "-platform" and "--platform" match alike, while
    // "---platform" leaves "-platform", which no list holds.
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    const std::size_t equals = argument.find('=');
    // With "=", as in "-style=fusion", the value sits in the same word, so only a valued option
    // counts; a flag written as "-sync=1" gives 0 and is refused.
    if (equals != std::string_view::npos) {
        return listed(kQtOptionsWithValue, argument.substr(0, equals)) ? 1 : 0;
    }
    if (listed(kQtFlags, argument)) {
        return 1;
    }
    // A valued option without "=" also takes the next word, whatever that word is, even "--help";
    // as the last word it gives 0 and is reported as unknown.
    return listed(kQtOptionsWithValue, argument) && valueFollows ? 2 : 0;
}

} // namespace

// Parsing stops at the first bad word and returns the fields set so far with error filled. A
// repeated option simply overwrites, so the last one wins.
CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (argument == "--mouse") {
            line.mouse = true;
        } else if (argument == "--overlay-url") {
            line.overlayUrl = true;
        } else if (argument == "--overlay=on" || argument == "--overlay=off") {
            line.overlay = argument == "--overlay=on";
        } else if (argument.rfind("--overlay=", 0) == 0) {
            // 10 is the length of "--overlay=", so only the given value is quoted back.
            line.error = "--overlay takes on or off, not \"" + argument.substr(10) + "\"";
            return line;
        } else if (argument.rfind(kTapOption, 0) == 0) {
            const std::string_view value = std::string_view(argument).substr(kTapOption.size());
            long ms = -1;
            // from_chars takes no leading '+' or space and fails on overflow. Comparing end with
            // the value's end refuses trailing text: "--tap-ms=40ms" stops at 'm' and is an error,
            // while "-5" parses and then fails the range test.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || ms < 0 ||
                ms > kLongestTap) {
                line.error = "--tap-ms takes a whole number of milliseconds from 0 to " +
                             std::to_string(kLongestTap) + ", not \"" + std::string(value) + "\"";
                return line;
            }
            line.tapTime = std::chrono::milliseconds(ms);
        } else if (argument.rfind(kPrivacyOption, 0) == 0) {
            const std::string_view value = std::string_view(argument).substr(kPrivacyOption.size());
            if (value == "on") {
                line.privacy = PrivacyMode::On;
            } else if (value == "off") {
                line.privacy = PrivacyMode::Off;
            } else if (value == "check") {
                line.privacy = PrivacyMode::Check;
            } else {
                line.error = "--privacy takes on, off or check, not \"" + std::string(value) + "\"";
                return line;
            }
        } else if (argument.rfind(kKeysHelperOption, 0) == 0) {
            // The path is kept as given, with no check here, and may be empty.
            line.keysHelper = argument.substr(kKeysHelperOption.size());
        } else if (argument.rfind(kKeysOption, 0) == 0) {
            const std::string_view value = std::string_view(argument).substr(kKeysOption.size());
            if (value == "x11") {
                line.keys = KeySourceKind::X11;
            } else if (value == "devices") {
                line.keys = KeySourceKind::Devices;
            } else {
                line.error = "--keys takes x11 or devices, not \"" + std::string(value) + "\"";
                return line;
            }
        } else if (const std::size_t words = qtOptionWords(argument, i + 1 < arguments.size()); words > 0) {
            i += words - 1;
        } else {
            // A word starting with '-' is called an unknown option; any other word is called an
            // unexpected argument.
            line.error = (argument.rfind('-', 0) == 0 ? "unknown option \"" : "unexpected argument \"") +
                         argument + "\"";
            return line;
        }
    }
    return line;
}

// A forced kind always wins over the environment.
KeySourceKind chooseKeySource(std::optional<KeySourceKind> forced, const char* sessionType,
                              const char* waylandDisplay)
{
    if (forced) {
        return *forced;
    }
    // Either sign is enough: XDG_SESSION_TYPE exactly "wayland", or a WAYLAND_DISPLAY that is set
    // and not empty. An empty WAYLAND_DISPLAY counts as unset.
    const bool wayland = (sessionType != nullptr && std::string_view(sessionType) == "wayland") ||
                         (waylandDisplay != nullptr && waylandDisplay[0] != '\0');
    return wayland ? KeySourceKind::Devices : KeySourceKind::X11;
}

const char* commandLineUsage()
{
    return "Usage: qel [--tap-ms=N] [--mouse] [--keys=x11|devices] [--privacy=on|off|check] "
           "[--overlay=on|off] [--overlay-url] [--help] [--version] [Qt options]\n";
}

std::string commandLineHelp()
{
    // The help text opens with the same usage line that is printed after an error, so the two
    // cannot drift apart.
    return std::string(commandLineUsage()) +
           "Shows which keys of a JIS keyboard are held.\n"
           "\n"
           "  --tap-ms=N  keep a tapped key's caps lit for at least N ms from its press, so that\n"
           "              a screen recording shows every tap (default 40; 0 lights a key only\n"
           "              while it is held); a wheel notch lights its cap as long\n"
           "  --mouse     start with the mouse shown: its buttons and wheel beside the keys\n"
           "              and in the compact view (the title bar's \"m\" switches it)\n"
           "  --keys=x11      read keys from the X server (the default on an X session)\n"
           "  --keys=devices  read keys from the input devices through qel-keys (the default on\n"
           "                  a Wayland session, whose X server sees only keys typed into X windows)\n"
           "  --keys-helper=PATH  start PATH in place of qel-keys (for tests)\n"
           "  --privacy=on     pause by itself, showing every key at rest, while the screen is\n"
           "                   locked, a password field has the focus (in applications that\n"
           "                   tell the accessibility bus), or a password prompt's window is\n"
           "                   active (the default)\n"
           "  --privacy=off    pause only by hand\n"
           "  --privacy=check  say which of these qel can notice here, and why not, and exit\n"
           "  --overlay=on|off  serve the browser overlay for OBS on 127.0.0.1, or not, for this\n"
           "                    run (the title bar's right-click menu switches it for good)\n"
           "  --overlay-url     print the overlay page's address, with its secret token, and exit\n"
           "  --help      show this text\n"
           "  --version   show qel's version\n"
           "\n"
           "Both Shift keys pressed together pause and resume by hand: qel cannot notice a\n"
           "password typed into a terminal (sudo, ssh), so pause before typing one there.\n"
           "\n"
           "Settings are read from and saved to qel.ini in the directory qel starts in\n"
           "(the home folder when started from the applications menu).\n";
}

std::string versionLine()
{
    // QEL_VERSION is joined to the adjacent literals at compile time, so it must expand to a
    // string literal.
    return "qel " QEL_VERSION "\n"
           "Licence GPL-3.0-or-later: the GNU General Public License, version 3 or any later version.\n"
           "qel is free software: you may change and share it. There is NO WARRANTY, to the extent\n"
           "permitted by law.\n";
}

} // namespace qel
