// The options dialog: a fixed-size dialog kept on the screen, shown modally by the title bar's "o".
#pragma once

#include "ScreenInfo.h"

#include <QDialog>

namespace qel {

class TForm2 : public QDialog {
public:
    TForm2(const ScreenInfo& screen, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();

    const ScreenInfo& m_screen;
};

} // namespace qel
