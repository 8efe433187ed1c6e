// Layout of the main window and the tick that drives both views.
#include "Unit1.h"

#include "Appearance.h"
#include "Metrics.h"
#include "SystemColors.h"

namespace qel {

namespace {

constexpr int kDesignedLeft = 356;
constexpr int kDesignedTop = 275;
constexpr int kTitleBarHeight = 20;
constexpr int kKeyboardWidth = 365;
constexpr Color kClTeal = 0x00808000;
constexpr Color kClGreen = 0x00008000;

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    return font;
}

void setColors(QWidget* widget, Color background, Color text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(background));
    palette.setColor(QPalette::WindowText, toQColor(text));
    widget->setPalette(palette);
}

} // namespace

TForm1::TForm1(KeyStateSource& keys, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_keys(keys)
{
    setObjectName(QStringLiteral("Form1"));
    setAutoFillBackground(true);
    setColors(this, kClGray, kClWhite);
    setFont(tahoma(11));
    move(kDesignedLeft, kDesignedTop);
    resize(692, 582);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(25, 120, 488, 313);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(365, 1, 96, 185);
    Panel2->hide();
    createCaps();

    p2 = new Panel(QStringLiteral("p2"), this);
    p2->setColor(kClTeal);
    p2->setGeometry(663, 40, 185, 241);
    p4 = new Panel(QStringLiteral("p4"), p2);
    p4->setColor(kClGreen);
    p4->setFont(tahoma(11));
    setColors(p4, kClGreen, kClWhite);

    Timer1 = new TickTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setHandler([this] { Timer1Timer(); });

    FormCreate();
}

void TForm1::createCaps()
{
    for (std::size_t i = 0; i < kCapCount; ++i) {
        const KeyCap& row = kKeyCaps[i];
        m_caps[i] = new CapLabel(row, row.block == Block::Main ? Panel1 : Panel2);
    }
}

void TForm1::FormCreate()
{
    Panel1->show();
    p2->hide();
    // p4 fills its container, whatever size the container is given.
    p4->setGeometry(p2->rect());
    Panel1->move(0, kTitleBarHeight + 1);
    resize(kKeyboardWidth, kTitleBarHeight + 128);
    Timer1->start();

    setColors(this, kClGray, kClCream);
    setFont(tahoma(pointsToPixels(8)));
    KeyDownColor = kDefaultKeyDownColor;
    KeyUpColor = kDefaultKeyUpColor;
    p4->setColor(KeyUpColor);

    QFont readout = p4->font();
    readout.setPixelSize(pointsToPixels(20));
    p4->setFont(readout);
}

void TForm1::Timer1Timer()
{
    ++m_ticks;
    if (!Panel1->isHidden()) {
        m_keys.snapshot(m_snapshot);
        refreshKeyboard(m_snapshot, KeyDownColor, KeyUpColor, m_view);
        for (std::size_t i = 0; i < kCapCount; ++i) {
            m_caps[i]->setColor(m_view.colors[i]);
            m_caps[i]->setCaption(m_view.captions[i]);
        }
    } else {
        m_keys.snapshot(m_snapshot);
        const ReadoutResult result = refreshReadout(m_snapshot, m_latches);
        m_latches = result.latches;
        if (result.text) {
            p4->setCaption(*result.text);
        }
    }
}

} // namespace qel
