// timerfd with a period: the expiry count is read and dropped, one handler call per wake-up.
#include "TickTimer.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace qel {

TickTimer::TickTimer(QObject* parent)
    : QObject(parent)
{
    m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0) {
        throw std::runtime_error(std::string("cannot create a timer: ") + std::strerror(errno));
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    m_notifier->setEnabled(false);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { fire(); });
}

TickTimer::~TickTimer()
{
    m_notifier.reset();
    ::close(m_fd);
}

void TickTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds > 0 ? milliseconds : 1;
    if (m_active) {
        arm();
    }
}

void TickTimer::arm()
{
    itimerspec period{};
    if (m_active) {
        period.it_interval.tv_sec = m_interval / 1000;
        period.it_interval.tv_nsec = static_cast<long>(m_interval % 1000) * 1000000L;
        period.it_value = period.it_interval;
    }
    timerfd_settime(m_fd, 0, &period, nullptr);
}

void TickTimer::start()
{
    if (m_active) {
        return; // a running period is kept, not restarted
    }
    m_active = true;
    arm();
    m_notifier->setEnabled(true);
}

void TickTimer::stop()
{
    if (!m_active) {
        return; // most refreshes end asleep: no system call for a timer that is already off
    }
    m_active = false;
    arm();
    m_notifier->setEnabled(false);
}

void TickTimer::fire()
{
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) != static_cast<ssize_t>(sizeof expirations)) {
        return; // nothing expired after all
    }
    if (m_active && m_handler) {
        m_handler();
    }
}

} // namespace qel
