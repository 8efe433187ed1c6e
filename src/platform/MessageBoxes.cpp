// Captions and button texts are the platform's Japanese ones.
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace qel {

namespace {

const QString kConfirmCaption = QStringLiteral("確認");

// The size is settled first so that width and height are the final ones when the box is centred;
// with no primary screen the box keeps Qt's own placement.
void centreOnScreen(QMessageBox& box)
{
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
}

// Texts can carry what a file said; as rich text, markup there would be rendered or fetched.
void prepare(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    centreOnScreen(box);
}

bool ask(QWidget* parent, const QString& text, const QString& yesText, const QString& noText)
{
    // The buttons are added with roles rather than as standard buttons so their texts can be set;
    // Enter presses yes as the default and Esc presses no.
    QMessageBox box(QMessageBox::Question, kConfirmCaption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(yesText, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(noText, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    prepare(box);
    box.exec();
    // The clicked button is compared rather than exec()'s result, which is not a button code when
    // custom buttons are used.
    return box.clickedButton() == yes;
}

} // namespace

bool QtMessageBoxes::confirmOkCancel(QWidget* parent, const QString& text)
{
    return ask(parent, text, QStringLiteral("OK"), QStringLiteral("キャンセル"));
}

bool QtMessageBoxes::confirmYesNo(QWidget* parent, const QString& text)
{
    // The & marks Alt+Y and Alt+N as shortcuts and is not shown in the caption.
    return ask(parent, text, QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"));
}

void QtMessageBoxes::showError(QWidget* parent, const QString& text)
{
    // Unlike the questions, the caption is the application's name and OK is Qt's standard button,
    // so it gets no text of its own here.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    prepare(box);
    box.exec();
}

} // namespace qel
