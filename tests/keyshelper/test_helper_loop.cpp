// The helper's loop with fake keyboards and a fake logind: only the caller's seat, nothing while
// another session has the seat, everything again when it comes back, and the ends qel controls.
#include "HelperLoop.h"

#include "FakeSystem.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <csignal>
#include <future>
#include <linux/input.h>
#include <string>
#include <thread>
#include <vector>

using namespace qel;
using qel::test::FakeKeyboards;
using qel::test::FakeLogin;

namespace {

// The loop on a thread of its own, with the two pipes qel would hold.
class RunningLoop {
public:
    // outputSize: the output pipe's capacity, small to make qel's side fill up quickly.
    RunningLoop(InputDevices& devices, LoginSessions& login, Caller caller,
                std::chrono::milliseconds stallLimit = HelperLoop::kStallLimit, int outputSize = 0)
    {
        ::signal(SIGPIPE, SIG_IGN); // as the helper does: a closed output is a failed write
        [[maybe_unused]] const int a = ::pipe2(m_lifeline, O_CLOEXEC);
        [[maybe_unused]] const int b = ::pipe2(m_output, O_CLOEXEC);
        if (outputSize > 0) {
            m_outputSize = ::fcntl(m_output[1], F_SETPIPE_SZ, outputSize);
            EXPECT_GT(m_outputSize, 0) << "the output's size could not be set";
        }
        m_loop = std::make_unique<HelperLoop>(devices, login, std::move(caller), m_lifeline[0], m_output[1],
                                              stallLimit);
        m_end = std::async(std::launch::async, [this] { return m_loop->run(); });
    }
    ~RunningLoop()
    {
        cutLifeline();
        closeOutput();
        if (m_end.valid()) {
            m_end.wait();
        }
        ::close(m_lifeline[0]);
        ::close(m_output[1]);
    }

