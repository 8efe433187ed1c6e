// qel-keys' one job: the caller's keyboards, merged, written as lines while the caller's session
// is the active one, until qel lets go of its lifeline or of its output.
#pragma once

#include "DeviceReader.h"
#include "InputDevices.h"
#include "KeyboardMerge.h"
#include "LoginSessions.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class HelperLoop {
public:
    // lifeline: the read end of a pipe qel holds open while it wants keys; output: where lines go.
    // Every descriptor the loop needs is opened here, so a syscall filter may follow.
    HelperLoop(InputDevices& devices, LoginSessions& login, Caller caller, int lifeline, int output);
    ~HelperLoop();
    HelperLoop(const HelperLoop&) = delete;
    HelperLoop& operator=(const HelperLoop&) = delete;

    enum class End { LifelineCut, OutputClosed, Failed };

    // Writes the start line and the keyboards' state, then follows them until the end.
    End run();

private:
    bool start();
    bool forwarding() const { return m_active; }
    bool sessionMayHaveChanged();
    bool folderChanged();
    bool deviceReadable(int fd);
    bool tryOpen(const std::string& name);
    bool closeKeyboard(const std::string& name);
    std::vector<KeyLine> currentState(int fd, KeyboardMerge::Device device);
    bool isCallersSessionActive();
    bool write(const std::vector<KeyLine>& lines);

    InputDevices& m_devices;
    LoginSessions& m_login;
    Caller m_caller;
    int m_lifeline;
    int m_output;
    int m_folderWatch = -1;
    int m_sessionChanges = -1;
    bool m_active = false;
    KeyboardMerge m_merge;
    std::map<std::string, std::unique_ptr<DeviceReader>> m_keyboards;
    KeyboardMerge::Device m_nextDevice = 0;
};

} // namespace qel
