// Layout of the main window, its title bar and view modes, and the tick that drives both views.
#include "Unit1.h"

#include "ErrorText.h"
#include "KeepOnScreen.h"
#include "Metrics.h"
#include "SystemColors.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Version.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace qel {

namespace {

constexpr int kTitleBarHeight = 20;
// Client widths: the extra 97 pixels of 462 over 365 hold the ten-key block Panel2, placed at x
// 365 inside Panel1 and 96 wide.
constexpr int kKeyboardWidth = 365;
constexpr int kKeyboardWithTenKeyWidth = 462;
// Compact view size; Button1MouseUp places p2 at (1, 20) as 198 by 51, leaving one pixel at the
// left, right and bottom edges.
constexpr int kCompactWidth = 200;
constexpr int kCompactHeight = 72;
// Title buttons are placed leftwards from the strip's right end, button i at the strip width minus
// 18 times (i + 1).
constexpr int kButtonWidth = 18;
constexpr Color kClTeal = 0x00808000;
constexpr Color kClGreen = 0x00008000;
constexpr Color kDesignedTitleColor = 0x00454545;
// Timer1 sleeps after this long without input while no key is held.
constexpr std::chrono::milliseconds kQuietBeforeSleep{50};

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

void setBackground(QWidget* widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    widget->setPalette(palette);
}

// Character height for a size in points; sizes no font can have get the nearest one that can.
int fontPixels(int points)
{
    // Rounds points times 96/72 half away from zero in 64 bits: 8 points gives (768 + 36) / 72 =
    // 11, 20 gives 27, and -8 gives -11, whose magnitude is used; a result of 0, as for 0 points,
    // falls back to pointsToPixels(8), and the rest are clamped to 1..1000.
    const std::int64_t pixels = (static_cast<std::int64_t>(points) * 96 + (points >= 0 ? 36 : -36)) / 72;
    if (pixels == 0) {
        return pointsToPixels(8);
    }
    return static_cast<int>(std::clamp<std::int64_t>(pixels < 0 ? -pixels : pixels, 1, 1000));
}

} // namespace

QString ReadFileVersion()
{
    return QString::fromLatin1(programVersion());
}

TForm1::TForm1(const Form1Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_services(services)
    , m_windowColor(kClGray)
    , m_windowFontColor(kClWhite)
    , m_windowFontFace("ＭＳ Ｐゴシック")
    , m_windowFontSize(8)
    , m_titleFontColor(kClWhite)
    , m_buttonFontColors{kClWhite, kClWhite, kClWhite, kClWhite}
    , m_readoutFontColor(kClWhite)
    , m_readoutFontSize(8)
{
    // The designed window, as it is before FormCreate lays it out.
    setObjectName(QStringLiteral("Form1"));
    // Without auto-fill, the palette's Window colour set next would not be painted behind the
    // children.
    setAutoFillBackground(true);
    setBackground(this, m_windowColor);
    setTextColor(this, m_windowFontColor);
    QFont font(QString::fromStdString(m_windowFontFace));
    // 11 pixels, what fontPixels gives for the stored size of 8 points.
    font.setPixelSize(11);
    setFont(font);
    move(356, 275);
    resize(692, 582);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(25, 120, 488, 313);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(365, 1, 96, 185);
    Panel2->hide();
    // The caps need Panel1 and Panel2 to exist, as each goes into one of them.
    createCaps();

    p2 = new Panel(QStringLiteral("p2"), this);
    p2->setColor(kClTeal);
    // Designed off to the right of the keyboard; FormCreate hides p2 and Button1MouseUp moves it
    // into place.
    p2->setGeometry(663, 40, 185, 241);
    p4 = new Panel(QStringLiteral("p4"), p2);
    p4->setColor(kClGreen);
    p4->setFont(tahoma(11));
    p4->setFontColor(m_readoutFontColor);
    p4->setGeometry(0, 0, 185, 41);

    // Built after the resize above, so the strip starts 690 wide; fitTitleBar corrects it later.
    createTitleBar();

    Timer1 = new TickTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setHandler([this] { timerTick(); });
    // The quiet period counts from here, so the first tick does not stop the timer at once.
    m_lastInput = m_services.clock.now();
    Timer1->start();

    FormCreate();
    // Set only after FormCreate, so a keyColorsChanged call made while FormCreate applies the
    // start-up appearance does not refresh a half-built window.
    m_created = true;
    // Installed last, so key input never reaches a window that is still being built; the
    // destructor removes it.
    m_services.keys.setInputHandler([this] { refreshNow(); });
}

TForm1::~TForm1()
{
    m_services.keys.setInputHandler({}); // the source may outlive the window
}

void TForm1::createCaps()
{
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const KeyCap& row = kKeyCaps[i];
        // Cap i matches entry i of m_view's colours and captions in Timer1Timer.
        m_caps[i] = new CapLabel(row, row.block == Block::Main ? Panel1 : Panel2);
    }
}