    // The lines written: waits up to two seconds for the expected count, then a little longer for
    // any that should not come.
    std::vector<std::string> lines(std::size_t expected)
    {
        std::string text;
        const auto count = [&text] {
            return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        };
        pollfd fd{m_output[0], POLLIN, 0};
        while (::poll(&fd, 1, count() < expected ? 2000 : 200) > 0 && (fd.revents & POLLIN)) {
            char buffer[256];
            const ssize_t got = ::read(m_output[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        std::vector<std::string> split;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            split.push_back(text.substr(start, end - start));
        }
        return split;
    }

    // Taps a key until the output pipe is full: qel has stopped reading. Full is when taps go on and
    // the pipe takes no more: a pipe refuses a write it has no room for whole, so the last bytes of
    // its room may stay free while the loop holds lines it cannot write.
    void fillOutput(FakeKeyboards& devices, const std::string& keyboard, unsigned key)
    {
        int queued = 0;
        int last = -1;
        int unchanged = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::ioctl(m_output[0], FIONREAD, &queued) == 0 && unchanged < 50 &&
               std::chrono::steady_clock::now() < deadline) {
            unchanged = queued == last && queued > m_outputSize / 2 ? unchanged + 1 : 0;
            last = queued;
            devices.press(keyboard, key, 1);
            devices.press(keyboard, key, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GE(unchanged, 50) << "the output never filled: " << queued << " bytes of " << m_outputSize;
        // More than the room left, so the loop holds lines it cannot write.
        for (int tap = 0; tap < 8; ++tap) {
            devices.press(keyboard, key, 1);
            devices.press(keyboard, key, 0);
        }
    }

    void cutLifeline() { closeOnce(m_lifeline[1]); }
    void closeOutput() { closeOnce(m_output[0]); }
    // How the loop ended, or Failed when it has not within two seconds (then the destructor ends it).
    HelperLoop::End end()
    {
        if (m_end.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << "the loop goes on";
            return HelperLoop::End::Failed;
        }
        return m_end.get();
    }

private:
    static void closeOnce(int& fd)
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    int m_lifeline[2] = {-1, -1};
    int m_output[2] = {-1, -1};
    int m_outputSize = 0;
    std::unique_ptr<HelperLoop> m_loop;
    std::future<HelperLoop::End> m_end;
};

KeyBits keys(std::initializer_list<unsigned> codes)
{
    KeyBits bits;
    for (const unsigned code : codes) {
        bits[code] = true;
    }
    return bits;
}

using Lines = std::vector<std::string>;

TEST(HelperLoop, FollowsTheCallersSeatAndSession)
{
    qel::test::TempWorkDir dir;
    FakeKeyboards devices(dir.path().string());
    devices.plug("event0", {"seat0", keys({30}), {true, false}});
    devices.plug("event1", {"seat1", keys({44}), {}});
    devices.plug("event2", {}, false); // neither a keyboard nor a pointing device
    FakeLogin login;
    login.activate("seat0", "c1");
    RunningLoop loop(devices, login, Caller{"c1", "seat0"});

    EXPECT_EQ(loop.lines(3), (Lines{"qel-keys 2", "d 30", "l 1 0"}))
        << "the held key and the light at the start";
    devices.press("event0", 31, 1);
    devices.press("event1", 32, 1);
    devices.press("event0", 33, 1);
    EXPECT_EQ(loop.lines(2), (Lines{"d 31", "d 33"})) << "another seat's keyboard is not read";

    login.activate("seat0", "c2");
    EXPECT_EQ(loop.lines(4), (Lines{"u 30", "u 31", "u 33", "l 0 0"}))
        << "switched away: all goes up and dark";
    devices.press("event0", 34, 1);
    EXPECT_EQ(loop.lines(0), Lines{}) << "the other user's typing is not forwarded";

    devices.setState("event0", keys({30, 34}), {false, true});
    login.activate("seat0", "c1");
    EXPECT_EQ(loop.lines(3), (Lines{"d 30", "d 34", "l 0 1"})) << "back: the keyboards as they are now";

    devices.plug("event3", {"seat0", keys({40}), {false, true}});
    devices.plug("event4", {"seat1", keys({41}), {}});
    EXPECT_EQ(loop.lines(1), Lines{"d 40"}) << "a keyboard plugged in at this seat, not at the other";

    loop.cutLifeline();
    EXPECT_EQ(loop.end(), HelperLoop::End::LifelineCut);
}

FakeKeyboards::Keyboard pointingDevice(const std::string& seat, KeyBits held = {})
{
    FakeKeyboards::Keyboard device{seat, held, {}};
    device.keyboard = false;
    return device;
}

// A mouse tells its buttons and its wheel's notches, never its motion nor a touchpad's touches; it
// has no lights to put the keyboard's out; a mouse of another seat is not read, and neither is the
// caller's while another session has the seat.
TEST(HelperLoop, TellsThePointingDevicesOfTheSeat)
{
    qel::test::TempWorkDir dir;
    FakeKeyboards devices(dir.path().string());
    devices.plug("event0", {"seat0", keys({}), {true, false}});
    devices.plug("event1", pointingDevice("seat0", keys({BTN_RIGHT, BTN_TOUCH})));
    devices.plug("event2", pointingDevice("seat1"));
    FakeLogin login;
    login.activate("seat0", "c1");
    RunningLoop loop(devices, login, Caller{"c1", "seat0"});

    Lines start = loop.lines(3);
    std::sort(start.begin(), start.end());
    EXPECT_EQ(start, (Lines{"d 273", "l 1 0", "qel-keys 2"})) << "the button held at the start, the light";

    devices.report("event1", EV_REL, REL_X, 7);
    devices.report("event1", EV_ABS, ABS_X, 300);
    devices.report("event1", EV_KEY, BTN_TOOL_FINGER, 1);
    devices.report("event1", EV_REL, REL_WHEEL, -1);
    devices.report("event2", EV_KEY, BTN_LEFT, 1);
    devices.press("event1", BTN_LEFT, 1);
    devices.report("event1", EV_REL, REL_HWHEEL, 2);
    devices.press("event1", BTN_RIGHT, 0);
    EXPECT_EQ(loop.lines(4), (Lines{"w d", "d 272", "w r", "u 273"}));

    login.activate("seat0", "c2");
    EXPECT_EQ(loop.lines(2), (Lines{"u 272", "l 0 0"}));
    devices.report("event1", EV_REL, REL_WHEEL, 1);
    devices.press("event1", BTN_MIDDLE, 1);
    EXPECT_EQ(loop.lines(0), Lines{}) << "the other user's clicks are not forwarded";
}

// The caller's session active at seat0, with one keyboard, and a loop whose output qel has stopped
// reading: its pipe is full.
struct SeatWithOneKeyboard {
    SeatWithOneKeyboard()
    {
        devices.plug("event0", {"seat0", {}, {}});
        login.activate("seat0", "c1");
    }
    qel::test::TempWorkDir dir;
    FakeKeyboards devices{dir.path().string()};
    FakeLogin login;
};
struct QelNotReading : SeatWithOneKeyboard {
    explicit QelNotReading(std::chrono::milliseconds stallLimit)
        : loop(devices, login, Caller{"c1", "seat0"}, stallLimit, 4096)
    {
    }
    void fill()
    {
        ASSERT_EQ(loop.lines(2), (Lines{"qel-keys 2", "l 0 0"}));
        loop.fillOutput(devices, "event0", 30);
    }
    RunningLoop loop;
};

// The seat may go to another user and come back between two looks, above all while qel is slow to
// read: what the keyboards queued meanwhile is the other user's, and none of it is forwarded.
TEST(HelperLoop, AwayAndBackWhileQelIsNotReadingForwardsNothingOfTheOtherUser)
{
    QelNotReading qel(HelperLoop::kStallLimit);
    ASSERT_NO_FATAL_FAILURE(qel.fill());

    qel.login.activate("seat0", "c2");
    qel.devices.press("event0", 34, 1);
    qel.devices.press("event0", 34, 0);
    qel.devices.setState("event0", keys({35}), {});
    qel.login.activate("seat0", "c1");

    const Lines lines = qel.loop.lines(0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "d 34"), 0) << "the other user's key was forwarded";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "d 35"), 1) << "back: the keys as they are now";
}

// A qel that stops reading (stopped, or hung) does not hold the helper in a write, blind to the
// sessions; past a short bound the helper gives up on it.
TEST(HelperLoop, EndsWhenQelStopsReading)
{
    QelNotReading qel(std::chrono::milliseconds(300));
    ASSERT_NO_FATAL_FAILURE(qel.fill());
    EXPECT_EQ(qel.loop.end(), HelperLoop::End::QelStoppedReading);
}

// Without a watch on the sessions, as when nobody's inotify instances have run out, the helper does
// not start: unwatched, the seat could change hands unseen.
TEST(HelperLoop, RefusesToRunWithoutWatchingTheSessions)
{
    qel::test::TempWorkDir dir;
    FakeKeyboards devices(dir.path().string());
    FakeLogin login;
    login.monitorWorks = false;
    login.activate("seat0", "c1");
    int output[2] = {-1, -1};
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    HelperLoop loop(devices, login, Caller{"c1", "seat0"}, output[0], output[1]);
    EXPECT_FALSE(loop.problem().empty());
    EXPECT_EQ(loop.run(), HelperLoop::End::Failed);
    ::close(output[0]);
    ::close(output[1]);
}

// udev writes a keyboard's record, which names its seat, after the node appears: until then the
// keyboard belongs to no seat, and it is looked at again.
TEST(HelperLoop, AKeyboardWaitsForItsSeatToBeRecorded)
{
    qel::test::TempWorkDir dir;
    FakeKeyboards devices(dir.path().string());
    FakeLogin login;
    login.activate("seat0", "c1");
    RunningLoop loop(devices, login, Caller{"c1", "seat0"});
    ASSERT_EQ(loop.lines(1), Lines{"qel-keys 2"});
    devices.plug("event0", {"seat1", keys({44}), {}, false});
    devices.plug("event1", {"seat0", keys({30}), {}, false});
    EXPECT_EQ(loop.lines(0), Lines{}) << "no seat known yet";
    devices.record("event0");
    devices.record("event1");
    EXPECT_EQ(loop.lines(2), (Lines{"d 30", "l 0 0"})) << "only this seat's, once recorded";
}

TEST(HelperLoop, WithoutLogindReadsEveryKeyboard)
{
    qel::test::TempWorkDir dir;
    FakeKeyboards devices(dir.path().string());
    devices.plug("event0", {"seat0", keys({30}), {}});
    devices.plug("event1", {"seat1", keys({44}), {}});
    FakeLogin login;
    RunningLoop loop(devices, login, Caller{});
    Lines lines = loop.lines(4);
    std::sort(lines.begin() + 1, lines.end()); // the folder is listed in no set order
    EXPECT_EQ(lines, (Lines{"qel-keys 2", "d 30", "d 44", "l 0 0"}));
}

TEST(HelperLoop, EndsWhenQelLetsGo)
{
    const struct {
        const char* what;
        void (RunningLoop::*letGo)();
        HelperLoop::End end;
    } cases[] = {
        {"the lifeline cut", &RunningLoop::cutLifeline, HelperLoop::End::LifelineCut},
        {"the output closed", &RunningLoop::closeOutput, HelperLoop::End::OutputClosed},
    };
    for (const auto& c : cases) {
        qel::test::TempWorkDir dir;
        FakeKeyboards devices(dir.path().string());
        FakeLogin login;
        RunningLoop loop(devices, login, Caller{});
        loop.lines(1);
        (loop.*c.letGo)();
        EXPECT_EQ(loop.end(), c.end) << c.what;
    }
}

TEST(FindCaller, OnlyTheCallersOwnSessionAtASeat)
{
    constexpr pid_t kQel = 4242;
    constexpr uid_t kUser = 1000;
    const struct {
        const char* what;
        bool hasLogind;
        const char* session;
        uid_t owner;
        const char* seat;
        bool underPkexec;
        const char* refusal; // a part of it, or nullptr when the caller is found
    } cases[] = {
        {"the user's session at a seat", true, "c1", kUser, "seat0", true, nullptr},
        {"no logind, started directly", false, nullptr, 0, nullptr, false, nullptr},
        {"no logind, through pkexec", false, nullptr, 0, nullptr, true, "no logind"},
        {"qel in no session", true, nullptr, 0, nullptr, true, "no login session"},
        {"another user's session", true, "c1", 1001, "seat0", true, "another user"},
        {"a session without a seat", true, "c1", kUser, nullptr, true, "no seat"},
    };
    for (const auto& c : cases) {
        FakeLogin login;
        login.hasLogind = c.hasLogind;
        if (c.session != nullptr) {
            login.sessions[kQel] = c.session;
            login.owners[c.session] = c.owner;
            if (c.seat != nullptr) {
                login.seats[c.session] = c.seat;
            }
        }
        const CallerOrRefusal found = findCaller(login, kQel, kUser, c.underPkexec);
        EXPECT_EQ(found.caller.has_value(), c.refusal == nullptr) << c.what;
        if (c.refusal != nullptr) {
            EXPECT_NE(found.refusal.find(c.refusal), std::string::npos) << c.what << ": " << found.refusal;
        } else if (c.hasLogind) {
            EXPECT_EQ(found.caller->session, c.session) << c.what;
            EXPECT_EQ(found.caller->seat, c.seat) << c.what;
        } else {
            EXPECT_FALSE(found.caller->seat) << c.what << ": every seat";
        }
    }
}

TEST(UdevRecord, GivesTheSeat)
{
    EXPECT_EQ(seatFromUdevRecord("I:123\nE:ID_INPUT=1\nE:ID_SEAT=seat1\nG:seat\n"), "seat1");
    EXPECT_EQ(seatFromUdevRecord("I:123\nE:ID_INPUT=1\n"), "seat0") << "unset";
    EXPECT_EQ(seatFromUdevRecord("E:ID_SEAT=\n"), "seat0") << "empty";
    EXPECT_EQ(seatFromUdevRecord(""), "seat0") << "an empty record";
}

} // namespace
