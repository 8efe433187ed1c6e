// The order matters: credentials first (a change of them clears the parent-death signal), then the
// process's own limits, then the filter, which would forbid the calls that came before it.
#include "Confinement.h"

#include "InputDevices.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/close_range.h>
#include <pwd.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace qel {

namespace {

std::string failed(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::string dropRoot()
{
    // Never the caller's uid: the caller could then trace the helper or write into its keyboards.
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return "there is no user nobody to run as";
    }
    const uid_t uid = nobody->pw_uid;
    const group* input = ::getgrnam("input");
    // Without an input group no keyboard can be read, but root is still given up.
    const gid_t gid = input != nullptr ? input->gr_gid : nobody->pw_gid;
    if (::setgroups(input != nullptr ? 1 : 0, &gid) != 0) {
        return failed("setgroups");
    }
    if (::setresgid(gid, gid, gid) != 0) {
        return failed("setresgid");
    }
    if (::setresuid(uid, uid, uid) != 0) {
        return failed("setresuid");
    }
    if (::setuid(0) == 0 || ::geteuid() != uid || ::getegid() != gid) {
        return "root could not be given up";
    }
    return {};
}

std::string confine(pid_t parent)
{
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        return failed("no new privileges");
    }
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        return failed("not dumpable");
    }
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0) {
        return failed("parent death signal");
    }
    // qel may have gone before the signal was set.
    if (::getppid() != parent) {
        return "qel has gone";
    }
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0) {
        return failed("closing descriptors");
    }
    if (::chdir("/") != 0) {
        return failed("chdir");
    }
    return {};
}

std::string allowOnlyKeyReading()
{
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (filter == nullptr) {
        return "the system call filter could not be made";
    }
    int result = ::seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS);
    // Reading and writing the pipes, polling, the memory allocator, and ending.
    for (const int call :
         {SCMP_SYS(read),           SCMP_SYS(write),       SCMP_SYS(close),         SCMP_SYS(poll),
          SCMP_SYS(ppoll),          SCMP_SYS(fstat),       SCMP_SYS(newfstatat),    SCMP_SYS(statx),
          SCMP_SYS(lseek),          SCMP_SYS(getdents64),  SCMP_SYS(brk),           SCMP_SYS(munmap),
          SCMP_SYS(mremap),         SCMP_SYS(madvise),     SCMP_SYS(getppid),       SCMP_SYS(getpid),
          SCMP_SYS(gettid),         SCMP_SYS(getrandom),   SCMP_SYS(clock_gettime), SCMP_SYS(rt_sigreturn),
          SCMP_SYS(rt_sigprocmask), SCMP_SYS(sigaltstack), SCMP_SYS(exit),          SCMP_SYS(exit_group)}) {
        result = result < 0 ? result : ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0);
    }
    // Memory for data, never for code: nothing the helper reads can become something it runs.
    for (const int call : {SCMP_SYS(mmap), SCMP_SYS(mprotect)}) {
        result = result < 0 ? result
                            : ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 1,
                                                 SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0));
    }
    // Files are opened to read only: the keyboards, their folder, logind's and udev's records. Not
    // as paths either, which could be handed on to calls of another kind.
    result = result < 0 ? result
                        : ::seccomp_rule_add(
                              filter, SCMP_ACT_ALLOW, SCMP_SYS(openat), 1,
                              SCMP_A2(SCMP_CMP_MASKED_EQ, O_ACCMODE | O_CREAT | O_TRUNC | O_PATH, O_RDONLY));
    // The only requests made of a device: its keys, the keys held, its lights, and for a pointing
    // device which events to pass on.
    for (const unsigned long request :
         {keyBitsRequest(), heldKeysRequest(), lightsRequest(), eventMaskRequest()}) {
        result = result < 0 ? result
                            : ::seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(ioctl), 1,
                                                 SCMP_A1(SCMP_CMP_EQ, request));
    }
    result = result < 0 ? result : ::seccomp_load(filter);
    ::seccomp_release(filter);
    if (result < 0) {
        return std::string("the system call filter could not be loaded: ") + std::strerror(-result);
    }
    return {};
}

} // namespace qel
