// The device key source with a fake qel-keys (a shell script) on the other end of a real pipe.
#include "DeviceKeySource.h"

#include "EventLoopWait.h"

#include <gtest/gtest.h>

using namespace qel;
using qel::test::waitFor;

namespace {

constexpr KeyCode kVkA = 0x41;
constexpr KeyCode kVkShift = 0x10;
constexpr KeyCode kVkCapsLock = 0xF0;

struct Seen {
    int inputs = 0;
    QStringList failures;
};

TEST(DeviceKeySource, LinesBecomeKeyStates)
{
    Seen seen;
    DeviceKeySource source(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"),
                            QStringLiteral("printf 'qel-keys 1\\nd 30\\nd 42\\nu 42\\nd 30\\ngarbage\\nd 9999\\nl 1 0\\n'; exec sleep 5")});
    source.setInputHandler([&] { ++seen.inputs; });
    source.setFailureHandler([&](const QString& text) { seen.failures.append(text); });
    KeySnapshot keys;
    ASSERT_TRUE(waitFor([&] {
        source.peek(keys);
        return keys.lockOn(kVkCapsLock);
    }));
    EXPECT_TRUE(keys.held(kVkA));
    EXPECT_FALSE(keys.held(kVkShift)) << "pressed and released";
    source.snapshot(keys);
    EXPECT_TRUE(keys.held(kVkShift)) << "a tap is reported held once";
    EXPECT_GT(seen.inputs, 0);
    EXPECT_TRUE(seen.failures.isEmpty());
}

TEST(DeviceKeySource, AHelperThatDiesIsReportedOnceAndLetsGo)
{
    Seen seen;
    DeviceKeySource source(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"), QStringLiteral("printf 'qel-keys 1\\nd 30\\n'; sleep 0.3; exit 1")});
    source.setInputHandler([&] { ++seen.inputs; });
    source.setFailureHandler([&](const QString& text) { seen.failures.append(text); });
    KeySnapshot keys;
    ASSERT_TRUE(waitFor([&] {
        source.peek(keys);
        return keys.held(kVkA);
    }));
    ASSERT_TRUE(waitFor([&] { return !seen.failures.isEmpty(); }));
    waitFor([] { return false; }); // nothing more comes
    EXPECT_EQ(seen.failures.size(), 1);
    source.peek(keys);
    EXPECT_FALSE(keys.held(kVkA)) << "nothing is known to be held any more";
}

TEST(DeviceKeySource, AHelperThatCannotStartIsReported)
{
    Seen seen;
    DeviceKeySource source(QStringLiteral("/nonexistent/qel-keys"), {});
    source.setFailureHandler([&](const QString& text) { seen.failures.append(text); });
    EXPECT_TRUE(waitFor([&] { return seen.failures.size() == 1; }));
}

TEST(KeysHelperCommand, DirectlyThroughPkexecOrWhatToDo)
{
    const KeysHelperCommand direct = keysHelperCommand(QStringLiteral("/x/qel-keys"), true, true);
    EXPECT_EQ(direct.program, QStringLiteral("/x/qel-keys"));
    EXPECT_TRUE(direct.arguments.isEmpty());
    const KeysHelperCommand asked = keysHelperCommand(QStringLiteral("/x/qel-keys"), false, true);
    EXPECT_EQ(asked.program, QStringLiteral("pkexec"));
    EXPECT_EQ(asked.arguments, QStringList{QStringLiteral("/x/qel-keys")});
    const KeysHelperCommand neither = keysHelperCommand(QStringLiteral("/x/qel-keys"), false, false);
    EXPECT_TRUE(neither.program.isEmpty());
    EXPECT_TRUE(neither.problem.contains(QStringLiteral("input group")));
}

} // namespace
