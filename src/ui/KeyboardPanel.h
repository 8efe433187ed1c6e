// The keyboard view: the caps of the main block, the ten-key block with the keypad's caps, and the
// mouse block.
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

    // Hidden until the title bar's "m" shows it, at the given left edge: right of the keyboard.
    QWidget* mouseBlock() const { return m_mouseBlock; }
    void showMouseBlock(bool shown, int left);

    // In key-table order.
    CapLabel* cap(std::size_t index) const { return m_caps[index]; }
    CapLabel* mouseCap(std::size_t index) const { return m_mouseCaps[index]; }

    // One refresh's colours and captions. Only caps whose values changed are painted, together and
    // at once: the pixels leave for the server before this returns.
    void showView(const KeyboardView& view);

private:
    QWidget* m_tenKeyBlock = nullptr;
    QWidget* m_mouseBlock = nullptr;
    std::array<CapLabel*, kCapCount> m_caps{};
    std::array<CapLabel*, kMouseCapCount> m_mouseCaps{};
};

} // namespace qel
