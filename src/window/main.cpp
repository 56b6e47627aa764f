#include "Application.h"
#include "platform/QtPlatform.h"
#include "platform/QtTranslation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no arguments, and Qt must not take any either: "-platform", "-style", "-reverse" and the
    // like would change or hide the window. Qt gets the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    // The menu entry "verres.desktop" is this program's, for desktops that match windows to entries by it (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("verres"));
    ChooseQtPlatform();
    QApplication application(qtArgc, qtArgv);
    LoadQtTranslation();
    return RunApplication();
}
