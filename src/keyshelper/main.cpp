// qel-keys: the only part of qel that reads input devices. It opens every keyboard under /dev/input
// read-only, follows keyboards plugged in or removed, and writes one line per change to its
// standard output. It reads nothing else and ends when its output is closed.
#include "DeviceReader.h"
#include "KeyLines.h"
#include "KeyboardMerge.h"

#include <libevdev/libevdev.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kInputFolder = "/dev/input";

using qel::DeviceReader;
using qel::KeyboardMerge;
using qel::KeyLine;

using KeyBits = std::bitset<qel::kLargestKeyCode + 1>;

// Writes every line; false when qel has closed the other end.
bool writeLines(const std::vector<KeyLine>& lines)
{
    std::string text;
    for (const KeyLine& line : lines) {
        text += qel::keyLineText(line);
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

KeyBits heldKeys(int fd)
{
    unsigned char bits[(qel::kLargestKeyCode + 1) / 8] = {};
    KeyBits held;
    if (::ioctl(fd, EVIOCGKEY(sizeof bits), bits) >= 0) {
        for (unsigned code = 0; code <= qel::kLargestKeyCode; ++code) {
            held[code] = (bits[code / 8] >> (code % 8)) & 1u;
        }
    }
    return held;
}

class Helper {
public:
    bool start()
    {
        m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify >= 0) {
            // A new node may be unreadable until udev has set its group: retry on attribute changes.
            ::inotify_add_watch(m_inotify, kInputFolder.c_str(), IN_CREATE | IN_ATTRIB | IN_DELETE);
        }
        if (!writeLines({KeyLine{KeyLine::Kind::Start}})) {
            return false;
        }
        if (DIR* folder = ::opendir(kInputFolder.c_str())) {
            while (const dirent* entry = ::readdir(folder)) {
                if (!tryOpen(entry->d_name)) {
                    ::closedir(folder);
                    return false;
                }
            }
            ::closedir(folder);
        }
        return true;
    }

    // Runs until the output is closed.
    void run()
    {
        for (;;) {
            std::vector<pollfd> fds{{STDOUT_FILENO, 0, 0}};
            if (m_inotify >= 0) {
                fds.push_back({m_inotify, POLLIN, 0});
            }
            for (const auto& [name, reader] : m_devices) {
                fds.push_back({reader->fd(), POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            if (fds[0].revents & (POLLERR | POLLHUP)) {
                return; // qel is gone; it cannot signal a helper that runs as root
            }
            for (const pollfd& fd : fds) {
                if (fd.revents == 0 || fd.fd == STDOUT_FILENO) {
                    continue;
                }
                if (!(fd.fd == m_inotify ? folderChanged() : deviceReadable(fd.fd))) {
                    return;
                }
            }
        }
    }

private:
    bool tryOpen(const std::string& name)
    {
        if (name.rfind("event", 0) != 0 || m_devices.count(name) != 0) {
            return true;
        }
        const std::string path = kInputFolder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return true; // not readable yet, or not for us
        }
        libevdev* device = nullptr;
        KeyBits keys;
        if (libevdev_new_from_fd(fd, &device) == 0) {
            for (unsigned code = 0; code <= qel::kLargestKeyCode; ++code) {
                keys[code] = libevdev_has_event_code(device, EV_KEY, code) == 1;
            }
            libevdev_free(device);
        }
        if (!qel::isKeyboard(keys)) {
            ::close(fd);
            return true;
        }
        auto reader = std::make_unique<DeviceReader>(fd, m_nextDevice++);
        std::vector<KeyLine> lines = m_merge.resync(reader->device(), heldKeys(fd));
        unsigned long leds = 0;
        if (::ioctl(fd, EVIOCGLED(sizeof leds), &leds) >= 0) {
            for (const KeyLine& line : m_merge.light(reader->device(), qel::kLedCapsLock, (leds >> LED_CAPSL) & 1u)) {
                lines.push_back(line);
            }
            for (const KeyLine& line : m_merge.light(reader->device(), qel::kLedNumLock, (leds >> LED_NUML) & 1u)) {
                lines.push_back(line);
            }
        }
        m_devices.emplace(name, std::move(reader));
        return writeLines(lines);
    }

    bool close(const std::string& name)
    {
        const auto found = m_devices.find(name);
        if (found == m_devices.end()) {
            return true;
        }
        const std::vector<KeyLine> lines = m_merge.remove(found->second->device());
        ::close(found->second->fd());
        m_devices.erase(found);
        return writeLines(lines);
    }

    bool folderChanged()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
            if (got <= 0) {
                return true;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len > 0 ? event->name : "";
                const bool ok = (event->mask & IN_DELETE) ? close(name) : tryOpen(name);
                if (!ok) {
                    return false;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    bool deviceReadable(int fd)
    {
        for (auto& [name, reader] : m_devices) {
            if (reader->fd() != fd) {
                continue;
            }
            std::vector<KeyLine> lines;
            bool dropped = false;
            const DeviceReader::Result result = reader->read(m_merge, lines, dropped);
            if (dropped) {
                for (const KeyLine& line : m_merge.resync(reader->device(), heldKeys(fd))) {
                    lines.push_back(line);
                }
            }
            if (!writeLines(lines)) {
                return false;
            }
            if (result == DeviceReader::Result::Gone) {
                return close(std::string(name));
            }
            return true;
        }
        return true;
    }

    int m_inotify = -1;
    KeyboardMerge m_merge;
    std::map<std::string, std::unique_ptr<DeviceReader>> m_devices;
    KeyboardMerge::Device m_nextDevice = 0;
};

} // namespace

int main()
{
    std::signal(SIGPIPE, SIG_IGN); // a closed output shows as a failed write instead
    Helper helper;
    if (helper.start()) {
        helper.run();
    }
    return 0;
}
