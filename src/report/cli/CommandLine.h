#pragma once

#include "history/Export.h"
#include "history/Guideline.h"
#include "history/History.h"
#include "store/DateText.h"

#include <QDate>
#include <QString>
#include <QStringList>

// verres-bilan's command line, for scripts: the exports and the fill-in of a forgotten day, none of which needs a
// display. Without arguments the program opens its window.

// The exit statuses.
inline constexpr int ExitSuccess = 0;
// Nothing was written: the system refused the write, or the file is one of the program's own.
inline constexpr int ExitRefused = 1;
// The arguments are wrong (unknown, missing, or values that cannot be used); nothing was written.
inline constexpr int ExitUsage = 2;

// What the arguments ask for. Read from the raw arguments before any Qt application object exists, so that the
// program knows whether it needs a display at all.
struct ReportCommand
{
    enum class Action
    {
        Window,
        Help,
        Export,
        FillIn,
        Erase,
        Wrong,
    };

    Action action = Action::Window;
    ExportFormat format = ExportFormat::DaysCsv; // Export: what it writes
    Period period = Period::ThreeMonths;         // the PDF's summary: what a doctor asks for first, unless --periode
    QString file;                                // the export's file, as given: relative to the current folder
    QDate day;                                   // the day to fill in or erase
    DayCounts counts;                            // its counts
    QString complaint;                           // Wrong: what is wrong, in French
};

// The program's arguments, without its own name.
ReportCommand ParseCommandLine(const QStringList &arguments);

// What a command printed and how it ended.
struct CommandOutcome
{
    int status = ExitSuccess;
    QString output; // for standard output
    QString errors; // for standard error
};

// Whether the command draws, and so needs a Qt application with fonts, though never a display.
bool NeedsFonts(const ReportCommand &command);

// Carries out a command other than Window on the files of programFolder.
CommandOutcome ExecuteCommand(const ReportCommand &command, const QString &programFolder,
                              const TClock &clock = SystemClock());

// ExecuteCommand, printed to standard output and standard error; answers the exit status.
int RunCommand(const ReportCommand &command, const QString &programFolder, const TClock &clock = SystemClock());
