#include "Application.h"

#include "MainUnit.h"

#include <QApplication>

int RunApplication(TClock clock, const QString &programFolder)
{
    // A tool window does not count as a main window for Qt, and an error box closing while the window is open
    // would otherwise end the program. The program ends when its own window closes, and only then.
    QApplication::setQuitOnLastWindowClosed(false);
    // The start-up's file work needs no window and comes first: a second start of the day ends before any control
    // is built or any font is loaded.
    auto startUp = std::make_unique<TDayStart>(clock, ProgramFolderOf(programFolder));
    TForm::Guarded([&] { startUp->Run(); });
    if (startUp->DayHandled) {
        return 0;
    }
    TForm::Guarded([&] {
        TMainForm MainForm(clock, programFolder);
        MainForm.StartUp = std::move(startUp);
        QObject::connect(&MainForm, &TForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        MainForm.Show();
        if (!MainForm.IsClosed()) {
            QApplication::exec();
        }
    });
    return 0;
}
