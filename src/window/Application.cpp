#include "Application.h"

#include "MainUnit.h"

#include <QApplication>

int RunApplication()
{
    // A tool window does not count as a main window for Qt, and an error box closing while the window is open
    // would otherwise end the program. The program ends when its own window closes, and only then.
    QApplication::setQuitOnLastWindowClosed(false);
    TForm::Guarded([] {
        TMainForm MainForm;
        QObject::connect(&MainForm, &TForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        MainForm.StartUpAndShow();
        if (!MainForm.IsClosed()) {
            QApplication::exec();
        }
    });
    return 0;
}
