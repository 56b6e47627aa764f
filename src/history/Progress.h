#pragma once

#include "Guideline.h"
#include "History.h"
#include "Screening.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// What answers "am I drinking less?": the months one after the other, the chosen period against the one before it,
// and the runs of good days and weeks. Every figure counts recorded days only: a day nobody recorded is unknown, never
// a day without a glass.

// One calendar month of the history, from the first recorded day (for the first month) to today (for the current
// one).
struct Month
{
    QDate first; // the first day counted: the 1st, or the first recorded day
    QDate last;  // the last day counted: the month's last day, or today
    int recordedDays = 0;
    int daysWithoutAlcohol = 0;
    int daysAboveDailyLimit = 0; // above 2 standard glasses, the guideline's most in a day
    int heavyDays = 0;           // 6 standard glasses or more
    qint64 total = 0;            // the glasses as typed
    qint64 beer = 0;
    qint64 wine = 0;
    qint64 alcool = 0;
    Alcohol alcohol;
    // The weeks that belong to the month, as ISO weeks do to years: by their Thursday.
    int weeksWithin = 0;   // "oui"
    int weeksExceeded = 0; // "non"
    // Against the goal; nothing without one.
    struct GoalWeeks
    {
        int reached = 0; // "atteint"
        int settled = 0; // "atteint", "presque" or "manqué"
    };
    std::optional<GoalWeeks> goal;

    // "2009-01".
    QString Label() const;
    // The glasses typed over the recorded days, rounded half up to one decimal, with a decimal comma ("2,9"); empty
    // when no day of the month is recorded.
    QString AveragePerRecordedDay() const;
    // The same in standard glasses, rounded half up from their exact value: "3,4"; empty when no day is recorded.
    QString StandardGlassesPerRecordedDay() const;
};

// The months from the one holding the first recorded day to the current one, oldest first; none for an empty
// history.
std::vector<Month> Months(const History &history);

// The period of the same length just before the chosen one: as many whole weeks, ending the Sunday before its first
// Monday. It may reach before the first recorded day, where nothing is recorded. All zeros for Everything, which has
// nothing before it, and for an empty history.
PeriodSummary SummariseBefore(const History &history, Period period);

// The chosen period against an earlier one, or why there is none. A period other than "Tout l'historique" is compared
// with the period of the same length just before it, only when that one lies wholly inside the history and at least
// half its days are recorded; "Tout l'historique" compares its first and its last 13 weeks, when it holds at least 26
// weeks with a recorded day.
struct Comparison
{
    enum class Outcome
    {
        Compared,
        BeforeHistory,  // the earlier period, or the chosen one, starts before the history's first recorded day
        TooFewRecorded, // fewer than half of the earlier period's days are recorded
        TooFewWeeks,    // "Tout l'historique" with fewer than 26 weeks recorded
        NoHistory,
    };
    // The weeks "Tout l'historique" compares at each end, and the recorded weeks it needs for that.
    static constexpr int EndWeeks = 13;
    static constexpr int WeeksNeeded = 2 * EndWeeks;

    Outcome outcome = Outcome::NoHistory;
    Period period = Period::FourWeeks;
    PeriodSummary earlier; // its real dates, when the history holds it
    PeriodSummary later;   // the chosen period, or the last 13 weeks of "Tout l'historique"
    QDate firstDay;        // the history's first recorded day
    int recordedWeeks = 0; // "Tout l'historique": the weeks with a recorded day

    // Whether a change in percent means something: from an earlier pace of at least one standard glass a week, on
    // exact figures. Below that, a few glasses more or less would read as hundreds of percent.
    bool RelativeChangeMeaningful() const;
};

Comparison CompareOf(const History &history, Period period, const PeriodSummary &chosen);

// A run of days without alcohol or of weeks within the guideline: its length and where it lies.
struct Run
{
    int length = 0;
    QDate from; // the first day (or Monday) of the run; invalid when length is 0
    QDate to;   // the last day (or Sunday)
};

struct Runs
{
    // Days without alcohol in a row, each recorded: a day not recorded ends a run, as a day with drinks does. The
    // current run ends yesterday when today is not recorded yet, and is empty when the last recorded day had drinks.
    Run currentDaysWithout;
    Run longestDaysWithout;
    // Weeks within the guideline ("oui") in a row. The current week counts once it is settled; until then the run
    // ends with the week before it.
    Run currentWeeksWithin;
    Run longestWeeksWithin;
    // Weeks that reached the goal ("atteint") in a row, when one is set. A week still in progress neither ends nor
    // makes the current run.
    Run currentWeeksReached;
    Run longestWeeksReached;
};

Runs RunsOf(const History &history);

// The chart shows the last 52 weeks, one slot each, the current week on the right.
inline constexpr int ChartWeeks = 52;

// The moving average reaches this many weeks back, the week itself included.
inline constexpr int AverageWeeks = 4;

// The last count weeks of weeks (oldest first), oldest first.
std::vector<Week> LastWeeks(const std::vector<Week> &weeks, int count = ChartWeeks);

// For each week, the standard glasses a week at the pace of the recorded days of the AverageWeeks weeks ending with it:
// seven times their alcohol over their recorded days. Nothing where none of those days is recorded: a day not
// recorded is unknown, never a day without a glass.
std::vector<std::optional<double>> MovingAverages(const std::vector<Week> &weeks);

// The summary of a period as the report shows it: the period's figures, the comparison with an earlier period, the
// runs, and the AUDIT-C answered from the diary, which covers the last 365 days whatever the period, with the person's
// own answers beside it.
struct PeriodOverview
{
    Period period = Period::FourWeeks;
    PeriodSummary chosen;
    Comparison comparison;
    Runs runs;
    DiaryAuditC auditC;
    std::vector<AnsweredAuditC> answered; // the questionnaire's answers, oldest first
    QDate today;
    ReportSettings settings; // the history's: the measures, the day convention and the sex the figures are read by
};

PeriodOverview OverviewOf(const History &history, Period period);

// What the report shows of one load of the history, worked out once and shared by the window's views and the PDF.
struct ReportFigures
{
    std::vector<Week> weeks;   // Weeks(history)
    std::vector<Month> months; // Months(history)
    PeriodOverview summary;    // of the period chosen
};

ReportFigures FiguresOf(const History &history, Period period);
