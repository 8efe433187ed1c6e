// The opacity popup: a small borderless window under the title bar's "a" button.
#pragma once

#include <QWidget>

namespace qel {

class OpacityPopup : public QWidget {
public:
    explicit OpacityPopup(QWidget* parent = nullptr);

    // Places the popup under the title bar at the main window's right edge and shows it.
    void popUp(const QRect& mainWindow);
};

} // namespace qel
