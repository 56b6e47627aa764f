#pragma once

#include "History.h"

#include <QByteArray>
#include <QString>

// The history as CSV files for a spreadsheet: UTF-8 with a byte order mark, so that spreadsheets on Windows read the
// accents, ";" between fields and CRLF at the end of every line.

// "date;bière;vin;alcool;total", then one line a calendar day from the first recorded day to today, oldest first,
// dated yyyy-MM-dd. A day not recorded has its four fields empty: "2009-01-01;;;;".
QByteArray DaysCsv(const History &history);

// "semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un jour;repères", then one line
// a week of Weeks(), oldest first: "2009-W02", its Monday as yyyy-MM-dd, the sums and the maximum over the recorded
// days (the maximum empty when none is), and "oui", "non" or "incomplet".
QByteArray WeeksCsv(const History &history);

// Writes an export atomically: a temporary file beside it, then renamed over it, so that no reader ever sees half a
// file. A refused write throws EIniFileException naming fileName and leaves no file behind.
void WriteExport(const QString &fileName, const QByteArray &bytes);
