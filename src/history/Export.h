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

// "date;bière;vin;alcool;total", then one line a calendar day from the first recorded day to today, oldest first,
// dated yyyy-MM-dd. A day not recorded has its four fields empty: "2009-01-01;;;;".
QByteArray DaysCsv(const History &history);

// "semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un jour;repères", then one line
// a week of Weeks(), oldest first: "2009-W02", its Monday as yyyy-MM-dd, the sums and the maximum over the recorded
// days (the maximum empty when none is), and "oui", "non" or "incomplet".
QByteArray WeeksCsv(const History &history);

// "mois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;moyenne par jour renseigné", then
// one line a month of Months(), oldest first: "2009-01", the sums over the recorded days, the days recorded, without
// alcohol and above 2 glasses, and the average per recorded day with a decimal comma ("2,9"), empty for a month with
// no recorded day.
QByteArray MonthsCsv(const History &history);

// An export that would replace one of Verres's own files. The message says why, in French, ready to show; nothing
// has been written.
class EExportRefused : public Exception
{
public:
    using Exception::Exception;
};

// Throws EExportRefused when writing fileName would replace one of Verres's files in programFolder: the log, the
// settings, an archive, or either program. The file is the one the write would really replace, its links followed,
// and it is recognised by what it is rather than by how its name is spelled: by its identity on the disk when it
// exists (so a hard link or another letter case on a file system that ignores case is caught), and by its name, in
// any case, when it lies in the program's folder. The name is the one the system resolves: on Windows "Setup.ini."
// and "Setup.ini " are Setup.ini, "Conso.ini::$DATA" is the log, and a short 8.3 name such as "CONSO~1.INI" stands for
// the file it may be the alias of, even before that file exists. A name of an alternate data stream
// ("jours.csv:notes") is refused whatever file it belongs to.
void CheckExportTarget(const QString &programFolder, const QString &fileName);

// Checks the target as CheckExportTarget does, then writes the export atomically: a temporary file beside it, then
// renamed over it, so that no reader ever sees half a file. A new file is readable by its owner alone (0600 on POSIX);
// one replaced keeps its permission bits. Throws EExportRefused for one of Verres's files, or
// EIniFileException naming fileName when the system refuses the write; either way no file has changed.
void WriteExport(const QString &programFolder, const QString &fileName, const QByteArray &bytes);
