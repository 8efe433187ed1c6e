// Which X display the key source opens: the one Qt's X11 platform is told to use.
#include "X11Display.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qel;

namespace {

struct Case {
    std::vector<const char*> argv;
    const char* environment;
    std::string expected;
};

TEST(X11DisplayFromArguments, FollowsTheDisplayOptionThenTheEnvironment)
{
    const Case cases[] = {
        {{"qel"}, ":0", ":0"},
        {{"qel"}, nullptr, ""},
        {{"qel", "-display", ":7"}, ":0", ":7"},
        {{"qel", "--display", "host:3.0"}, ":0", "host:3.0"},
        {{"qel", "-style", "fusion", "-display", ":2"}, nullptr, ":2"},
        {{"qel", "-display"}, ":0", ":0"}, // no value after it: Qt ignores it too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x11DisplayFromArguments(static_cast<int>(c.argv.size()), c.argv.data(), c.environment),
                  c.expected)
            << c.argv.back();
    }
}

} // namespace
