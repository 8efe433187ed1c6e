// The qel-keys program itself: what it refuses, how it ends, and what it keeps of root.
#include "Confinement.h"

#include "TempWorkDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/input.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Reads what comes on fd within the time, up to its end or a line's.
std::string readFor(int fd, int ms)
{
    std::string text;
    pollfd ready{fd, POLLIN, 0};
    while ((text.empty() || text.back() != '\n') && ::poll(&ready, 1, ms) > 0) {
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Whether fd reaches its end, every writer gone, within the time.
bool endsWithin(int fd, int ms)
{
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        if (::poll(&ready, 1, ms) <= 0) {
            return false;
        }
        char buffer[512];
        if (::read(fd, buffer, sizeof buffer) <= 0) {
            return true;
        }
    }
}

int exitCode(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether the process ends within the time; its exit code in code.
bool exitsWithin(pid_t pid, int ms, int& code)
{
    for (int waited = 0; waited < ms; waited += 10) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        ::usleep(10000);
    }
    return false;
}

// qel-keys as qel starts it, or as something else does. With a go-between, the helper's parent is a
// process of its own that the test can end, as qel's death would.
struct Helper {
    pid_t pid = -1;    // the helper, or the go-between
    int lifeline = -1; // the write end of its input, when that is a pipe
    int output = -1;   // the read end of its output, when that is a pipe
    int errors = -1;   // the read end of its standard error

    static constexpr int kInherited = 7;

    enum class Input { Pipe, DevNull };
    enum class Output { Pipe, File };

    static Helper start(std::vector<std::string> arguments, Input input, Output output, bool goBetween)
    {
        int in[2], out[2], err[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (goBetween && ::fork() != 0) {
                ::pause(); // until the test ends it
                ::_exit(0);
            }
            const int fileOut =
                output == Output::File ? ::open("output", O_WRONLY | O_CREAT | O_TRUNC, 0600) : out[1];
            const int devNull = ::open("/dev/null", O_RDONLY);
            ::dup2(input == Input::Pipe ? in[0] : devNull, STDIN_FILENO);
            ::dup2(fileOut, STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::dup2(devNull, kInherited); // as a careless parent leaves one open
            std::vector<char*> argv{const_cast<char*>(QEL_KEYS_BINARY)};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(QEL_KEYS_BINARY, argv.data());
            ::_exit(99);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        return {pid, in[1], out[0], err[0]};
    }

    ~Helper()
    {
        for (const int fd : {lifeline, output, errors}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    void cutLifeline()
    {
        ::close(lifeline);
        lifeline = -1;
    }
};

TEST(KeysHelperProgram, RefusesWhatIsNotQel)
{
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        Helper::Input input;
        Helper::Output output;
        const char* says; // a part of its message
    } cases[] = {
        {"another argument",
         {"--devices=/tmp"},
         Helper::Input::Pipe,
         Helper::Output::Pipe,
         "takes only --protocol=2"},
        {"one argument too many",
         {"--protocol=2", "--protocol=2"},
         Helper::Input::Pipe,
         Helper::Output::Pipe,
         "takes only --protocol=2"},
        {"a qel that reads other lines",
         {"--protocol=3"},
         Helper::Input::Pipe,
         Helper::Output::Pipe,
         "this qel reads version 3 of the key lines and qel-keys writes version 2"},
        {"a qel older than the versions",
         {},
         Helper::Input::Pipe,
         Helper::Output::Pipe,
         "this qel reads version 1 of the key lines and qel-keys writes version 2"},
        {"output into a file", {"--protocol=2"}, Helper::Input::Pipe, Helper::Output::File, "pipes from qel"},
        {"input that is no pipe",
         {"--protocol=2"},
         Helper::Input::DevNull,
         Helper::Output::Pipe,
         "pipes from qel"},
    };
    for (const auto& c : cases) {
        qel::test::TempWorkDir dir;
        Helper helper = Helper::start(c.arguments, c.input, c.output, false);
        // Its input stays open meanwhile: a helper that goes on must fail the case, not hang it.
        int code = -1;
        EXPECT_TRUE(exitsWithin(helper.pid, 2000, code)) << c.what;
        EXPECT_EQ(code, 1) << c.what;
        if (code >= 0) {
            helper.pid = -1;
        }
        const std::string errors = readFor(helper.errors, 1000);
        EXPECT_EQ(errors.rfind("qel-keys: ", 0), 0u) << c.what << ": " << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.what << ": " << errors;
        EXPECT_EQ(readFor(helper.output, 0), "") << c.what;
        EXPECT_EQ(qel::test::readBytes("output"), "") << c.what << ": nothing is written";
    }
}

TEST(KeysHelperProgram, EndsWithItsCaller)
{
    const struct {
        const char* what;
        void (*letGo)(Helper&);
    } cases[] = {
        {"its input hung up", [](Helper& helper) { helper.cutLifeline(); }},
        {"its output closed",
         [](Helper& helper) {
             ::close(helper.output);
             helper.output = -1;
         }},
    };
    for (const auto& c : cases) {
        Helper helper = Helper::start({"--protocol=2"}, Helper::Input::Pipe, Helper::Output::Pipe, false);
        ASSERT_EQ(readFor(helper.output, 1000), "qel-keys 2\n") << c.what;
        c.letGo(helper);
        int code = -1;
        EXPECT_TRUE(exitsWithin(helper.pid, 2000, code)) << c.what;
        EXPECT_EQ(code, 0) << c.what;
        helper.pid = -1;
    }
}

// A parent that dies ends the helper even while its input stays open, as when the parent cannot
// close it: the helper's output, held by nothing else, ends.
TEST(KeysHelperProgram, EndsWithItsParent)
{
    Helper helper = Helper::start({"--protocol=2"}, Helper::Input::Pipe, Helper::Output::Pipe, true);
    ASSERT_EQ(readFor(helper.output, 1000), "qel-keys 2\n");
    ::kill(helper.pid, SIGKILL);
    EXPECT_TRUE(endsWithin(helper.output, 2000));
}

// Read back from the running helper as the kernel sees it: what a root start leaves it.
TEST(KeysHelperProgram, GivesUpRoot)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only a helper started as root has root to give up";
    }
    Helper helper = Helper::start({"--protocol=2"}, Helper::Input::Pipe, Helper::Output::Pipe, false);
    ASSERT_EQ(readFor(helper.output, 1000), "qel-keys 2\n");
    std::ifstream file("/proc/" + std::to_string(helper.pid) + "/status");
    std::map<std::string, std::string> status;
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(':');
        status[line.substr(0, colon)] =
            line.substr(line.find_first_not_of(" \t", colon + 1) == std::string::npos
                            ? line.size()
                            : line.find_first_not_of(" \t", colon + 1));
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const group* input = ::getgrnam("input");
    const std::string uid = std::to_string(nobody->pw_uid);
    const std::string gid = std::to_string(input != nullptr ? input->gr_gid : nobody->pw_gid);
    EXPECT_EQ(status["Uid"], uid + "\t" + uid + "\t" + uid + "\t" + uid);
    EXPECT_EQ(status["Gid"], gid + "\t" + gid + "\t" + gid + "\t" + gid);
    EXPECT_EQ(status["Groups"], input != nullptr ? gid + " " : "");
    EXPECT_EQ(status["CapEff"], "0000000000000000");
    EXPECT_EQ(status["CapPrm"], "0000000000000000");
    EXPECT_EQ(status["NoNewPrivs"], "1");
    EXPECT_EQ(status["Seccomp"], "2");
    // A process that may not dump core has its /proc entries owned by root, not by its user, so
    // that user cannot trace it or read its memory.
    struct stat proc {};
    ASSERT_EQ(::stat(("/proc/" + std::to_string(helper.pid) + "/status").c_str(), &proc), 0);
    EXPECT_EQ(proc.st_uid, 0u) << "still dumpable";
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(helper.pid) + "/cwd"), "/");
    EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(helper.pid) + "/fd/" +
                                         std::to_string(Helper::kInherited)))
        << "an inherited descriptor was kept";
    helper.cutLifeline();
    EXPECT_EQ(exitCode(helper.pid), 0);
    helper.pid = -1;
}

