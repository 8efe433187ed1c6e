// The keyboard view: the caps of the main block, and the ten-key block with the keypad's caps.
#pragma once

#include "CapLabel.h"
#include "KeyboardRefresh.h"

#include <QWidget>

#include <array>

namespace qel {

class KeyboardPanel final : public QWidget {
public:
    explicit KeyboardPanel(QWidget* parent);

    // Hidden until the title bar's "t" shows it.
    QWidget* tenKeyBlock() const { return m_tenKeyBlock; }

    // In key-table order.
    CapLabel* cap(std::size_t index) const { return m_caps[index]; }

    // One refresh's colours and captions. Only caps whose values changed are painted, together and
    // at once: the pixels leave for the server before this returns.
    void showView(const KeyboardView& view);

private:
    QWidget* m_tenKeyBlock = nullptr;
    std::array<CapLabel*, kCapCount> m_caps{};
};

} // namespace qel
