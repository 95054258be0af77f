/*
 * Shows one empty, maximised window and runs until it is closed.
 */
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.showMaximized();
    return app.exec();
}
