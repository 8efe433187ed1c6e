// Buttons act on release and know nothing of what they do; the main window decides.
#include "TitleBar.h"

#include "FlatButton.h"

#include "Metrics.h"

#include <QMouseEvent>
#include <QWindow>

namespace qel {

namespace {

constexpr int kButtonWidth = 18;

struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* hint;
};

// Right to left, in the order of TitleBar::Button.
constexpr ButtonDesign kButtons[TitleBar::kButtonCount] = {
    {"closeButton", "x", "Exit"},          {"viewButton", "c", "Change View"},
    {"tenKeyButton", "t", "Ten Key "},     {"optionsButton", "o", "Option"},
    {"opacityButton", "a", "alpha 0-80%"}, {"mouseButton", "m", "Mouse"},
};

} // namespace

TitleBar::TitleBar(QWidget* window)
    : Panel(QStringLiteral("titleBar"), window)
{
    setGeometry(1, 1, window->width() - 2, kHeight);
    setColor(kDesignedColor);
    setFont(tahomaFont(11));
    setFontColor(kDesignedFontColor);
    setCaption(QStringLiteral("qel"));
    setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCursor(Qt::SizeAllCursor);
    onMouseDown = [this](QMouseEvent* event) {
        if (event->button() == Qt::RightButton && onMenuRequested) {
            onMenuRequested(event->globalPosition().toPoint());
            return;
        }
        startDrag(event);
    };
    onMouseMove = [this](QMouseEvent* event) {
        if (m_dragOffset) {
            this->window()->move(event->globalPosition().toPoint() - *m_dragOffset);
        }
    };
    onMouseRelease = [this](QMouseEvent*) { m_dragOffset.reset(); };
    createButtons();
}

void TitleBar::createButtons()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonDesign& design = kButtons[i];
        auto* button = new FlatButton(QString::fromLatin1(design.name), this);
        button->setCaption(QString::fromLatin1(design.caption));
        button->setToolTip(QString::fromLatin1(design.hint));
        button->setColor(color());
        button->setCursor(Qt::ArrowCursor);
        const auto which = static_cast<Button>(i);
        if (which != Button::Opacity && which != Button::Mouse) {
            // "x", "c", "t" and "o" have a font of their own; "a" and "m" use the title bar's.
            button->setFont(tahomaFont(13));
            button->setFontColor(kDesignedFontColor);
        }
        button->onMouseUp = [this, which] {
            if (onButtonReleased) {
                onButtonReleased(which);
            }
        };
        m_buttons[i] = button;
    }
    layoutButtons();
}

void TitleBar::setWidth(int width)
{
    resize(width, height());
    layoutButtons();
}

void TitleBar::layoutButtons()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        m_buttons[i]->setGeometry(width() - kButtonWidth * k, 0, kButtonWidth, kHeight);
    }
}

void TitleBar::setBarColor(Color color)
{
    setColor(color);
    for (Panel* button : m_buttons) {
        button->setColor(color); // the buttons take their parent's colour
    }
}

void TitleBar::setButtonFontColor(Button which, Color color)
{
    button(which)->setFontColor(color);
}

void TitleBar::startDrag(QMouseEvent* event)
{
    // The window manager's own move where there is one; our own loop otherwise.
    if (QWindow* handle = window()->windowHandle(); handle != nullptr && handle->startSystemMove()) {
        return;
    }
    m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

} // namespace qel
