// The platform's colour dialog: one instance for the run, so custom colours last until qel ends.
#pragma once

#include "Color.h"

#include <memory>
#include <optional>

class QColorDialog;
class QWidget;

namespace qel {

class ColorPicker {
public:
    virtual ~ColorPicker() = default;

    // Shows the dialog modally with seed selected (a system colour code seeds its current RGB);
    // gives the colour chosen, always a plain RGB value, or nothing when it was left without OK.
    virtual std::optional<Color> pick(QWidget* parent, Color seed) = 0;
};

class QtColorPicker final : public ColorPicker {
public:
    QtColorPicker();
    ~QtColorPicker() override;

    std::optional<Color> pick(QWidget* parent, Color seed) override;

private:
    std::unique_ptr<QColorDialog> m_dialog;
};

// qel's only settings file is qel.ini: Qt's own user settings, such as the colour dialog's custom
// colours, are neither read nor written. Call once, before any dialog exists.
void keepNoQtSettings();

} // namespace qel
