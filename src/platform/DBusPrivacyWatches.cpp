// Set-up asks each bus once, with a short bound, after the window is painted; from then on only the
// buses' signals wake these watches.
#include "DBusPrivacyWatches.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <unistd.h>

#include <utility>

namespace qel {

namespace {

// A bus that answers at all answers these within a millisecond.
constexpr int kCallTimeoutMs = 1000;

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kLockedHint = QStringLiteral("LockedHint");

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

bool isReply(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

} // namespace

SessionLockWatch::SessionLockWatch(Report report)
    : m_report(std::move(report))
    , m_bus(QDBusConnection::systemBus())
{
    if (!m_bus.isConnected()) {
        m_problem = QStringLiteral("no system bus");
        return;
    }
    const QString manager = QStringLiteral("/org/freedesktop/login1");
    const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
    QDBusMessage reply = call(m_bus, kLogind, manager, managerInterface, QStringLiteral("GetSessionByPID"),
                              {QVariant::fromValue(static_cast<uint>(::getpid()))});
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    if (!isReply(reply) && !sessionId.isEmpty()) {
        // A process started outside its session, as by a user service, still has the session's id.
        reply = call(m_bus, kLogind, manager, managerInterface, QStringLiteral("GetSession"), {sessionId});
    }
    if (!isReply(reply)) {
        m_problem = reply.type() == QDBusMessage::ErrorMessage && !reply.errorMessage().isEmpty()
                        ? QStringLiteral("logind does not know qel's session: ") + reply.errorMessage()
                        : QStringLiteral("logind does not answer");
        return;
    }
    m_session = reply.arguments().front().value<QDBusObjectPath>().path();
    m_bus.connect(kLogind, m_session, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    readLocked();
}

void SessionLockWatch::readLocked()
{
    const QDBusMessage reply =
        call(m_bus, kLogind, m_session, kProperties, QStringLiteral("Get"), {kSessionInterface, kLockedHint});
    if (isReply(reply)) {
        m_report(PauseCause::SessionLocked,
                 reply.arguments().front().value<QDBusVariant>().variant().toBool());
    }
}

void SessionLockWatch::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated)
{
    if (interface != kSessionInterface) {
        return;
    }
    if (changed.contains(kLockedHint)) {
        m_report(PauseCause::SessionLocked, changed.value(kLockedHint).toBool());
    } else if (invalidated.contains(kLockedHint)) {
        readLocked();
    }
}

ScreenSaverWatch::ScreenSaverWatch(Report report)
    : m_report(std::move(report))
    , m_bus(QDBusConnection::sessionBus())
{
    if (!m_bus.isConnected()) {
        m_problem = QStringLiteral("no session bus");
        return;
    }
    // Any sender: the screen saver may start, or start again, after qel.
    const QString freedesktop = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString gnome = QStringLiteral("org.gnome.ScreenSaver");
    const QString changed = QStringLiteral("ActiveChanged");
    m_bus.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"), freedesktop, changed, this,
                  SLOT(onFreedesktopChanged(bool)));
    m_bus.connect(QString(), QStringLiteral("/ScreenSaver"), freedesktop, changed, this,
                  SLOT(onFreedesktopChanged(bool)));
    m_bus.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"), gnome, changed, this,
                  SLOT(onGnomeChanged(bool)));
    // Locked already when qel starts: ask those that run.
    const QDBusMessage freedesktopNow =
        call(m_bus, freedesktop, QStringLiteral("/org/freedesktop/ScreenSaver"), freedesktop,
             QStringLiteral("GetActive"), {});
    m_freedesktop = isReply(freedesktopNow) && freedesktopNow.arguments().front().toBool();
    const QDBusMessage gnomeNow =
        call(m_bus, gnome, QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("GetActive"), {});
    m_gnome = isReply(gnomeNow) && gnomeNow.arguments().front().toBool();
    tell();
}

void ScreenSaverWatch::onFreedesktopChanged(bool active)
{
    m_freedesktop = active;
    tell();
}

void ScreenSaverWatch::onGnomeChanged(bool active)
{
    m_gnome = active;
    tell();
}

void ScreenSaverWatch::tell()
{
    m_report(PauseCause::ScreenSaver, m_freedesktop || m_gnome);
}

} // namespace qel
