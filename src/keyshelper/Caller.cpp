// The refusals name what is missing, since the user reads them in qel's terminal or journal.
#include "LoginSessions.h"

namespace qel {

CallerOrRefusal findCaller(LoginSessions& login, pid_t parent, uid_t user, bool underPkexec)
{
    if (!login.available()) {
        if (underPkexec) {
            return {std::nullopt, "there is no logind to tell whose keyboard this is, so it does not run as "
                                  "root: join the input group instead"};
        }
        return {Caller{}, {}}; // this user may read the keyboards anyway
    }
    const std::optional<std::string> session = login.sessionOf(parent);
    if (!session) {
        return {std::nullopt, "qel runs in no login session"};
    }
    if (login.owner(*session) != user) {
        return {std::nullopt, "qel's login session belongs to another user"};
    }
    const std::optional<std::string> seat = login.seat(*session);
    if (!seat || seat->empty()) {
        return {std::nullopt, "qel's login session has no seat, so no keyboard is its own"};
    }
    return {Caller{session, seat}, {}};
}

} // namespace qel
