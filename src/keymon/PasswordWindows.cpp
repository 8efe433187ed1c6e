// One table, matched against both names of a window's WM_CLASS. A name ending in '*' matches every
// name that begins with it, for families of programs that put their toolkit in the name.
#include "PasswordWindows.h"

#include <algorithm>
#include <cctype>

namespace qel {

namespace {

// clang-format off
constexpr std::string_view kPasswordWindows[] = {
    "pinentry*",                           // GnuPG's prompts: pinentry-gtk-2, pinentry-qt, …
    "gcr-prompter",                        // GNOME Keyring's unlock and password prompts
    "ssh-askpass*",                        // OpenSSH's askpass programs …
    "gnome-ssh-askpass",
    "x11-ssh-askpass",
    "ksshaskpass",                         // … KDE's,
    "lxqt-openssh-askpass",                // … and LXQt's
    "polkit-gnome-authentication-agent-1", // administrator's password prompts
    "polkit-kde-authentication-agent-1",
    "polkit-mate-authentication-agent-1",
    "lxpolkit",
    "lxqt-policykit-agent",
    "kwalletd*",                           // KDE Wallet's prompts
    "keepassxc",                           // password managers
    "keepass2",
    "bitwarden",
    "1password",
    "enpass",
    "seahorse",                            // GNOME's key and password manager
};
// clang-format on

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool matches(std::string_view pattern, std::string_view name)
{
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        return name.size() >= pattern.size() && sameLetters(pattern, name.substr(0, pattern.size()));
    }
    return sameLetters(pattern, name);
}

} // namespace

bool isPasswordWindow(std::string_view instance, std::string_view windowClass)
{
    return std::any_of(std::begin(kPasswordWindows), std::end(kPasswordWindows),
                       [&](std::string_view pattern) {
                           return matches(pattern, instance) || matches(pattern, windowClass);
                       });
}

} // namespace qel
