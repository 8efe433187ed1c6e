// Only qel's options are looked at, so Qt's own (and a display name after -display) pass untouched.
#include "CommandLine.h"

#include <charconv>

namespace qel {

namespace {

constexpr std::string_view kTapOption = "--tap-ms=";
constexpr std::string_view kKeysOption = "--keys=";
constexpr std::string_view kKeysHelperOption = "--keys-helper=";
constexpr long kLongestTap = 10000; // a lit time of over ten seconds would only hide the keyboard

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument.rfind(kTapOption, 0) == 0) {
            const std::string_view value = std::string_view(argument).substr(kTapOption.size());
            long ms = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
            if (value.empty() || error != std::errc() || end != value.data() + value.size() || ms < 0 ||
                ms > kLongestTap) {
                line.error = "--tap-ms takes a whole number of milliseconds from 0 to " +
                             std::to_string(kLongestTap) + ", not \"" + std::string(value) + "\"";
                return line;
            }
            line.tapTime = std::chrono::milliseconds(ms);
        } else if (argument.rfind(kKeysHelperOption, 0) == 0) {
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
        }
    }
    return line;
}

KeySourceKind chooseKeySource(std::optional<KeySourceKind> forced, const char* sessionType,
                              const char* waylandDisplay)
{
    if (forced) {
        return *forced;
    }
    const bool wayland = (sessionType != nullptr && std::string_view(sessionType) == "wayland") ||
                         (waylandDisplay != nullptr && waylandDisplay[0] != '\0');
    return wayland ? KeySourceKind::Devices : KeySourceKind::X11;
}

const char* commandLineHelp()
{
    return "Usage: qel [--tap-ms=N] [--keys=x11|devices] [Qt options]\n"
           "Shows which keys of a JIS keyboard are held.\n"
           "\n"
           "  --tap-ms=N  keep a tapped key's caps lit for at least N ms from its press, so that\n"
           "              a screen recording shows every tap (default 40; 0 lights a key only\n"
           "              while it is held)\n"
           "  --keys=x11      read keys from the X server (the default on an X session)\n"
           "  --keys=devices  read keys from the input devices through qel-keys (the default on\n"
           "                  a Wayland session, whose X server sees only keys typed into X windows)\n"
           "  --keys-helper=PATH  start PATH in place of qel-keys (for tests)\n"
           "  --help      show this text\n"
           "\n"
           "Settings are read from and saved to qel.ini in the directory qel starts in.\n";
}

} // namespace qel
