#include "platform/QtPlatform.h"
#include "platform/QtTranslation.h"
#include "report/cli/CommandLine.h"
#include "report/cli/Console.h"
#include "report/window/ReportForm.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QStringList arguments = ProgramArguments(argc, argv);
    // Decided before any application object exists: the command line needs no display, so it must not ask for one.
    const ReportCommand command = ParseCommandLine(arguments);

    // Qt sees none of the program's arguments: "-platform", "-style" and the like would otherwise change the window,
    // or be taken for the program's own. Qt gets the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    if (NeedsFonts(command)) {
        // A PDF needs fonts, not a screen.
        ChooseDrawingWithoutDisplay();
        QGuiApplication application(qtArgc, qtArgv);
        return RunCommand(command, QCoreApplication::applicationDirPath());
    }
    if (command.action != ReportCommand::Action::Window) {
        QCoreApplication application(qtArgc, qtArgv);
        return RunCommand(command, QCoreApplication::applicationDirPath());
    }
    // The menu entry "verres-bilan.desktop" is this program's, for desktops that match windows to entries by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("verres-bilan"));
    LeaveOwnConsole();
    ChooseQtPlatform();
    QApplication application(qtArgc, qtArgv);
    if (RunsWithoutDisplay()) {
        WriteToConsole(
            stderr, QStringLiteral("verres-bilan : aucun écran n'est disponible pour ouvrir la fenêtre du bilan.\n"));
        return 1;
    }
    // Before the window: its file dialog and its boxes are then built in French, and no later change of language has
    // to reach a dialog already open.
    LoadQtTranslation();
    TReportForm form;
    form.show();
    return QApplication::exec();
}
