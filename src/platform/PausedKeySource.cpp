// The source's states pass through the gate on the way out; its input passes through it on the way
// in, where the chord is seen whatever window has the focus.
#include "PausedKeySource.h"

namespace qel {

PausedKeySource::PausedKeySource(KeyStateSource& source)
    : m_source(source)
{
    m_source.setInputHandler([this] { onInput(); });
}

PausedKeySource::~PausedKeySource()
{
    m_source.setInputHandler({});
}

void PausedKeySource::snapshot(KeySnapshot& out)
{
    m_source.snapshot(out);
    m_gate.filter(out);
}

void PausedKeySource::peek(KeySnapshot& out) const
{
    m_source.peek(out);
    m_gate.filter(out);
}

void PausedKeySource::onInput()
{
    KeySnapshot now;
    m_source.peek(now);
    if (m_gate.noteKeys(now)) {
        pauseChanged();
    }
    if (m_inputHandler) {
        m_inputHandler();
    }
}

void PausedKeySource::setCause(PauseCause cause, bool active)
{
    if (!m_gate.setCause(cause, active)) {
        return;
    }
    pauseChanged();
    if (m_inputHandler) {
        m_inputHandler();
    }
}

void PausedKeySource::pauseChanged()
{
    if (!m_gate.paused()) {
        // Resuming shows what is held now: a tap latched since the last snapshot was typed during
        // the pause.
        KeySnapshot dropped;
        m_source.snapshot(dropped);
    }
    if (m_pauseHandler) {
        m_pauseHandler(m_gate.paused());
    }
}

} // namespace qel
