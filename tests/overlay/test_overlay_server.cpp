// The overlay's server with real WebSockets on the loopback: a page is served however often it
// comes back, a few at once and no more, and a new token lets go of the pages of the old one.
#include "OverlayServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace qel;

namespace {

const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");
const QByteArray kState = R"({"t":"state"})";

bool waitFor(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// A page as the browser opens it: from the page's own address, with the token.
struct Page {
    explicit Page(int port, const QString& token = kToken)
        : socket(QStringLiteral("http://127.0.0.1:%1").arg(port))
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& message) { messages.push_back(message.toUtf8()); });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/events?token=%2").arg(port).arg(token)));
    }
    QWebSocket socket;
    std::vector<QByteArray> messages;
};

TEST(OverlayServer, APageIsServedHoweverOftenItComesBack)
{
    OverlayServer server(kToken);
    ASSERT_EQ(server.start(0), QString());
    server.setState(kState);
    for (int i = 0; i < 3 * OverlayServer::kMostConnections; ++i) {
        Page page(server.port());
        ASSERT_TRUE(waitFor([&] { return !page.messages.empty(); })) << "connection " << i;
        EXPECT_EQ(page.messages.front(), kState);
        page.socket.close();
        ASSERT_TRUE(waitFor([&] { return page.socket.state() == QAbstractSocket::UnconnectedState; }));
    }
}

TEST(OverlayServer, AFewPagesAtOnceAndANewTokenLetsThemGo)
{
    OverlayServer server(kToken);
    ASSERT_EQ(server.start(0), QString());
    server.setState(kState);
    std::vector<std::unique_ptr<Page>> pages;
    for (int i = 0; i < OverlayServer::kMostPages; ++i) {
        pages.push_back(std::make_unique<Page>(server.port()));
        ASSERT_TRUE(waitFor([&] { return !pages.back()->messages.empty(); })) << i;
    }
    Page oneTooMany(server.port());
    EXPECT_TRUE(waitFor([&] { return oneTooMany.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(oneTooMany.messages.empty());

    server.send(R"({"t":"pressed"})");
    for (const auto& page : pages) {
        EXPECT_TRUE(waitFor([&] { return page->messages.size() == 2; }));
    }
    server.setToken(QStringLiteral("fedcba9876543210fedcba9876543210"));
    for (const auto& page : pages) {
        EXPECT_TRUE(waitFor([&] { return page->socket.state() == QAbstractSocket::UnconnectedState; }));
    }
    Page oldAddress(server.port());
    EXPECT_TRUE(waitFor([&] { return oldAddress.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(oldAddress.messages.empty());
}

TEST(OverlayServer, APortInUseIsSaid)
{
    OverlayServer first(kToken);
    ASSERT_EQ(first.start(0), QString());
    OverlayServer second(kToken);
    const QString problem = second.start(first.port());
    EXPECT_TRUE(problem.contains(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(first.port())))
        << problem.toStdString();
    EXPECT_FALSE(second.running());
}

} // namespace
