// The watches that listen on D-Bus: logind's lock hint on the system bus, the screen savers on the
// session bus. The buses' addresses come from the usual environment variables.
#pragma once

#include "PrivacyWatch.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace qel {

// logind's LockedHint of qel's own session: set while its screen is locked.
class SessionLockWatch final : public QObject, public PrivacyWatch {
    Q_OBJECT
public:
    explicit SessionLockWatch(Report report);
    QString what() const override { return QStringLiteral("the session's lock (logind)"); }
    QString problem() const override { return m_problem; }

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

private:
    void readLocked();

    Report m_report;
    QDBusConnection m_bus;
    QString m_session; // the session's object path
    QString m_problem;
};

// The ActiveChanged signal of the freedesktop and GNOME screen savers: a lock screen or screen saver.
class ScreenSaverWatch final : public QObject, public PrivacyWatch {
    Q_OBJECT
public:
    explicit ScreenSaverWatch(Report report);
    QString what() const override { return QStringLiteral("screen savers and lock screens"); }
    QString problem() const override { return m_problem; }

private slots:
    void onFreedesktopChanged(bool active);
    void onGnomeChanged(bool active);

private:
    void tell();

    Report m_report;
    QDBusConnection m_bus;
    bool m_freedesktop = false;
    bool m_gnome = false;
    QString m_problem;
};

} // namespace qel
