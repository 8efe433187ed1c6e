// The overlay's token: kernel-random, kept for its owner alone, the same across starts until a new
// address is asked for; and the switch and port in qel.conf.
#include "OverlayToken.h"

#include "TempWorkDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qel;

namespace {

// Masking with 07777 keeps only the permission bits and drops the file-type bits, so a regular
// file readable and writable by its owner alone compares equal to 0600.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

TEST(OverlayToken, KeptForItsOwnerAloneAndTheSameUntilRenewed)
{
    qel::test::TempWorkDir dir;
    const QString path = QString::fromStdString((dir.path() / "qel" / "overlay-token").string());
    QString error;
    // The first load finds no token file and makes one, which must come back with owner-only
    // permissions.
    const QString first = loadOrMakeToken(path, error);
    ASSERT_TRUE(isToken(first)) << first.toStdString() << error.toStdString();
    EXPECT_EQ(modeOf(path), 0600u);
    // A second load reads back the stored token instead of making another.
    EXPECT_EQ(loadOrMakeToken(path, error), first) << "kept across starts";
    const QString renewed = makeNewToken(path, error);
    EXPECT_TRUE(isToken(renewed));
    EXPECT_NE(renewed, first);
    EXPECT_EQ(loadOrMakeToken(path, error), renewed);
    EXPECT_EQ(modeOf(path), 0600u);

    ::chmod(QFile::encodeName(path).constData(), 0644);
    // After the chmod to 0644 others can read the file, so loading discards the stored token,
    // makes a new one and sets the mode back to 0600.
    const QString afterExposure = loadOrMakeToken(path, error);
    EXPECT_NE(afterExposure, renewed) << "a token others could read is made anew";
    EXPECT_EQ(modeOf(path), 0600u);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a token\n");
    file.close();
    // The file's content fails isToken, so the load makes a fresh token instead of returning that
    // content.
    EXPECT_TRUE(isToken(loadOrMakeToken(path, error))) << "what is no token is replaced";
}

TEST(OverlayToken, IsTokenTakesOnlyWhatIsMade)
{
    EXPECT_TRUE(isToken(QStringLiteral("0123456789abcdef0123456789abcdef")));
    // Only exactly 32 lowercase hex digits pass: uppercase letters, 31 digits, a 'g' and an empty
    // string are each refused.
    EXPECT_FALSE(isToken(QStringLiteral("0123456789ABCDEF0123456789abcdef")));
    EXPECT_FALSE(isToken(QStringLiteral("0123456789abcdef0123456789abcde")));
    EXPECT_FALSE(isToken(QStringLiteral("0123456789abcdef0123456789abcdeg")));
    EXPECT_FALSE(isToken(QString()));
}

TEST(OverlaySettings, KeptInTheirOwnFile)
{
    qel::test::TempWorkDir dir;
    const QString path = QString::fromStdString((dir.path() / "qel.conf").string());
    // With no qel.conf yet, the settings read as disabled on port 7317.
    EXPECT_FALSE(loadOverlaySettings(path).enabled);
    EXPECT_EQ(loadOverlaySettings(path).port, 7317);
    saveOverlaySettings(path, {true, 8123});
    EXPECT_TRUE(loadOverlaySettings(path).enabled);
    EXPECT_EQ(loadOverlaySettings(path).port, 8123);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[overlay]\nport=99999\nenabled=true\n");
    file.close();
    // 99999 is above 65535, the highest TCP port, so the port read back is the default 7317 and
    // not the saved value.
    EXPECT_EQ(loadOverlaySettings(path).port, 7317) << "a port no server can have";
    // The URL points at the loopback address, with the token passed as a query parameter.
    EXPECT_EQ(overlayUrl(7317, QStringLiteral("ab")), QStringLiteral("http://127.0.0.1:7317/?token=ab"));
}

} // namespace
