// The device key source with a fake qel-keys (a shell script) on the other end of real pipes.
#include "DeviceKeySource.h"

#include "EventLoopWait.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace qel;
using qel::test::waitFor;

namespace {

constexpr KeyCode kVkA = 0x41;
constexpr KeyCode kVkShift = 0x10;
constexpr KeyCode kVkCapsLock = 0xF0;

const QString kStopped =
    QStringLiteral("qel-keys, which reads the keyboards, stopped: keys are no longer shown");
const QString kRefused =
    QStringLiteral("qel-keys did not start: the administrator's password was refused or cancelled");

KeysHelperCommand shell(const QString& script, bool throughPkexec = false)
{
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, throughPkexec, {}};
}

struct Seen {
    int inputs = 0;
    QStringList failures;

    void watch(DeviceKeySource& source)
    {
        source.setInputHandler([this] { ++inputs; });
        source.setFailureHandler([this](const QString& text) { failures.append(text); });
    }
};

TEST(DeviceKeySource, LinesBecomeKeyStates)
{
    Seen seen;
    DeviceKeySource source(
        shell(QStringLiteral("printf 'd 44\\nqel-keys 2\\nd 30\\nd 42\\nu 42\\nd "
                             "30\\ngarbage\\nd 9999\\nd 272\\nw d\\nl 1 0\\n'; exec sleep 5")));
    seen.watch(source);
    KeySnapshot keys;
    ASSERT_TRUE(waitFor([&] {
        source.peek(keys);
        return keys.lockOn(kVkCapsLock);
    }));
    EXPECT_TRUE(keys.held(kVkA));
    EXPECT_FALSE(keys.held(kVkShift)) << "pressed and released";
    EXPECT_FALSE(keys.held(0x5A)) << "Z came before the start line";
    EXPECT_TRUE(keys.held(kVkLeftButton));
    EXPECT_FALSE(keys.held(kVkWheelDown)) << "a notch is no state";
    source.snapshot(keys);
    EXPECT_TRUE(keys.held(kVkShift)) << "a tap is reported held once";
    EXPECT_TRUE(keys.held(kVkWheelDown)) << "a notch is reported held once";
    EXPECT_GT(seen.inputs, 0);
    EXPECT_TRUE(seen.failures.isEmpty());
}

