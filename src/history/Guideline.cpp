#include "Guideline.h"

#include <algorithm>

namespace {

// A part that sets a most: met up to the goal, near up to its margin beyond.
GoalStanding standingAtMost(Alcohol value, qint64 goalTenths)
{
    const Alcohol goal = Alcohol::OfTenthsOfStandardGlasses(goalTenths);
    if (value <= goal) {
        return GoalStanding::Met;
    }
    // A fifth of a tenth of a standard glass is 200 000 micrograms: whole, so the sum stays exact.
    const Alcohol margin =
        Alcohol::OfMicrograms(double(GoalMarginFifths(goalTenths)) * (Alcohol::MicrogramsPerStandardGlass / 50));
    return value <= goal + margin ? GoalStanding::Near : GoalStanding::Missed;
}

// A part that sets a least, in days: met from the goal on, near down to its margin below it. In fifths of a tenth of a
// day, so that every figure is whole.
GoalStanding standingAtLeast(int days, qint64 goalTenths)
{
    const qint64 fifths = 50 * qint64(days);
    if (fifths >= 5 * goalTenths) {
        return GoalStanding::Met;
    }
    return fifths >= 5 * goalTenths - GoalMarginFifths(goalTenths) ? GoalStanding::Near : GoalStanding::Missed;
}

// The week against the goal. over: no day of the week is still to come or still open to the daily window.
GoalReview reviewOf(const Week &week, const Goal &goal, bool over)
{
    GoalReview review;
    review.goal = goal;
    review.settled = over && week.recordedDays == 7;
    if (goal.week) {
        review.week = standingAtMost(week.alcohol, *goal.week);
    }
    if (goal.day) {
        review.day = standingAtMost(week.highest.value_or(Alcohol()), *goal.day);
    }
    if (goal.dryDays) {
        review.dryDays = standingAtLeast(week.PossibleDaysWithout(), *goal.dryDays);
    }
    const auto any = [&](GoalStanding standing) {
        return review.week == standing || review.day == standing || review.dryDays == standing;
    };
    if (any(GoalStanding::Missed)) {
        review.verdict = GoalVerdict::Missed;
    } else if (!over) {
        review.verdict = GoalVerdict::InProgress;
    } else if (!review.settled) {
        review.verdict = GoalVerdict::Incomplete;
    } else {
        review.verdict = any(GoalStanding::Near) ? GoalVerdict::Near : GoalVerdict::Reached;
    }
    return review;
}

// The week as it stood at the end of asOf: the days after it are still to come.
Week weekFrom(const History &history, QDate monday, QDate asOf)
{
    Week week;
    week.monday = monday;
    const QDate from = std::max(monday, history.FirstDay());
    const QDate to = std::min(monday.addDays(6), asOf);
    int daysWithDrinks = 0;
    for (QDate date = from; date <= to; date = date.addDays(1)) {
        ++week.countedDays;
        const std::optional<DayCounts> day = history.Day(date);
        if (!day) {
            continue;
        }
        const Alcohol alcohol = history.Settings().AlcoholOf(*day);
        ++week.recordedDays;
        week.beer += day->beer;
        week.wine += day->wine;
        week.alcool += day->alcool;
        week.total += day->Total();
        week.maximum = std::max(week.maximum.value_or(day->Total()), day->Total());
        week.alcohol += alcohol;
        week.highest = std::max(week.highest.value_or(alcohol), alcohol);
        week.heavyDays += IsHeavyDay(alcohol) ? 1 : 0;
        week.filledInDays += history.FilledInAfterwards(date) ? 1 : 0;
        if (alcohol.IsNone()) {
            ++week.daysWithoutAlcohol;
        } else {
            ++daysWithDrinks;
        }
    }

    week.totalAboveLimit = week.alcohol > Alcohol::OfStandardGlasses(WeeklyLimit);
    week.dayAboveLimit = week.highest.value_or(Alcohol()) > Alcohol::OfStandardGlasses(DailyLimit);
    // Every day not known to have had drinks, counted or not, can still be one without.
    week.tooFewDaysWithout = 7 - daysWithDrinks < DaysWithoutPerWeek;
    if (week.totalAboveLimit || week.dayAboveLimit || week.tooFewDaysWithout) {
        week.verdict = Verdict::Exceeded;
    } else if (week.recordedDays == week.countedDays && week.monday.addDays(6) <= asOf) {
        // Every day the history holds of a week that is over is recorded. The days of the first week before the first
        // record lie outside the history, as the days still to come of the current one do: they are not unrecorded
        // days, so they do not leave the week incomplete.
        week.verdict = Verdict::Within;
    } else {
        week.verdict = Verdict::Incomplete;
    }

    if (const Goal &goal = history.Settings().goal; goal.IsSet()) {
        // Today is not over, and at the end of an earlier day that day was. With DayBefore, the daily window records
        // yesterday's glasses today: a Sunday it has not recorded yet is still to come.
        const QDate sunday = monday.addDays(6);
        const bool passed = sunday <= asOf && sunday < history.Today();
        week.goal = reviewOf(week, goal, passed && !(history.StillOpen(sunday) && !history.Day(sunday)));
    }
    return week;
}

} // namespace

