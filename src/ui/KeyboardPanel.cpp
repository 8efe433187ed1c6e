// Built from the key table: each row places one cap on the main block or on the ten-key block.
#include "KeyboardPanel.h"

#include <QCoreApplication>

#include <algorithm>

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
    m_mouseBlock = new QWidget(this);
    m_mouseBlock->setObjectName(QStringLiteral("mouseBlock"));
    m_mouseBlock->resize(kMouseBlockWidth, kMouseBlockHeight);
    m_mouseBlock->hide();
    for (std::size_t i = 0; i < kMouseCapCount; ++i) {
        m_mouseCaps[i] = new CapLabel(kMouseCaps[i], m_mouseBlock);
    }
}

void KeyboardPanel::showMouseBlock(bool shown, int left)
{
    if (shown) {
        // The panel grows to hold the block; it draws nothing of its own, so its size shows nowhere.
        resize(std::max(width(), left + kMouseBlockWidth), height());
        m_mouseBlock->move(left, 0);
    }
    m_mouseBlock->setVisible(shown);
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
    if (!m_mouseBlock->isHidden()) {
        for (std::size_t i = 0; i < kMouseCapCount; ++i) {
            CapLabel* cap = m_mouseCaps[i];
            if (cap->setLook(view.mouseColors[i], kMouseCaps[i].caption)) {
                cap->update();
                changed = true;
            }
        }
    }
    // The window's update request is delivered now rather than on the next pass of the event loop.
    // (A repaint() here would paint the panel without its caps, which are opaque children.)
    if (changed) {
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    }
}

} // namespace qel
