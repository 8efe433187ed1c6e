// Key states from the kernel's input devices, read by the qel-keys helper: every key in any session,
// Wayland's included. The helper's lines feed the same key tracker the X11 source feeds.
#pragma once

#include "KeyLineReader.h"
#include "KeyStateSource.h"
#include "KeyTracker.h"

#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

#include <functional>
#include <memory>

namespace qel {

// How qel-keys is started, or, when it cannot be, what the user can do about it.
struct KeysHelperCommand {
    QString program; // an absolute path: nothing is looked up in PATH
    QStringList arguments;
    bool throughPkexec = false;
    QString problem;
};

class DeviceKeySource final : public KeyStateSource {
public:
    // Starts the helper with a pipe on its input that only qel holds: the helper ends when qel
    // closes it or dies, whoever the helper runs as. A command with a problem starts nothing.
    explicit DeviceKeySource(const KeysHelperCommand& command);
    // Lets go of the helper and waits for it a short, bounded time, never longer: a helper that runs
    // as root cannot be signalled, and one that ignores its input must not keep qel alive.
    ~DeviceKeySource() override;
    DeviceKeySource(const DeviceKeySource&) = delete;
    DeviceKeySource& operator=(const DeviceKeySource&) = delete;

    void snapshot(KeySnapshot& out) override { m_tracker.snapshot(out); }
    void peek(KeySnapshot& out) const override { m_tracker.peek(out); }
    void setInputHandler(std::function<void()> handler) override { m_inputHandler = std::move(handler); }

    // Told once, with a sentence for the user, when the helper cannot start or stops.
    void setFailureHandler(std::function<void(const QString&)> handler)
    {
        m_failureHandler = std::move(handler);
    }

    // The helper's process, while qel has not seen it end.
    pid_t helperPid() const { return m_pid; }

private:
    void readOutput();
    void outputEnded();
    void checkEnded();
    void letGo();
    bool reap(int& status);
    void failed(const QString& text);

    bool m_throughPkexec = false;
    pid_t m_pid = -1;
    int m_lifeline = -1; // the write end of the helper's input
    int m_output = -1;   // the read end of its output
    std::unique_ptr<QSocketNotifier> m_outputReady;
    QTimer m_endCheck; // after its output ends, until its exit status is known
    int m_endChecks = 0;
    KeyLineReader m_reader;
    KeyTracker m_tracker;
    std::function<void()> m_inputHandler;
    std::function<void(const QString&)> m_failureHandler;
    bool m_failed = false;
};

// Where qel-keys is and what this user may do with it.
struct KeysHelperPlaces {
    QString besideQel;          // a helper in qel's own build folder, or empty
    QString installed;          // the installed helper, where the build put it
    bool installedSafe = false; // it and each folder above it are root's and writable by nobody else
    QString pkexec;             // pkexec's absolute path when it is there and as safe, else empty
    bool devicesReadable = false;
};

// Directly when this user may read the input devices; else the installed helper through pkexec,
// never one a user could replace; when neither can work, problem says what to do.
KeysHelperCommand keysHelperCommand(const KeysHelperPlaces& places);

// The places on this machine.
KeysHelperPlaces findKeysHelper();

// The path with its links resolved when the file and every folder above it belong to root and no
// one else may write them, else empty. Only this resolved path may be run afterwards.
QString rootOwnedPath(const QString& path);

// Whether any input event device is readable by this process.
bool inputDevicesReadable();

} // namespace qel
