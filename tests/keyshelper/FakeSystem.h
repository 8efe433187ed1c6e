// Stand-ins for the helper's two seams: keyboards that are FIFOs in a folder of the test's, and a
// logind whose active session the test switches. Compiled into the tests only.
#pragma once

#include "InputDevices.h"
#include "LoginSessions.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

namespace qel::test {

class FakeKeyboards final : public InputDevices {
public:
    struct Keyboard {
        std::string seat = "seat0";
        KeyBits held;
        Lights lights;
        bool recorded = true; // whether udev has written its record, and so its seat
        bool keyboard = true; // false: a pointing device
    };

    explicit FakeKeyboards(std::string folder)
        : m_folder(std::move(folder))
    {
    }

    // Adds a keyboard, or with keyboard false a device that is none, as a FIFO in the folder.
    void plug(const std::string& name, Keyboard keyboard, bool isKeyboard = true)
    {
        {
            std::lock_guard lock(m_mutex);
            if (isKeyboard) {
                m_keyboards[name] = std::move(keyboard);
            }
        }
        ::mkfifo((m_folder + "/" + name).c_str(), 0600);
    }

    void setState(const std::string& name, const KeyBits& held, Lights lights)
    {
        std::lock_guard lock(m_mutex);
        m_keyboards[name].held = held;
        m_keyboards[name].lights = lights;
    }

    // udev has written the keyboard's record now.
    void record(const std::string& name)
    {
        std::lock_guard lock(m_mutex);
        m_keyboards[name].recorded = true;
    }

    // Writes one key event, as the kernel would, into the keyboard's FIFO.
    void press(const std::string& name, unsigned code, int value) { report(name, EV_KEY, code, value); }

    // Writes one report of a single event and its end.
    void report(const std::string& name, unsigned type, unsigned code, int value)
    {
        const int fd = ::open((m_folder + "/" + name).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const input_event events[] = {{{}, static_cast<__u16>(type), static_cast<__u16>(code), value},
                                      {{}, EV_SYN, SYN_REPORT, 0}};
        [[maybe_unused]] const ssize_t written = ::write(fd, events, sizeof events);
        ::close(fd);
    }

    std::string folder() const override { return m_folder; }

    OpenedDevice openDevice(const std::string& name) override
    {
        std::lock_guard lock(m_mutex);
        if (m_keyboards.count(name) == 0) {
            return {};
        }
        // Read and write, so the FIFO never reads as ended between the test's writes.
        const int fd = ::open((m_folder + "/" + name).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        m_names[fd] = name;
        return {fd, m_keyboards[name].keyboard};
    }
    KeyBits heldKeys(int fd) override { return keyboard(fd).held; }
    Lights lights(int fd) override { return keyboard(fd).lights; }
    std::optional<std::string> seat(int fd) override
    {
        const Keyboard found = keyboard(fd);
        return found.recorded ? std::optional(found.seat) : std::nullopt;
    }

private:
    Keyboard keyboard(int fd)
    {
        std::lock_guard lock(m_mutex);
        return m_keyboards[m_names[fd]];
    }

    std::string m_folder;
    std::mutex m_mutex;
    std::map<std::string, Keyboard> m_keyboards;
    std::map<int, std::string> m_names;
};

class FakeLogin final : public LoginSessions {
public:
    bool hasLogind = true;
    bool monitorWorks = true; // false: no watch could be had, as when inotify instances run out
    std::map<pid_t, std::string> sessions;
    std::map<std::string, uid_t> owners;
    std::map<std::string, std::string> seats;

    FakeLogin() { [[maybe_unused]] const int made = ::pipe2(m_changes, O_CLOEXEC | O_NONBLOCK); }
    ~FakeLogin() override
    {
        ::close(m_changes[0]);
        ::close(m_changes[1]);
    }

    // Makes session the seat's active one and tells whoever watches.
    void activate(const std::string& seat, const std::string& session)
    {
        {
            std::lock_guard lock(m_mutex);
            m_active[seat] = session;
        }
        [[maybe_unused]] const ssize_t written = ::write(m_changes[1], "x", 1);
    }

    bool available() override { return hasLogind; }
    std::optional<std::string> sessionOf(pid_t pid) override { return find(sessions, pid); }
    std::optional<uid_t> owner(const std::string& session) override { return find(owners, session); }
    std::optional<std::string> seat(const std::string& session) override { return find(seats, session); }
    std::optional<std::string> activeSession(const std::string& seat) override
    {
        std::lock_guard lock(m_mutex);
        return find(m_active, seat);
    }
    int changes() override { return monitorWorks ? m_changes[0] : -1; }
    void takeChanges() override
    {
        char drop[16];
        while (::read(m_changes[0], drop, sizeof drop) > 0) {
        }
    }

private:
    template <typename Map, typename Key>
    static std::optional<typename Map::mapped_type> find(const Map& map, const Key& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : std::optional(found->second);
    }

    int m_changes[2] = {-1, -1};
    std::mutex m_mutex;
    std::map<std::string, std::string> m_active;
};

} // namespace qel::test
