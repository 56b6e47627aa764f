#pragma once

#include "History.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The French public-health guideline on drinking (Santé publique France and INCa, 2017), in standard glasses of 10 g
// of pure alcohol: at most 10 a week, at most 2 in a day, and days without drinking in every week, at least 2 of 7.
// The glasses typed are converted by the settings' measures (ReportSettings) before anything is judged.
inline constexpr qint64 WeeklyLimit = 10;
inline constexpr qint64 DailyLimit = 2;
inline constexpr int DaysWithoutPerWeek = 2;
// A heavy-drinking day, as the Société française d'alcoologie counts them: 6 standard glasses or more in one day.
inline constexpr qint64 HeavyDayGlasses = 6;

// Whether a day's alcohol reaches a heavy-drinking day's.
inline bool IsHeavyDay(Alcohol day)
{
    return day >= Alcohol::OfStandardGlasses(HeavyDayGlasses);
}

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

// How a day stands by the guideline's most in a day, in standard glasses, whatever the daily window's tolerance: the
// report has one yardstick, the one its weeks are judged by. A day with no alcohol (its counts all 0, or adding up to
// none) is one without alcohol.
enum class DayState
{
    NoAlcohol,
    Within, // up to 2 standard glasses
    Above,  // more than 2
    NotRecorded,
};

// The state of a day's alcohol; nothing is a day not recorded.
DayState StateOf(const std::optional<Alcohol> &day);
// The same by the day's yardstick of the settings: GoalDay when the goal sets it (within it, or above it), the
// guideline's 2 otherwise, as without a goal. What the calendar colours.
DayState StateOf(const std::optional<Alcohol> &day, const ReportSettings &settings);
// The most standard glasses in a day that yardstick allows.
Alcohol DailyYardstick(const ReportSettings &settings);

// A week against the goal of one's own (Drinks.h, Goal), on the parts it sets, in standard glasses; days without
// alcohol are only the days recorded with no glass. Each part is met, near ("presque": missed by no more than its
// margin, GoalMargin) or missed by more.
//   "atteint": the week is over, all seven days recorded, and every part met;
//   "presque": the same, but a part near, none missed;
//   "manqué": a part missed, or, on a week not over or with a day not recorded, already missed whatever the days still
//     unknown hold: the week's glasses so far above GoalWeek and its margin, a recorded day above GoalDay and its
//     margin, or too few days left that could still be without alcohol to come within GoalDryDays' margin;
//   "en cours": otherwise, while the week is not over: its Sunday not yet past, or with DayBefore not yet recorded
//     by the daily window, which records it the next day;
//   "incomplet": otherwise, a week over with a day not recorded, the days of the first week before the history's
//     first recorded day among them (what they held is not known).
enum class GoalVerdict
{
    Reached,
    Near,
    Missed,
    InProgress,
    Incomplete,
};

// "atteint", "presque", "manqué", "en cours" or "incomplet".
QString GoalVerdictText(GoalVerdict verdict);

// How one part of the goal stands, on a week over and whole by what it holds, otherwise by the best it can still end
// with: the glasses can only grow, and every day not recorded may still be one without alcohol.
enum class GoalStanding
{
    Met,
    Near,
    Missed,
};

// The margin of "presque" for a part, in the part's tenths (of a standard glass, or of a day): 20 % of its goal, or one
// glass or one day when that is more. In fifths of a tenth, so that 20 % of any goal stays whole: a goal of 12,3 has a
// margin of 2,46 glasses, 123 fifths.
qint64 GoalMarginFifths(qint64 goalTenths);

struct GoalReview
{
    Goal goal; // what the week was reviewed against
    GoalVerdict verdict = GoalVerdict::Incomplete;
    // Over and all seven days recorded: the standings are the week's own, not the best it can still end with.
    bool settled = false;
    // Each part the goal sets; nothing for one it does not.
    std::optional<GoalStanding> week;
    std::optional<GoalStanding> dryDays;
    std::optional<GoalStanding> day;

