#include "Progress.h"

#include <algorithm>

namespace {

// Floor division, so that rounding half up also holds below zero (a count typed as "-1" is a count like another).
qint64 floorDivided(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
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
    const QDate chosenMonday = MondayOf(chosen.from);
    // The earlier period as the chosen one would be if today were the Sunday before it: the same number of weeks.
    const QDate sunday = chosenMonday.addDays(-1);
    PeriodSummary summary = Summarise(history, period, sunday);
    summary.to = sunday;
    return summary;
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
    const qint64 tenths = floorDivided(20 * total + recordedDays, 2 * qint64(recordedDays));
    const qint64 whole = floorDivided(tenths, 10);
    const qint64 tenth = tenths - 10 * whole;
    if (tenths < 0 && tenth != 0) {
        // -0,3 is -1 + 0,7 in floor terms; written the way people read it.
        return QStringLiteral("-%1,%2").arg(-(whole + 1)).arg(10 - tenth);
    }
    return QStringLiteral("%1,%2").arg(whole).arg(tenth);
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
            ++month.recordedDays;
            month.total += day->Total();
            month.beer += day->beer;
            month.wine += day->wine;
            month.alcool += day->alcool;
            month.daysWithoutAlcohol += day->WithoutAlcohol() ? 1 : 0;
            month.daysAboveDailyLimit += day->Total() > DailyLimit ? 1 : 0;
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
    }
    return months;
}

PeriodSummary SummariseBefore(const History &history, Period period)
{
    return summariseBefore(history, period, Summarise(history, period));
}

bool ComparableWith(const PeriodSummary &earlier)
{
    return earlier.recordedDays >= 7 && 2 * earlier.recordedDays >= earlier.countedDays;
}

Runs RunsOf(const History &history)
{
    Runs runs;
    if (history.IsEmpty()) {
        return runs;
    }
    // Today is still open in the daily window until it is recorded: it neither ends nor makes a run.
    const QDate lastDay = history.Day(history.Today()) ? history.Today() : history.Today().addDays(-1);
    for (QDate date = history.FirstDay(); date <= lastDay; date = date.addDays(1)) {
        const std::optional<DayCounts> day = history.Day(date);
        if (day && day->WithoutAlcohol()) {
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
    qint64 total = 0;
    int recorded = 0;
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        total += weeks[i].total;
        recorded += weeks[i].recordedDays;
        if (i >= std::size_t(AverageWeeks)) {
            total -= weeks[i - AverageWeeks].total;
            recorded -= weeks[i - AverageWeeks].recordedDays;
        }
        averages.push_back(recorded > 0 ? std::optional(7.0 * double(total) / recorded) : std::nullopt);
    }
    return averages;
}

PeriodOverview OverviewOf(const History &history, Period period)
{
    PeriodOverview overview;
    overview.period = period;
    overview.chosen = Summarise(history, period);
    overview.before = summariseBefore(history, period, overview.chosen);
    overview.runs = RunsOf(history);
    return overview;
}

ReportFigures FiguresOf(const History &history, Period period)
{
    return {Weeks(history), Months(history), OverviewOf(history, period)};
}
