// Raw records rather than a library's reader, so the same code reads a device or a test's pipe.
#include "DeviceReader.h"

#include <linux/input.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qel {

namespace {

constexpr unsigned kEvSyn = 0x00;
constexpr unsigned kSynDropped = 3;

} // namespace

// Reads until the descriptor has nothing more. Lines are appended in event order, and dropped is
// only ever set, never cleared, so resetting it is the caller's job.
DeviceReader::Result DeviceReader::read(KeyboardMerge& merge, std::vector<KeyLine>& lines, bool& dropped)
{
    char buffer[64 * sizeof(input_event)];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // A drained non-blocking descriptor gives EAGAIN and stays open; any other error
            // counts as the device gone.
            return errno == EAGAIN ? Result::Open : Result::Gone; // ENODEV: unplugged
        }
        // Zero bytes is end of file, as a closed pipe gives.
        if (got == 0) {
            return Result::Gone;
        }
        // A read that ends partway through a record keeps its tail here, to be joined with the
        // next read's bytes.
        m_partial.append(buffer, static_cast<std::size_t>(got));
        std::size_t used = 0;
        while (m_partial.size() - used >= sizeof(input_event)) {
            input_event event{};
            // Copying out of the byte buffer avoids reading a record at an address that may not be
            // aligned for it.
            std::memcpy(&event, m_partial.data() + used, sizeof event);
            used += sizeof event;
            std::vector<KeyLine> made;
            if (event.type == kEvKey && isToldKey(event.code, m_keyboard)) {
                made = merge.key(m_device, event.code, event.value);
            } else if (event.type == kEvRel && event.value != 0 &&
                       (event.code == kRelWheel || event.code == kRelHorizontalWheel)) {
                // One line a report, however many notches a fast turn puts in it; the
                // high-resolution codes repeat the same turn and are not told.
                KeyLine notch{KeyLine::Kind::Wheel};
                // Only the sign is used: a vertical value of +3 is one Up line, and a horizontal
                // value of -1 is one Left line.
                notch.notch = event.code == kRelWheel ? (event.value > 0 ? Notch::Up : Notch::Down)
                                                      : (event.value > 0 ? Notch::Right : Notch::Left);
                made.push_back(notch);
            } else if (event.type == kEvLed && m_keyboard) {
                made = merge.light(m_device, event.code, event.value != 0);
            } else if (event.type == kEvSyn && event.code == kSynDropped) {
                // The kernel lost events, so the held keys may be wrong; the caller learns it
                // through dropped.
                dropped = true;
            }
            lines.insert(lines.end(), made.begin(), made.end());
        }
        // Only whole records are removed; a leftover partial record stays at the front.
        m_partial.erase(0, used);
    }
}

// Reads and throws away everything pending, and drops any partial record with it, so nothing stale
// is parsed later. It ends open or gone by the same rule as read.
DeviceReader::Result DeviceReader::discard()
{
    char buffer[64 * sizeof(input_event)];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got > 0) {
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        m_partial.clear();
        return got < 0 && errno == EAGAIN ? Result::Open : Result::Gone;
    }
}

} // namespace qel
