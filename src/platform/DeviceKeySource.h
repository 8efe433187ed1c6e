// Key states from the kernel's input devices, read by the qel-keys helper: every key in any session,
// Wayland's included. The helper's lines feed the same key tracker the X11 source feeds.
#pragma once

#include "KeyStateSource.h"
#include "KeyTracker.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace qel {

class DeviceKeySource final : public KeyStateSource {
public:
    // Starts the helper as program with arguments.
    DeviceKeySource(const QString& program, const QStringList& arguments);
    ~DeviceKeySource() override;

    void snapshot(KeySnapshot& out) override { m_tracker.snapshot(out); }
    void peek(KeySnapshot& out) const override { m_tracker.peek(out); }
    void setInputHandler(std::function<void()> handler) override { m_inputHandler = std::move(handler); }

    // Told once, with a sentence for the user, when the helper cannot start or stops.
    void setFailureHandler(std::function<void(const QString&)> handler) { m_failureHandler = std::move(handler); }

private:
    void readLines();
    void failed();

    QProcess m_helper;
    KeyTracker m_tracker;
    std::function<void()> m_inputHandler;
    std::function<void(const QString&)> m_failureHandler;
    bool m_failed = false;
};

// How qel-keys is started: directly when this user may read the input devices, else through
// pkexec with qel's own polkit action; when neither can work, problem says what to do.
struct KeysHelperCommand {
    QString program;
    QStringList arguments;
    QString problem;
};
KeysHelperCommand keysHelperCommand(const QString& helperPath, bool devicesReadable, bool pkexecFound);

// Whether any input event device is readable by this process.
bool inputDevicesReadable();

// Where qel-keys is: beside qel in a build tree, else where it is installed.
QString keysHelperPath();

} // namespace qel
