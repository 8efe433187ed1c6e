// The options dialog: a fixed-size dialog kept on the screen, shown modally by the title bar's "o".
#pragma once

#include "ScreenInfo.h"

#include <QDialog>

namespace qel {

class OptionsDialog : public QDialog {
public:
    explicit OptionsDialog(const ScreenInfo& screen, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const ScreenInfo& m_screen;
};

} // namespace qel