void TForm1::createTitleBar()
{
    Panel5 = new Panel(QStringLiteral("Panel5"), this);
    Panel5->setGeometry(1, 1, width() - 2, kTitleBarHeight);
    Panel5->setColor(kDesignedTitleColor);
    Panel5->setFont(tahoma(11));
    Panel5->setFontColor(m_titleFontColor);
    Panel5->setCaption(QStringLiteral("qel"));
    Panel5->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel5->setCursor(Qt::SizeAllCursor);
    Panel5->onMouseDown = [this](QMouseEvent* event) { Panel5MouseDown(event); };
    Panel5->onMouseMove = [this](QMouseEvent* event) {
        if (m_dragOffset) {
            move(event->globalPosition().toPoint() - *m_dragOffset);
        }
    };
    Panel5->onMouseRelease = [this](QMouseEvent*) { m_dragOffset.reset(); };

    struct Button {
        Panel** control;
        const char* name;
        const char* caption;
        const char* hint;
        void (TForm1::*action)();
    };
    // Right to left, the same order as m_titleButtons; the first four indexes also pick the
    // entries of m_buttonFontColors.
    const Button buttons[] = {
        {&pb1, "pb1", "x", "Exit", &TForm1::Button3MouseUp},
        {&pb2, "pb2", "c", "Change View", &TForm1::Button1MouseUp},
        {&pb3, "pb3", "t", "Ten Key ", &TForm1::pb3MouseUp},
        {&pb4, "pb4", "o", "Option", &TForm1::Button2MouseUp},
        {&Panel3, "Panel3", "a", "alpha 0-80%", &TForm1::Panel3MouseUp},
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const Button& b = buttons[i];
        Panel* button = new Panel(QString::fromLatin1(b.name), Panel5);
        button->setCaption(QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setColor(Panel5->color());
        button->setCursor(Qt::ArrowCursor);
        // Panel3 is the fifth entry, so m_buttonFontColors[i] below is only read for i from 0 to
        // 3.
        if (b.control != &Panel3) {
            // "x", "c", "t" and "o" have a font of their own; "a" uses the title bar's.
            button->setFont(tahoma(13));
            button->setFontColor(m_buttonFontColors[i]);
        }
        button->onMouseEnter = [button] { button->setLowered(true); };  // PMEnter
        button->onMouseLeave = [button] { button->setLowered(false); }; // PMLeave
        button->onMouseUp = [this, action = b.action] { (this->*action)(); };
        *b.control = button;
        m_titleButtons[i] = button;
    }
    layoutTitleButtons();
}

void TForm1::FormCreate()
{
    // The move hook is this window's event(); double buffering is Qt's own.
    Panel5->setCaption(QStringLiteral("  qel v") + ReadFileVersion());
    Panel1->show();
    p2->hide();
    p4->setGeometry(p2->rect()); // p4 fills p2 wherever p2 is placed
    // The keyboard starts one pixel below the 20-pixel title bar, at y 21.
    Panel1->move(0, Panel5->height() + 1);
    // 365 by 148: the title bar height plus 128 for the keyboard.
    setClientSize(kKeyboardWidth, Panel5->height() + 128);
    // The title bar follows the new width, becoming 363 wide, and the buttons move to its right
    // end.
    fitTitleBar();
    Timer1->start();
    try {
        // The appearance may throw part way; the 20-point read-out font and m_readoutFontSize are
        // set only when it did not.
        ApplyStartupAppearance(*this);
        QFont readout = p4->font();
        readout.setPixelSize(pointsToPixels(20));
        p4->setFont(readout);
        m_readoutFontSize = 20;
    } catch (const std::exception& error) {
        // Start-up goes on with what was set so far.
        showError(error);
    }
}

void TForm1::setForms(TForm2* form2, TForm3* form3)
{
    m_form2 = form2;
    m_form3 = form3;
}

void TForm1::showError(const std::exception& error)
{
    m_services.messages.showError(this, errorBoxText(QString::fromUtf8(error.what())));
}

void TForm1::setClientSize(int width, int height)
{
    resize(width, height);
}

void TForm1::fitTitleBar()
{
    // Keeps the one-pixel margin at each side of the strip.
    Panel5->resize(width() - 2, Panel5->height());
    layoutTitleButtons();
}

void TForm1::layoutTitleButtons()
{
    const int width = Panel5->width();
    for (std::size_t i = 0; i < m_titleButtons.size(); ++i) {
        if (m_titleButtons[i] != nullptr) {
            const int k = static_cast<int>(i) + 1;
            // At a strip width of 363: pb1 at 345, pb2 at 327, pb3 at 309, pb4 at 291 and Panel3
            // at 273.
            m_titleButtons[i]->setGeometry(width - kButtonWidth * k, 0, kButtonWidth, kTitleBarHeight);
        }
    }
}

void TForm1::Timer1Timer()
{
    ++m_ticks;
    const bool keyboardView = !Panel1->isHidden(); // the view decides which refresh runs
    m_services.keys.snapshot(m_snapshot);
    if (keyboardView) {
        refreshKeyboard(m_snapshot, KeyDownColor, KeyUpColor, m_view);
        for (std::size_t i = 0; i < kCapCount; ++i) {
            m_caps[i]->setColor(m_view.colors[i]);
            m_caps[i]->setCaption(m_view.captions[i]);
        }
    } else {
        // Latches carry from one tick to the next; the caption changes only when the refresh
        // returns text, so p4 otherwise keeps its last read-out.
        const ReadoutResult result = refreshReadout(m_snapshot, m_latches);
        m_latches = result.latches;
        if (result.text) {
            p4->setCaption(*result.text);
        }
    }
}

void TForm1::timerTick()
{
    Timer1Timer();
    // Sleeps once no key is held and 50 ms have passed since the last input; wakeTimer and
    // refreshNow start it again.
    if (!m_services.keys.anyHeld() && m_services.clock.now() - m_lastInput >= kQuietBeforeSleep) {
        Timer1->stop();
    }
}

void TForm1::wakeTimer()
{
    m_lastInput = m_services.clock.now();
    // A running timer will tick soon enough; only a sleeping one gets an immediate tick.
    if (!Timer1->isActive()) {
        Timer1Timer();
        Timer1->start();
    }
}

void TForm1::refreshNow()
{
    m_lastInput = m_services.clock.now();
    // Unlike wakeTimer, ticks even when the timer runs, so input shows without waiting for the
    // next tick.
    Timer1Timer();
    if (!Timer1->isActive()) {
        Timer1->start();
    }
}

void TForm1::Panel5MouseDown(QMouseEvent* event)
{
    // The window manager's own move where there is one; our own loop otherwise.
    if (QWindow* window = windowHandle(); window != nullptr && window->startSystemMove()) {
        return;
    }
    // Offset of the press from the frame's top-left, which the move hook subtracts from each later
    // pointer position to get the new window position.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TForm1::Button1MouseUp()
{
    // The ten-key block is hidden in both directions, so returning to the keyboard view always
    // gives the 365-wide layout.
    Panel2->hide();
    if (!Panel1->isHidden()) {
        // pb3 is disabled in compact view, and its handler does nothing then.
        pb3->setEnabled(false);
        p4->setCaption(QString());
        Panel1->hide();
        p2->setGeometry(1, Panel5->height(), 198, 71 - Panel5->height());
        p4->setGeometry(p2->rect());
        p2->show();
        setClientSize(kCompactWidth, kCompactHeight);
    } else {
        pb3->setEnabled(true);
        p2->hide();
        setClientSize(kKeyboardWidth, Panel5->height() + 128);
        Panel1->show();
    }
    fitTitleBar();
    // The view changed, so the next tick must run the other refresh.
    wakeTimer();
}

void TForm1::pb3MouseUp()
{
    if (!pb3->isEnabled()) {
        return;
    }
    if (!Panel2->isHidden()) {
        setClientSize(kKeyboardWidth, height());
        Panel2->hide();
    } else {
        setClientSize(kKeyboardWithTenKeyWidth, height());
        Panel2->show();
    }
    fitTitleBar();
    wakeTimer();
}

void TForm1::Button2MouseUp()
{
    if (m_form2 == nullptr) {
        return;
    }
    m_form2->winId(); // a native window knows its frame, so outer widths are right on first showing
    const QRect main = frameGeometry();
    // Aligns the dialog's right edge and top with the main window's: a 600-wide frame at x 100 and
    // a 300-wide dialog put it at x 400.
    m_form2->move(main.left() + main.width() - m_form2->frameGeometry().width(), main.top());
    m_form2->exec();
}

void TForm1::Button3MouseUp()
{
    close();
}

void TForm1::Panel3MouseUp()
{
    if (m_form3 != nullptr) {
        m_form3->popUp(frameGeometry());
    }
}

bool TForm1::FormCloseQuery()
{
    return m_services.messages.confirmOkCancel(this, QStringLiteral("Close?"));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::FormActivate()
{
    // Activating the main window closes the opacity popup if it is open.
    if (m_form3 != nullptr && m_form3->isVisible()) {
        m_form3->close();
    }
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    // FormActivate runs before WindowProcHook, which receives Qt's default handling as a callback.
    return WindowProcHook(*this, m_services.screen, event, [this](QEvent* e) { return QWidget::event(e); });
}

void TForm1::setWindowColor(Color color)
{
    m_windowColor = color;
    setBackground(this, color);
}

void TForm1::setWindowFontColor(Color color)
{
    m_windowFontColor = color;
    setTextColor(this, color);
}

void TForm1::setWindowFontFace(const std::string& face)
{
    m_windowFontFace = face;
    QFont changed = font();
    changed.setFamily(QString::fromStdString(face));
    setFont(changed);
}

void TForm1::setWindowFontSize(int points)
{
    m_windowFontSize = points;
    QFont changed = font();
    changed.setPixelSize(fontPixels(points));
    setFont(changed);
}

void TForm1::setTitleColor(Color color)
{
    Panel5->setColor(color);
    for (Panel* button : m_titleButtons) {
        button->setColor(color); // the buttons take their parent's colour
    }
}

void TForm1::setTitleFontColor(Color color)
{
    m_titleFontColor = color;
    Panel5->setFontColor(color);
}

void TForm1::setTitleButtonFontColor(int button, Color color)
{
    // button is 1-based: 1 to 4 pick pb1 to pb4; Panel3 has no entry.
    m_buttonFontColors[button - 1] = color;
    m_titleButtons[button - 1]->setFontColor(color);
}

void TForm1::setReadoutColor(Color color)
{
    p4->setColor(color);
}

void TForm1::keyColorsChanged()
{
    if (m_created) {
        refreshNow();
    }
}

void TForm1::setReadoutFontColor(Color color)
{
    m_readoutFontColor = color;
    p4->setFontColor(color);
}

} // namespace qel
