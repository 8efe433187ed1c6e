// The baseline for start-up: a bare Qt Widgets window of qel's size, place and flags, filled with the
// colour of a cap at rest, so the same probe can time it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x29, 0x31, 0x34));
    window.setPalette(palette);
    window.setGeometry(356, 275, 365, 148);
    window.show();
    return QApplication::exec();
}
