// qel-keys' one job: the caller's keyboards, merged, written as lines while the caller's session
// is the active one, until qel lets go of its lifeline or of its output.
#pragma once

#include "DeviceReader.h"
#include "InputDevices.h"
#include "KeyboardMerge.h"
#include "LoginSessions.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class HelperLoop {
public:
    using Clock = std::chrono::steady_clock;
    // How long qel may leave the output full before the helper gives up on it.
    static constexpr std::chrono::milliseconds kStallLimit{2000};
    // How long a keyboard whose udev record is not written yet is looked at again, and how often.
    static constexpr std::chrono::milliseconds kRecordWait{10000};
    static constexpr std::chrono::milliseconds kRecordRetry{100};

    // lifeline: the read end of a pipe qel holds open while it wants keys; output: where lines go,
    // made non-blocking so a stalled reader never keeps the loop from watching the session.
    // Every descriptor the loop needs is opened here, so a syscall filter may follow.
    HelperLoop(InputDevices& devices, LoginSessions& login, Caller caller, int lifeline, int output,
               std::chrono::milliseconds stallLimit = kStallLimit);
    ~HelperLoop();
    HelperLoop(const HelperLoop&) = delete;
    HelperLoop& operator=(const HelperLoop&) = delete;

    // Why the loop must not run, or empty: without a watch on the sessions it could not tell when
    // the seat goes to another user.
    const std::string& problem() const { return m_problem; }

    enum class End { LifelineCut, OutputClosed, QelStoppedReading, Failed };

    // Writes the start line and the keyboards' state, then follows them until the end.
    End run();

private:
    bool start();
    bool forwarding() const { return m_active; }
    bool sessionChangePending() const;
    bool sessionMayHaveChanged();
    bool folderChanged();
    bool deviceReadable(int fd);
    bool tryOpen(const std::string& name);
    bool retryAwaitingRecords();
    bool closeKeyboard(const std::string& name);
    std::vector<KeyLine> currentState(const DeviceReader& device);
    bool isCallersSessionActive();
    bool write(const std::vector<KeyLine>& lines);
    bool flush();
    int pollTimeout(Clock::time_point now) const;

    InputDevices& m_devices;
    LoginSessions& m_login;
    Caller m_caller;
    int m_lifeline;
    int m_output;
    std::chrono::milliseconds m_stallLimit;
    std::string m_problem;
    int m_folderWatch = -1;
    int m_sessionChanges = -1;
    bool m_active = false;
    KeyboardMerge m_merge;
    std::map<std::string, std::unique_ptr<DeviceReader>> m_keyboards;
    // Keyboards whose seat udev has not recorded yet, with when they were first seen.
    std::map<std::string, Clock::time_point> m_awaitingRecord;
    KeyboardMerge::Device m_nextDevice = 0;
    std::string m_unwritten;                         // lines qel has not taken yet
    std::optional<Clock::time_point> m_stalledSince; // since when it has taken none
};

} // namespace qel
