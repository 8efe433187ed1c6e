// Creates a virtual keyboard through /dev/uinput, presses A for a while and takes the keyboard away;
// or with "mouse", a virtual mouse that moves, holds its left button for a while as it moves on, and
// turns its wheel down a notch.
// Usage: uinput_keyboard HOLD_MS [mouse]. Exits 77 when there is no /dev/uinput to use.
#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

void emit(int fd, unsigned type, unsigned code, int value)
{
    input_event event{};
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    if (::write(fd, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) {
        std::perror("uinput_keyboard: write");
    }
}

void move(int fd, int reports)
{
    for (int i = 0; i < reports; ++i) {
        emit(fd, EV_REL, REL_X, 1);
        emit(fd, EV_REL, REL_Y, -1);
        emit(fd, EV_SYN, SYN_REPORT, 0);
        ::usleep(1000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int holdMs = argc > 1 ? std::atoi(argv[1]) : 300;
    const bool mouse = argc > 2 && std::strcmp(argv[2], "mouse") == 0;
    const int fd = ::open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::perror("uinput_keyboard: /dev/uinput");
        return 77;
    }
    ::ioctl(fd, UI_SET_EVBIT, EV_KEY);
    if (mouse) {
        for (int button = BTN_LEFT; button <= BTN_EXTRA; ++button) {
            ::ioctl(fd, UI_SET_KEYBIT, button);
        }
        ::ioctl(fd, UI_SET_EVBIT, EV_REL);
        for (const int axis : {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL}) {
            ::ioctl(fd, UI_SET_RELBIT, axis);
        }
    } else {
        for (int key = KEY_ESC; key <= KEY_KPDOT; ++key) { // a whole main block: letters included
            ::ioctl(fd, UI_SET_KEYBIT, key);
        }
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    setup.id.vendor = 0x1234;
    setup.id.product = 0x5678;
    std::strcpy(setup.name, mouse ? "qel test mouse" : "qel test keyboard");
    if (::ioctl(fd, UI_DEV_SETUP, &setup) < 0 || ::ioctl(fd, UI_DEV_CREATE) < 0) {
        std::perror("uinput_keyboard: create");
        return 77;
    }
    ::usleep(700 * 1000); // qel-keys sees the new node, perhaps only once udev has set its group
    if (mouse) {
        move(fd, 200);
        emit(fd, EV_KEY, BTN_LEFT, 1);
        emit(fd, EV_SYN, SYN_REPORT, 0);
        move(fd, holdMs);
        emit(fd, EV_KEY, BTN_LEFT, 0);
        emit(fd, EV_SYN, SYN_REPORT, 0);
        ::usleep(200 * 1000);
        emit(fd, EV_REL, REL_WHEEL, -1);
        emit(fd, EV_SYN, SYN_REPORT, 0);
    } else {
        emit(fd, EV_KEY, KEY_A, 1);
        emit(fd, EV_SYN, SYN_REPORT, 0);
        ::usleep(static_cast<useconds_t>(holdMs) * 1000);
        emit(fd, EV_KEY, KEY_A, 0);
        emit(fd, EV_SYN, SYN_REPORT, 0);
    }
    ::usleep(200 * 1000);
    ::ioctl(fd, UI_DEV_DESTROY);
    ::close(fd);
    return 0;
}
