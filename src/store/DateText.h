#pragma once

#include <QByteArray>
#include <QDateTime>

#include <functional>

// A moment as the wall clock shows it, with no time zone attached: the date and the time of day the user reads.
// Keeping it in a fixed-offset QDateTime makes day arithmetic and differences plain calendar arithmetic, so a
// daylight-saving change never shifts a day or a count.
using TDateTime = QDateTime;

// Where the program gets "now" from; tests hand in their own.
using TClock = std::function<TDateTime()>;

TClock SystemClock();

TDateTime WallClock(QDate date, QTime time = QTime(0, 0));

// The name of a day in the log: dd/MM/yyyy, whatever the locale, so a log stays readable when the locale changes.
QByteArray DayKey(const TDateTime &moment);

// Reads a day key, alone or followed by a time (" 00:00:01"). Throws EConvertError for anything that is not a real
// calendar date and time.
TDateTime StrToDateTime(QByteArrayView text);

// Whole days between two moments, whichever comes first, truncated.
qint64 WholeDaysBetween(const TDateTime &a, const TDateTime &b);