DayState StateOf(const std::optional<Alcohol> &day)
{
    if (!day) {
        return DayState::NotRecorded;
    }
    if (day->IsNone()) {
        return DayState::NoAlcohol;
    }
    return *day > Alcohol::OfStandardGlasses(DailyLimit) ? DayState::Above : DayState::Within;
}

DayState StateOf(const std::optional<Alcohol> &day, const ReportSettings &settings)
{
    if (!day) {
        return DayState::NotRecorded;
    }
    if (day->IsNone()) {
        return DayState::NoAlcohol;
    }
    return *day > DailyYardstick(settings) ? DayState::Above : DayState::Within;
}

Alcohol DailyYardstick(const ReportSettings &settings)
{
    return settings.goal.day ? Alcohol::OfTenthsOfStandardGlasses(*settings.goal.day)
                             : Alcohol::OfStandardGlasses(DailyLimit);
}

QString GoalVerdictText(GoalVerdict verdict)
{
    switch (verdict) {
    case GoalVerdict::Reached:
        return QStringLiteral("atteint");
    case GoalVerdict::Near:
        return QStringLiteral("presque");
    case GoalVerdict::Missed:
        return QStringLiteral("manqué");
    case GoalVerdict::InProgress:
        return QStringLiteral("en cours");
    case GoalVerdict::Incomplete:
        break;
    }
    return QStringLiteral("incomplet");
}

qint64 GoalMarginFifths(qint64 goalTenths)
{
    // 20 % of the goal is goalTenths fifths of a tenth; one glass or one day is 10 tenths, 50 fifths.
    return std::max<qint64>(goalTenths, 50);
}

std::optional<GoalStanding> GoalReview::Of(GoalPart part) const
{
    switch (part) {
    case GoalPart::Week:
        return week;
    case GoalPart::DryDays:
        return dryDays;
    case GoalPart::Day:
        break;
    }
    return day;
}

int WeeksOf(Period period)
{
    switch (period) {
    case Period::FourWeeks:
        return 4;
    case Period::ThreeMonths:
        return 13;
    case Period::TwelveMonths:
        return 52;
    case Period::Everything:
        break;
    }
    return 0;
}

QString VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Within:
        return QStringLiteral("oui");
    case Verdict::Exceeded:
        return QStringLiteral("non");
    case Verdict::Incomplete:
        break;
    }
    return QStringLiteral("incomplet");
}

QString Week::Label() const
{
    int year = 0;
    // weekNumber also sets the ISO year: Monday 2008-12-29 gives "2009-W01".
    const int number = monday.weekNumber(&year);
    return QStringLiteral("%1-W%2").arg(year, 4, 10, QLatin1Char('0')).arg(number, 2, 10, QLatin1Char('0'));
}

QStringList Week::FailingParts() const
{
    QStringList parts;
    if (totalAboveLimit) {
        parts.append(QStringLiteral("plus de %1 verres standard dans la semaine").arg(WeeklyLimit));
    }
    if (dayAboveLimit) {
        parts.append(QStringLiteral("plus de %1 verres standard en un jour").arg(DailyLimit));
    }
    if (tooFewDaysWithout) {
        parts.append(QStringLiteral("moins de %1 jours sans alcool").arg(DaysWithoutPerWeek));
    }
    return parts;
}

std::vector<Week> Weeks(const History &history)
{
    std::vector<Week> weeks;
    if (history.IsEmpty()) {
        return weeks;
    }
    const QDate last = MondayOf(history.Today());
    for (QDate monday = MondayOf(history.FirstDay()); monday <= last; monday = monday.addDays(7)) {
        weeks.push_back(weekFrom(history, monday, history.Today()));
    }
    return weeks;
}

