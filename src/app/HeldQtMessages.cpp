// Qt's handler is a plain function, so the one instance is found through a global.
#include "HeldQtMessages.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qel {

namespace {

std::atomic<HeldQtMessages*> g_current{nullptr};

// As Qt's default handler would put it, for when that handler is not at hand.
void printPlain(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

HeldQtMessages::HeldQtMessages(std::function<void()> beforeFatal)
    : m_beforeFatal(std::move(beforeFatal))
{
    g_current = this;
    m_qtHandler = qInstallMessageHandler(&HeldQtMessages::handle);
}

HeldQtMessages::~HeldQtMessages()
{
    started();
}

void HeldQtMessages::started()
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

void HeldQtMessages::passOn(const Held& message) const
{
    const QMessageLogContext context(message.file, message.line, message.function, message.category);
    if (m_qtHandler != nullptr) {
        m_qtHandler(message.type, context, message.text);
    } else {
        printPlain(message.type, context, message.text);
    }
}

void HeldQtMessages::handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    HeldQtMessages* const current = g_current.load();
    if (current == nullptr) { // a thread that came in as Qt's own handler was put back
        printPlain(type, context, text);
        return;
    }
    HeldQtMessages& self = *current;
    Held message{type, context.file, context.line, context.function, context.category, text};
    if (type != QtFatalMsg) {
        const std::lock_guard<std::mutex> lock(self.m_heldMutex);
        self.m_held.push_back(std::move(message));
        return;
    }
    if (self.m_beforeFatal) {
        self.m_beforeFatal();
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
