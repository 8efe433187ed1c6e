// Platform services for window tests: a screen of a chosen size, and message boxes, a colour
// dialog and window effects that answer from a script or write down what they were asked.
#pragma once

#include "ColorPicker.h"
#include "FontList.h"
#include "MessageBoxes.h"
#include "ScreenInfo.h"
#include "WindowEffects.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace qel::test {

class FakeScreen final : public ScreenInfo {
public:
    FakeScreen(int width = 1280, int height = 1024, int left = 0, int top = 0)
        : m_left(left)
        , m_top(top)
        , m_width(width)
        , m_height(height)
    {
    }
    int left() const override { return m_left; }
    int top() const override { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
};

class FakeMessageBoxes final : public MessageBoxes {
public:
    // The answer the next question gets; questions without one are answered "no".
    void setNextAnswer(bool answer) { m_answers.push_back(answer); }

    bool confirmOkCancel(QWidget*, const QString& text) override { return answer(text); }
    bool confirmYesNo(QWidget*, const QString& text) override { return answer(text); }
    void showError(QWidget*, const QString& text) override { errors.append(text); }

    QStringList questions;
    QStringList errors;

private:
    bool answer(const QString& text)
    {
        questions.append(text);
        if (m_answers.empty()) {
            return false;
        }
        const bool next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

    std::deque<bool> m_answers;
};

class FakeColorPicker final : public ColorPicker {
public:
    // The answer the next pick gets: a colour for OK, nothing for Cancel. Unanswered picks cancel.
    void setNextAnswer(std::optional<Color> answer) { m_answers.push_back(answer); }

    std::optional<Color> pick(QWidget*, Color seed) override
    {
        seeds.push_back(seed);
        if (m_answers.empty()) {
            return std::nullopt;
        }
        const std::optional<Color> next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

    std::vector<Color> seeds;

private:
    std::deque<std::optional<Color>> m_answers;
};

class FakeFontList final : public FontList {
public:
    QStringList families() const override
    {
        ++calls;
        return list;
    }
    QString defaultFace() const override { return QStringLiteral("Sans Serif"); }

    QStringList list{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")};
    mutable int calls = 0;
};

class FakeWindowEffects final : public WindowEffects {
public:
    void setOpacity(QWidget&, int value) override { alpha = value; }
    void setColorKey(QWidget&, std::optional<QRgb> value) override { key = value; }

    int alpha = 255;
    std::optional<QRgb> key;
};

} // namespace qel::test
