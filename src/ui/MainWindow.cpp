// The main window's composition, its views and its tick; the rooms themselves live in their own files.
#include "MainWindow.h"

#include "ErrorText.h"
#include "KeepOnScreen.h"
#include "Metrics.h"
#include "OpacityPopup.h"
#include "OptionsDialog.h"
#include "SystemColors.h"
#include "Version.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <cstdint>

namespace qel {

namespace {

// The ten-key block sits at x 365 and is 96 wide, so it ends at 461; the wider view leaves one
// more pixel past it.
constexpr int kKeyboardWidth = 365;
constexpr int kKeyboardWithTenKeyWidth = 462;
// The compact view is placed at x 1 and 198 wide inside this, a pixel of window on either side.
constexpr int kCompactWidth = 200;
constexpr int kCompactHeight = 72;
constexpr Color kClTeal = 0x00808000;
constexpr Color kClGreen = 0x00008000;

// Only the Window role changes; it shows because the main window fills its background.
void setBackground(QWidget* widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    widget->setPalette(palette);
}

// Character height for a size in points; sizes no font can have get the nearest one that can.
int fontPixels(int points)
{
    // Points to pixels at 96 per 72, rounded half away from zero: 8 gives 804 / 72 = 11, 9 gives
    // 900 / 72 = 12, and −8 gives −11. The 64-bit product keeps a huge size from overflowing.
    const std::int64_t pixels = (static_cast<std::int64_t>(points) * 96 + (points >= 0 ? 36 : -36)) / 72;
    // Only sizes from −0.37 to 0.37 points, that is 0 here, round to nothing; they take 8 points
    // instead.
    if (pixels == 0) {
        return pointsToPixels(8);
    }
    // A negative size takes its magnitude, then the result is kept within 1 to 1000 pixels.
    return static_cast<int>(std::clamp<std::int64_t>(pixels < 0 ? -pixels : pixels, 1, 1000));
}

// The face a stored font name draws in: "Default" stands for the platform's default face.
QString drawnFontFace(const std::string& face)
{
    // Matched exactly, case included.
    if (face == "Default") {
        return QGuiApplication::font().family();
    }
    return QString::fromStdString(face);
}

// The title bar's own name for a button whose text colour the appearance sets.
TitleBar::Button titleBarButton(TitleButton button)
{
    switch (button) {
    case TitleButton::Close:
        return TitleBar::Button::Close;
    case TitleButton::View:
        return TitleBar::Button::View;
    case TitleButton::TenKey:
        return TitleBar::Button::TenKey;
    case TitleButton::Options:
        return TitleBar::Button::Options;
    }
    // Reached only by a value outside the four named buttons.
    return TitleBar::Button::Close;
}

} // namespace

QString versionText()
{
    return QString::fromLatin1(programVersion());
}

// No system frame: the window's own title bar stands in for it.
MainWindow::MainWindow(const MainWindowServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_services(services)
{
    // The window as designed, before finishLayout() lays it out.
    setObjectName(QStringLiteral("mainWindow"));
    setAutoFillBackground(true);
    setBackground(this, m_look.window);
    setTextColor(this, m_look.windowFont);
    // The designed face at 11 pixels; the face and size the appearance chooses replace it later.
    QFont font(QString::fromStdString(m_look.windowFontFace));
    font.setPixelSize(11);
    setFont(font);
    move(356, 275);
    resize(692, 582);

    m_keyboardPanel = new KeyboardPanel(this);

    m_compactView = new Panel(QStringLiteral("compactView"), this);
    m_compactView->setColor(kClTeal);
    m_compactView->setGeometry(663, 40, 185, 241);
    m_readout = new Panel(QStringLiteral("readout"), m_compactView);
    m_readout->setColor(kClGreen);
    m_readout->setFont(tahomaFont(11));
    m_readout->setFontColor(m_look.readoutFont);
    m_readout->setGeometry(0, 0, 185, 41);

    m_titleBar = new TitleBar(this);
    m_titleBar->onButtonReleased = [this](TitleBar::Button button) { onTitleButton(button); };
    m_titleBar->onMenuRequested = [this](QPoint at) { openMenu(at); };
    // Only the time of the press is kept; onActivated reads it.
    m_titleBar->opacityButton()->onMouseDown = [this](QMouseEvent*) {
        m_opacityButtonPressedAt = m_services.clock.now();
    };

    // Its interval is the scheduler's tick period; armTimers stops and starts it afterwards.
    m_tickTimer = new TickTimer(this);
    m_tickTimer->setObjectName(QStringLiteral("tickTimer"));
    m_tickTimer->setInterval(static_cast<int>(RefreshScheduler::kTickPeriod.count()));
    m_tickTimer->setHandler([this] { refresh(); });
    m_tickTimer->start();
    // A single wake-up at a time the scheduler names, for a tap whose caps must stay lit a while
    // longer.
    m_tapTimer = new QTimer(this);
    m_tapTimer->setObjectName(QStringLiteral("tapTimer"));
    m_tapTimer->setSingleShot(true);
    m_tapTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_tapTimer, &QTimer::timeout, this, [this] { refresh(); });

    // m_created is still false here, so capColorsChanged calls made by the start-up appearance
    // store their colours without refreshing.
    finishLayout();
    m_created = true;
    // Installed last, so input cannot refresh a window that is only half built.
    m_services.keys.setInputHandler([this] { refresh(); });
}

MainWindow::~MainWindow()
{
    // Without this the key source would call refresh on a destroyed window.
    m_services.keys.setInputHandler({}); // the source may outlive the window
}

void MainWindow::finishLayout()
{
    // The move hook is this window's event(); double buffering is Qt's own.
    showPaused(false); // the version caption
    m_keyboardPanel->show();
    m_compactView->hide();
    m_readout->setGeometry(m_compactView->rect()); // the read-out fills the compact view wherever it is
    // The keyboard sits one pixel below the title bar; 128 more pixels below the bar hold it.
    m_keyboardPanel->move(0, m_titleBar->height() + 1);
    setClientSize(kKeyboardWidth, m_titleBar->height() + 128);
    fitTitleBar();
    m_tickTimer->start();
    try {
        // If this throws, the read-out keeps its designed font size and m_look keeps 8 points.
        applyStartupAppearance(*this);
        QFont readoutFont = m_readout->font();
        readoutFont.setPixelSize(pointsToPixels(20));
        m_readout->setFont(readoutFont);
        m_look.readoutFontSize = 20;
    } catch (const std::exception& error) {
        // Start-up goes on with what was set so far.
        showError(error);
    }
}

void MainWindow::openMenu(QPoint at)
{
    QMenu menu(this);
    // Each action is enabled only while its callback is set, so a chosen action always has one to
    // call.
    QAction* overlay = menu.addAction(QStringLiteral("Browser overlay…"));
    overlay->setObjectName(QStringLiteral("overlayAction"));
    overlay->setEnabled(static_cast<bool>(onOverlayRequested));
    QAction* pause = menu.addAction(QStringLiteral("Pause"));
    pause->setObjectName(QStringLiteral("pauseAction"));
    pause->setCheckable(true);
    pause->setChecked(m_paused);
    pause->setEnabled(static_cast<bool>(onPauseRequested));
    QAction* mouse = menu.addAction(QStringLiteral("Mouse"));
    mouse->setObjectName(QStringLiteral("mouseAction"));
    mouse->setCheckable(true);
    mouse->setChecked(mouseShown());
    QAction* chosen = menu.exec(at);
    if (chosen == overlay) {
        onOverlayRequested();
    } else if (chosen == pause) {
        // The action has already toggled by the time exec returns, so this is the new pause state.
        onPauseRequested(pause->isChecked());
    } else if (chosen == mouse) {
        toggleMouse();
    }
}

void MainWindow::lookChanged()
{
    if (onLookChanged) {
        onLookChanged();
    }
}

void MainWindow::showPaused(bool paused)
{
    m_paused = paused;
    if (paused) {
        // Taps already waiting out their minimum time are dropped, so none stays lit into the
        // pause.
        m_scheduler.forgetTaps();
    }
    m_titleBar->setCaption(QStringLiteral("  qel ") +
                           (paused ? QStringLiteral("paused") : QStringLiteral("v") + versionText()));
}

void MainWindow::setDialogs(OptionsDialogMaker makeOptions, OpacityPopup* opacity)
{
    m_makeOptions = std::move(makeOptions);
    m_opacity = opacity;
}

void MainWindow::showError(const std::exception& error)
{
    // The message gains a full stop unless it is empty or already ends in one.
    m_services.messages.showError(this, errorBoxText(QString::fromUtf8(error.what())));
}

void MainWindow::setClientSize(int width, int height)
{
    resize(width, height);
}

void MainWindow::fitTitleBar()
{
    m_titleBar->setWidth(width() - 2);
}

void MainWindow::refresh()
{
    // Counted on every refresh, whatever caused it.
    ++m_ticks;
    m_services.keys.snapshot(m_snapshot);
    const std::chrono::milliseconds now = m_services.clock.now();
    // Only one view is refreshed per tick; the hidden one's state waits in the scheduler.
    if (!m_keyboardPanel->isHidden()) { // the view decides which refresh runs
        m_keyboardPanel->showView(m_scheduler.refreshKeyboard(m_snapshot, m_appearance.heldCapColor,
                                                              m_appearance.restingCapColor, now));
    } else if (const std::optional<std::string_view> text = m_scheduler.refreshReadout(m_snapshot, now)) {
        m_readout->setCaption(*text);
    }
    if (onRefreshed) {
        onRefreshed(m_snapshot, now);
    }
    // The next wake-up is judged from a fresh look at the keys and a fresh clock, not from the
    // snapshot just shown.
    KeySnapshot peek;
    m_services.keys.peek(peek);
    armTimers(m_scheduler.next(peek, m_services.clock.now()));
}

void MainWindow::armTimers(RefreshScheduler::Next next)
{
    using Kind = RefreshScheduler::Next::Kind;
    // While something needs regular ticks, the periodic timer runs and any pending one-shot
    // wake-up is dropped.
    if (next.kind == Kind::TickAgain) {
        m_tapTimer->stop();
        // A running tick timer is left alone rather than started again.
        if (!m_tickTimer->isActive()) {
            m_tickTimer->start();
        }
        return;
    }
    m_tickTimer->stop();
    if (next.kind == Kind::WakeAt) {
        // At 1500 with now at 1460 the timer waits 40 ms; a time already passed, such as now 1510,
        // gives 0, so it fires on the next pass of the event loop.
        const auto wait = std::max(std::chrono::milliseconds::zero(), next.at - m_services.clock.now());
        m_tapTimer->start(static_cast<int>(wait.count()));
    } else {
        // Neither timer runs; the next refresh comes from input or a change of view or colour.
        m_tapTimer->stop();
    }
}

void MainWindow::onTitleButton(TitleBar::Button button)
{
    switch (button) {
    case TitleBar::Button::Close:
        requestClose();
        break;
    case TitleBar::Button::View:
        toggleCompactView();
        break;
    case TitleBar::Button::TenKey:
        toggleTenKeyBlock();
        break;
    case TitleBar::Button::Options:
        openOptions();
        break;
    case TitleBar::Button::Opacity:
        openOpacityPopup();
        break;
    case TitleBar::Button::Mouse:
        toggleMouse();
        break;
    }
}

void MainWindow::toggleCompactView()
{
    QWidget* tenKeyBlock = m_keyboardPanel->tenKeyBlock();
    Panel* tenKeyButton = m_titleBar->tenKeyButton();
    // The ten-key block is hidden whichever way the view goes, so returning to the keyboard always
    // shows it without the block.
    tenKeyBlock->hide();
    if (!m_keyboardPanel->isHidden()) {
        tenKeyButton->setEnabled(false);
        m_readout->setCaption(QString());
        m_scheduler.clearReadout();
        m_keyboardPanel->hide();
        // The compact view fills what the title bar leaves of a 71-pixel height, one pixel in from
        // the left.
        m_compactView->setGeometry(1, m_titleBar->height(), 198, 71 - m_titleBar->height());
        m_readout->setGeometry(m_compactView->rect());
        m_compactView->show();
        setClientSize(kCompactWidth, kCompactHeight);
    } else {
        tenKeyButton->setEnabled(true);
        m_compactView->hide();
        // With the ten-key block hidden, the mouse block goes straight right of the 365-pixel
        // keyboard.
        m_keyboardPanel->showMouseBlock(mouseShown(), kKeyboardWidth);
        setClientSize(keyboardViewWidth(), m_titleBar->height() + 128);
        m_keyboardPanel->show();
    }
    fitTitleBar();
    // The view just shown is drawn at once instead of on the next tick.
    refresh();
}

void MainWindow::toggleTenKeyBlock()
{
    // The button is disabled while the compact view shows.
    if (!m_titleBar->tenKeyButton()->isEnabled()) {
        return;
    }
    QWidget* tenKeyBlock = m_keyboardPanel->tenKeyBlock();
    tenKeyBlock->setVisible(tenKeyBlock->isHidden());
    m_keyboardPanel->showMouseBlock(mouseShown(), keyboardWidth());
    // Only the width changes: 365 or 462, plus the mouse block when shown.
    setClientSize(keyboardViewWidth(), height());
    fitTitleBar();
    refresh();
}

int MainWindow::keyboardWidth() const
{
    // 365 while the ten-key block is hidden, else 462.
    return m_keyboardPanel->tenKeyBlock()->isHidden() ? kKeyboardWidth : kKeyboardWithTenKeyWidth;
}

int MainWindow::keyboardViewWidth() const
{
    return keyboardWidth() + (mouseShown() ? kMouseBlockWidth : 0);
}

void MainWindow::toggleMouse()
{
    setMouseShown(!mouseShown());
}

void MainWindow::setMouseShown(bool shown)
{
    if (shown == mouseShown()) {
        return;
    }
    // The read-out is cleared only if the last thing it named was a mouse event.
    if (!shown && m_scheduler.latches().mouseLast) {
        // Nothing of the mouse shows while it is off, its last event's name included.
        m_readout->setCaption(QString());
        m_scheduler.clearReadout();
    }
    m_scheduler.setMouseShown(shown);
    // In the compact view the size does not change, only what the scheduler reports.
    if (!m_keyboardPanel->isHidden()) {
        m_keyboardPanel->showMouseBlock(shown, keyboardWidth());
        setClientSize(keyboardViewWidth(), height());
        fitTitleBar();
        // Widened near the screen's right edge, the block would be cut off.
        keepOnScreen(*this, m_services.screen);
    }
    refresh();
}

void MainWindow::openOptions()
{
    // Made once, on the first call; a missing maker or an empty result leaves the call doing
    // nothing.
    if (!m_options && m_makeOptions) {
        m_options = m_makeOptions();
    }
    if (!m_options) {
        return;
    }
    m_options->winId(); // a native window knows its frame, so outer widths are right on first showing
    const QRect main = frameGeometry();
    // The dialog's right edge lines up with the main window's and their tops match.
    m_options->move(main.left() + main.width() - m_options->frameGeometry().width(), main.top());
    // Modal: this returns when the dialog closes.
    m_options->exec();
}

void MainWindow::requestClose()
{
    close();
}

void MainWindow::openOpacityPopup()
{
    if (m_opacity != nullptr) {
        m_opacity->popUp(frameGeometry());
    }
}

bool MainWindow::confirmClose()
{
    return m_services.messages.confirmOkCancel(this, QStringLiteral("Close?"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every close asks, including the one "x" starts and any from outside.
    if (confirmClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::onActivated()
{
    // A press less than a second old is taken as the cause of this activation.
    const bool byOpacityButton = m_opacityButtonPressedAt &&
                                 m_services.clock.now() - *m_opacityButtonPressedAt < std::chrono::seconds(1);
    // Cleared either way, so one press excuses at most one activation.
    m_opacityButtonPressedAt.reset();
    if (byOpacityButton) {
        return; // the release on "a" shows the popup, before or after this
    }
    // Any other activation hides the popup.
    if (m_opacity != nullptr && m_opacity->isVisible()) {
        m_opacity->close();
    }
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        onActivated();
    } else if (event->type() == QEvent::WindowDeactivate) {
        m_opacityButtonPressedAt.reset(); // the popup took the activation: the press is spent
    }
    // QWidget::event runs first and its result is returned; the on-screen check follows a Move.
    return KeepOnScreenHook(*this, m_services.screen, event, [this](QEvent* e) { return QWidget::event(e); });
}

void MainWindow::setWindowColor(Color color)
{
    m_look.window = color;
    setBackground(this, color);
    lookChanged();
}

void MainWindow::setWindowFontColor(Color color)
{
    m_look.windowFont = color;
    setTextColor(this, color);
    lookChanged();
}

void MainWindow::setWindowFontFace(const std::string& face)
{
    m_look.windowFontFace = face;
    QFont changed = font();
    changed.setFamily(drawnFontFace(face));
    setFont(changed);
    lookChanged();
}

void MainWindow::setReadoutFontFace(const std::string& face)
{
    QFont changed = m_readout->font();
    changed.setFamily(drawnFontFace(face));
    m_readout->setFont(changed);
}

void MainWindow::setHeldCapColor(Color color)
{
    m_appearance.heldCapColor = color;
    capColorsChanged();
}

void MainWindow::setRestingCapColor(Color color)
{
    m_appearance.restingCapColor = color;
    capColorsChanged();
}

void MainWindow::setAlpha(int alpha)
{
    m_alpha = alpha;
    // 0 to 255; the value is stored before it is handed to the platform.
    m_services.effects.setOpacity(*this, alpha);
}

void MainWindow::setClearColor(Color color)
{
    m_clearColor = color;
    applyColorKey();
}

void MainWindow::setClearColorOn(bool on)
{
    m_clearColorOn = on;
    applyColorKey();
}

void MainWindow::applyColorKey()
{
    // A system colour code, clNone or clDefault keys the colour it is drawn in, so the pixels that
    // show it are the ones that go.
    m_services.effects.setColorKey(*this, m_clearColorOn ? std::optional<QRgb>(toQColor(m_clearColor).rgb())
                                                         : std::nullopt);
}

void MainWindow::setWindowFontSize(int points)
{
    m_look.windowFontSize = points;
    QFont changed = font();
    // Stored in points, drawn in pixels: 8 points gives 11 pixels.
    changed.setPixelSize(fontPixels(points));
    setFont(changed);
    lookChanged();
}

void MainWindow::setTitleColor(Color color)
{
    m_look.title = color;
    m_titleBar->setBarColor(color);
}

void MainWindow::setTitleFontColor(Color color)
{
    m_look.titleFont = color;
    m_titleBar->setFontColor(color);
}

void MainWindow::setTitleButtonFontColor(TitleButton button, Color color)
{
    // Indexed by the button's enum value, in kTitleButtons order.
    m_look.titleButtonFonts[static_cast<std::size_t>(button)] = color;
    m_titleBar->setButtonFontColor(titleBarButton(button), color);
}

void MainWindow::setReadoutColor(Color color)
{
    m_readout->setColor(color);
    lookChanged();
}

void MainWindow::setReadoutFontColor(Color color)
{
    m_look.readoutFont = color;
    m_readout->setFontColor(color);
    lookChanged();
}

void MainWindow::capColorsChanged()
{
    // Before construction ends there is nothing laid out to refresh; the notice still goes out.
    if (m_created) {
        refresh();
    }
    lookChanged();
}

} // namespace qel
