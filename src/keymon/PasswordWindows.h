// Which windows ask for a secret, by their X11 WM_CLASS: while one is active, qel pauses.
#pragma once

#include <string_view>

namespace qel {

// Whether a window with this WM_CLASS (its instance and class names) is a password prompt or a
// password manager. Case does not matter; programs spell their names in several ways.
bool isPasswordWindow(std::string_view instance, std::string_view windowClass);

} // namespace qel
