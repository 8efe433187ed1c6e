// Reading loads and forgets the whole file at every call; writing replaces it in one rename.
#include "SettingsFile.h"

#include "ColorText.h"
#include "SettingsError.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>

namespace qel {

namespace {

constexpr std::string_view kEnabledKey = "enabled";

std::string fullPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(kSettingsFileName, error);
    return error ? std::string(kSettingsFileName) : path.string();
}

std::string describe(int error)
{
    return std::strerror(error);
}

constexpr const char* kNotARegularFile = "Not a regular file";

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now, so a failing close can be reported.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// A real settings file is a few hundred bytes; anything this large is not one.
constexpr off_t kLargestSettingsFile = 1 << 20;

// Whether this process may follow a symbolic link in the given folder, by the rule the kernel's
// symbolic-link protection uses: in a sticky world-writable folder only a link of this user's or of
// the folder's owner. Checked here because that protection may be off, and a save resolves the links
// by hand, around it.
bool linkMayBeFollowed(const struct stat& link, const std::string& folderPath)
{
    struct stat folder {};
    if (::stat(folderPath.c_str(), &folder) != 0) {
        return false;
    }
    const bool stickyAndWorldWritable = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !stickyAndWorldWritable || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The kernel's own limit on links followed in one lookup.
constexpr int kMostLinks = 40;

// Where qel.ini leads: the file's own path, free of links.
struct SettingsPlace {
    std::string path;
    bool throughLink = false; // qel.ini is a link
    bool exists = false;      // false: nothing is there, or the links lead nowhere
};

std::string joined(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Finds where qel.ini leads, resolving every link on the way one at a time, each in its own folder
// by the rule above: a chain is as strong as its weakest link, and realpath() would check none.
// Throws the given error when a link may not be followed or the walk cannot go on.
template <typename Error>
SettingsPlace settingsPlace()
{
    struct stat entry {};
    if (::lstat(kSettingsFileName, &entry) != 0) {
        return {kSettingsFileName, false, false};
    }
    if (!S_ISLNK(entry.st_mode)) {
        return {kSettingsFileName, false, true};
    }
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    if (error) {
        throw Error(fullPath(), describe(error.value()));
    }
    std::deque<std::string> rest{kSettingsFileName};
    int links = 0;
    while (!rest.empty()) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            const std::size_t slash = folder.find_last_of('/');
            folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
            continue;
        }
        const std::string place = joined(folder, name);
        struct stat info {};
        if (::lstat(place.c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) {
                return {place, true, false};
            }
            throw Error(fullPath(), describe(errno));
        }
        if (!S_ISLNK(info.st_mode)) {
            folder = place;
            continue;
        }
        if (++links > kMostLinks) {
            throw Error(fullPath(), describe(ELOOP));
        }
        if (!linkMayBeFollowed(info, folder)) {
            throw Error(fullPath(), describe(EACCES));
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(place.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            throw Error(fullPath(), describe(length < 0 ? errno : ENAMETOOLONG));
        }
        target.resize(static_cast<std::size_t>(length));
        if (!target.empty() && target.front() == '/') {
            folder = "/";
        }
        std::deque<std::string> names;
        for (std::size_t start = 0; start <= target.size();) {
            const std::size_t end = std::min(target.find('/', start), target.size());
            names.push_back(target.substr(start, end - start));
            start = end + 1;
        }
        rest.insert(rest.begin(), names.begin(), names.end());
    }
    return {folder, true, true};
}

// Reads the whole file; nullopt when it vanished or turned into a directory since it was looked at.
// Only a regular file of a sane size is read: a FIFO would block start-up, a device never ends, and
// opening some devices already does something, so the type is checked before the open as well.
std::optional<std::string> readFileBytes()
{
    const SettingsPlace place = settingsPlace<FileOpenError>();
    if (!place.exists) {
        return std::nullopt;
    }
    struct stat target {};
    if (::stat(place.path.c_str(), &target) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw FileOpenError(fullPath(), describe(errno));
    }
    if (S_ISDIR(target.st_mode)) {
        return std::nullopt;
    }
    if (!S_ISREG(target.st_mode)) {
        throw FileOpenError(fullPath(), kNotARegularFile);
    }
    // Non-blocking and no controlling terminal, should it have turned into a FIFO or a device since;
    // the place is free of links, and a link laid there meanwhile is not followed.
    const int fd = ::open(place.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw FileOpenError(fullPath(), describe(errno == ELOOP ? EACCES : errno));
    }
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw FileOpenError(fullPath(), describe(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        throw FileOpenError(fullPath(), kNotARegularFile);
    }
    if (info.st_size > kLargestSettingsFile) {
        throw FileOpenError(fullPath(), describe(EFBIG));
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileOpenError(fullPath(), describe(errno));
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        // It may grow while it is read.
        if (bytes.size() > static_cast<std::size_t>(kLargestSettingsFile)) {
            throw FileOpenError(fullPath(), describe(EFBIG));
        }
    }
    return bytes;
}

std::optional<std::vector<std::string>> readLines()
{
    if (!settingsFilePresent()) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = readFileBytes();
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

bool validUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false; // overlong forms and surrogates
        }
        i += length;
    }
    return true;
}

std::string fromCodePage932(std::string_view bytes)
{
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::string(bytes);
    }
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            break; // cannot happen: three bytes out per byte in is enough
        }
        // A byte that is no character there either: U+FFFD, and go on with the next byte.
        if (outLeft < 3) {
            break;
        }
        std::memcpy(outPtr, "\xEF\xBF\xBD", 3);
        outPtr += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

