// Qt's messages held while it starts, so that when Qt stops with a fatal message a caller may first
// say in its own words what went wrong, instead of Qt's guesses about its plugins.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <mutex>
#include <vector>

namespace qel {

class HeldQtMessages {
public:
    // beforeFatal runs when Qt reports a fatal message while it starts; if it returns, the held
    // messages and the fatal one go to Qt's own handler, which ends the process as before.
    explicit HeldQtMessages(std::function<void()> beforeFatal);
    // Calls started(), if nobody did.
    ~HeldQtMessages();
    HeldQtMessages(const HeldQtMessages&) = delete;
    HeldQtMessages& operator=(const HeldQtMessages&) = delete;

    // Qt has started: its handler is back and gets the messages that waited.
    void started();

private:
    struct Held {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void passOn(const Held& message) const;

    std::function<void()> m_beforeFatal;
    QtMessageHandler m_qtHandler = nullptr;
    std::mutex m_heldMutex; // Qt's threads may talk while it starts
    std::vector<Held> m_held;
    bool m_started = false;
};

} // namespace qel
