#pragma once

#include "DateText.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

class IniDocument;

// The consumption log "Conso.ini" beside the executable: bookkeeping in section PARAM, and one section per day,
// named by its day key, with the glasses of the day.
inline constexpr char ConsoFile[] = "Conso.ini";
inline constexpr char SetupFile[] = "Setup.ini";
// The AUDIT-C questionnaire as the person answers it in the report, kept beside the log (history/Questionnaire.h).
inline constexpr char QuestionnaireFile[] = "Questionnaire.ini";

inline constexpr char ParamSection[] = "PARAM";
inline constexpr char MonthKey[] = "Month";
inline constexpr char DateKey[] = "Date";
inline constexpr char StopDateKey[] = "Stop Date";

inline constexpr char BeerKey[] = "Beer";
inline constexpr char WineKey[] = "Wine";
inline constexpr char AlcoolKey[] = "Alcool";
inline constexpr std::array<const char *, 3> DrinkKeys = {BeerKey, WineKey, AlcoolKey};
// A day entered afterwards, from the report rather than on the day itself, holds the day key of the day it was
// entered on. The daily window never reads it; to the report it makes the section a record whatever its values,
// even three zeros among the days a roll-over carried over.
inline constexpr char FilledInKey[] = "FilledIn";

// At the first start of a month the roll-over carries the last days into the new log: this many, the day of that
// start the last, each drink with the text CarriedText gives. The history reads them back by the same rule, to tell
// those copies from records.
inline constexpr int CarriedDays = 10;

// Whether the daily window has opened the day of now: PARAM "Date" holds that day's key, byte for byte, as its
// once-a-day test compares them.
bool DayOpenedIn(const IniDocument &log, const TDateTime &now);

// What the roll-over writes for a drink of a carried day: the archive's text, or "0" where the archive held none.
inline QByteArray CarriedText(const QByteArray &archived)
{
    return archived.isEmpty() ? QByteArray("0") : archived;
}

// The archive of a month's log: Conso2009-1.ini for January 2009. Built from numbers only, so nothing read from a
// file can steer where it goes.
inline QString ArchiveFileName(int year, int month)
{
    return QStringLiteral("Conso%1-%2.ini").arg(year).arg(month);
}

struct ArchiveMonth
{
    int year;
    int month;
};

// The year and month of a file named exactly as ArchiveFileName names an archive (a year of one to four digits, a
// month from 1 to 12, neither with a leading zero); nothing for any other name. What reads the archives and what
// guards them know them by this one rule.
std::optional<ArchiveMonth> ArchiveMonthOf(QStringView fileName);
