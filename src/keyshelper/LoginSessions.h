// What logind knows of seats and sessions, behind a seam: sd-login, or a test's fake.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

struct sd_login_monitor;

namespace qel {

class LoginSessions {
public:
    virtual ~LoginSessions() = default;

    // Whether logind keeps seats and sessions on this machine at all.
    virtual bool available() = 0;
    // The session a process belongs to.
    virtual std::optional<std::string> sessionOf(pid_t pid) = 0;
    // The user a session belongs to.
    virtual std::optional<uid_t> owner(const std::string& session) = 0;
    // The seat a session sits at; none for a remote session.
    virtual std::optional<std::string> seat(const std::string& session) = 0;
    // The seat's active session, the one its keyboards type into.
    virtual std::optional<std::string> activeSession(const std::string& seat) = 0;
    // A descriptor that turns readable when sessions may have changed, or -1.
    virtual int changes() = 0;
    // Takes what made changes() readable.
    virtual void takeChanges() = 0;
};

// logind through sd-login.
class SystemdLoginSessions final : public LoginSessions {
public:
    ~SystemdLoginSessions() override;

    bool available() override;
    std::optional<std::string> sessionOf(pid_t pid) override;
    std::optional<uid_t> owner(const std::string& session) override;
    std::optional<std::string> seat(const std::string& session) override;
    std::optional<std::string> activeSession(const std::string& seat) override;
    int changes() override;
    void takeChanges() override;

private:
    sd_login_monitor* m_monitor = nullptr;
    bool m_monitorTried = false;
};

// Whose keys the helper may forward: the caller's session at its seat, or, where there is no
// logind, every keyboard at any time.
struct Caller {
    std::optional<std::string> session;
    std::optional<std::string> seat;
};

// The caller is qel, the helper's parent; its session must be the user's who asked for the helper:
// pkexec's caller when started by pkexec, else the real user. Gives the refusal's reason otherwise.
struct CallerOrRefusal {
    std::optional<Caller> caller;
    std::string refusal;
};
CallerOrRefusal findCaller(LoginSessions& login, pid_t parent, uid_t user, bool underPkexec);

} // namespace qel
