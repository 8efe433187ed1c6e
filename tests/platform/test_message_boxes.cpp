// The real message boxes, offscreen: their texts are plain, and the faces they use draw Japanese.
#include "MessageBoxes.h"

#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace qel;

namespace {

// Whether every character of text gets a real glyph from font or a face Qt falls back to; a
// missing one gets glyph 0, the empty box.
bool drawsEveryCharacter(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0) {
                return false;
            }
        }
    }
    return true;
}

struct SeenBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    bool textDrawn = false;
    QStringList buttonsNotDrawn;
    QStringList buttons;
};

// Runs ask while a timer looks at the box it opens and then presses its first button.
SeenBox inspect(const std::function<void()>& ask)
{
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.format = box->textFormat();
        seen.text = box->text();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        seen.textDrawn = drawsEveryCharacter(label->font(), box->text());
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(button->text());
            if (!drawsEveryCharacter(button->font(), button->text())) {
                seen.buttonsNotDrawn.append(button->text());
            }
        }
        box->buttons().first()->click();
    });
    ask();
    return seen;
}

class MessageBoxTexts : public ::testing::Test {
protected:
    QtMessageBoxes boxes;
};

TEST_F(MessageBoxTexts, MarkupFromAFileIsShownAsItStands)
{
    const QString text = QStringLiteral("'<img src=\"file:///etc/passwd\"><b>x</b>' は整数ではありません.");
    const SeenBox error = inspect([&] { boxes.showError(nullptr, text); });
    EXPECT_EQ(error.format, Qt::PlainText);
    EXPECT_EQ(error.text, text);
    const SeenBox question = inspect([&] { boxes.confirmYesNo(nullptr, text); });
    EXPECT_EQ(question.format, Qt::PlainText);
    EXPECT_EQ(inspect([&] { boxes.confirmOkCancel(nullptr, text); }).format, Qt::PlainText);
}

TEST_F(MessageBoxTexts, JapaneseTextsAreDrawnNotBoxes)
{
    const SeenBox error =
        inspect([&] { boxes.showError(nullptr, QStringLiteral("'abc' は整数ではありません.")); });
    EXPECT_TRUE(error.textDrawn) << "no installed face draws the error text";
    const SeenBox write =
        inspect([&] { boxes.showError(nullptr, QStringLiteral("ストリームへの書き込みエラー.")); });
    EXPECT_TRUE(write.textDrawn);
    const SeenBox close = inspect([&] { boxes.confirmOkCancel(nullptr, QStringLiteral("Close?")); });
    EXPECT_EQ(close.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    EXPECT_TRUE(close.buttonsNotDrawn.isEmpty()) << close.buttonsNotDrawn.join(u' ').toStdString();
    const SeenBox load =
        inspect([&] { boxes.confirmYesNo(nullptr, QStringLiteral("\"qel.ini\" load now?")); });
    EXPECT_TRUE(load.buttonsNotDrawn.isEmpty()) << load.buttonsNotDrawn.join(u' ').toStdString();
    // The caption is drawn by the window manager, in whatever it uses; the fallback must still
    // have a face for it, as for a face name in the font list.
    EXPECT_TRUE(drawsEveryCharacter(QApplication::font(), QStringLiteral("確認 ＭＳ Ｐゴシック")));
}

TEST(JapaneseFallback, ReachedWhateverFaceTheCapsUse)
{
    for (const char* face : {"Tahoma", "DejaVu Sans Mono", "No Such Face"}) {
        EXPECT_TRUE(
            drawsEveryCharacter(QFont(QString::fromLatin1(face)), QStringLiteral("確認 はい キャンセル")))
            << face;
    }
}

} // namespace