    std::optional<GoalStanding> Of(GoalPart part) const;
};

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
    int heavyDays = 0;    // 6 standard glasses or more
    int filledInDays = 0; // recorded afterwards, from the report
    qint64 total = 0;     // the glasses as typed
    qint64 beer = 0;
    qint64 wine = 0;
    qint64 alcool = 0;
    std::optional<qint64> maximum;  // the most glasses typed in one recorded day; nothing when no day is recorded
    Alcohol alcohol;                // the pure alcohol of the recorded days
    std::optional<Alcohol> highest; // the most in one recorded day

    // The failing parts, in standard glasses; each fails only on what the recorded days already show.
    bool totalAboveLimit = false;   // more than 10 in the week
    bool dayAboveLimit = false;     // a day with more than 2
    bool tooFewDaysWithout = false; // more than 5 days with drinks, so fewer than 2 can still be without
    Verdict verdict = Verdict::Incomplete;
    // Against the settings' goal; nothing without one.
    std::optional<GoalReview> goal;

    int DaysNotRecorded() const { return countedDays - recordedDays; }
    // The days of the week that may still be days without alcohol: those recorded so, and every day of the seven not
    // recorded, whether still to come, missed or before the history's first day.
    int PossibleDaysWithout() const { return 7 - (recordedDays - daysWithoutAlcohol); }
    // "2009-W02": the ISO year, which differs from the calendar year around New Year, and the week number.
    QString Label() const;
    // The failing parts in French words, in the guideline's order; empty unless the verdict is "non".
    QStringList FailingParts() const;
};

// The weeks from the one holding the first recorded day to the current one, oldest first; none for an empty history.
std::vector<Week> Weeks(const History &history);

// A month's length when a rate per day is given per month: a year's days over twelve.
inline constexpr double DaysPerMonth = 365.25 / 12;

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
    QDate start; // the period's first Monday, even when the history starts later
    QDate from;  // the first day counted: start, or the first recorded day when later
    QDate to;    // today
    int countedDays = 0;
    int recordedDays = 0;
    int daysWithoutAlcohol = 0;
    int daysNotRecorded = 0;
    int heavyDays = 0;              // 6 standard glasses or more
    int filledInDays = 0;           // recorded afterwards, from the report
    qint64 total = 0;               // the glasses as typed, over the recorded days
    Alcohol alcohol;                // over the recorded days
    std::optional<Alcohol> highest; // the most in one recorded day, the latest of equals on highestDay
    QDate highestDay;
    int weeks = 0;
    int weeksWithin = 0;     // "oui"
    int weeksExceeded = 0;   // "non"
    int weeksIncomplete = 0; // "incomplet", the current week among them until its Sunday is recorded
    // Against the goal, when one is set: "atteint", "presque", "manqué", "en cours" and "incomplet".
    int weeksReached = 0;
    int weeksNear = 0;
    int weeksMissed = 0;
    int weeksInProgress = 0;
    int weeksGoalIncomplete = 0;

    // Whether the period holds all its weeks: the history starts on or before its first Monday.
    bool Whole() const { return start.isValid() && from == start; }
    // Over the recorded days only: a day not recorded is unknown, not a day without a glass. Nothing when no day of
    // the period is recorded.
    std::optional<double> AveragePerDay() const;
    // Seven times the average per day: a week at that pace.
    std::optional<double> AveragePerWeek() const;
    // Grams of pure alcohol a recorded day.
    std::optional<double> GramsPerDay() const;
    // The days without alcohol a week, at the pace of the recorded days.
    std::optional<double> DaysWithoutPerWeek() const;
    // The heavy-drinking days a month (365.25 / 12 days), at the pace of the recorded days.
    std::optional<double> HeavyDaysPerMonth() const;
    // The weeks within the guideline among those whose verdict is settled ("oui" or "non"); an incomplete week is
    // counted apart, in weeksIncomplete. Nothing when no week is settled.
    std::optional<double> ShareWithin() const;
    // The weeks that reached the goal among those reviewed to the end ("atteint", "presque" or "manqué"). Nothing when
    // none is, or without a goal.
    std::optional<double> ShareReached() const;
    int WeeksGoalSettled() const { return weeksReached + weeksNear + weeksMissed; }
};

// All zeros, with invalid dates, for an empty history.
PeriodSummary Summarise(const History &history, Period period);
// The same as it stood at the end of asOf, a day before today: its weeks end with the one holding asOf, and the days
// after it are still to come. All zeros, with invalid dates, when asOf comes before the first recorded day.
PeriodSummary Summarise(const History &history, Period period, QDate asOf);
