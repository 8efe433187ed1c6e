// Loads the font configuration on a thread of its own while the application starts, so the first
// caption drawn does not wait for it.
#pragma once

#include <thread>

namespace qel {

class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the loading to end, if it has not.
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace qel
