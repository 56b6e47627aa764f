#include "Application.h"

#include "MainUnit.h"

#include <QApplication>
#include <QFileInfo>

#include <clocale>
#include <exception>

namespace {

// The start-up run before the window, with the refusal that stopped it, if any: its box needs the application
// object, which a second start of the day never creates.
struct DayStart
{
    std::unique_ptr<TDayStart> startUp;
    std::exception_ptr refusal;
};

DayStart startDay(const TClock &clock, const QString &programFolder)
{
    DayStart day{std::make_unique<TDayStart>(clock, ProgramFolderOf(programFolder)), nullptr};
    try {
        day.startUp->Run();
    } catch (...) {
        day.refusal = std::current_exception();
    }
    return day;
}

int openDay(DayStart day, const TClock &clock, const QString &programFolder)
{
    // A tool window does not count as a main window for Qt, and an error box closing while the window is open
    // would otherwise end the program. The program ends when its own window closes, and only then.
    QApplication::setQuitOnLastWindowClosed(false);
    if (day.refusal) {
        TForm::Guarded([&] { std::rethrow_exception(day.refusal); });
    }
    TForm::Guarded([&] {
        TMainForm MainForm(clock, programFolder);
        MainForm.StartUp = std::move(day.startUp);
        QObject::connect(&MainForm, &TForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        MainForm.Show();
        if (!MainForm.IsClosed()) {
            QApplication::exec();
        }
    });
    return 0;
}

// Where QCoreApplication::applicationDirPath() would say, without the application object it needs.
QString executableFolder(const char *argv0)
{
    QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (executable.isEmpty()) {
        executable = QFileInfo(QString::fromLocal8Bit(argv0)).canonicalFilePath();
    }
    return QFileInfo(executable).absolutePath();
}

} // namespace

int RunProgram(int argc, char *argv[])
{
    // As QApplication would, before any file name or message meets the system.
    std::setlocale(LC_ALL, "");
    const QString programFolder = executableFolder(argv[0]);
    DayStart day = startDay(SystemClock(), programFolder);
    if (day.startUp->DayHandled) {
        return 0;
    }
    // The menu entry "verres.desktop" is this program's, for desktops that match windows to entries by it (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("verres"));
    QApplication application(argc, argv);
    return openDay(std::move(day), SystemClock(), programFolder);
}

int RunApplication(TClock clock, const QString &programFolder)
{
    DayStart day = startDay(clock, programFolder);
    if (day.startUp->DayHandled) {
        return 0;
    }
    return openDay(std::move(day), clock, programFolder);
}