void* dataPage()
{
    return ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

// The filter in a child of the test's: the calls the helper makes pass, any other ends the process.
TEST(KeysHelperFilter, EndsAForbiddenCall)
{
    const struct {
        const char* what;
        int (*call)();
        int expected; // the exit code, or 128 + the signal that ended it
    } cases[] = {
        {"reading a file", [] { return ::open("/dev/null", O_RDONLY) >= 0 ? 0 : 1; }, 0},
        {"memory for data", [] { return dataPage() != MAP_FAILED ? 0 : 1; }, 0},
        {"a network socket", [] { return ::socket(AF_INET, SOCK_STREAM, 0) >= 0 ? 0 : 1; }, 128 + SIGSYS},
        {"a file opened to write", [] { return ::open("/dev/null", O_WRONLY) >= 0 ? 0 : 1; }, 128 + SIGSYS},
        {"a file created, to read", [] { return ::open("/tmp/qel-keys-made", O_RDONLY | O_CREAT, 0600); },
         128 + SIGSYS},
        {"a path opened as a handle", [] { return ::open("/dev/null", O_PATH); }, 128 + SIGSYS},
        {"memory mapped to run",
         [] {
             const void* page =
                 ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             return page != MAP_FAILED ? 0 : 1;
         },
         128 + SIGSYS},
        {"memory made to run", [] { return ::mprotect(dataPage(), 4096, PROT_READ | PROT_EXEC); },
         128 + SIGSYS},
        {"a new watch", [] { return ::inotify_add_watch(0, "/", IN_CREATE); }, 128 + SIGSYS},
        {"starting a program", [] { return ::execl("/bin/true", "true", nullptr); }, 128 + SIGSYS},
        {"another device request", [] { return ::ioctl(0, FIONREAD, nullptr); }, 128 + SIGSYS},
        {"telling a mouse what to pass on",
         [] {
             ::ioctl(0, EVIOCSMASK, nullptr); // fails on what is no event device, but is let through
             return 0;
         },
         0},
        {"grabbing a device from everyone else", [] { return ::ioctl(0, EVIOCGRAB, 1); }, 128 + SIGSYS},
        {"becoming root again", [] { return ::setuid(0); }, 128 + SIGSYS},
    };
    for (const auto& c : cases) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (!qel::allowOnlyKeyReading().empty()) {
                ::_exit(98);
            }
            ::_exit(c.call());
        }
        EXPECT_EQ(exitCode(child), c.expected) << c.what;
    }
}

} // namespace
