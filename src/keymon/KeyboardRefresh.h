// The keyboard view refresh: key states in, cap colours and captions out.
#pragma once

#include "KeyTable.h"

namespace qel {

// What every cap shows after one refresh, in kKeyCaps order.
struct KeyboardView {
    std::array<Color, kCapCount> colors{};
    std::array<std::string_view, kCapCount> captions{}; // only Shift-dependent caps ever differ
    std::array<Color, kMouseCapCount> mouseColors{};    // in kMouseCaps order
};

// Pure: recomputes every cap from one snapshot; holds nothing between calls.
void refreshKeyboard(const KeySnapshot& keys, Color heldColor, Color restingColor, KeyboardView& view);

// Whether the two snapshots make the same view: they agree on every bit a cap tests, the mouse
// block's caps only while it is shown.
bool showSameView(const KeySnapshot& a, const KeySnapshot& b, bool withMouse = false);

} // namespace qel
