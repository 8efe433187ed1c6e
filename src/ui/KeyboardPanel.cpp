// Built from the key table: each row places one cap on the main block or on the ten-key block.
#include "KeyboardPanel.h"

#include <QCoreApplication>

namespace qel {

KeyboardPanel::KeyboardPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("keyboardPanel"));
    setGeometry(25, 120, 488, 313);
    m_tenKeyBlock = new QWidget(this);
    m_tenKeyBlock->setObjectName(QStringLiteral("tenKeyBlock"));
    m_tenKeyBlock->setGeometry(365, 1, 96, 185);
    m_tenKeyBlock->hide();
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const KeyCap& row = kKeyCaps[i];
        m_caps[i] = new CapLabel(row, row.block == Block::Main ? this : m_tenKeyBlock);
    }
}

void KeyboardPanel::showView(const KeyboardView& view)
{
    bool changed = false;
    for (std::size_t i = 0; i < kCapCount; ++i) {
        CapLabel* cap = m_caps[i];
        if (cap->setLook(view.colors[i], view.captions[i])) {
            cap->update();
            changed = true;
        }
    }
    // The window's update request is delivered now rather than on the next pass of the event loop.
    // (A repaint() here would paint the panel without its caps, which are opaque children.)
    if (changed) {
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    }
}

} // namespace qel
