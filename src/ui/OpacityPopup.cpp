// The slider overhangs its holder on every side, so only its middle shows, as a strip of the title bar.
#include "OpacityPopup.h"

#include "MainWindow.h"
#include "Metrics.h"
#include "Panel.h"
#include "SystemColors.h"

#include <QSlider>

#include <cfenv>
#include <cmath>

namespace qel {

// Slider positions run from 0 to 80, so the result runs from 255 down to 51; at 10 the share is
// 25.5, which goes to the even 26 and gives 229, and at 30 the share 76.5 goes to 76 and gives
// 179.
int alphaForPercent(int percent)
{
    if (percent == 0) {
        return 255;
    }
    // The product is exact; the division rounds as the platform converts floating point to
    // integers, to nearest with halves to even.
    const long double share = static_cast<long double>(percent * 255) / 100;
    // lrint rounds by the current rounding mode, so the mode is set only for this call and the
    // caller's mode is put back right after it.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long rounded = std::lrint(share);
    std::fesetround(previous);
    return 255 - static_cast<int>(rounded);
}

OpacityPopup::OpacityPopup(MainWindow& mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("opacityPopup"));
    setFont(tahomaFont(11));
    setAutoFillBackground(true);

    m_sliderHolder = new QWidget(this);
    m_sliderHolder->setObjectName(QStringLiteral("sliderHolder"));
    m_sliderHolder->setGeometry(0, 0, 78, 18);

    m_slider = new QSlider(Qt::Horizontal, m_sliderHolder);
    m_slider->setObjectName(QStringLiteral("slider"));
    // Against the 78 by 18 holder, the slider overhangs 5 pixels on the left, 6 on the right and 1
    // above and below. The holder clips everything outside its own rectangle.
    m_slider->setGeometry(-5, -1, 89, 20);
    m_slider->setRange(0, 80);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(10);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(m_slider, &QSlider::valueChanged, this, [this](int percent) { onSliderMoved(percent); });

    m_percentLabel = new Panel(QStringLiteral("percentLabel"), this);
    m_percentLabel->setGeometry(79, 0, 30, 18);

    // 108 by 18: the holder's width plus the label's.
    resize(m_sliderHolder->width() + m_percentLabel->width(), 18);
    // The slider starts at 0, so the label first reads 0%.
    m_percentLabel->setCaption(QString::number(m_slider->value()) + QLatin1Char('%'));
    // Focus given to the popup goes to the slider, so the arrow and page keys move it straight
    // away.
    setFocusProxy(m_slider);
}

void OpacityPopup::takeTitleBarColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, toQColor(m_mainWindow.titleColor()));
    colors.setColor(QPalette::WindowText, toQColor(m_mainWindow.titleFontColor()));
    setPalette(colors);
    m_percentLabel->setColor(m_mainWindow.titleColor());
    m_percentLabel->setFontColor(m_mainWindow.titleFontColor());
}

void OpacityPopup::showEvent(QShowEvent* event)
{
    // Colours are taken on every showing, so the popup follows title bar colours that changed
    // while it was hidden.
    takeTitleBarColors();
    QWidget::showEvent(event);
}

void OpacityPopup::popUp(const QRect& mainWindow)
{
    // The popup's right edge lines up with the window's, and its top sits its own height of 18
    // pixels below the window's top.
    move(mainWindow.left() + mainWindow.width() - width(), mainWindow.top() + height());
    show();
    raise();
    activateWindow();
    m_slider->setFocus();
}

void OpacityPopup::onSliderMoved(int percent)
{
    m_percentLabel->setCaption(QString::number(percent) + QLatin1Char('%'));
    // At 50 the label reads 50% and the share 127.5 goes to the even 128, so the main window gets
    // 127.
    m_mainWindow.setAlpha(alphaForPercent(percent));
}

} // namespace qel
