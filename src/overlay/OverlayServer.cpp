// Qt parses HTTP and WebSockets; this file only decides who is answered, and what with. Refusals say
// nothing of why: 403 for a route asked for without the right token, Host or Origin, 404 for the rest.
#include "OverlayServer.h"

#include "OverlayFeed.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrlQuery>

#include <algorithm>

namespace qel {

namespace {

struct Asset {
    const char* route;
    const char* resource;
    const char* type;
};

constexpr Asset kAssets[] = {
    {"/", ":/overlay/index.html", "text/html; charset=utf-8"},
    {"/overlay.js", ":/overlay/overlay.js", "text/javascript; charset=utf-8"},
    {"/overlay.css", ":/overlay/overlay.css", "text/css; charset=utf-8"},
};

QByteArray resource(const char* name)
{
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QString> tokenOf(const QUrl& url)
{
    const QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("token"))) {
        return std::nullopt;
    }
    return query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
}

} // namespace

// Bounds what a connection may make the server keep, and how many there may be.
class OverlayServer::Listener final : public QTcpServer {
public:
    explicit Listener(QObject* parent)
        : QTcpServer(parent)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Counted by what still exists: Qt cuts a socket's connections when it becomes a WebSocket.
        m_open.removeAll(nullptr);
        if (m_open.size() >= kMostConnections) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        m_open.append(socket);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(kLongestRequest);
        addPendingConnection(socket); // QTcpServer tells of it once this returns
    }

private:
    QList<QPointer<QTcpSocket>> m_open;
};

OverlayServer::OverlayServer(QString token, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_token(std::move(token))
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] { takePages(); });
}

OverlayServer::~OverlayServer()
{
    stop();
}

QString OverlayServer::start(int port)
{
    stop();
    m_listener = new Listener(this);
    if (!m_listener->listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
        const QString error = m_listener->errorString();
        delete m_listener;
        m_listener = nullptr;
        return QStringLiteral("The overlay cannot listen on 127.0.0.1:%1: %2").arg(port).arg(error);
    }
    bind(m_listener);
    m_port = m_listener->serverPort();
    return {};
}

void OverlayServer::stop()
{
    for (const QPointer<QWebSocket>& page : std::as_const(m_pages)) {
        if (page) {
            page->abort();
            page->deleteLater();
        }
    }
    m_pages.clear();
    if (m_listener != nullptr) {
        m_listener->close();
        m_listener->deleteLater();
        m_listener = nullptr;
    }
    m_port = 0;
}

void OverlayServer::setToken(const QString& token)
{
    m_token = token;
    for (const QPointer<QWebSocket>& page : std::as_const(m_pages)) {
        if (page) {
            page->close(QWebSocketProtocol::CloseCodePolicyViolated);
        }
    }
}

bool OverlayServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Qt hands a WebSocket upgrade on to its own handshake after this returns, whatever it answered:
    // a refused one is answered here and its connection closed, so the handshake never completes.
    const bool upgrade = request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    const QByteArray origin = request.value("origin");
    const OverlayRequest asked{request.url().path(), tokenOf(request.url()), request.value("host"),
                               origin.isEmpty() ? std::nullopt : std::optional(origin), upgrade};
    const Verdict verdict = request.method() == QHttpServerRequest::Method::Get
                                ? checkOverlayRequest(asked, m_token, static_cast<quint16>(m_port))
                                : Verdict::NotFound;
    if (verdict == Verdict::Allow && upgrade) {
        return true; // Qt's handshake follows
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    if (verdict != Verdict::Allow) {
        responder.write({{"Cache-Control", "no-store"}}, verdict == Verdict::Forbidden
                                                             ? QHttpServerResponder::StatusCode::Forbidden
                                                             : QHttpServerResponder::StatusCode::NotFound);
        if (upgrade) {
            socket->flush();
            socket->abort();
        }
        return true;
    }
    QByteArray body;
    QByteArray type = "application/json";
    if (asked.path == QStringLiteral("/layout.json")) {
        body = OverlayFeed::layoutJson();
    } else {
        for (const Asset& asset : kAssets) {
            if (asked.path == QLatin1String(asset.route)) {
                body = resource(asset.resource);
                type = asset.type;
                // The page's own requests carry the token too; it is hexadecimal, safe in a URL.
                body.replace("@TOKEN@", m_token.toLatin1());
            }
        }
    }
    const QByteArray policy = "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self' "
                              "ws://127.0.0.1:" +
                              QByteArray::number(m_port) + " ws://localhost:" + QByteArray::number(m_port) +
                              "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
    responder.write(body,
                    {{"Content-Type", type},
                     {"Cache-Control", "no-store"},
                     {"Referrer-Policy", "no-referrer"},
                     {"X-Content-Type-Options", "nosniff"},
                     {"Content-Security-Policy", policy}},
                    QHttpServerResponder::StatusCode::Ok);
    return true;
}

void OverlayServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

void OverlayServer::takePages()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> taken = nextPendingWebSocketConnection();
        QWebSocket* page = taken.release();
        page->setParent(this);
        const OverlayRequest asked{page->requestUrl().path(), tokenOf(page->requestUrl()),
                                   page->request().rawHeader("Host"), page->origin().toUtf8(), true};
        m_pages.removeAll(nullptr);
        if (checkOverlayRequest(asked, m_token, static_cast<quint16>(m_port)) != Verdict::Allow ||
            m_pages.size() >= kMostPages) {
            // The handshake is Qt's, made before qel sees the socket: it is closed before anything is sent.
            page->close(QWebSocketProtocol::CloseCodePolicyViolated);
            page->deleteLater();
            continue;
        }
        page->setMaxAllowedIncomingFrameSize(1024);
        page->setMaxAllowedIncomingMessageSize(1024);
        connect(page, &QWebSocket::disconnected, page, &QObject::deleteLater);
        m_pages.append(page);
        if (!m_look.isEmpty()) {
            sendTo(page, m_look);
        }
        if (!m_state.isEmpty()) {
            sendTo(page, m_state);
        }
    }
}

void OverlayServer::sendTo(QWebSocket* page, const QByteArray& message)
{
    if (page->bytesToWrite() > kMostUnread) {
        page->abort(); // a page that does not keep up is dropped, not buffered for
        page->deleteLater();
        return;
    }
    page->sendTextMessage(QString::fromUtf8(message));
}

void OverlayServer::setState(const QByteArray& message)
{
    if (message == m_state) {
        return;
    }
    m_state = message;
    send(message);
}

void OverlayServer::setLook(const QByteArray& message)
{
    if (message == m_look) {
        return;
    }
    m_look = message;
    send(message);
}

void OverlayServer::send(const QByteArray& message)
{
    m_pages.removeAll(nullptr);
    for (const QPointer<QWebSocket>& page : std::as_const(m_pages)) {
        if (page && page->state() == QAbstractSocket::ConnectedState) {
            sendTo(page, message);
        }
    }
}

} // namespace qel
