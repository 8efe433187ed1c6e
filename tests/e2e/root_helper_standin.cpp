// Stands in for qel-keys as pkexec would start it, for tests only: installed set-uid root, it becomes
// root wholly, so that the qel that started it cannot signal it, and says the start line. Then it
// waits for its input to end, as the helper does, or, when its name has "deaf" in it, for ever.
#include <unistd.h>

#include <cstring>

int main(int, char** argv)
{
    if (::setgid(0) != 0 || ::setuid(0) != 0) {
        return 1;
    }
    const char start[] = "qel-keys 2\n";
    if (::write(STDOUT_FILENO, start, sizeof start - 1) < 0) {
        return 1;
    }
    if (std::strstr(argv[0], "deaf") != nullptr) {
        for (;;) {
            ::pause();
        }
    }
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
