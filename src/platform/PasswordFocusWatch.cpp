// libatspi speaks D-Bus on GLib's main context, which Qt's event loop already runs on Linux: the
// focus events arrive between the key events, with no thread of their own.
#include "PasswordFocusWatch.h"

#include <atspi/atspi.h>

#include <utility>

namespace qel {

namespace {

// Bounds on each call to an application or the registry, so a hung application cannot hang qel.
constexpr int kCallTimeoutMs = 500;
constexpr int kStartTimeoutMs = 2000;

} // namespace

PasswordFocusWatch::PasswordFocusWatch(Report report)
    : m_report(std::move(report))
{
    atspi_set_timeout(kCallTimeoutMs, kStartTimeoutMs);
    if (!atspi_is_initialized() && atspi_init() != 0) {
        m_problem = QStringLiteral("no accessibility bus");
        return;
    }
    // libatspi falls back to the session bus when the accessibility bus cannot be had; then no
    // application would tell it anything.
    AtspiAccessible* desktop = atspi_get_desktop(0);
    GError* error = nullptr;
    const int applications = desktop != nullptr ? atspi_accessible_get_child_count(desktop, &error) : -1;
    if (desktop != nullptr) {
        g_object_unref(desktop);
    }
    if (error != nullptr || applications < 0) {
        m_problem = QStringLiteral("no accessibility bus: ") +
                    QString::fromUtf8(error != nullptr ? error->message : "no registry");
        g_clear_error(&error);
        return;
    }
    m_listener = atspi_event_listener_new(&PasswordFocusWatch::onFocus, this, nullptr);
    if (!atspi_event_listener_register(m_listener, "object:state-changed:focused", &error)) {
        m_problem = QStringLiteral("the accessibility bus refused the focus events: ") +
                    QString::fromUtf8(error != nullptr ? error->message : "");
        g_clear_error(&error);
        g_object_unref(m_listener);
        m_listener = nullptr;
    }
}

PasswordFocusWatch::~PasswordFocusWatch()
{
    if (m_listener != nullptr) {
        atspi_event_listener_deregister(m_listener, "object:state-changed:focused", nullptr);
        g_object_unref(m_listener);
    }
}

void PasswordFocusWatch::onFocus(AtspiEvent* event, void* self)
{
    auto* watch = static_cast<PasswordFocusWatch*>(self);
    const bool gained = event->detail1 != 0;
    GError* error = nullptr;
    const bool password = event->source != nullptr &&
                          atspi_accessible_get_role(event->source, &error) == ATSPI_ROLE_PASSWORD_TEXT;
    g_clear_error(&error);
    // A field that gains the focus decides; a password field that loses it ends the cause.
    if (gained) {
        watch->m_report(PauseCause::PasswordField, password);
    } else if (password) {
        watch->m_report(PauseCause::PasswordField, false);
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

} // namespace qel
