// Colours by test kind, captions by Shift.
#include "KeyboardRefresh.h"

namespace qel {

namespace {

// A held test reads the sign of the state, since held states are negative, and a lock test reads
// kLockBit. A value outside the enum falls through to false.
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

// The condition's result is XORed with the inversion. An up key under HeldInverted gives false !=
// true, so the cap is lit.
bool lit(const KeyCap& cap, const KeySnapshot& keys)
{
    return conditionHolds(cap.test, keys[cap.key]) != inverted(cap.test);
}

using TestedBits = std::array<KeyState, 256>;

// Each cap ORs the bit its test reads into its key's mask. Two caps on one key, one testing held
// and one testing lock, leave both bits set.
template <std::size_t N>
void addTestedBits(const std::array<KeyCap, N>& caps, TestedBits& bits)
{
    for (const KeyCap& cap : caps) {
        const bool held = cap.test == TestKind::Held || cap.test == TestKind::HeldInverted;
        bits[cap.key] = static_cast<KeyState>(bits[cap.key] | (held ? kHeldBit : kLockBit));
    }
}

// For each key code, the bits of its state that some cap tests; Shift's held bit picks captions.
TestedBits testedBits(bool withMouse)
{
    TestedBits bits{};
    addTestedBits(kKeyCaps, bits);
    if (withMouse) {
        addTestedBits(kMouseCaps, bits);
    }
    // Captions switch on Shift even when no cap tests it. Without this bit, two snapshots
    // differing only in Shift would be judged the same view and the captions would go stale.
    bits[kVkShift] = static_cast<KeyState>(bits[kVkShift] | kHeldBit);
    return bits;
}

} // namespace

void refreshKeyboard(const KeySnapshot& keys, Color heldColor, Color restingColor, KeyboardView& view)
{
    const bool shifted = keys.held(kVkShift);
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const KeyCap& cap = kKeyCaps[i];
        view.colors[i] = lit(cap, keys) ? heldColor : restingColor;
        view.captions[i] = shifted && cap.followsShift() ? cap.shiftCaption : cap.caption;
    }
    for (std::size_t i = 0; i < kMouseCapCount; ++i) {
        view.mouseColors[i] = lit(kMouseCaps[i], keys) ? heldColor : restingColor;
    }
}

bool showSameView(const KeySnapshot& a, const KeySnapshot& b, bool withMouse)
{
    // Both masks are built once, on the first call, and reused by every later comparison.
    static const TestedBits keyboardOnly = testedBits(false);
    static const TestedBits withMouseBlock = testedBits(true);
    const TestedBits& tested = withMouse ? withMouseBlock : keyboardOnly;
    for (std::size_t key = 0; key < tested.size(); ++key) {
        // The XOR keeps the bits that differ and the mask keeps the tested ones. A lock bit that
        // flips on a key whose caps test only held leaves the view the same.
        if (((a.state[key] ^ b.state[key]) & tested[key]) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace qel
