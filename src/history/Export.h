#pragma once

#include "History.h"
#include "store/Errors.h"

#include <QByteArray>
#include <QString>

// What the report exports: the days, the weeks and the months as CSV, written here, and the whole report as a PDF,
// which the report draws.
enum class ExportFormat
{
    DaysCsv,
    WeeksCsv,
    MonthsCsv,
    ReportPdf,
};

// The history as CSV files for a spreadsheet: UTF-8 with a byte order mark, so that spreadsheets on Windows read the
// accents, ";" between fields and CRLF at the end of every line.

// Every date is the day the glasses belong to (with DayBefore, the day before the one they were typed on). Standard
// glasses are written with one decimal and a decimal comma ("3,9"), rounded half up from their exact value; the
// glasses as typed stay beside them.

// "date;bière;vin;alcool;total;verres standard;saisi après coup", then one line a calendar day from the first recorded
// day to today, oldest first, dated yyyy-MM-dd: the glasses typed, their total and their standard glasses, and "oui"
// for a day filled in afterwards. A day not recorded has every field empty: "2009-01-01;;;;;;".
QByteArray DaysCsv(const History &history);

// "semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un jour;repères;verres standard;
// jours à 6 verres standard ou plus", then one line a week of Weeks(), oldest first: "2009-W02", its Monday as
// yyyy-MM-dd, the sums and the most typed in a day over the recorded days, "oui", "non" or "incomplet" by the guideline
// in standard glasses, the week's standard glasses and its heavy-drinking days. A week with no recorded day has 0 days
// recorded and every other count empty. With a goal set, a last column "objectif": "atteint", "presque", "manqué",
// "en cours" or "incomplet" (Guideline.h, GoalVerdict); without one, no such column.
QByteArray WeeksCsv(const History &history);

// "mois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;moyenne par jour renseigné;verres
// standard;verres standard par jour renseigné;jours à 6 verres standard ou plus", then one line a month of Months(),
// oldest first: "2009-01", the sums over the recorded days, the days recorded, without alcohol and above 2 standard
// glasses, the glasses typed per recorded day ("2,9"), the month's standard glasses, their average per recorded day and
// the heavy-drinking days. A month with no recorded day has 0 days recorded and every other count empty.
QByteArray MonthsCsv(const History &history);

// An export that would replace one of Verres's own files. The message says why, in French, ready to show; nothing
// has been written.
class EExportRefused : public Exception
{
public:
    using Exception::Exception;
};

// Throws EExportRefused when writing fileName would replace one of Verres's files in programFolder: the log, the
// settings, the questionnaire's answers, an archive, or either program, whether it exists yet or not. The file is the
// one the write would really replace, its links followed, and it is recognised by what it is rather than by how its
// name is spelled: by its identity on the disk when it exists (so a hard link or another letter case on a file system
// that ignores case is caught), and by its name, in any case, when it lies in the program's folder. The name is the one
// the system resolves: on Windows "Setup.ini." and "Setup.ini " are Setup.ini, "Conso.ini::$DATA" is the log, and a
// short 8.3 name such as "CONSO~1.INI" stands for the file it may be the alias of, even before that file exists. A name
// of an alternate data stream
// ("jours.csv:notes") is refused whatever file it belongs to.
void CheckExportTarget(const QString &programFolder, const QString &fileName);

// Checks the target as CheckExportTarget does, then writes the export atomically: a temporary file beside it, then
// renamed over it, so that no reader ever sees half a file. A new file is readable by its owner alone (0600 on POSIX);
// one replaced keeps its permission bits. Throws EExportRefused for one of Verres's files, or
// EIniFileException naming fileName when the system refuses the write; either way no file has changed.
void WriteExport(const QString &programFolder, const QString &fileName, const QByteArray &bytes);
