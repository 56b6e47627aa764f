#include "Progress.h"

#include <algorithm>

namespace {

// Floor division, so that rounding half up also holds below zero (a count typed as "-1" is a count like another).
qint64 floorDivided(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

// Whether at least half of a period's days are recorded.
bool halfRecorded(const PeriodSummary &summary)
{
    return summary.recordedDays > 0 && 2 * summary.recordedDays >= summary.countedDays;
}

// Extends a run by one day or week ending on to, or starts one; keeps the longest seen, the latest of equals.
void extend(Run &current, Run &longest, QDate from, QDate to)
{
    if (current.length == 0) {
        current.from = from;
    }
    ++current.length;
    current.to = to;
    if (current.length >= longest.length) {
        longest = current;
    }
}

// SummariseBefore, given the chosen period's summary.
PeriodSummary summariseBefore(const History &history, Period period, const PeriodSummary &chosen)
{
    if (history.IsEmpty() || period == Period::Everything) {
        return {};
    }
    // The earlier period as the chosen one would be if today were the Sunday before it: the same number of weeks.
    const QDate sunday = chosen.start.addDays(-1);
    PeriodSummary summary = Summarise(history, period, sunday);
    summary.to = sunday;
    return summary;
}

// "Tout l'historique": its first 13 weeks against its last 13.
Comparison compareEnds(const History &history, Comparison comparison)
{
    const std::vector<Week> weeks = Weeks(history);
    comparison.recordedWeeks =
        int(std::count_if(weeks.begin(), weeks.end(), [](const Week &week) { return week.recordedDays > 0; }));
    if (comparison.recordedWeeks < Comparison::WeeksNeeded) {
        comparison.outcome = Comparison::Outcome::TooFewWeeks;
        return comparison;
    }
    // The first 13 weeks as the summary of 13 weeks stood at the end of the 13th Sunday.
    const QDate sunday = MondayOf(history.FirstDay()).addDays(7 * Comparison::EndWeeks - 1);
    comparison.earlier = Summarise(history, Period::ThreeMonths, sunday);
    comparison.earlier.to = sunday;
    comparison.later = Summarise(history, Period::ThreeMonths);
    comparison.outcome =
        halfRecorded(comparison.earlier) ? Comparison::Outcome::Compared : Comparison::Outcome::TooFewRecorded;
    return comparison;
}

} // namespace

QString Month::Label() const
{
    return first.toString(u"yyyy-MM");
}

QString Month::AveragePerRecordedDay() const
{
    if (recordedDays == 0) {
        return {};
    }
    // In tenths, exactly: floor(total / days * 10 + 1/2).
    return TenthsText(floorDivided(20 * total + recordedDays, 2 * qint64(recordedDays)));
}

QString Month::StandardGlassesPerRecordedDay() const
{
    return recordedDays == 0 ? QString() : TenthsText(TenthsOfStandardGlasses(alcohol, recordedDays));
}

std::vector<Month> Months(const History &history)
{
    std::vector<Month> months;
    if (history.IsEmpty()) {
        return months;
    }
    for (QDate start(history.FirstDay().year(), history.FirstDay().month(), 1); start <= history.Today();
         start = start.addMonths(1)) {
        Month month;
        month.first = std::max(start, history.FirstDay());
        month.last = std::min(start.addMonths(1).addDays(-1), history.Today());
        for (QDate date = month.first; date <= month.last; date = date.addDays(1)) {
            const std::optional<DayCounts> day = history.Day(date);
            if (!day) {
                continue;
            }
            const Alcohol alcohol = history.Settings().AlcoholOf(*day);
            ++month.recordedDays;
            month.total += day->Total();
            month.beer += day->beer;
            month.wine += day->wine;
            month.alcool += day->alcool;
            month.alcohol += alcohol;
            month.daysWithoutAlcohol += alcohol.IsNone() ? 1 : 0;
            month.daysAboveDailyLimit += alcohol > Alcohol::OfStandardGlasses(DailyLimit) ? 1 : 0;
            month.heavyDays += IsHeavyDay(alcohol) ? 1 : 0;
        }
        if (history.Settings().goal.IsSet()) {
            month.goal.emplace();
        }
        months.push_back(month);
    }
    for (const Week &week : Weeks(history)) {
        const QDate thursday = week.monday.addDays(3);
        const auto month = std::find_if(months.begin(), months.end(), [&](const Month &candidate) {
            return candidate.first.year() == thursday.year() && candidate.first.month() == thursday.month();
        });
        if (month == months.end()) {
            continue; // a first week whose Thursday lies in the month before the first recorded day
        }
        month->weeksWithin += week.verdict == Verdict::Within ? 1 : 0;
        month->weeksExceeded += week.verdict == Verdict::Exceeded ? 1 : 0;
        if (week.goal && month->goal) {
            const GoalVerdict verdict = week.goal->verdict;
            month->goal->reached += verdict == GoalVerdict::Reached ? 1 : 0;
            month->goal->settled += verdict != GoalVerdict::InProgress && verdict != GoalVerdict::Incomplete ? 1 : 0;
        }
    }
    return months;
}

PeriodSummary SummariseBefore(const History &history, Period period)
{
    return summariseBefore(history, period, Summarise(history, period));
}

bool Comparison::RelativeChangeMeaningful() const
{
    // 7 x alcohol / days >= one standard glass, without a division.
    return earlier.recordedDays > 0 && earlier.alcohol * 7 >= Alcohol::OfStandardGlasses(1) * earlier.recordedDays;
}

Comparison CompareOf(const History &history, Period period, const PeriodSummary &chosen)
{
    Comparison comparison;
    comparison.period = period;
    if (history.IsEmpty()) {
        return comparison;
    }
    comparison.firstDay = history.FirstDay();
    if (period == Period::Everything) {
        return compareEnds(history, comparison);
    }
    comparison.later = chosen;
    // The period before a period the history does not hold whole lies before it too.
    if (!chosen.Whole()) {
        comparison.outcome = Comparison::Outcome::BeforeHistory;
        return comparison;
    }
    comparison.earlier = summariseBefore(history, period, chosen);
    if (!comparison.earlier.Whole()) {
        comparison.outcome = Comparison::Outcome::BeforeHistory;
        comparison.earlier = {};
        return comparison;
    }
    comparison.outcome =
        halfRecorded(comparison.earlier) ? Comparison::Outcome::Compared : Comparison::Outcome::TooFewRecorded;
    return comparison;
}

Runs RunsOf(const History &history)
{
    Runs runs;
    if (history.IsEmpty()) {
        return runs;
    }
    // A day the daily window may still record (today, and yesterday with DayBefore) neither ends nor makes a run
    // until it is recorded.
    QDate lastDay = history.Today();
    while (lastDay >= history.FirstDay() && history.StillOpen(lastDay) && !history.Day(lastDay)) {
        lastDay = lastDay.addDays(-1);
    }
    for (QDate date = history.FirstDay(); date <= lastDay; date = date.addDays(1)) {
        const std::optional<Alcohol> day = history.AlcoholOn(date);
        if (day && day->IsNone()) {
            extend(runs.currentDaysWithout, runs.longestDaysWithout, date, date);
        } else {
            runs.currentDaysWithout = {};
        }
    }

    const std::vector<Week> weeks = Weeks(history);
    for (const Week &week : weeks) {
        const bool current = &week == &weeks.back();
        if (current && week.verdict == Verdict::Incomplete) {
            break;
        }
        if (week.verdict == Verdict::Within) {
            extend(runs.currentWeeksWithin, runs.longestWeeksWithin, week.monday, week.monday.addDays(6));
        } else {
            runs.currentWeeksWithin = {};
        }
    }
    // Only the last weeks can be in progress: the current one, and with DayBefore the one before it on a Monday.
    for (const Week &week : weeks) {
        if (!week.goal || week.goal->verdict == GoalVerdict::InProgress) {
            continue;
        }
        if (week.goal->verdict == GoalVerdict::Reached) {
            extend(runs.currentWeeksReached, runs.longestWeeksReached, week.monday, week.monday.addDays(6));
        } else {
            runs.currentWeeksReached = {};
        }
    }
    return runs;
}

std::vector<Week> LastWeeks(const std::vector<Week> &weeks, int count)
{
    const auto from = weeks.size() > std::size_t(count) ? weeks.end() - count : weeks.begin();
    return {from, weeks.end()};
}

std::vector<std::optional<double>> MovingAverages(const std::vector<Week> &weeks)
{
    std::vector<std::optional<double>> averages;
    averages.reserve(weeks.size());
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        // Summed afresh over the four weeks rather than kept running, so that no subtraction ever rounds.
        Alcohol alcohol;
        int recorded = 0;
        for (std::size_t back = i + 1 - std::min<std::size_t>(i + 1, AverageWeeks); back <= i; ++back) {
            alcohol += weeks[back].alcohol;
            recorded += weeks[back].recordedDays;
        }
        averages.push_back(recorded > 0 ? std::optional(7.0 * alcohol.StandardGlasses() / recorded) : std::nullopt);
    }
    return averages;
}

PeriodOverview OverviewOf(const History &history, Period period)
{
    PeriodOverview overview;
    overview.period = period;
    overview.chosen = Summarise(history, period);
    overview.comparison = CompareOf(history, period, overview.chosen);
    overview.runs = RunsOf(history);
    overview.auditC = AuditCOf(history);
    overview.answered = history.AnsweredAuditCs();
    overview.today = history.Today();
    overview.settings = history.Settings();
    return overview;
}

ReportFigures FiguresOf(const History &history, Period period)
{
    return {Weeks(history), Months(history), OverviewOf(history, period)};
}
