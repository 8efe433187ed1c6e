// sd-login reads logind's files under /run; it needs no privilege and no bus connection.
#include "LoginSessions.h"

#include <systemd/sd-login.h>

#include <cstdlib>

namespace qel {

namespace {

std::optional<std::string> taken(int result, char* text)
{
    if (result < 0 || text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text);
    std::free(text);
    return copy;
}

} // namespace

SystemdLoginSessions::~SystemdLoginSessions()
{
    sd_login_monitor_unref(m_monitor);
}

bool SystemdLoginSessions::available()
{
    // logind always keeps seat0; a folder left by a logind that is not running has no seats.
    return sd_get_seats(nullptr) > 0;
}

std::optional<std::string> SystemdLoginSessions::sessionOf(pid_t pid)
{
    char* session = nullptr;
    const int result = sd_pid_get_session(pid, &session);
    return taken(result, session);
}

std::optional<uid_t> SystemdLoginSessions::owner(const std::string& session)
{
    uid_t uid = 0;
    if (sd_session_get_uid(session.c_str(), &uid) < 0) {
        return std::nullopt;
    }
    return uid;
}

std::optional<std::string> SystemdLoginSessions::seat(const std::string& session)
{
    char* seat = nullptr;
    const int result = sd_session_get_seat(session.c_str(), &seat);
    return taken(result, seat);
}

std::optional<std::string> SystemdLoginSessions::activeSession(const std::string& seat)
{
    // Read from the seat's own file, the one the monitor watches, so a change is never half seen.
    char* session = nullptr;
    const int result = sd_seat_get_active(seat.c_str(), &session, nullptr);
    return taken(result, session);
}

int SystemdLoginSessions::changes()
{
    if (!m_monitorTried) {
        m_monitorTried = true;
        // A seat's file names its active session: a switch of users rewrites it.
        sd_login_monitor_new("seat", &m_monitor);
    }
    return m_monitor != nullptr ? sd_login_monitor_get_fd(m_monitor) : -1;
}

void SystemdLoginSessions::takeChanges()
{
    if (m_monitor != nullptr) {
        sd_login_monitor_flush(m_monitor);
    }
}

} // namespace qel
