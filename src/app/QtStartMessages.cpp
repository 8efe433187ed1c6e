#include "QtStartMessages.h"

#include "X11KeySource.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qel {

namespace {

std::atomic<QtStartMessages*> g_current{nullptr}; // Qt's handler is a plain function

// As Qt's default handler would put it, for when that handler is not at hand.
void printPlain(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

QtStartMessages::QtStartMessages(std::string displayName)
    : m_displayName(std::move(displayName))
{
    g_current = this;
    m_qtHandler = qInstallMessageHandler(&QtStartMessages::handle);
}

QtStartMessages::~QtStartMessages()
{
    started();
}

void QtStartMessages::started()
{
    if (m_started) {
        return;
    }
    m_started = true;
    qInstallMessageHandler(m_qtHandler);
    g_current = nullptr;
    const std::lock_guard<std::mutex> lock(m_heldMutex);
    for (const Held& message : m_held) {
        passOn(message);
    }
    m_held.clear();
}

void QtStartMessages::passOn(const Held& message) const
{
    const QMessageLogContext context(message.file, message.line, message.function, message.category);
    if (m_qtHandler != nullptr) {
        m_qtHandler(message.type, context, message.text);
    } else {
        printPlain(message.type, context, message.text);
    }
}

void QtStartMessages::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtStartMessages* const current = g_current.load();
    if (current == nullptr) { // a thread that came in as Qt's own handler was put back
        printPlain(type, context, text);
        return;
    }
    QtStartMessages& self = *current;
    Held message{type, context.file, context.line, context.function, context.category, text};
    if (type != QtFatalMsg) {
        const std::lock_guard<std::mutex> lock(self.m_heldMutex);
        self.m_held.push_back(std::move(message));
        return;
    }
    if (!X11Connection::open(self.m_displayName)) {
        std::fprintf(stderr, "qel: needs an X display; \"%s\" could not be opened (is DISPLAY set?)\n",
                     self.m_displayName.c_str());
        std::_Exit(1);
    }
    {
        const std::lock_guard<std::mutex> lock(self.m_heldMutex);
        for (const Held& held : self.m_held) {
            self.passOn(held);
        }
        self.m_held.clear();
    }
    self.passOn(message); // Qt's handler ends the process
}

} // namespace qel
