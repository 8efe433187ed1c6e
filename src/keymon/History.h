// What a history strip shows: the keys and chords pressed, by name ("Ctrl+C", "Shift+A", "wheel down").
#pragma once

#include "KeyState.h"

#include <string>
#include <vector>

namespace qel {

struct Pressed {
    std::string name;
    bool mouse = false; // a button or a notch of the mouse, which only a view with the mouse shows

    friend bool operator==(const Pressed&, const Pressed&) = default;
};

// Pure: the keys, mouse buttons and notches that went down between two snapshots, by name, each with
// the modifiers held with it. A modifier alone names nothing.
std::vector<Pressed> pressedNames(const KeySnapshot& before, const KeySnapshot& now);

} // namespace qel
