// Whether a password field has the keyboard focus, in any application that tells the accessibility
// bus (AT-SPI) where its focus is: GTK, Qt, GNOME Shell's own prompts, Firefox and Chromium.
#pragma once

#include "PrivacyWatch.h"

struct _AtspiEvent;
struct _AtspiEventListener;

namespace qel {

class PasswordFocusWatch final : public PrivacyWatch {
public:
    explicit PasswordFocusWatch(Report report);
    ~PasswordFocusWatch() override;
    PasswordFocusWatch(const PasswordFocusWatch&) = delete;
    PasswordFocusWatch& operator=(const PasswordFocusWatch&) = delete;

    QString what() const override { return QStringLiteral("password fields (accessibility bus)"); }
    QString problem() const override { return m_problem; }

private:
    static void onFocus(_AtspiEvent* event, void* self);

    Report m_report;
    _AtspiEventListener* m_listener = nullptr;
    QString m_problem;
};

} // namespace qel
