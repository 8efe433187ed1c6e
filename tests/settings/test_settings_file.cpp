// "qel.ini" read, written and disabled in a temporary current directory, byte for byte.
#include "CaseNames.h"
#include "SettingsError.h"
#include "SettingsFile.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qel;
using qel::test::readBytes;
using qel::test::TempWorkDir;
using qel::test::testData;
using qel::test::writeBytes;

namespace {

// Every save in these tests writes this appearance, and the resulting bytes are compared with
// testData("first_save.ini").
const SavedAppearance kFirstSave = {
    0x00808080, 0x00F0FBFF, 0x00454545, 0x00FFFFFF, 0x00BBBBFF, 0x00343129, "Tahoma",
};

// Runs body in a child process and gives its exit code. As root the child first becomes an
// ordinary user, since root may open any file and permission failures could not happen otherwise.
int runInChild(const std::function<int()>& body, bool unprivileged)
{
    // The forked child shares the parent's current directory, so it sees the same temporary
    // qel.ini. setgid comes before setuid because a process that has given up root can no longer
    // change its group. A failed drop exits with 90, which no caller accepts as success.
    const pid_t child = ::fork();
    if (child == 0) {
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(90);
        }
        ::_exit(body());
    }
    // A child killed by a signal reports 99, which also counts as a failure everywhere.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// Whether action throws Error with a message that starts as given; a failure shows what happened
// instead, the message it did throw among it.
template <typename Error>
::testing::AssertionResult throwsWithMessage(const std::function<void()>& action,
                                             const std::string& messageStart)
{
    // rfind with position 0 only looks for a match at the very start, so this is a prefix test.
    // The actual message may carry more text after the expected start.
    try {
        action();
    } catch (const Error& error) {
        if (std::string(error.what()).rfind(messageStart, 0) == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "it said \"" << error.what() << "\", not \"" << messageStart << "…\"";
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "another error: \"" << error.what() << "\"";
    }
    return ::testing::AssertionFailure() << "nothing was thrown";
}

// The same in a child process, whose verdict is its exit code: 0 as expected, else 1 after saying
// why on standard error, where the test's output shows it.
template <typename Error>
int failsInChild(const std::function<void()>& action, const std::string& messageStart)
{
    // An AssertionResult cannot cross the process boundary, so the child prints the reason and
    // passes only 0 or 1 back through its exit code.
    const ::testing::AssertionResult result = throwsWithMessage<Error>(action, messageStart);
    if (!result) {
        std::fprintf(stderr, "%s\n", result.message());
        return 1;
    }
    return 0;
}

// Both saves, as an ordinary user, in a child: 0 when each fails with the create error and the
// message, 77 when this user may write the folder after all.
int savesFailAsAnOrdinaryUser(const char* folder, const std::string& message)
{
    // access runs after the privilege drop, so W_OK is tested for the ordinary user. The two
    // failure counts are summed, giving 0, 1 or 2, and any non-zero result means a save did not
    // fail as expected.
    return runInChild(
        [&] {
            if (::access(folder, W_OK) == 0) {
                return 77;
            }
            int failures = 0;
            failures += failsInChild<FileCreateError>([] { writeSettings(kFirstSave); }, message);
            failures += failsInChild<FileCreateError>([] { disableSettings(); }, message);
            return failures;
        },
        true);
}

// Error messages name the file by its absolute path inside the temporary directory, which is also
// the current directory, wrapped in double quotes.
std::string quotedPath(const TempWorkDir& dir)
{
    return "\"" + (dir.path() / "qel.ini").string() + "\"";
}

struct ReadCase {
    const char* what;
    std::string file;
    std::string_view key;
    std::string expected; // with the default text "DEF"
};

class ReadSettingCases : public ::testing::TestWithParam<ReadCase> {};

// Each row gets a fresh directory whose qel.ini holds exactly the row's bytes.
TEST_P(ReadSettingCases, GivesTheValueOrTheDefault)
{
    TempWorkDir dir;
    writeBytes("qel.ini", GetParam().file);
    // The rows set out these rules. Names match regardless of case but are not trimmed. The first
    // matching line wins, and the value is everything after the first '='. An empty value gives
    // the default. CR, LF and CRLF each end a line, while LF then CR ends two. A NUL ends the
    // text. Bytes that are not UTF-8 but are valid in code page 932 are converted to UTF-8. Bytes
    // valid in neither become U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(readSetting(GetParam().key, "DEF"), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, ReadSettingCases, ::testing::Values(
    ReadCase{"name in capitals", "COLUP=clRed\r\n", "colUp", "clRed"},
    ReadCase{"name in mixed case", "ColUp=clRed\r\n", "colUp", "clRed"},
    ReadCase{"blank before the equals sign", "colUp =clRed\r\n", "colUp", "DEF"},
    ReadCase{"first of two entries", "colUp=clRed\r\ncolUp=clBlue\r\n", "colUp", "clRed"},
    ReadCase{"equals sign in the value", "font_name=A=B\r\n", "font_name", "A=B"},
    ReadCase{"blanks kept", "font_name= Tahoma \r\n", "font_name", " Tahoma "},
    ReadCase{"empty value", "colUp=\r\n", "colUp", "DEF"},
    ReadCase{"missing key", "colDown=clRed\r\n", "colUp", "DEF"},
    ReadCase{"LF line ends", "a=1\ncolUp=clRed\nb=2", "colUp", "clRed"},
    ReadCase{"CR line ends", "a=1\rcolUp=clRed\rb=2\r", "colUp", "clRed"},
    ReadCase{"LF CR is two line ends", "a=1\n\rcolUp=clRed", "colUp", "clRed"},
    ReadCase{"NUL hides the rest", std::string("a=1\r\n\0colUp=clRed\r\n", 19), "colUp", "DEF"},
    ReadCase{"line without equals sign", "colUp\r\ncolUp=clRed", "colUp", "clRed"},
    ReadCase{"UTF-8 value", "font_name=\xEF\xBC\xAD\xEF\xBC\xB3\r\n", "font_name", "\xEF\xBC\xAD\xEF\xBC\xB3"},
    ReadCase{"code page 932 value", "font_name=\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E\r\n",
             "font_name", "ＭＳ Ｐゴシック"},
    ReadCase{"neither encoding", "font_name=A\xFF" "B\r\n", "font_name", "A\xEF\xBF\xBD" "B"}
), qel::test::NameFromWhat());
// clang-format on

TEST(ReadSettingFlag, TrueOnlyForExactlyOne)
{
    // Only a value of exactly "1" is true. The first entry decides, so enabled=0 followed by
    // enabled=1 still reads false.
    const std::pair<std::string, bool> cases[] = {
        {"enabled=1\r\n", true},
        {"Enabled=1\r\n", true},
        {"enabled=1 \r\n", false},
        {"enabled=01\r\n", false},
        {"enabled=yes\r\n", false},
        {"enabled=\r\n", false},
        {"\xEF\xBB\xBF"
         "enabled=1\r\n",
         false}, // a byte-order mark is part of the first name
        {"x=1\r\nenabled=0\r\nenabled=1\r\n", false},
    };
    for (const auto& [file, expected] : cases) {
        // A fresh directory for each case, removed when the loop body ends.
        TempWorkDir dir;
        writeBytes("qel.ini", file);
        EXPECT_EQ(readSettingFlag("enabled"), expected) << file;
    }
}

TEST(SettingsFile, NoFileOrADirectoryCountsAsAbsent)
{
    TempWorkDir dir;
    EXPECT_FALSE(settingsFilePresent());
    EXPECT_EQ(readSetting("colUp", "DEF"), "DEF");
    EXPECT_FALSE(readSettingFlag("enabled"));
    // With no file, disabling must not create one.
    disableSettings();
    EXPECT_FALSE(std::filesystem::exists("qel.ini"));

    std::filesystem::create_directory("qel.ini");
    EXPECT_FALSE(settingsFilePresent());
    EXPECT_EQ(readSetting("colUp", "DEF"), "DEF");
    EXPECT_FALSE(readSettingFlag("enabled"));
    // A directory named qel.ini is also skipped by disabling without error. A save, however, must
    // fail with the create error and leave the directory in place.
    disableSettings();
    EXPECT_TRUE(throwsWithMessage<FileCreateError>([] { writeSettings(kFirstSave); },
                                                   "ファイル " + quotedPath(dir) + " を作成できません。"));
    EXPECT_TRUE(std::filesystem::is_directory("qel.ini"));
}

TEST(WriteSettings, FirstSaveIsTheKnownFile)
{
    TempWorkDir dir;
    // None of the old lines are kept: a first save produces the known bytes whatever the file held
    // before.
    writeBytes("qel.ini", "stray line\r\nother=1\r\n");
    writeSettings(kFirstSave);
    EXPECT_EQ(readBytes("qel.ini"), testData("first_save.ini"));
}

TEST(WriteSettings, EmptyFontNameWritesNoEntryAndReadsAsTahoma)
{
    TempWorkDir dir;
    SavedAppearance appearance = kFirstSave;
    appearance.fontName.clear();
    writeSettings(appearance);
    const std::string bytes = readBytes("qel.ini");
    // The empty font name drops one entry, leaving eight lines, and a read then falls back to its
    // default.
    EXPECT_EQ(splitLines(bytes).size(), 8u);
    EXPECT_EQ(bytes.find("font_name"), std::string::npos);
    EXPECT_EQ(readSetting("font_name", "Tahoma"), "Tahoma");
}

TEST(WriteSettings, FontSizeIsAlwaysEight)
{
    TempWorkDir dir;
    // A stored size of 12 is read back before the save, then replaced by 8.
    writeBytes("qel.ini", "enabled=1\r\nfont_size=12\r\n");
    EXPECT_EQ(readSetting("font_size", "8"), "12");
    writeSettings(kFirstSave);
    EXPECT_EQ(readSetting("font_size", "8"), "8");
}

TEST(WriteSettings, KeepsTheFilesPermissions)
{
    TempWorkDir dir;
    writeBytes("qel.ini", "enabled=0\r\n");
    ::chmod("qel.ini", 0640);
    // The save must not change the file's 0640 mode.
    writeSettings(kFirstSave);
    struct stat info {};
    ASSERT_EQ(::stat("qel.ini", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

class DisableSettingsCases : public ::testing::TestWithParam<const char*> {};

TEST_P(DisableSettingsCases, RewritesTheFileAsExpected)
{
    TempWorkDir dir;
    const std::string name = GetParam();
    // Golden pairs: name.in is the file before disabling and name.out is the exact result.
    writeBytes("qel.ini", testData(name + ".in"));
    disableSettings();
    EXPECT_EQ(readBytes("qel.ini"), testData(name + ".out"));
    EXPECT_FALSE(readSettingFlag("enabled"));
}

INSTANTIATE_TEST_SUITE_P(GoldenFiles, DisableSettingsCases,
                         ::testing::Values("disable_capital_e", "disable_no_entry", "disable_empty",
                                           "disable_mixed_ends", "disable_nul"));

TEST(SettingsFile, ReadOnlyFileIsNotReplaced)
{
    TempWorkDir dir;
    const std::string before = "enabled=1\r\ncolUp=clRed\r\n";
    writeBytes("qel.ini", before);
    ::chmod("qel.ini", 0444);
    const std::string message = "ファイル " + quotedPath(dir) + " を作成できません。";
    EXPECT_TRUE(throwsWithMessage<FileCreateError>([] { writeSettings(kFirstSave); }, message));
    EXPECT_TRUE(throwsWithMessage<FileCreateError>([] { disableSettings(); }, message));
    EXPECT_EQ(readBytes("qel.ini"), before);
}

// As an ordinary user: a file it may not read fails every read with the open error, and a folder it
// may not write fails every save with the create error; the file stays as it was.
struct PermissionCase {
    const char* what;
    mode_t fileMode;
    mode_t folderMode;
    // true checks the three readers against the open error, and false checks both saves against
    // the create error.
    bool reads; // else saves
};

class Permissions : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(Permissions, AreRefusedWithTheirError)
{
    const PermissionCase& c = GetParam();
    TempWorkDir dir;
    const std::string before = "enabled=1\r\n";
    writeBytes("qel.ini", before);
    ::chmod("qel.ini", c.fileMode);
    ::chmod(dir.path().c_str(), c.folderMode);
    const std::string opening = "ファイル " + quotedPath(dir) + " は開けません。";
    // The unreadable case includes disableSettings, so disabling reads the file before it writes
    // and fails with the open error.
    const int result =
        c.reads ? runInChild(
                      [&] {
                          // Checked after the privilege drop: if the ordinary user can still read
                          // the file, the case cannot be tested.
                          if (::access("qel.ini", R_OK) == 0) {
                              return 77; // this user can read it anyway
                          }
                          return failsInChild<FileOpenError>([] { readSetting("colUp", "x"); }, opening) +
                                 failsInChild<FileOpenError>([] { readSettingFlag("enabled"); }, opening) +
                                 failsInChild<FileOpenError>([] { disableSettings(); }, opening);
                      },
                      true)
                : savesFailAsAnOrdinaryUser(".", "ファイル " + quotedPath(dir) + " を作成できません。");
    // 77 means the mode denied nothing to this user, so the test is skipped rather than failed.
    if (result == 77) {
        GTEST_SKIP() << "no user here is denied what " << c.what << " denies";
    }
    EXPECT_EQ(result, 0) << "the child's standard error says which call did otherwise";
    ::chmod("qel.ini", 0644);
    // The mode is restored first so the parent can read the file, then the bytes must match what
    // was written.
    EXPECT_EQ(readBytes("qel.ini"), before);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, Permissions, ::testing::Values(
    PermissionCase{"an unreadable file", 0, 0777, true},
    PermissionCase{"a folder without write permission", 0666, 0555, false}
), qel::test::NameFromWhat());
// clang-format on

// Things named qel.ini that are no settings file: each fails at once with the open error, without
// blocking or reading without end, and a save never turns them into one.
struct OddFileCase {
    const char* what;
    std::function<void()> make;
    // Plain files that are only too large are not checked against a save, because a save is
    // allowed to replace them.
    bool replaceable; // a plain file, merely too large, may be replaced by a save
};

class OddFiles : public ::testing::TestWithParam<OddFileCase> {};

TEST_P(OddFiles, AreRefusedAtOnceAndKept)
{
    TempWorkDir dir;
    // make builds the odd entry under the name qel.ini in the temporary directory.
    GetParam().make();
    struct stat before {};
    // lstat describes the entry itself, so for a link the link is compared, not what it points to.
    ASSERT_EQ(::lstat("qel.ini", &before), 0);
    const std::string message = "ファイル " + quotedPath(dir) + " は開けません。";
    EXPECT_TRUE(throwsWithMessage<FileOpenError>([] { readSetting("colUp", "x"); }, message));
    EXPECT_TRUE(throwsWithMessage<FileOpenError>([] { readSettingFlag("enabled"); }, message));
    // Disabling also has to read first, so it fails with the open error rather than the create
    // error.
    EXPECT_TRUE(throwsWithMessage<FileOpenError>([] { disableSettings(); }, message));
    if (!GetParam().replaceable) {
        EXPECT_TRUE(throwsWithMessage<FileCreateError>(
            [] { writeSettings(kFirstSave); }, "ファイル " + quotedPath(dir) + " を作成できません。"));
    }
    struct stat after {};
    ASSERT_EQ(::lstat("qel.ini", &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // An unchanged inode shows the entry was not replaced, for example by a rename over it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, OddFiles, ::testing::Values(
    OddFileCase{"fifo", [] { ASSERT_EQ(::mkfifo("qel.ini", 0644), 0); }, false},
    OddFileCase{"link to dev zero", [] { ASSERT_EQ(::symlink("/dev/zero", "qel.ini"), 0); }, false},
    OddFileCase{"link to dev null", [] { ASSERT_EQ(::symlink("/dev/null", "qel.ini"), 0); }, false},
    OddFileCase{"one byte over a MiB", [] { writeBytes("qel.ini", std::string((1 << 20) + 1, 'x')); }, true},
    OddFileCase{"sparse 2 GB", [] { writeBytes("qel.ini", "enabled=1\r\n");
                                    // Extends the 11-byte file to 2LL << 30, that is 2147483648
                                    // bytes, as a hole that takes almost no disk. The reader must
                                    // refuse it without reading that much.
                                    ASSERT_EQ(::truncate("qel.ini", 2LL << 30), 0); }, true}
), qel::test::NameFromWhat());
// clang-format on

TEST(SettingsFile, ASaveWritesThroughASymbolicLink)
{
    TempWorkDir dir;
    std::filesystem::create_directory("dotfiles");
    writeBytes("dotfiles/qel.ini", "enabled=1\r\nline without equals\r\n");
    ::chmod("dotfiles/qel.ini", 0600);
    // A relative link target is resolved from the link's own directory, which here is the current
    // one.
    ASSERT_EQ(::symlink("dotfiles/qel.ini", "qel.ini"), 0);

    disableSettings();
    EXPECT_TRUE(std::filesystem::is_symlink("qel.ini"));
    // Disabling edits the target in place: the link stays, and the line without an equals sign is
    // kept.
    EXPECT_EQ(readBytes("dotfiles/qel.ini"), "enabled=0\r\nline without equals\r\n");

    writeSettings(kFirstSave);
    EXPECT_TRUE(std::filesystem::is_symlink("qel.ini"));
    EXPECT_EQ(std::filesystem::read_symlink("qel.ini"), "dotfiles/qel.ini");
    EXPECT_EQ(readBytes("dotfiles/qel.ini"), testData("first_save.ini"));
    struct stat info {};
    ASSERT_EQ(::stat("dotfiles/qel.ini", &info), 0);
    // The target keeps its 0600 mode after being replaced.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Only the target may remain in dotfiles, so the save's temporary file must be gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("dotfiles"), {}), 1) << "temporary file left";
}

// A qel.ini link is followed as the kernel's link protection would follow it, whether or not that
// protection is on: another user's link in a sticky world-writable folder is neither read nor
// written through, and what it points to is left alone.
struct LinkCase {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    // The rows follow one rule: a link is refused only in a sticky, world-writable folder, and
    // only when its owner is neither the running user (uid 0 here) nor the folder's owner.
    bool followed;
};

class SettingsLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SettingsLinks, AreFollowedAsTheKernelWould)
{
    // Giving a link to another uid with lchown needs root, so the cases cannot be set up
    // otherwise.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    const LinkCase& link = GetParam();
    TempWorkDir dir;
    std::filesystem::create_directory("target");
    const std::string before = "enabled=1\r\ncolUp=clRed\r\n";
    writeBytes("target/qel.ini", before);
    ASSERT_EQ(::symlink("target/qel.ini", "qel.ini"), 0);
    ASSERT_EQ(::lchown("qel.ini", link.linkOwner, link.linkOwner), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), link.folderOwner, link.folderOwner), 0);
    // The mode is set after chown, because the folder's owner and mode together decide the case.
    ASSERT_EQ(::chmod(dir.path().c_str(), link.folderMode), 0);

    if (link.followed) {
        EXPECT_EQ(readSetting("colUp", "x"), "clRed");
        writeSettings(kFirstSave);
        EXPECT_EQ(readBytes("target/qel.ini"), testData("first_save.ini"));
    } else {
        EXPECT_TRUE(throwsWithMessage<FileOpenError>([] { readSetting("colUp", "x"); },
                                                     "ファイル " + quotedPath(dir) + " は開けません。"));
        EXPECT_TRUE(throwsWithMessage<FileCreateError>(
            [] { writeSettings(kFirstSave); }, "ファイル " + quotedPath(dir) + " を作成できません。"));
        EXPECT_TRUE(throwsWithMessage<FileOpenError>([] { disableSettings(); },
                                                     "ファイル " + quotedPath(dir) + " は開けません。"));
        // A refused link must leave its target's bytes untouched.
        EXPECT_EQ(readBytes("target/qel.ini"), before);
    }
    EXPECT_TRUE(std::filesystem::is_symlink("qel.ini"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Owners, SettingsLinks, ::testing::Values(
    LinkCase{"own link in a sticky world-writable folder", 01777, 0, 0, true},
    LinkCase{"another user's link in a sticky world-writable folder", 01777, 0, 65534, false},
    LinkCase{"another user's link in a private folder", 0700, 0, 65534, true},
    LinkCase{"another user's link in a world-writable folder that is not sticky", 0777, 0, 65534, true},
    LinkCase{"another user's link in a sticky folder only its owner writes", 01755, 0, 65534, true},
    LinkCase{"the folder owner's link in a sticky world-writable folder", 01777, 65534, 65534, true}
), qel::test::NameFromWhat());
// clang-format on

// The rule holds at every link of a chain: qel.ini, the user's own link, may lead to another link
// that a stranger laid in a sticky world-writable folder, and that one is not followed.
TEST(SettingsFile, EveryLinkOfAChainIsFollowedAsTheKernelWould)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    const struct {
        const char* what;
        uid_t secondOwner;
        bool followed;
    } cases[] = {
        {"a stranger's second link", 65534, false},
        {"the user's own second link", 0, true},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        std::filesystem::create_directory("target");
        const std::string before = "enabled=1\r\ncolUp=clRed\r\n";
        writeBytes("target/qel.ini", before);
        std::filesystem::create_directory("shared");
        ASSERT_EQ(::chmod("shared", 01777), 0);
        // The target is resolved from shared, hence the leading ../.
        ASSERT_EQ(::symlink("../target/qel.ini", "shared/second"), 0);
        ASSERT_EQ(::lchown("shared/second", c.secondOwner, c.secondOwner), 0);
        // qel.ini itself belongs to the running user and sits in the non-sticky temporary
        // directory, so only the second link can be refused.
        ASSERT_EQ(::symlink("shared/second", "qel.ini"), 0);

        if (c.followed) {
            EXPECT_EQ(readSetting("colUp", "x"), "clRed") << c.what;
            writeSettings(kFirstSave);
            EXPECT_EQ(readBytes("target/qel.ini"), testData("first_save.ini")) << c.what;
        } else {
            EXPECT_TRUE(throwsWithMessage<FileOpenError>([] { readSetting("colUp", "x"); },
                                                         "ファイル " + quotedPath(dir) + " は開けません。"))
                << c.what;
            EXPECT_TRUE(throwsWithMessage<FileCreateError>(
                [] { writeSettings(kFirstSave); }, "ファイル " + quotedPath(dir) + " を作成できません。"))
                << c.what;
            EXPECT_EQ(readBytes("target/qel.ini"), before) << c.what;
        }
        EXPECT_TRUE(std::filesystem::is_symlink("shared/second")) << c.what;
    }
}

TEST(SettingsFile, ADanglingLinkIsNotFollowedByASave)
{
    TempWorkDir dir;
    ASSERT_EQ(::symlink("elsewhere/qel.ini", "qel.ini"), 0);
    const std::string message = "ファイル " + quotedPath(dir) + " を作成できません。";
    EXPECT_TRUE(throwsWithMessage<FileCreateError>([] { writeSettings(kFirstSave); }, message));
    // With nothing to read through the link, disabling must return without error or any change.
    disableSettings(); // no file: nothing to mark
    EXPECT_TRUE(std::filesystem::is_symlink("qel.ini"));
    EXPECT_EQ(std::filesystem::read_symlink("qel.ini"), "elsewhere/qel.ini");
    // The save must not create the missing directory the link points into.
    EXPECT_FALSE(std::filesystem::exists("elsewhere"));
}

TEST(SettingsFile, ALinkIntoAReadOnlyFolderRaisesTheCreateError)
{
    TempWorkDir dir;
    std::filesystem::create_directory("locked");
    const std::string before = "enabled=1\r\n";
    writeBytes("locked/qel.ini", before);
    ::chmod("locked/qel.ini", 0666);
    ::chmod("locked", 0555);
    ::chmod(dir.path().c_str(), 0777);
    ASSERT_EQ(::symlink("locked/qel.ini", "qel.ini"), 0);
    const int result =
        savesFailAsAnOrdinaryUser("locked", "ファイル " + quotedPath(dir) + " を作成できません。");
    if (result == 77) {
        GTEST_SKIP() << "no user here is denied writing a mode-555 directory";
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes("locked/qel.ini"), before);
    EXPECT_TRUE(std::filesystem::is_symlink("qel.ini"));
}

TEST(WriteSettings, CarriesOverOnlyReadAndWriteBits)
{
    TempWorkDir dir;
    writeBytes("qel.ini", "enabled=0\r\n");
    ::chmod("qel.ini", 06775);
    writeSettings(kFirstSave);
    struct stat info {};
    ASSERT_EQ(::stat("qel.ini", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

TEST(SettingsFile, InterruptedWriteLeavesThePreviousFile)
{
    TempWorkDir dir;
    const std::string before = "enabled=1\r\ncolUp=clRed\r\nfont_name=Meiryo\r\n";
    writeBytes("qel.ini", before);
    // The file-size limit cuts the write short part of the way, as a full disk would.
    const auto cutShort = [](const std::function<void()>& action) {
        return runInChild(
            [&] {
                // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of
                // killing the child.
                std::signal(SIGXFSZ, SIG_IGN);
                // Soft and hard limits of 20 bytes. The disabled file alone would be 42 bytes, so
                // both saves are cut short.
                const rlimit limit{20, 20};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                return failsInChild<FileWriteError>(action, "ストリームへの書き込みエラー");
            },
            false);
    };
    EXPECT_EQ(cutShort([] { writeSettings(kFirstSave); }), 0);
    EXPECT_EQ(cutShort([] { disableSettings(); }), 0);
    // After both interrupted saves, the previous bytes must still be in place.
    EXPECT_EQ(readBytes("qel.ini"), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

} // namespace
