// A millisecond tick that keeps its period: a kernel periodic timer, so late wake-ups do not add up.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace qel {

class TickTimer final : public QObject {
public:
    explicit TickTimer(QObject* parent = nullptr);
    ~TickTimer() override;

    void setInterval(int milliseconds);
    int interval() const { return m_interval; }

    void start();
    void stop();
    bool isActive() const { return m_active; }

    // Runs once per period; periods missed while the thread was busy are dropped, not replayed.
    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }

private:
    void arm();
    void fire();

    int m_fd = -1;
    int m_interval = 1;
    bool m_active = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_handler;
};

} // namespace qel
