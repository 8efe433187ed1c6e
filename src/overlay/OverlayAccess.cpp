// The checks take no shortcut on the token: its comparison runs over every byte.
#include "OverlayAccess.h"

namespace qel {

bool isOverlayRoute(const QString& path, bool webSocket)
{
    // A WebSocket matches only /events, and a plain request only the four fixed paths, so a plain
    // GET of /events is NotFound.
    if (webSocket) {
        return path == QStringLiteral("/events");
    }
    return path == QStringLiteral("/") || path == QStringLiteral("/overlay.js") ||
           path == QStringLiteral("/overlay.css") || path == QStringLiteral("/layout.json");
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // A length mismatch is set up front while the loop still runs to the longer length with zero
    // padding, so "ab" and "ab\0" differ even though every compared byte matches.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const qsizetype length = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        difference = static_cast<unsigned char>(difference | (x ^ y));
    }
    return difference == 0;
}

Verdict checkOverlayRequest(const OverlayRequest& request, const QString& token, quint16 port)
{
    if (!isOverlayRoute(request.path, request.webSocket)) {
        return Verdict::NotFound;
    }
    const QByteArray portText = QByteArray::number(port);
    const QByteArray numeric = "127.0.0.1:" + portText;
    const QByteArray named = "localhost:" + portText;
    // An empty server token refuses every request, whatever token the request carries.
    bool allowed =
        !token.isEmpty() && request.token && equalInConstantTime(request.token->toUtf8(), token.toUtf8());
    allowed = allowed && (request.host == numeric || request.host == named);
    if (request.webSocket) {
        allowed = allowed && request.origin &&
                  (*request.origin == "http://" + numeric || *request.origin == "http://" + named);
    }
    return allowed ? Verdict::Allow : Verdict::Forbidden;
}

} // namespace qel
