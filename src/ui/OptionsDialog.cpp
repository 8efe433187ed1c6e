// Frame, caption and size of the options dialog; its controls come with the options themselves.
#include "OptionsDialog.h"

#include "KeepOnScreen.h"
#include "Metrics.h"

namespace qel {

OptionsDialog::OptionsDialog(const ScreenInfo& screen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_screen(screen)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(QStringLiteral("option"));
    setFont(tahomaFont(11));
    setFixedSize(145, 265);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    keepOnScreen(*this, m_screen);
    QDialog::showEvent(event);
}

bool OptionsDialog::event(QEvent* event)
{
    return KeepOnScreenHook(*this, m_screen, event, [this](QEvent* e) { return QDialog::event(e); });
}

} // namespace qel
