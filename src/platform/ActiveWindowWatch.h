// On X11, whether the active window (_NET_ACTIVE_WINDOW, set by the window manager) is a password
// prompt or a password manager, by its WM_CLASS.
#pragma once

#include "PrivacyWatch.h"

#include <memory>
#include <string>

namespace qel {

class ActiveWindowWatch final : public PrivacyWatch {
public:
    ActiveWindowWatch(Report report, const std::string& displayName);
    ~ActiveWindowWatch() override;
    ActiveWindowWatch(const ActiveWindowWatch&) = delete;
    ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

    QString what() const override { return QStringLiteral("password prompts' windows (X11)"); }
    QString problem() const override { return m_problem; }

private:
    struct Connection;
    void readEvents();
    void checkActiveWindow();

    Report m_report;
    std::unique_ptr<Connection> m_connection;
    QString m_problem;
};

} // namespace qel
