// The token comes from the kernel's random source and is written to a file made with mode 0600 and
// renamed into place, so it is never readable by others, not even half written.
#include "OverlayToken.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace qel {

namespace {

constexpr int kTokenBytes = 16;

QString systemError(const QString& what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString overlayConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/qel");
}

bool isToken(const QString& text)
{
    if (text.size() != kTokenBytes * 2) {
        return false;
    }
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')))) {
            return false;
        }
    }
    return true;
}

QString makeNewToken(const QString& path, QString& error)
{
    std::array<unsigned char, kTokenBytes> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        error = systemError(QStringLiteral("no random bytes for the overlay's token"));
        return {};
    }
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), kTokenBytes).toHex());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot make the folder of ") + path;
        return {};
    }
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new"));
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = systemError(QStringLiteral("cannot keep the overlay's token in ") + path);
        return {};
    }
    const QByteArray text = token.toLatin1() + '\n';
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        error = systemError(QStringLiteral("cannot keep the overlay's token in ") + path);
        ::unlink(temporary.constData());
        return {};
    }
    return token;
}

QString loadOrMakeToken(const QString& path, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        struct stat info {};
        char text[64] = {};
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
        const ssize_t got = regular ? ::read(fd, text, sizeof text - 1) : -1;
        ::close(fd);
        const QString token = got > 0 ? QString::fromLatin1(text, got).trimmed() : QString();
        // A token others could read is as good as published: it is made anew.
        if (regular && (info.st_mode & 077) == 0 && isToken(token)) {
            return token;
        }
    }
    return makeNewToken(path, error);
}

OverlaySettings loadOverlaySettings(const QString& path)
{
    QSettings file(path, QSettings::IniFormat);
    OverlaySettings settings;
    settings.enabled = file.value(QStringLiteral("overlay/enabled"), false).toBool();
    bool ok = false;
    const int port = file.value(QStringLiteral("overlay/port"), settings.port).toInt(&ok);
    if (ok && port > 0 && port < 65536) {
        settings.port = port;
    }
    return settings;
}

void saveOverlaySettings(const QString& path, const OverlaySettings& settings)
{
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("overlay/enabled"), settings.enabled);
    file.setValue(QStringLiteral("overlay/port"), settings.port);
}

QString overlayUrl(int port, const QString& token)
{
    return QStringLiteral("http://127.0.0.1:%1/?token=%2").arg(port).arg(token);
}

} // namespace qel
