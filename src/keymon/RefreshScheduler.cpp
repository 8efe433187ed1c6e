// The fixed-point test compares snapshots, not views: two snapshots that agree on every bit a cap
// tests make the same view, so deciding costs no second refresh.
#include "RefreshScheduler.h"

namespace qel {

const KeyboardView& RefreshScheduler::refreshKeyboard(const KeySnapshot& keys, Color held, Color resting,
                                                      Time now)
{
    m_tapLight.note(keys, now);
    m_shown = keys;
    m_tapLight.light(m_shown, now);
    qel::refreshKeyboard(m_shown, held, resting, m_view);
    m_last = Refreshed::Keyboard;
    return m_view;
}

std::optional<std::string_view> RefreshScheduler::refreshReadout(const KeySnapshot& keys, Time now)
{
    m_tapLight.note(keys, now);
    const ReadoutResult result = qel::refreshReadout(keys, m_latches, m_mouseShown);
    m_latches = result.latches;
    if (result.text) {
        m_readoutText = *result.text;
    }
    m_last = Refreshed::Readout;
    return result.text;
}

RefreshScheduler::Next RefreshScheduler::next(const KeySnapshot& peek, Time now) const
{
    switch (m_last) {
    case Refreshed::Nothing:
        return {Next::Kind::TickAgain};
    case Refreshed::Keyboard: {
        KeySnapshot next = peek;
        const std::optional<Time> litEnds = m_tapLight.light(next, now + kTickPeriod);
        if (!showSameView(next, m_shown, m_mouseShown)) {
            return {Next::Kind::TickAgain};
        }
        return litEnds ? Next{Next::Kind::WakeAt, *litEnds} : Next{Next::Kind::SleepUntilInput};
    }
    case Refreshed::Readout: {
        // A read-out refresh is a short list walk; its latches may move on with no new input.
        const ReadoutResult result = qel::refreshReadout(peek, m_latches, m_mouseShown);
        const bool changes = result.latches != m_latches || (result.text && *result.text != m_readoutText);
        return {changes ? Next::Kind::TickAgain : Next::Kind::SleepUntilInput};
    }
    }
    return {Next::Kind::TickAgain};
}

} // namespace qel