TEST(DeviceKeySource, AHelperThatDiesIsReportedOnceAndLetsGo)
{
    qel::test::TempWorkDir dir;
    ASSERT_EQ(::mkfifo("die", 0600), 0);
    Seen seen;
    // It dies when the test says so, once the test has seen its key.
    DeviceKeySource source(
        shell(QStringLiteral("printf 'qel-keys 2\\nd 30\\nd 273\\n'; read -r _ < die; exit 1")));
    seen.watch(source);
    KeySnapshot keys;
    ASSERT_TRUE(waitFor([&] {
        source.peek(keys);
        return keys.held(kVkA);
    }));
    EXPECT_TRUE(seen.failures.isEmpty()) << "told before it died";
    qel::test::writeBytes("die", "now\n");
    ASSERT_TRUE(waitFor([&] { return !seen.failures.isEmpty(); }));
    // Once its exit is collected, nothing of it is left to report.
    ASSERT_TRUE(waitFor([&] { return source.helperPid() < 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.failures, QStringList{kStopped});
    source.peek(keys);
    EXPECT_FALSE(keys.held(kVkA)) << "nothing is known to be held any more";
    EXPECT_FALSE(keys.held(kVkRightButton)) << "nor a button";
}

// A helper from another install writes lines this qel might take for others: it is stopped, and the
// user is told which versions met.
TEST(DeviceKeySource, RefusesAHelperOfAnotherVersion)
{
    qel::test::TempWorkDir dir;
    Seen seen;
    DeviceKeySource source(shell(
        QStringLiteral("printf 'qel-keys 1\\nd 30\\n'; cat >/dev/null; echo cut > marker; exec sleep 5")));
    seen.watch(source);
    ASSERT_TRUE(waitFor([&] { return !seen.failures.isEmpty(); }));
    EXPECT_EQ(seen.failures,
              QStringList{QStringLiteral(
                  "qel-keys writes version 1 of its key lines and this qel reads version 2: they "
                  "come from different installs, so keys are not shown; install qel and qel-keys "
                  "from one package")});
    KeySnapshot keys;
    source.peek(keys);
    EXPECT_FALSE(keys.held(kVkA));
    EXPECT_TRUE(waitFor([] { return std::filesystem::exists("marker"); })) << "its input was cut";
}

// A descriptor qel inherited without close-on-exec, from a terminal or a launcher, never reaches the
// helper, which may run as root.
TEST(DeviceKeySource, InheritedDescriptorsStayOutOfTheHelper)
{
    constexpr int kInherited = 57;
    ASSERT_EQ(::dup2(STDERR_FILENO, kInherited), kInherited); // dup2 leaves close-on-exec off
    DeviceKeySource source(
        shell(QStringLiteral("k=30; [ -e /proc/$$/fd/%1 ] && k=44; printf 'qel-keys 2\\nd %s\\n' "
                             "$k; exec sleep 5")
                  .arg(kInherited)));
    KeySnapshot keys;
    EXPECT_TRUE(waitFor([&] {
        source.peek(keys);
        return keys.held(kVkA) || keys.held(0x5A);
    }));
    ::close(kInherited);
    EXPECT_TRUE(keys.held(kVkA)) << "Z: the helper had the descriptor";
}

// What the user is told when the helper ends, by how it ended.
TEST(DeviceKeySource, TellsHowTheHelperEnded)
{
    const struct {
        const char* what;
        KeysHelperCommand command;
        QString told;
    } cases[] = {
        {"pkexec's dialog dismissed", shell(QStringLiteral("exit 126"), true), kRefused},
        {"pkexec not authorised", shell(QStringLiteral("exit 127"), true), kRefused},
        {"126 from a helper started directly", shell(QStringLiteral("exit 126")), kStopped},
        {"127 through pkexec after the start line",
         shell(QStringLiteral("echo 'qel-keys 2'; exit 127"), true), kStopped},
        {"no such helper",
         {QStringLiteral("/nonexistent/qel-keys"), {}, false, {}},
         QStringLiteral("qel-keys, which reads the keyboards, could not start: No such file or directory")},
    };
    for (const auto& c : cases) {
        Seen seen;
        DeviceKeySource source(c.command);
        seen.watch(source);
        EXPECT_TRUE(waitFor([&] { return !seen.failures.isEmpty(); })) << c.what;
        EXPECT_EQ(seen.failures, QStringList{c.told}) << c.what;
    }
}

// A helper that writes without end and never a line end is given up, and holds no memory meanwhile.
TEST(DeviceKeySource, AFloodEndsTheHelper)
{
    qel::test::TempWorkDir dir;
    Seen seen;
    auto source = std::make_unique<DeviceKeySource>(
        shell(QStringLiteral("echo 'qel-keys 2'; cat /dev/zero; echo ended > marker")));
    seen.watch(*source);
    ASSERT_TRUE(waitFor([&] { return !seen.failures.isEmpty(); }));
    EXPECT_TRUE(seen.failures.front().contains(QStringLiteral("was stopped")));
    EXPECT_TRUE(waitFor([] { return std::filesystem::exists("marker"); })) << "its output was closed";
}

// Quitting closes the helper's input, which ends a helper that watches it; one that does not is
// waited for a short, bounded time only.
TEST(DeviceKeySource, QuittingLetsGoOfTheHelper)
{
    qel::test::TempWorkDir dir;
    auto listening = std::make_unique<DeviceKeySource>(shell(
        QStringLiteral("printf 'qel-keys 2\\nd 30\\n'; cat >/dev/null; echo cut > marker; exec sleep 5")));
    KeySnapshot keys;
    ASSERT_TRUE(waitFor([&] {
        listening->peek(keys);
        return keys.held(kVkA);
    })) << "it has started";
    listening.reset();
    EXPECT_TRUE(waitFor([] { return std::filesystem::exists("marker"); })) << "the input's end reached it";

    auto deaf =
        std::make_unique<DeviceKeySource>(shell(QStringLiteral("echo 'qel-keys 2'; exec sleep 30 <&-")));
    const pid_t pid = deaf->helperPid();
    ASSERT_GT(pid, 0);
    QElapsedTimer timer;
    timer.start();
    deaf.reset();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_NE(::kill(pid, 0), 0) << "a helper of qel's own user is ended after the wait";
}

// pkexec only ever runs the installed helper, by absolute paths, and only one no user can replace.
TEST(KeysHelperCommand, DirectlyThroughPkexecOrWhatToDo)
{
    const QString installed = QStringLiteral("/usr/libexec/qel/qel-keys");
    const QString beside = QStringLiteral("/home/u/build/qel-keys");
    const QString pkexec = QStringLiteral("/usr/bin/pkexec");
    const QString protocol = QStringLiteral("--protocol=2");
    const struct {
        const char* what;
        KeysHelperPlaces places;
        QString program;
        QStringList arguments;
        bool throughPkexec;
        const char* problem; // a part of it
    } cases[] = {
        {"build tree, devices readable",
         {beside, installed, false, pkexec, true},
         beside,
         {protocol},
         false,
         ""},
        {"installed, devices readable",
         {{}, installed, true, pkexec, true},
         installed,
         {protocol},
         false,
         ""},
        {"installed, through pkexec",
         {{}, installed, true, pkexec, false},
         pkexec,
         {installed, protocol},
         true,
         ""},
        {"build tree never through pkexec",
         {beside, installed, true, pkexec, false},
         {},
         {},
         false,
         "install qel"},
        {"installed helper a user could replace",
         {{}, installed, false, pkexec, false},
         {},
         {},
         false,
         "not root's alone"},
        {"no pkexec", {{}, installed, true, {}, false}, {}, {}, false, "install pkexec"},
    };
    for (const auto& c : cases) {
        const KeysHelperCommand command = keysHelperCommand(c.places);
        EXPECT_EQ(command.program, c.program) << c.what;
        EXPECT_EQ(command.arguments, c.arguments) << c.what;
        EXPECT_EQ(command.throughPkexec, c.throughPkexec) << c.what;
        EXPECT_TRUE(command.problem.contains(QString::fromUtf8(c.problem))) << c.what;
        EXPECT_EQ(command.problem.isEmpty(), c.problem[0] == '\0') << c.what;
        if (!command.problem.isEmpty()) {
            EXPECT_TRUE(command.problem.contains(QStringLiteral("input group"))) << c.what;
        }
    }
}

TEST(KeysHelperCommand, TrustsOnlyFilesRootAloneCanChange)
{
    qel::test::TempWorkDir dir;
    qel::test::writeBytes("helper", "#!/bin/sh\n");
    ::chmod("helper", 0755);
    // /bin/sh is a link, below the /bin link: what is run must be the file that was checked, not a
    // path whose links could be turned elsewhere afterwards.
    const QString shell = QString::fromStdString(std::filesystem::canonical("/bin/sh").string());
    ASSERT_NE(shell, QStringLiteral("/bin/sh"));
    EXPECT_EQ(rootOwnedPath(QStringLiteral("/bin/sh")), shell) << "a system file, given as it was checked";
    EXPECT_EQ(rootOwnedPath(QString::fromStdString((dir.path() / "helper").string())), QString())
        << "below the world-writable temporary folder";
    EXPECT_EQ(rootOwnedPath(QStringLiteral("/nonexistent/qel-keys")), QString());
    EXPECT_EQ(rootOwnedPath(QStringLiteral("/usr/bin")), QString()) << "a folder is no program";
}

} // namespace
