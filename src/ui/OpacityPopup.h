// The opacity popup: a small borderless window under the title bar's "a" that sets how see-through
// the main window is, from 0 to 80 percent.
#pragma once

#include <QWidget>

class QSlider;

namespace qel {

class MainWindow;
class Panel;

// The main window's opacity for a slider position in percent: 255 at 0, else 255 less the nearest
// whole number to position × 255 / 100, an exact half going to the even one.
int alphaForPercent(int percent);

class OpacityPopup final : public QWidget {
public:
    explicit OpacityPopup(MainWindow& mainWindow);

    // Places the popup under the title bar at the main window's right edge, shows it and makes it
    // the active window; if it is showing already, brings it to the front.
    void popUp(const QRect& mainWindow);

    QSlider* slider() const { return m_slider; }
    Panel* percentLabel() const { return m_percentLabel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeTitleBarColors();
    void onSliderMoved(int percent);

    MainWindow& m_mainWindow;
    QWidget* m_sliderHolder = nullptr;
    QSlider* m_slider = nullptr;
    Panel* m_percentLabel = nullptr;
};

} // namespace qel
