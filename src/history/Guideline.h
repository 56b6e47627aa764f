#pragma once

#include "History.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The French public-health guideline on drinking (Santé publique France and INCa, 2017), in standard glasses: at most
// 10 a week, at most 2 in a day, and days without drinking in every week, at least 2 of 7.
inline constexpr qint64 WeeklyLimit = 10;
inline constexpr qint64 DailyLimit = 2;
inline constexpr int DaysWithoutPerWeek = 2;

// "oui": the week is over, every day of it the history holds is recorded (all seven, but for the first week, which
// starts with the first recorded day) and every part holds. "non": a part already fails on the recorded days,
// whatever the others hold. "incomplet": anything else, the current week among them until its Sunday is recorded.
enum class Verdict
{
    Within,
    Exceeded,
    Incomplete,
};

// "oui", "non" or "incomplet".
QString VerdictText(Verdict verdict);

// How a day stands by the guideline's most in a day, whatever the daily window's tolerance: the report has one
// yardstick, the one its weeks are judged by. A day whose total is 0 or less is one without alcohol, as in the daily
// window.
enum class DayState
{
    NoAlcohol,
    Within, // 1 or 2 glasses
    Above,  // more than 2
    NotRecorded,
};

DayState StateOf(const std::optional<DayCounts> &day);

// The Monday of the ISO week that holds the day.
inline QDate MondayOf(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

// One ISO week, Monday to Sunday. It counts the days of the week from the history's first recorded day to today, so
// the week of the first recorded day and the current week may count fewer than seven. Sums and the maximum cover
// the recorded days only.
struct Week
{
    QDate monday;
    int countedDays = 0;
    int recordedDays = 0;
    int daysWithoutAlcohol = 0;
    qint64 total = 0;
    qint64 beer = 0;
    qint64 wine = 0;
    qint64 alcool = 0;
    std::optional<qint64> maximum; // the most in one recorded day; nothing when no day is recorded

    // The failing parts; each fails only on what the recorded days already show.
    bool totalAboveLimit = false;   // more than 10 in the week
    bool dayAboveLimit = false;     // a day with more than 2
    bool tooFewDaysWithout = false; // more than 5 days with drinks, so fewer than 2 can still be without
    Verdict verdict = Verdict::Incomplete;

    int DaysNotRecorded() const { return countedDays - recordedDays; }
    // "2009-W02": the ISO year, which differs from the calendar year around New Year, and the week number.
    QString Label() const;
    // The failing parts in French words, in the guideline's order; empty unless the verdict is "non".
    QStringList FailingParts() const;
};

// The weeks from the one holding the first recorded day to the current one, oldest first; none for an empty history.
std::vector<Week> Weeks(const History &history);

// The periods of the summary. Each is made of whole ISO weeks ending with the current one (4, 13 and 52 weeks), so
// that its weeks are those of the weekly table; none reaches before the first recorded day.
enum class Period
{
    FourWeeks,
    ThreeMonths,
    TwelveMonths,
    Everything,
};

// The weeks a period is made of: 4, 13 or 52; 0 for Everything, which takes as many as the history holds.
int WeeksOf(Period period);

struct PeriodSummary
{
    QDate from; // the first day counted: the period's first Monday, or the first recorded day when later
    QDate to;   // today
    int countedDays = 0;
    int recordedDays = 0;
    int daysWithoutAlcohol = 0;
    int daysNotRecorded = 0;
    qint64 total = 0; // over the recorded days
    int weeks = 0;
    int weeksWithin = 0;     // "oui"
    int weeksExceeded = 0;   // "non"
    int weeksIncomplete = 0; // "incomplet", the current week among them until its Sunday is recorded

    // Over the recorded days only: a day not recorded is unknown, not a day without a glass. Nothing when no day of
    // the period is recorded.
    std::optional<double> AveragePerDay() const;
    // Seven times the average per day: a week at that pace.
    std::optional<double> AveragePerWeek() const;
    // The weeks within the guideline among those whose verdict is settled ("oui" or "non"); an incomplete week is
    // counted apart, in weeksIncomplete. Nothing when no week is settled.
    std::optional<double> ShareWithin() const;
};

// All zeros, with invalid dates, for an empty history.
PeriodSummary Summarise(const History &history, Period period);
// The same as it stood at the end of asOf, a day before today: its weeks end with the one holding asOf, and the days
// after it are still to come. All zeros, with invalid dates, when asOf comes before the first recorded day.
PeriodSummary Summarise(const History &history, Period period, QDate asOf);