// Removes the temporary file unless the rename has taken it over.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path)
        : m_path(std::move(path))
    {
    }
    ~TemporaryFile()
    {
        if (!m_kept) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    std::string m_path;
    bool m_kept = false;
};

// Where a save goes: the settings file itself, or the file its symbolic link points to, so that
// settings kept in another folder stay linked after a save.
struct SaveTarget {
    std::string path;      // the file to replace
    std::string directory; // where the temporary file goes, on the same file system
};

SaveTarget saveTarget()
{
    const SettingsPlace place = settingsPlace<FileCreateError>();
    if (!place.throughLink) {
        return {kSettingsFileName, "."};
    }
    // A dangling link has no file to replace; writing would create one somewhere unexpected.
    if (!place.exists) {
        throw FileCreateError(fullPath(), describe(ENOENT));
    }
    const std::filesystem::path parent = std::filesystem::path(place.path).parent_path();
    return {place.path, parent.empty() ? std::string("/") : parent.string()};
}

// A save that was reported done must survive a crash: the rename itself lives in the directory.
bool syncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    FileDescriptor dir(fd);
    // Some file systems cannot sync a directory; there is nothing more to do on them.
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// The old file stays whole until the new text is complete on disk.
void replaceFile(const std::string& text)
{
    const SaveTarget target = saveTarget();
    struct stat old {};
    const bool exists = ::stat(target.path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        throw FileCreateError(fullPath(), describe(EISDIR));
    }
    // A device or a FIFO is never replaced by a file, above all not one reached through a link.
    if (exists && !S_ISREG(old.st_mode)) {
        throw FileCreateError(fullPath(), kNotARegularFile);
    }
    // A read-only file stays read-only, even for a user whom the system would let replace it.
    if (exists && (::access(target.path.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        throw FileCreateError(fullPath(), describe(EACCES));
    }

    std::string pattern = target.path + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        throw FileCreateError(fullPath(), describe(errno));
    }
    TemporaryFile temporary(pattern);
    FileDescriptor file(fd);

    // Only the read and write bits carry over; set-id and execute bits have no place on settings.
    mode_t mode = 0;
    if (exists) {
        mode = old.st_mode & 0666;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(file.get(), mode) != 0) {
        throw FileWriteError();
    }

    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(file.get(), text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            throw FileWriteError();
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(file.get()) != 0 || file.close() != 0) {
        throw FileWriteError();
    }
    if (::rename(temporary.path().c_str(), target.path.c_str()) != 0) {
        throw FileCreateError(fullPath(), describe(errno));
    }
    temporary.keep();
    if (!syncDirectory(target.directory)) {
        throw FileWriteError();
    }
}

} // namespace

std::vector<std::string> splitLines(std::string_view bytes)
{
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        bytes = bytes.substr(0, nul);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char ch = bytes[i];
        if (ch == '\r' || ch == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            i += (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) {
        lines.emplace_back(bytes.substr(start));
    }
    return lines;
}

std::optional<std::string> findValue(const std::vector<std::string>& lines, std::string_view key)
{
    if (key.empty()) {
        return std::nullopt;
    }
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos &&
            equalsIgnoringAsciiCase(std::string_view(line).substr(0, equals), key)) {
            return line.substr(equals + 1);
        }
    }
    return std::nullopt;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> disabledLines(std::vector<std::string> lines)
{
    const std::string replacement = std::string(kEnabledKey) + "=0";
    for (std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos &&
            equalsIgnoringAsciiCase(std::string_view(line).substr(0, equals), kEnabledKey)) {
            line = replacement;
            return lines;
        }
    }
    lines.push_back(replacement);
    return lines;
}

std::vector<std::string> settingsLines(const SavedAppearance& appearance)
{
    std::vector<std::string> lines = {
        "enabled=1",
        "background_color=" + colorToText(appearance.backgroundColor),
        "button_font_color=" + colorToText(appearance.buttonFontColor),
        "title_bg_color=" + colorToText(appearance.titleBgColor),
        "title_font_color=" + colorToText(appearance.titleFontColor),
        "colUp=" + colorToText(appearance.heldCapColor),
        "colDown=" + colorToText(appearance.restingCapColor),
        "font_size=8", // the size in use is never saved
    };
    if (!appearance.fontName.empty()) {
        lines.push_back("font_name=" + appearance.fontName);
    }
    return lines;
}

std::string valueToUtf8(std::string_view bytes)
{
    return validUtf8(bytes) ? std::string(bytes) : fromCodePage932(bytes);
}

bool settingsFilePresent()
{
    struct stat info {};
    return ::stat(kSettingsFileName, &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string readSetting(std::string_view key, std::string_view defaultText)
{
    const auto lines = readLines();
    if (!lines) {
        return std::string(defaultText);
    }
    const std::optional<std::string> value = findValue(*lines, key);
    if (!value || value->empty()) {
        return std::string(defaultText);
    }
    return valueToUtf8(*value);
}

bool readSettingFlag(std::string_view key)
{
    const auto lines = readLines();
    return lines && findValue(*lines, key) == "1";
}

void writeSettings(const SavedAppearance& appearance)
{
    replaceFile(joinLines(settingsLines(appearance)));
}

void disableSettings()
{
    auto lines = readLines();
    if (!lines) {
        return;
    }
    replaceFile(joinLines(disabledLines(std::move(*lines))));
}

} // namespace qel
