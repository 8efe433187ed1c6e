// Qt stops with a fatal message, and a core dump, when it cannot open its display. qel looks at the
// display only then, and says in its own words what is missing.
#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

namespace qel {

// While Qt starts, its messages wait: when the display is missing, the user reads one line instead
// of Qt's guesses about its plugins. Any other fatal message goes to Qt's own handler as before.
class QtStartMessages {
public:
    explicit QtStartMessages(std::string displayName);
    // Calls started(), if nobody did.
    ~QtStartMessages();
    QtStartMessages(const QtStartMessages&) = delete;
    QtStartMessages& operator=(const QtStartMessages&) = delete;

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

    std::string m_displayName;
    QtMessageHandler m_qtHandler = nullptr;
    std::mutex m_heldMutex; // Qt's threads may talk while it starts
    std::vector<Held> m_held;
    bool m_started = false;
};

} // namespace qel
