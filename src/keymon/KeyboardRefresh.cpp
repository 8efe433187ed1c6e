// Colours by test kind, captions by Shift.
#include "KeyboardRefresh.h"

namespace qel {

namespace {

bool conditionHolds(TestKind test, KeyState state)
{
    switch (test) {
    case TestKind::Held:
    case TestKind::HeldInverted:
        return state < 0;
    case TestKind::LockOn:
    case TestKind::LockOnInverted:
        return (state & kLockBit) != 0;
    }
    return false;
}

bool inverted(TestKind test)
{
    return test == TestKind::HeldInverted || test == TestKind::LockOnInverted;
}

// For each key code, the bits of its state that some cap tests; Shift's held bit picks captions.
std::array<KeyState, 256> testedBits()
{
    std::array<KeyState, 256> bits{};
    for (const KeyCap& cap : kKeyCaps) {
        const bool held = cap.test == TestKind::Held || cap.test == TestKind::HeldInverted;
        bits[cap.key] = static_cast<KeyState>(bits[cap.key] | (held ? kHeldBit : kLockBit));
    }
    bits[kVkShift] = static_cast<KeyState>(bits[kVkShift] | kHeldBit);
    return bits;
}

} // namespace

void refreshKeyboard(const KeySnapshot& keys, Color heldColor, Color restingColor, KeyboardView& view)
{
    const bool shifted = keys.held(kVkShift);
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const KeyCap& cap = kKeyCaps[i];
        const bool lit = conditionHolds(cap.test, keys[cap.key]) != inverted(cap.test);
        view.colors[i] = lit ? heldColor : restingColor;
        view.captions[i] = shifted && cap.followsShift() ? cap.shiftCaption : cap.caption;
    }
}

bool showSameView(const KeySnapshot& a, const KeySnapshot& b)
{
    static const std::array<KeyState, 256> tested = testedBits();
    for (std::size_t key = 0; key < tested.size(); ++key) {
        if (((a.state[key] ^ b.state[key]) & tested[key]) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace qel
