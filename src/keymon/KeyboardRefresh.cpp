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

} // namespace qel
