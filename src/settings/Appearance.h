// The appearance values: where each lives, their defaults, and the order in which saved ones apply.
#pragma once

#include "Color.h"

#include <array>
#include <string>
#include <string_view>

namespace qel {

// The values the key monitor and the settings file share; black and off until start-up sets them.
struct Appearance {
    // Colour of a cap whose key is held or whose lock is on; saved as "colUp".
    Color heldCapColor = 0;
    // Colour of a cap at rest and of the read-out's background; saved as "colDown".
    Color restingCapColor = 0;
    // Whether the settings file is in use.
    bool autoSaveLoad = false;
};

// Colours by name, for the defaults.
inline constexpr Color kClGray = 0x00808080;
inline constexpr Color kClCream = 0x00F0FBFF;
inline constexpr Color kClWhite = 0x00FFFFFF;
inline constexpr Color kDefaultHeldCapColor = 0x00BBBBFF;
inline constexpr Color kDefaultRestingCapColor = 0x00343129;

// The title bar's buttons whose text has a colour of its own, from the right: "x", "c", "t", "o";
// "a" draws in the title's.
enum class TitleButton { Close, View, TenKey, Options };
inline constexpr std::array<TitleButton, 4> kTitleButtons = {TitleButton::Close, TitleButton::View,
                                                             TitleButton::TenKey, TitleButton::Options};

// The main window: it keeps the shared values and shows the others in its controls.
class AppearanceTarget {
public:
    virtual ~AppearanceTarget() = default;

    virtual Appearance& appearance() = 0;

    // Background around the caps.
    virtual void setWindowColor(Color color) = 0;
    // Text colour of every cap.
    virtual void setWindowFontColor(Color color) = 0;
    // Face of the caps' font; never empty, at most kMaxFontFaceLength characters.
    virtual void setWindowFontFace(const std::string& face) = 0;
    // Size of the caps' font in points, taken as given.
    virtual void setWindowFontSize(int points) = 0;
    virtual void setTitleColor(Color color) = 0;
    // Text colour of the title bar's caption and of its "a" button.
    virtual void setTitleFontColor(Color color) = 0;
    // Text colour of one of the title bar's buttons.
    virtual void setTitleButtonFontColor(TitleButton button, Color color) = 0;
    // Background of the compact view's read-out.
    virtual void setReadoutColor(Color color) = 0;
    virtual void setReadoutFontColor(Color color) = 0;
    // heldCapColor or restingCapColor has a new value, which the caps must show.
    virtual void capColorsChanged() = 0;
};

inline constexpr std::size_t kMaxFontFaceLength = 31;

// Sets the caps' font face: cut to its first 31 characters; an empty name leaves the face as it was.
void applyFontFace(AppearanceTarget& target, std::string_view face);

// Reads the eight saved values in a fixed order and applies each before the next is read; a bad
// value stops the sequence there with everything before it applied. Throws SettingsError.
void applySavedAppearance(AppearanceTarget& target);

// The built-in appearance; cannot fail.
void applyDefaultAppearance(AppearanceTarget& target);

// Start-up: the saved appearance when the file is enabled, else the defaults. Throws SettingsError.
void applyStartupAppearance(AppearanceTarget& target);

} // namespace qel
