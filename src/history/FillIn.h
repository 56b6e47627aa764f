#pragma once

#include "History.h"
#include "store/DateText.h"
#include "store/Errors.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

// A past day forgotten in the daily window, entered afterwards. It goes into the log "Conso.ini" under the day's
// key, with a fourth key, "FilledIn", that makes the section a record whatever its values (the daily window never
// reads it). The monthly archives are never changed: the newest file holds the day, and the history takes it from
// there, also for a day of an archived month.

// The most glasses of one kind a filled-in day can hold.
inline constexpr qint32 MaxFilledInCount = 99;

// The one rule for a filled-in count, which the report's dialog, its command line and FillInDay share: a whole number
// from 0 to MaxFilledInCount.
bool IsFilledInCount(qint32 count);
// The count a text gives by that rule: decimal digits alone (no sign, no blank, no fraction), leading zeros allowed;
// nothing for any other text.
std::optional<qint32> FilledInCountOf(QStringView text);
// Why a count is refused, with the count as the caller shows it: "Le nombre de verres de bière doit être un nombre
// entier de 0 à 99, et non 100." drink is the count's place in DrinkKeys: beer, wine, then spirits.
QString FilledInCountRefusal(std::size_t drink, const QString &given);
// Why a day cannot be erased, with the day as the caller writes it: "Le 19/01/2009 n'a pas été saisi après coup
// depuis le bilan : seul un jour saisi ainsi peut être effacé."
QString NotFilledInRefusal(const QString &day);

// A day that cannot be filled in: the message says why, in French, ready to show. Nothing has been written.
class EFillInRefused : public Exception
{
public:
    using Exception::Exception;
};

// Checks a day and its counts against now: the day must be a real calendar day before today (today belongs to the
// daily window, which may be open and would overwrite it at its next keystroke) and, with DayBefore, before yesterday
// too (the daily window records yesterday's glasses today, and today's come tomorrow); each count a whole number from
// 0 to 99. Throws EFillInRefused otherwise, each day with its own reason.
void CheckFillIn(QDate day, const DayCounts &counts, const TDateTime &now, const ReportSettings &settings);

// Checks the day as CheckFillIn does, then, in one atomic replacement of "Conso.ini" in programFolder under the
// folder's lock, writes the day's "Beer", "Wine" and "Alcool" as decimal integers and "FilledIn" = today's day key,
// in the day's section, or with DayBefore in the next day's, where the daily window would have typed them. The
// settings are read under the same hold.
// When the day's total is 1 or more and the day is later than PARAM "Stop Date", that moves to the day in the same
// replacement: never back, and an absent or unreadable stop date is left for the daily window to handle. Throws
// EFillInRefused, or EIniFileException naming the log when the system refuses the write; either way the log is as
// it was.
//
// A day more than a year before the first recorded day (before today when nothing is recorded yet) is refused too:
// it is far more likely a mistyped year than a forgotten day, and the history would start there.
void FillInDay(const QString &programFolder, QDate day, const DayCounts &counts, const TClock &clock = SystemClock());

// Undoes a fill-in: removes the past day's section (with DayBefore, the next day's) from "Conso.ini" in programFolder,
// in one atomic replacement under the folder's lock, when that section carries the "FilledIn" mark. The history then
// shows what the archives hold for the day, or nothing. "Stop Date" stays as it is, and the archives never change.
// Throws EFillInRefused for today, a day to come, or a day the log does not hold as filled in; EIniFileException naming
// the log when the system refuses the write. Either way the log is as it was. Yesterday is refused as today is with
// DayBefore.
void EraseFilledInDay(const QString &programFolder, QDate day, const TClock &clock = SystemClock());

// Today's record, once the daily window has opened today (PARAM "Date" is today's day key): the day its glasses belong
// to (today, or yesterday with DayBefore, whose glasses the daily window notes today) and the counts today's section
// holds as the daily window reads them, or nothing while it holds none.
struct TodaysRecord
{
    QDate day;
    std::optional<DayCounts> counts;
};

// Today's record as the log and the settings hold it now. Throws EFillInRefused while the daily window has not opened
// today: until then the day is the daily window's to ask for.
TodaysRecord ReadTodaysRecord(const QString &programFolder, const TClock &clock = SystemClock());

// Corrects today's record, a typo the daily window can no longer mend since it asks once a day: in one atomic
// replacement of "Conso.ini" under the folder's lock, checks again that the daily window has opened today, then writes
// today's section's "Beer", "Wine" and "Alcool" as decimal integers, as the daily window does, with no "FilledIn" mark
// (one left there is removed: the day is the daily window's record). With a total of 1 or more "Stop Date" moves to
// today, as the daily window's closing moves it; a total of 0 leaves it, as that closing does. A daily window still
// open writes its own counts over these at its next keystroke and at its closing: the later save wins. Throws
// EFillInRefused (not opened today, a count out of range) or EIniFileException naming the log; either way the log is
// as it was.
void CorrectToday(const QString &programFolder, const DayCounts &counts, const TClock &clock = SystemClock());
