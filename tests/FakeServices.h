// Platform services for window tests: a screen of a chosen size and message boxes that answer
// from a script instead of waiting for a user.
#pragma once

#include "MessageBoxes.h"
#include "ScreenInfo.h"

#include <QString>
#include <QStringList>

#include <deque>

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

} // namespace qel::test
