// Who may reach the overlay's server: the page's own address on the loopback, with the token.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qel {

enum class Verdict { Allow, Forbidden, NotFound };

struct OverlayRequest {
    QString path;
    std::optional<QString> token;     // the token parameter, when there is one
    QByteArray host;                  // the Host header
    std::optional<QByteArray> origin; // the Origin header, when there is one
    bool webSocket = false;
};

// The routes the server answers: the page, its script and style, the layout and the events.
bool isOverlayRoute(const QString& path, bool webSocket);

// Pure: whether the request is let through. Every request needs the token, compared in constant
// time, and a Host of 127.0.0.1:PORT or localhost:PORT, so that a page of another site cannot reach
// the server by rebinding a name of its own to the loopback. The events need an Origin of the page's
// own address, which a browser always sends with a WebSocket. An unknown path is NotFound whatever
// else it carries; nothing says which check failed.
Verdict checkOverlayRequest(const OverlayRequest& request, const QString& token, quint16 port);

// Whether two byte strings are equal, taking as long whatever their first difference.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b);

} // namespace qel
