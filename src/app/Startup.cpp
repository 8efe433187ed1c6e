// Checks for a display before Qt would abort without one, then builds the windows and runs.
#include "Startup.h"

#include "Unit1.h"
#include "X11KeySource.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace qel {

int runQel(int argc, char** argv)
{
    if (!x11DisplayAvailable()) {
        std::fputs("qel: needs an X display; none could be opened (is DISPLAY set?)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qel"));
    QApplication::setApplicationDisplayName(QStringLiteral("qel"));
    try {
        X11KeySource keys;
        TForm1 form1(keys);
        form1.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qel: %s\n", error.what());
        return 1;
    }
}

} // namespace qel
