// The main window: the keyboard view of held keys and the compact read-out of the last key.
#pragma once

#include "CapLabel.h"
#include "KeyStateSource.h"
#include "KeyboardRefresh.h"
#include "Panel.h"
#include "ReadoutRefresh.h"
#include "TickTimer.h"

#include <QWidget>

#include <array>
#include <cstdint>

namespace qel {

class TForm1 : public QWidget {
public:
    // The window keeps using keys; it must outlive the window.
    explicit TForm1(KeyStateSource& keys, QWidget* parent = nullptr);

    // One tick: the keyboard view refresh while Panel1 is shown, else the read-out refresh.
    void Timer1Timer();

    CapLabel* cap(std::size_t index) const { return m_caps[index]; }
    std::uint64_t tickCount() const { return m_ticks; }
    Latches latches() const { return m_latches; }

    // Designed children, named as the layout names them.
    QWidget* Panel1 = nullptr; // keyboard panel
    QWidget* Panel2 = nullptr; // ten-key block inside Panel1
    Panel* p2 = nullptr;       // compact-view container
    Panel* p4 = nullptr;       // last-key read-out inside p2
    TickTimer* Timer1 = nullptr;

private:
    void FormCreate();
    void createCaps();

    KeyStateSource& m_keys;
    std::array<CapLabel*, kCapCount> m_caps{};
    KeySnapshot m_snapshot;
    KeyboardView m_view;
    Latches m_latches;
    std::uint64_t m_ticks = 0;
};

} // namespace qel
