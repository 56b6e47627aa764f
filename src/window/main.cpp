#include "Application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The menu entry "verres.desktop" is this program's, for desktops that match windows to entries by it (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("verres"));
    QApplication application(argc, argv);
    return RunApplication();
}
