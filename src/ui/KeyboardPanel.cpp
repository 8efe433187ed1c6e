// Built from the key table: each row places one cap on the main block or on the ten-key block.
#include "KeyboardPanel.h"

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
    for (std::size_t i = 0; i < kCapCount; ++i) {
        m_caps[i]->setColor(view.colors[i]);
        m_caps[i]->setCaption(view.captions[i]);
    }
}

} // namespace qel
