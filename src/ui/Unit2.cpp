// Frame, caption and size of the options dialog; its controls come with the options themselves.
#include "Unit2.h"

#include "KeepOnScreen.h"

#include <QFont>

namespace qel {

TForm2::TForm2(const ScreenInfo& screen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_screen(screen)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("option"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    FormCreate();
}

void TForm2::FormCreate()
{
    setFixedSize(145, 265);
}

void TForm2::FormShow()
{
    KeepOnScreen(*this, m_screen);
}

void TForm2::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TForm2::event(QEvent* event)
{
    return WindowProcHook(*this, m_screen, event, [this](QEvent* e) { return QDialog::event(e); });
}

} // namespace qel
