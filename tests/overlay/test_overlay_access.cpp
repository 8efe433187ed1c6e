// Who the overlay's server answers: the token, the Host and, for the events, the Origin, each
// required; the routes and nothing else.
#include "OverlayAccess.h"

#include <gtest/gtest.h>

using namespace qel;

namespace {

const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");
constexpr quint16 kPort = 7317;

TEST(OverlayAccess, EveryRequestNeedsTokenHostAndForTheEventsOrigin)
{
    const std::optional<QString> token = kToken;
    const QByteArray host = "127.0.0.1:7317";
    const std::optional<QByteArray> page = QByteArray("http://127.0.0.1:7317");
    const struct {
        const char* what;
        OverlayRequest request;
        Verdict verdict;
    } cases[] = {
        {"the page", {"/", token, host, {}, false}, Verdict::Allow},
        {"its script, style and layout", {"/overlay.js", token, "localhost:7317", {}, false}, Verdict::Allow},
        {"the layout", {"/layout.json", token, host, {}, false}, Verdict::Allow},
        {"the style", {"/overlay.css", token, host, {}, false}, Verdict::Allow},
        {"the events", {"/events", token, host, page, true}, Verdict::Allow},
        {"the events from localhost",
         {"/events", token, "localhost:7317", QByteArray("http://localhost:7317"), true},
         Verdict::Allow},
        {"no token", {"/", std::nullopt, host, {}, false}, Verdict::Forbidden},
        {"an empty token", {"/", QString(), host, {}, false}, Verdict::Forbidden},
        {"a wrong token",
         {"/", QStringLiteral("0123456789abcdef0123456789abcdee"), host, {}, false},
         Verdict::Forbidden},
        {"the token and more", {"/", kToken + QStringLiteral("0"), host, {}, false}, Verdict::Forbidden},
        {"a foreign Host, as a rebound name gives",
         {"/", token, "evil.example:7317", {}, false},
         Verdict::Forbidden},
        {"another port in the Host", {"/", token, "127.0.0.1:80", {}, false}, Verdict::Forbidden},
        {"no Host", {"/", token, "", {}, false}, Verdict::Forbidden},
        {"the events without an Origin", {"/events", token, host, std::nullopt, true}, Verdict::Forbidden},
        {"the events from a foreign page",
         {"/events", token, host, QByteArray("http://evil.example"), true},
         Verdict::Forbidden},
        {"the events from another port",
         {"/events", token, host, QByteArray("http://127.0.0.1:8000"), true},
         Verdict::Forbidden},
        {"the events without the token", {"/events", std::nullopt, host, page, true}, Verdict::Forbidden},
        {"the events over plain HTTP", {"/events", token, host, {}, false}, Verdict::NotFound},
        {"a file", {"/etc/passwd", token, host, {}, false}, Verdict::NotFound},
        {"a route as a WebSocket", {"/", token, host, page, true}, Verdict::NotFound},
        {"a path that only starts like a route",
         {"/overlay.js.map", token, host, {}, false},
         Verdict::NotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkOverlayRequest(c.request, kToken, kPort), c.verdict) << c.what;
    }
    EXPECT_EQ(checkOverlayRequest({"/", QString(), host, {}, false}, QString(), kPort), Verdict::Forbidden)
        << "no token kept: nothing passes";
}

TEST(OverlayAccess, ComparesWholeStrings)
{
    EXPECT_TRUE(equalInConstantTime("abc", "abc"));
    EXPECT_FALSE(equalInConstantTime("abc", "abd"));
    EXPECT_FALSE(equalInConstantTime("abc", "abcd"));
    EXPECT_FALSE(equalInConstantTime("abc", QByteArray("abc\0", 4))) << "a trailing NUL is a difference too";
    EXPECT_FALSE(equalInConstantTime("", "a"));
    EXPECT_TRUE(equalInConstantTime("", ""));
}

} // namespace
