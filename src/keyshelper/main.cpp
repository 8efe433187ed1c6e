// qel-keys: the only part of qel that reads input devices, started by qel alone, through pkexec
// when the user may not read them. It gives up root and all it does not need, reads only the
// keyboards of qel's seat, forwards keys only while qel's session is the active one, and ends when
// qel lets go of its input or its output, or dies.
#include "Confinement.h"
#include "HelperLoop.h"
#include "InputDevices.h"
#include "KeyLines.h"
#include "LoginSessions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Ends without the exit handlers: nothing is buffered, and a sanitizer's leak check at exit would
// want calls the filter forbids.
[[noreturn]] void refuse(const std::string& reason)
{
    std::fprintf(stderr, "qel-keys: %s\n", reason.c_str());
    ::_exit(1);
}

bool isPipeOrSocket(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

// The user pkexec ran the helper for, when it did.
std::optional<uid_t> pkexecCaller()
{
    const char* text = std::getenv("PKEXEC_UID");
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string_view value(text);
    uid_t uid = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), uid);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        refuse("PKEXEC_UID is no user id");
    }
    return uid;
}

// qel names the version of the lines it reads; one that reads other lines is told so, plainly.
void checkArguments(int argc, char** argv)
{
    const std::string expected = qel::protocolArgument();
    if (argc == 2 && argv[1] == expected) {
        return;
    }
    const std::optional<unsigned> asked = argc == 2 ? qel::protocolOfArgument(argv[1]) : std::nullopt;
    if (asked || argc == 1) {
        refuse("this qel reads version " + std::to_string(asked.value_or(1)) +
               " of the key lines and qel-keys writes version " + std::to_string(qel::kProtocolVersion) +
               ": they come from different installs; install qel and qel-keys from one package");
    }
    refuse("takes only " + expected + ": only qel starts it");
}

} // namespace

int main(int argc, char** argv)
{
    const pid_t parent = ::getppid();
    checkArguments(argc, argv);
    // Only qel, which reads its output through a pipe and holds its input open, is served; output
    // into a file would outlive every caller.
    if (!isPipeOrSocket(STDIN_FILENO) || !isPipeOrSocket(STDOUT_FILENO)) {
        refuse("its input and output must be pipes from qel");
    }
    if (parent == 1) {
        refuse("qel has gone");
    }
    const std::optional<uid_t> pkexecUser = pkexecCaller();
    const bool root = ::geteuid() == 0 || ::getuid() == 0;
    const uid_t user = root && pkexecUser ? *pkexecUser : ::getuid();
    if (root) {
        if (const std::string problem = qel::dropRoot(); !problem.empty()) {
            refuse(problem);
        }
    }
    if (const std::string problem = qel::confine(parent); !problem.empty()) {
        refuse(problem);
    }
    qel::SystemdLoginSessions login;
    const qel::CallerOrRefusal found = qel::findCaller(login, parent, user, pkexecUser.has_value());
    if (!found.caller) {
        refuse(found.refusal);
    }
    std::signal(SIGPIPE, SIG_IGN); // a closed output shows as a failed write instead
    qel::KernelInputDevices devices;
    qel::HelperLoop loop(devices, login, *found.caller, STDIN_FILENO, STDOUT_FILENO);
    if (!loop.problem().empty()) {
        refuse(loop.problem());
    }
    if (const std::string problem = qel::allowOnlyKeyReading(); !problem.empty()) {
        refuse(problem);
    }
    const qel::HelperLoop::End end = loop.run();
    if (end == qel::HelperLoop::End::QelStoppedReading) {
        refuse("qel stopped reading its keys");
    }
    ::_exit(end == qel::HelperLoop::End::Failed ? 1 : 0);
}