std::optional<double> PeriodSummary::AveragePerDay() const
{
    if (recordedDays == 0) {
        return std::nullopt;
    }
    return alcohol.StandardGlasses() / recordedDays;
}

std::optional<double> PeriodSummary::GramsPerDay() const
{
    if (recordedDays == 0) {
        return std::nullopt;
    }
    return alcohol.Grams() / recordedDays;
}

std::optional<double> PeriodSummary::DaysWithoutPerWeek() const
{
    if (recordedDays == 0) {
        return std::nullopt;
    }
    return 7.0 * daysWithoutAlcohol / recordedDays;
}

std::optional<double> PeriodSummary::HeavyDaysPerMonth() const
{
    if (recordedDays == 0) {
        return std::nullopt;
    }
    return DaysPerMonth * heavyDays / recordedDays;
}

std::optional<double> PeriodSummary::AveragePerWeek() const
{
    const auto perDay = AveragePerDay();
    return perDay ? std::optional<double>(7 * *perDay) : std::nullopt;
}

std::optional<double> PeriodSummary::ShareReached() const
{
    const int settled = WeeksGoalSettled();
    if (settled == 0) {
        return std::nullopt;
    }
    return double(weeksReached) / settled;
}

std::optional<double> PeriodSummary::ShareWithin() const
{
    // With 3 weeks within, 1 exceeded and 2 incomplete, the share is 3 / 4 = 0.75.
    const int settled = weeksWithin + weeksExceeded;
    if (settled == 0) {
        return std::nullopt;
    }
    return double(weeksWithin) / settled;
}

PeriodSummary Summarise(const History &history, Period period)
{
    return Summarise(history, period, history.Today());
}

PeriodSummary Summarise(const History &history, Period period, QDate asOf)
{
    PeriodSummary summary;
    if (history.IsEmpty() || asOf < history.FirstDay()) {
        return summary;
    }
    asOf = std::min(asOf, history.Today());
    const QDate currentMonday = MondayOf(asOf);
    QDate firstMonday = MondayOf(history.FirstDay());
    if (period != Period::Everything) {
        firstMonday = std::max(firstMonday, currentMonday.addDays(-7 * (WeeksOf(period) - 1)));
    }
    summary.start = period == Period::Everything ? firstMonday : currentMonday.addDays(-7 * (WeeksOf(period) - 1));
    summary.from = std::max(firstMonday, history.FirstDay());
    summary.to = asOf;
    for (QDate monday = firstMonday; monday <= currentMonday; monday = monday.addDays(7)) {
        const Week week = weekFrom(history, monday, asOf);
        ++summary.weeks;
        summary.countedDays += week.countedDays;
        summary.recordedDays += week.recordedDays;
        summary.daysWithoutAlcohol += week.daysWithoutAlcohol;
        summary.daysNotRecorded += week.DaysNotRecorded();
        summary.heavyDays += week.heavyDays;
        summary.filledInDays += week.filledInDays;
        summary.total += week.total;
        summary.alcohol += week.alcohol;
        if (week.highest && (!summary.highest || *week.highest >= *summary.highest)) {
            summary.highest = week.highest;
            summary.highestDay = monday; // the week's; the day itself is found below
        }
        switch (week.verdict) {
        case Verdict::Within:
            ++summary.weeksWithin;
            break;
        case Verdict::Exceeded:
            ++summary.weeksExceeded;
            break;
        case Verdict::Incomplete:
            ++summary.weeksIncomplete;
            break;
        }
        if (week.goal) {
            switch (week.goal->verdict) {
            case GoalVerdict::Reached:
                ++summary.weeksReached;
                break;
            case GoalVerdict::Near:
                ++summary.weeksNear;
                break;
            case GoalVerdict::Missed:
                ++summary.weeksMissed;
                break;
            case GoalVerdict::InProgress:
                ++summary.weeksInProgress;
                break;
            case GoalVerdict::Incomplete:
                ++summary.weeksGoalIncomplete;
                break;
            }
        }
    }
    if (summary.highest) {
        // The latest day of the highest week that reaches its most.
        const QDate monday = summary.highestDay;
        for (QDate date = std::min(monday.addDays(6), asOf); date >= monday; date = date.addDays(-1)) {
            if (history.AlcoholOn(date) == summary.highest) {
                summary.highestDay = date;
                break;
            }
        }
    }
    return summary;
}
