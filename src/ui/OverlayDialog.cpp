// Plain Qt widgets: this dialog is qel's own addition, not part of the designed windows.
#include "OverlayDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qel {

// Any of the five actions may be empty. Each use checks it first, and the fallbacks are an empty
// address, an empty problem and the switch shown off.
OverlayDialog::OverlayDialog(Actions actions, QWidget* parent)
    : QDialog(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("overlayDialog"));
    setWindowTitle(QStringLiteral("Browser overlay"));
    m_enabled = new QCheckBox(QStringLiteral("Serve the keyboard as a page for OBS"), this);
    m_address = new QLineEdit(this);
    // The address is written only by showCurrent; the user copies it out with the button.
    m_address->setReadOnly(true);
    m_address->setMinimumWidth(360);
    m_copy = new QPushButton(QStringLiteral("Copy"), this);
    m_newAddress = new QPushButton(QStringLiteral("New address"), this);
    m_newAddress->setToolTip(QStringLiteral("A new secret in the address: the old address stops working"));
    auto* hint =
        new QLabel(QStringLiteral("In OBS: Sources → Browser → URL: paste the address; width 365, height "
                                  "128 (462 wide with &view=tenkey, 66 more with &mouse=1, and "
                                  "&scale=2 doubles both). &view=compact names the last key; "
                                  "&history=8 adds a strip of the last keys and chords."),
                   this);
    hint->setWordWrap(true);
    m_problem = new QLabel(this);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #c00000"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);

    auto* addressRow = new QHBoxLayout;
    // Stretch 1 gives the address field all the spare width in the row.
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_copy);
    addressRow->addWidget(m_newAddress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(addressRow);
    layout->addWidget(hint);
    layout->addWidget(m_problem);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        if (m_actions.setEnabled) {
            m_actions.setEnabled(on);
        }
        // Re-reading after the action makes the box show what enabled reports afterwards, which
        // may differ from the click.
        showCurrent();
    });
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_address->text()); });
    connect(m_newAddress, &QPushButton::clicked, this, [this] {
        if (m_actions.newAddress) {
            m_actions.newAddress();
        }
        // The address field then shows the address the action produced.
        showCurrent();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The fields are filled before the dialog is first shown.
    showCurrent();
}

void OverlayDialog::showCurrent()
{
    // Blocking the box's signals keeps setChecked from firing toggled, which would call setEnabled
    // again and re-enter showCurrent.
    const QSignalBlocker quiet(m_enabled);
    m_enabled->setChecked(m_actions.enabled && m_actions.enabled());
    m_address->setText(m_actions.address ? m_actions.address() : QString());
    const QString problem = m_actions.problem ? m_actions.problem() : QString();
    m_problem->setText(problem);
    // The label is hidden when there is no problem, so it takes no room in the layout.
    m_problem->setVisible(!problem.isEmpty());
}

} // namespace qel
