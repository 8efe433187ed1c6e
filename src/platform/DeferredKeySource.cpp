#include "DeferredKeySource.h"

#include <utility>

namespace qel {

DeferredKeySource::DeferredKeySource(Factory factory)
    : m_factory(std::move(factory))
{
}

void DeferredKeySource::start()
{
    if (m_source) {
        return;
    }
    m_source = m_factory();
    m_source->setInputHandler(m_handler);
    if (m_handler) {
        m_handler();
    }
}

void DeferredKeySource::snapshot(KeySnapshot& out)
{
    if (m_source) {
        m_source->snapshot(out);
    } else {
        out = KeySnapshot{};
    }
}

void DeferredKeySource::peek(KeySnapshot& out) const
{
    if (m_source) {
        m_source->peek(out);
    } else {
        out = KeySnapshot{};
    }
}

void DeferredKeySource::setInputHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
    if (m_source) {
        m_source->setInputHandler(m_handler);
    }
}

} // namespace qel
