// The dialog is created on first use and kept; it is Qt's own, without the desktop's native one,
// so it behaves alike everywhere and answers to tests.
#include "ColorPicker.h"

#include "SystemColors.h"

#include <QColorDialog>
#include <QSettings>

namespace qel {

namespace {

Color fromQColor(const QColor& color)
{
    return static_cast<Color>((static_cast<unsigned>(color.blue()) << 16) |
                              (static_cast<unsigned>(color.green()) << 8) |
                              static_cast<unsigned>(color.red()));
}

} // namespace

QtColorPicker::QtColorPicker() = default;

QtColorPicker::~QtColorPicker() = default;

std::optional<Color> QtColorPicker::pick(QWidget* parent, Color seed)
{
    if (!m_dialog) {
        m_dialog = std::make_unique<QColorDialog>();
        m_dialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    if (parent != nullptr) {
        // Modal over the window that asked, on top like it.
        m_dialog->setParent(parent, m_dialog->windowFlags() | Qt::Dialog);
    }
    m_dialog->setCurrentColor(toQColor(seed));
    const int result = m_dialog->exec();
    m_dialog->setParent(nullptr, m_dialog->windowFlags());
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    return fromQColor(m_dialog->selectedColor());
}

void keepNoQtSettings()
{
    // A path below a device, never a folder, so nothing can be created there, not even by root.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
        QSettings::setPath(format, QSettings::SystemScope, QStringLiteral("/dev/null"));
    }
}

} // namespace qel
