// The platform's standard message boxes: questions with fixed buttons and the error box.
#pragma once

#include <QString>

class QWidget;

namespace qel {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // A confirmation with "OK" (default, Enter) and "キャンセル" (Esc); true only for OK.
    virtual bool confirmOkCancel(QWidget* parent, const QString& text) = 0;
    // A confirmation with "はい" and "いいえ"; true only for はい.
    virtual bool confirmYesNo(QWidget* parent, const QString& text) = 0;
    // The error box: the application's name as caption, an error icon and one OK button.
    virtual void showError(QWidget* parent, const QString& text) = 0;
};

// Modal Qt message boxes, centred on the screen.
class QtMessageBoxes final : public MessageBoxes {
public:
    bool confirmOkCancel(QWidget* parent, const QString& text) override;
    bool confirmYesNo(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
};

} // namespace qel
