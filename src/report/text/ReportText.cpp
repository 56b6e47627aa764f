/*
 * Turns the report's figures, dates, verdicts and settings into French sentences, captions and
 * table cells. The helpers in the unnamed namespace settle plurals, signs, decimals and date
 * spans; the public functions build on them and on one another, so that a week's row name, its
 * chart tip and its spoken cells share the same verdict wording. The input structures arrive
 * already computed: this code picks words by their state, rounds for display and leaves a field
 * empty where there is nothing to say. It keeps no state that changes between calls, so the
 * functions can be called in whatever order. Optional figures are read after a test of the count
 * or flag that guarantees them, and that order has to be kept when a branch is moved.
 */
#include "ReportText.h"

#include "history/Progress.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Built into Qt, whatever the system's locale: the report speaks French everywhere.
const QLocale &french()
{
    // Built on the first call and kept until the program ends, so that the reference returned
    // stays valid and later calls look nothing up.
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// French writes a no-break space before "%", so that the sign never starts a line.
constexpr char16_t noBreakSpace = u'\u00A0';

// "2 jours", "1 jour", "0 jour": the French plural starts at 2.
QString counted(qint64 count, const QString &singular, const QString &plural)
{
    // The negative test lets a change be counted too: -1 stays singular and -2 takes the plural.
    // QString::number groups no digits, so 1200 is written "1200".
    return QString::number(count) + QLatin1Char(' ') + (count >= 2 || count <= -2 ? plural : singular);
}

// One decimal at most, dropped when the rounded value is whole; oneDecimal keeps it, for figures
// that are compared.
QString decimal(double value)
{
    // Rounded before the test for a whole number: 2.96 becomes 3.0 and reads "3". Testing the raw
    // value would find it fractional and write "3,0".
    const double rounded = std::round(value * 10) / 10;
    return french().toString(rounded, 'f', rounded == std::trunc(rounded) ? 0 : 1);
}

// The months' and days' names in full, as the summary writes them.
QString monthName(int month)
{
    return french().monthName(month, QLocale::LongFormat);
}

// "le mardi 20 janvier 2009", "du jeudi 15 au samedi 17 janvier 2009", "du lundi 24 novembre au dimanche 21 décembre
// 2008": a span of days, each named in full, the month and year said once where both ends share them.
QString dayRange(QDate from, QDate to)
{
    // A single day takes "le"; without this branch the sentence would name the same day at both
    // ends.
    if (from == to) {
        return QStringLiteral("le ") + LongDate(from);
    }
    // The start begins as weekday and day alone, "jeudi 15", and gains only what the end does not
    // already say. The end is written in full by LongDate.
    QString first = LongWeekDay(from.dayOfWeek()) + QLatin1Char(' ') + DayOfMonth(from);
    // The years are compared first. Two dates a year apart can share a month, and comparing months
    // first would then drop the start's year.
    if (from.year() != to.year()) {
        first = LongDate(from);
    } else if (from.month() != to.month()) {
        // Same year, other month: the start gets its month, "lundi 24 novembre", and the year is
        // read from the end.
        first += QLatin1Char(' ') + monthName(from.month());
    }
    return QStringLiteral("du %1 au %2").arg(first, LongDate(to));
}

// French writes a real minus sign before a negative change, and a plus before a positive one.
QString signedNumber(qint64 value)
{
    // Zero falls through both tests and gets no sign, so that an unchanged figure reads "0" and
    // not "+0".
    if (value > 0) {
        return QLatin1Char('+') + QString::number(value);
    }
    if (value < 0) {
        // The sign is written by hand and the number negated, because QString::number would put a
        // hyphen before it.
        return QChar(u'\u2212') + QString::number(-value);
    }
    return QStringLiteral("0");
}

// "11 verres notés": the glasses as typed, beside the standard glasses they make.
QString typedGlasses(qint64 count)
{
    // The participle follows the same threshold as the noun inside Glasses, so the two agree: "0
    // verre noté", "1 verre noté", "2 verres notés". A change to one threshold needs the other.
    return Glasses(count) + (count >= 2 || count <= -2 ? QStringLiteral(" notés") : QStringLiteral(" noté"));
}

// One decimal always, with a comma: "3,0", "0,4". The figures a doctor compares line up this way.
QString oneDecimal(double value)
{
    // Rounded by std::round first, half away from zero, so that the digit shown follows the same
    // rule as decimal and the tenths computed in dayChange.
    return french().toString(std::round(value * 10) / 10, 'f', 1);
}

// Stands for a figure that cannot be given, in the comparison and in the month table. WeekCell
// writes a longer dash of its own.
const QString missing = QStringLiteral("–");

// "2,1 → 1,4 (−33 %)": the change in percent, from the exact figures, when the comparison allows one.
QString relativeChange(std::optional<double> before, std::optional<double> now, bool meaningful)
{
    // The two ends are tested apart, so one known figure still shows beside a dash: "– → 1,4".
    QString text =
        (before ? oneDecimal(*before) : missing) + QStringLiteral(" → ") + (now ? oneDecimal(*now) : missing);
    // The percentage needs both ends and a start above zero, since it divides by the start.
    // meaningful is the caller's own veto, which leaves the two figures without a percentage.
    if (meaningful && before && now && *before > 0) {
        // Worked from the unrounded figures: 2.1 to 1.4 is -0.7 / 2.1, hence −33 %. A small move
        // can therefore show a percentage beside two equal figures: 0.26 to 0.34 reads "0,3 → 0,3
        // (+31 %)".
        const qint64 percent = std::llround((*now - *before) / *before * 100);
        text += QStringLiteral(" (") + signedNumber(percent) + noBreakSpace + QStringLiteral("%)");
    }
    return text;
}

// "1,5 → 3,0 (+1,5 jour)": a number of days changes by a number of days, which a percentage of a small count would
// blow up ("0,1 → 3,5" is not "+3400 %").
QString dayChange(std::optional<double> before, std::optional<double> now)
{
    QString text =
        (before ? oneDecimal(*before) : missing) + QStringLiteral(" → ") + (now ? oneDecimal(*now) : missing);
    if (before && now) {
        // Unlike relativeChange, subtracts the ends as rounded for display, so that a reader who
        // does the sum finds the same result: 1.46 to 3.04 shows "1,5 → 3,0" and +1,5, where the
        // exact difference of 1.58 would read 1,6.
        const qint64 tenths = std::llround(*now * 10) - std::llround(*before * 10);
        QString amount = french().toString(double(std::abs(tenths)) / 10, 'f', 1);
        // The amount is formatted from its absolute value, so the sign has to be added here; no
        // change gives "(0,0 jour)" without one.
        const QString sign = tenths > 0 ? QStringLiteral("+") : tenths < 0 ? QString(QChar(u'\u2212')) : QString();
        // The plural is decided on tenths, 20 being 2,0: "1,9 jour" but "2,0 jours".
        text += QStringLiteral(" (%1%2 %3)")
                    .arg(sign, amount, std::abs(tenths) >= 20 ? QStringLiteral("jours") : QStringLiteral("jour"));
    }
    return text;
}

// "14 déc. 2009 – 10 janv. 2010": a stretch of weeks by its real dates, short enough for a heading on one line.
QString span(const PeriodSummary &summary)
{
    return DaySpan(summary.from, summary.to);
}

// "3 jours en ce moment (du …)" or "aucun en ce moment"; "au plus 12 jours (du …)".
QString runText(const Run &current, const Run &longest, const QString &singular, const QString &plural,
                const QString &none)
{
    QString text;
    // A length of 0 means there is no run, and the run's dates are then left unread.
    if (current.length == 0) {
        text = none + QStringLiteral(" en ce moment");
    } else {
        // none, singular and plural come from the caller because the gender changes with the thing
        // counted: "aucun" for days, "aucune" for weeks.
        text = QStringLiteral("%1 en ce moment (%2)")
                   .arg(counted(current.length, singular, plural), dayRange(current.from, current.to));
    }
    // Reads "aucun en ce moment ; aucun jusqu'ici." when there has been no run at all. Both
    // endings bring the full stop, so callers add none.
    if (longest.length == 0) {
        return text + QStringLiteral(" ; ") + none + QStringLiteral(" jusqu'ici.");
    }
    return text + QStringLiteral(" ; au plus %1 (%2).")
                      .arg(counted(longest.length, singular, plural), dayRange(longest.from, longest.to));
}

QString goalPartText(GoalPart part, qint64 tenths);

// How a week is reviewed against the goal, for the method box and the caveat.
QString goalMethodText(const Goal &goal)
{
    // The tolerance of 20 % or one glass or day is written into the sentence and not read from
    // goal, so a change of that rule has to be made here by hand. By its words, a goal of 12
    // glasses allows 2,4 more, while a goal of 2 days, whose 20 % is 0,4, allows one day. The
    // percent sign goes in as an argument, with its no-break space.
    return QStringLiteral("Objectif personnel (réglage du bilan) : %1. Une semaine l'atteint quand chaque partie est "
                          "tenue sur ses sept jours renseignés ; elle est « presque » atteinte quand aucune partie "
                          "ne manque de plus de 20 %2, ou d'un verre ou d'un jour quand c'est plus. Seuls les jours "
                          "renseignés sans aucun verre comptent comme jours sans alcool.")
        .arg(GoalPartsText(goal), QString(noBreakSpace) + QLatin1Char('%'));
}

// "au plus 12 verres standard", "au moins 2 jours sans alcool": a part of the goal with its number, without what it is
// counted over.
QString goalPartText(GoalPart part, qint64 tenths)
{
    // Goals are held in tenths: 120 is written "12", and 15 is one glass and a half.
    const QString number = GoalNumber(tenths);
    // French takes the plural from 2 on: "1,5 verre", "2 verres".
    const bool plural = tenths >= 20;
    // Days without alcohol are a minimum, the two other parts a maximum. Week and Day get the same
    // words here, and GoalPartsText adds "par semaine" or "par jour".
    if (part == GoalPart::DryDays) {
        return QStringLiteral("au moins %1 %2")
            .arg(number, plural ? QStringLiteral("jours sans alcool") : QStringLiteral("jour sans alcool"));
    }
    return QStringLiteral("au plus %1 %2")
        .arg(number, plural ? QStringLiteral("verres standard") : QStringLiteral("verre standard"));
}

// What a week holds of a part it does not meet, against the part: "13,5 verres standard dans la semaine, pour 12 au
// plus". settled: the week is over and whole; otherwise it holds so much already, or can still reach so much at best.
QString goalMissText(const Week &week, GoalPart part, qint64 tenths, bool settled)
{
    const QString goal = GoalNumber(tenths);
    // Without a default, a compiler can warn when a new GoalPart is left out. Day leaves the
    // switch for the return at the end, which also gives the function a value on that path.
    switch (part) {
    case GoalPart::Week:
        // A total over the maximum cannot come down again, so a week that is not settled is
        // already known to miss this part; "déjà" says that the total may still grow.
        return QStringLiteral("%1%2 dans la semaine, pour %3 au plus")
            .arg(settled ? QString() : QStringLiteral("déjà "), StandardGlassesText(week.alcohol), goal);
    case GoalPart::DryDays: {
        // A minimum is judged the other way round from a maximum: before the week is settled, too
        // few days so far prove nothing, so the best that can still be reached is quoted. With 2
        // days still possible and a goal of 3: "au mieux 2 jours sans alcool, pour 3 au moins".
        const int days = settled ? week.daysWithoutAlcohol : week.PossibleDaysWithout();
        return QStringLiteral("%1%2, pour %3 au moins")
            .arg(settled ? QString() : QStringLiteral("au mieux "),
                 counted(days, QStringLiteral("jour sans alcool"), QStringLiteral("jours sans alcool")), goal);
    }
    case GoalPart::Day:
        break;
    }
    // settled plays no part here, as one day over the maximum stays over whatever follows. An
    // absent highest day counts as no alcohol instead of being dereferenced.
    return QStringLiteral("un jour à %1, pour %2 au plus")
        .arg(StandardGlassesText(week.highest.value_or(Alcohol())), goal);
}

// The parts of the goal a reviewed week does not meet, each with what the week holds of it.
QStringList goalMisses(const Week &week)
{
    // The week must have a goal: the optional is dereferenced without a test, and both callers,
    // GoalVerdictWithParts and WeekVerdictSentence, check it before calling.
    const GoalReview &review = *week.goal;
    QStringList misses;
    for (const GoalPart part : GoalParts) {
        // A part with no standing is passed over. A standing is taken to imply that the goal has a
        // number for that part, which is dereferenced two lines below.
        const std::optional<GoalStanding> standing = review.Of(part);
        // Everything short of Met is listed, so a week whose verdict is "presque" also says what
        // it lacks, and not just a missed one.
        if (standing && *standing != GoalStanding::Met) {
            misses.append(goalMissText(week, part, *review.goal.Of(part), review.settled));
        }
    }
    return misses;
}

} // namespace

// French uses the ordinal for the first of the month alone: "1er janvier", then "2 janvier".
QString DayOfMonth(QDate date)
{
    return date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
}

// Expects a valid date, as an invalid one has neither a weekday nor a month to name. MadeOnText
// and AuditCText, which can hold an invalid date, test it before they call this.
QString LongDate(QDate date)
{
    return LongWeekDay(date.dayOfWeek()) + QLatin1Char(' ') + DayMonthYear(date);
}

QString DayMonthYear(QDate date)
{
    return DayOfMonth(date) + QLatin1Char(' ') + french().monthName(date.month(), QLocale::LongFormat) +
           QLatin1Char(' ') + QString::number(date.year());
}

// withYear is turned off for the first end of a span whose last end already gives the year: "29
// déc. – 4 janv. 2009".
QString ShortDate(QDate date, bool withYear)
{
    QString text = DayOfMonth(date) + QLatin1Char(' ') + ShortMonth(date.month());
    if (withYear) {
        text += QLatin1Char(' ') + QString::number(date.year());
    }
    return text;
}

QString MonthYear(QDate date)
{
    return monthName(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

// Qt's short French names carry their own full stop where the word is cut, "janv.", and none where
// it is whole, "mai", so callers add no punctuation.
QString ShortMonth(int month)
{
    return french().monthName(month, QLocale::ShortFormat);
}

// Days run from 1, Monday, to 7, Sunday, in QDate as in QLocale, so that dayOfWeek() can be passed
// on unchanged.
QString ShortWeekDay(int dayOfWeek)
{
    return french().dayName(dayOfWeek, QLocale::ShortFormat);
}

QString LongWeekDay(int dayOfWeek)
{
    return french().dayName(dayOfWeek, QLocale::LongFormat);
}

QString Glasses(qint64 count)
{
    return counted(count, QStringLiteral("verre"), QStringLiteral("verres"));
}

// Kinds that were not drunk are still written, so the three always stand in the same order: "2
// bières, 0 vin, 1 alcool".
QString DrinkCounts(const DayCounts &counts)
{
    return counted(counts.beer, QStringLiteral("bière"), QStringLiteral("bières")) + QStringLiteral(", ") +
           counted(counts.wine, QStringLiteral("vin"), QStringLiteral("vins")) + QStringLiteral(", ") +
           counted(counts.alcool, QStringLiteral("alcool"), QStringLiteral("alcools"));
}

QString AverageGlasses(double count)
{
    // Number and plural are both taken from the rounded value: 1.96 reads "2 verres" and 1.94 "1,9
    // verre". Testing count itself would give "2 verre" for the first.
    const double rounded = std::round(count * 10) / 10;
    return decimal(rounded) + (rounded >= 2 || rounded <= -2 ? QStringLiteral(" verres") : QStringLiteral(" verre"));
}

// Takes a share from 0 to 1 and gives whole percents: 0.333 reads "33 %". Rounding can reach the
// end of the scale early, as 0.996 reads "100 %".
QString Percent(double share)
{
    return QString::number(std::lround(share * 100)) + noBreakSpace + QLatin1Char('%');
}

// The bare number, for table cells whose column heading already names the unit;
// StandardGlassesText adds the unit for sentences.
QString StandardGlassesNumber(Alcohol alcohol)
{
    return TenthsText(TenthsOfStandardGlasses(alcohol));
}

QString StandardGlassesText(Alcohol alcohol)
{
    // Converted to whole tenths once, and both the number and its plural come from that integer:
    // 19 is singular and 20 plural. Comparing the exact amount could disagree with the number
    // shown.
    const qint64 tenths = TenthsOfStandardGlasses(alcohol);
    return TenthsText(tenths) +
           (tenths >= 20 || tenths <= -20 ? QStringLiteral(" verres standard") : QStringLiteral(" verre standard"));
}

// The pattern is fixed and does not follow the system's settings: day, month, then year, as in
// "04/01/2010".
QString NumericDate(QDate date)
{
    return date.toString(u"dd/MM/yyyy");
}

// An invalid date means that the day of entry is not known; the text then says that the day was
// filled in afterwards, without saying when.
QString FilledInText(QDate filledInOn)
{
    return filledInOn.isValid() ? QStringLiteral("saisi après coup le %1").arg(NumericDate(filledInOn))
                                : QStringLiteral("saisi après coup");
}

// Goals are mostly read as whole numbers, so a multiple of ten tenths loses its decimal: 120 gives
// "12", while 125 is left to TenthsText.
QString GoalNumber(qint64 tenths)
{
    return tenths % 10 == 0 ? QString::number(tenths / 10) : TenthsText(tenths);
}

// With 120 tenths a week, 20 tenths of days without and 20 tenths a day, gives "au plus 12 verres
// standard et au moins 2 jours sans alcool par semaine, au plus 2 verres standard par jour". Parts
// that are not set drop out. A goal with none gives an empty text, which is why callers in this
// code test IsSet() first.
QString GoalPartsText(const Goal &goal)
{
    // The week's two parts under one "par semaine".
    QStringList week;
    // The two weekly parts are named here instead of looping over GoalParts, because the daily
    // part has to stay out of the "par semaine" they share.
    for (const GoalPart part : {GoalPart::Week, GoalPart::DryDays}) {
        if (const std::optional<qint64> tenths = goal.Of(part)) {
            week.append(goalPartText(part, *tenths));
        }
    }
    QStringList parts;
    if (!week.isEmpty()) {
        parts.append(week.join(QStringLiteral(" et ")) + QStringLiteral(" par semaine"));
    }
    if (goal.day) {
        parts.append(goalPartText(GoalPart::Day, *goal.day) + QStringLiteral(" par jour"));
    }
    return parts.join(QStringLiteral(", "));
}

QString GoalVerdictWithParts(const Week &week)
{
    // A week without a goal gives an empty text, not a verdict. WeekRowName and WeekChartTip test
    // the goal themselves, so as not to write a heading with nothing after it.
    if (!week.goal) {
        return {};
    }
    const QStringList misses = goalMisses(week);
    const QString verdict = GoalVerdictText(week.goal->verdict);
    // The verdict stands alone when no part falls short; otherwise the parts follow it, as in
    // "presque : 13,5 verres standard dans la semaine, pour 12 au plus".
    return misses.isEmpty() ? verdict : verdict + QStringLiteral(" : ") + misses.join(QStringLiteral(" ; "));
}

QString DayDescription(QDate date, const History &history)
{
    QString text = LongDate(date);
    if (date == history.Today()) {
        text += QStringLiteral(", aujourd'hui");
    }
    const std::optional<DayCounts> day = history.Day(date);
    const std::optional<Alcohol> alcohol = history.AlcoholOn(date);
    // alcohol may be empty here: StateOf is given the optional itself, and the day then comes out
    // as one of the legend's states like the others.
    const DayState state = StateOf(alcohol, history.Settings());
    // The legend's words are reused so that the description and the calendar's key agree. They are
    // lowered because they stand here in the middle of a sentence, after the colon.
    text += QStringLiteral(" : ") + LegendText(state, history.Settings()).toLower();
    // Stops before the counts for a day that holds none; the lines below dereference day and, for
    // a day with alcohol, alcohol as well.
    if (!day) {
        return text;
    }
    const QString counts = QStringLiteral("bière %1, vin %2, alcool %3").arg(day->beer).arg(day->wine).arg(day->alcool);
    // "Sans alcool" already gives the result, so a total of zero standard glasses is left out and
    // the typed counts follow directly.
    if (state == DayState::NoAlcohol) {
        text += QStringLiteral(" (%1)").arg(counts);
    } else {
        text += QStringLiteral(", soit %1 (%2)").arg(StandardGlassesText(*alcohol), counts);
    }
    // Asked after the early return, so the mention of a later entry goes with days that have
    // counts.
    if (history.FilledInAfterwards(date)) {
        text += QStringLiteral(", ") + FilledInText(history.FilledInOn(date));
    }
    return text;
}

QString WeekSpan(QDate monday)
{
    // The year once, the Sunday's, even across New Year: it names the ISO week's year too.
    const QDate sunday = monday.addDays(6);
    // The Monday's month is written only when it differs from the Sunday's: "12 – 18 janv. 2009",
    // but "29 déc. – 4 janv. 2009". The date passed must be a Monday, as the end is simply six
    // days later.
    return (monday.month() != sunday.month() ? ShortDate(monday, false) : DayOfMonth(monday)) + QStringLiteral(" – ") +
           ShortDate(sunday);
}

// For a span of whatever length, unlike WeekSpan: both years are written when they differ, "14
// déc. 2009 – 10 janv. 2010". from has to be the earlier day, as nothing here puts the two in
// order.
QString DaySpan(QDate from, QDate to)
{
    QString first;
    // Year before month, for the same reason as in dayRange: equal months prove nothing when the
    // years differ.
    if (from.year() != to.year()) {
        first = ShortDate(from);
    } else if (from.month() != to.month()) {
        first = ShortDate(from, false);
    } else {
        first = DayOfMonth(from);
    }
    return first + QStringLiteral(" – ") + ShortDate(to);
}

QString LongWeekSpan(QDate monday)
{
    return QStringLiteral("semaine du %1 au %2").arg(LongDate(monday), LongDate(monday.addDays(6)));
}

QString VerdictWithParts(const Week &week)
{
    // The failing parts are asked for when the verdict is Exceeded; the other verdicts stand as
    // one word or phrase.
    if (week.verdict != Verdict::Exceeded) {
        return VerdictText(week.verdict);
    }
    return VerdictText(week.verdict) + QStringLiteral(" : ") + week.FailingParts().join(QStringLiteral(" ; "));
}

// One line that makes sense without the table's headings: the week's dates, its standard glasses
// with the typed ones in brackets, then the verdicts. SpokenWeekCell returns it for the first cell
// of a row.
QString WeekRowName(const Week &week)
{
    // The glasses as typed too, which the table's narrow layouts leave out.
    const QString total = week.recordedDays == 0 ? QStringLiteral("aucun jour renseigné")
                                                 : QStringLiteral("%1 (%2)").arg(StandardGlassesText(week.alcohol),
                                                                                 typedGlasses(week.total));
    // The three texts go in through one call of arg, which fills them in a single pass and does
    // not search the inserted text for further markers.
    QString text = QStringLiteral("%1, %2, %3").arg(LongWeekSpan(week.monday), total, VerdictWithParts(week));
    if (week.goal) {
        text += QStringLiteral(", objectif ") + GoalVerdictWithParts(week);
    }
    return text;
}

namespace {

// The week against the guideline in a sentence.
QString guidelineSentence(const Week &week)
{
    QString text = LongWeekSpan(week.monday);
    // LongWeekSpan starts in lower case because it is also used within sentences; here it opens
    // one. Its text is never empty, so its first character can be changed directly.
    text[0] = text[0].toUpper();
    text += QStringLiteral(" : ");
    text += VerdictText(week.verdict) + QStringLiteral(", ");
    // The two settled verdicts return from inside the switch. Incomplete leaves it for the
    // sentence below, which counts recorded days out of 7 and says that nothing is exceeded so
    // far.
    switch (week.verdict) {
    case Verdict::Within:
        return text + QStringLiteral("dans les repères.");
    case Verdict::Exceeded:
        return text + week.FailingParts().join(QStringLiteral(" ; ")) + QLatin1Char('.');
    case Verdict::Incomplete:
        break;
    }
    return text +
           QStringLiteral("%1 sur 7, aucun repère dépassé pour l'instant.")
               .arg(counted(week.recordedDays, QStringLiteral("jour renseigné"), QStringLiteral("jours renseignés")));
}

} // namespace

QString WeekVerdictSentence(const Week &week)
{
    // The guideline comes first and the goal, when there is one, in a second sentence. Both end
    // with their own full stop.
    QString text = guidelineSentence(week);
    if (week.goal) {
        // "Objectif : presque, 13,5 verres standard dans la semaine, pour 12 au plus."
        text += QStringLiteral(" Objectif : ") +
                (QStringList{GoalVerdictText(week.goal->verdict)} + goalMisses(week)).join(QStringLiteral(", ")) +
                QLatin1Char('.');
    }
    return text;
}

QString WeekCaption(WeekColumn column)
{
    // Line breaks inside the captions split long headings over two lines to keep the columns
    // narrow.
    switch (column) {
    case WeekColumn::Week:
        return QStringLiteral("Semaine");
    case WeekColumn::Standard:
        return QStringLiteral("Verres\nstandard");
    case WeekColumn::Total:
        return QStringLiteral("Verres\nnotés");
    case WeekColumn::Beer:
        return QStringLiteral("Bière");
    case WeekColumn::Wine:
        return QStringLiteral("Vin");
    case WeekColumn::Alcool:
        return QStringLiteral("Alcool");
    case WeekColumn::Maximum:
        return QStringLiteral("Maximum\nd'un jour");
    case WeekColumn::Without:
        return QStringLiteral("Jours sans\nalcool");
    case WeekColumn::NotRecorded:
        return QStringLiteral("Jours non\nrenseignés");
    case WeekColumn::Goal:
        return QStringLiteral("Objectif");
    // Count is the number of columns and not a column. It shares the ending with Verdict so that
    // the switch names each enumerator and the function still returns a text.
    case WeekColumn::Verdict:
    case WeekColumn::Count:
        break;
    }
    return QStringLiteral("Dans les\nrepères ?");
}

QString WeekCell(const Week &week, WeekColumn column)
{
    // A sum of nothing is no sum: a dash, never a 0 that would pass for a week without a glass.
    const auto sum = [&](qint64 value) {
        // Covers the drink counts and the typed total; the lambda below does the same for amounts
        // of alcohol. The test is on recorded days and not on the value, so a recorded week with
        // no drinks does show 0.
        return week.recordedDays == 0 ? QStringLiteral("—") : QString::number(value);
    };
    const auto standard = [&](Alcohol alcohol) {
        return week.recordedDays == 0 ? QStringLiteral("—") : StandardGlassesNumber(alcohol);
    };
    switch (column) {
    case WeekColumn::Week:
        return WeekSpan(week.monday);
    case WeekColumn::Standard:
        return standard(week.alcohol);
    case WeekColumn::Total:
        return sum(week.total);
    case WeekColumn::Beer:
        return sum(week.beer);
    case WeekColumn::Wine:
        return sum(week.wine);
    case WeekColumn::Alcool:
        return sum(week.alcool);
    case WeekColumn::Maximum:
        // The fallback for an absent highest day keeps the call valid; with no day recorded, the
        // lambda writes its dash and ignores the amount.
        return standard(week.highest.value_or(Alcohol()));
    case WeekColumn::Without:
        // Written even for a week with nothing recorded, unlike the sums: a count of days is true
        // at 0, and the next column shows how many days are not recorded.
        return QString::number(week.daysWithoutAlcohol);
    case WeekColumn::NotRecorded:
        return QString::number(week.DaysNotRecorded());
    case WeekColumn::Goal:
        // An empty cell, for a week without a goal; WeekColumnsShown leaves the column out when no
        // goal is set.
        return week.goal ? GoalVerdictText(week.goal->verdict) : QString();
    case WeekColumn::Verdict:
    case WeekColumn::Count:
        break;
    }
    // The column holds the word; the failing parts, which would not fit, are in what a screen reader reads.
    return VerdictText(week.verdict);
}

// Same cells as WeekCell, in words that can be heard on their own: the dash becomes a phrase, and
// the verdicts bring the parts that the narrow column leaves out.
QString SpokenWeekCell(const Week &week, WeekColumn column)
{
    switch (column) {
    case WeekColumn::Week:
        // A screen reader reads a row by its first cell: the whole week in a line.
        return WeekRowName(week);
    case WeekColumn::Standard:
    case WeekColumn::Total:
    case WeekColumn::Beer:
    case WeekColumn::Wine:
    case WeekColumn::Alcool:
    case WeekColumn::Maximum:
        // The test repeats the one inside WeekCell, so that its dash is replaced by words before
        // it gets here; both have to change together.
        return week.recordedDays == 0 ? QStringLiteral("non renseigné") : WeekCell(week, column);
    case WeekColumn::Without:
    case WeekColumn::NotRecorded:
        return WeekCell(week, column);
    case WeekColumn::Goal:
        return GoalVerdictWithParts(week);
    case WeekColumn::Verdict:
    case WeekColumn::Count:
        break;
    }
    return VerdictWithParts(week);
}

bool WeekColumnIsNumber(WeekColumn column)
{
    // Names the text columns and treats the others as numbers, so a new column that holds words
    // must be added to this test.
    return column != WeekColumn::Week && column != WeekColumn::Verdict && column != WeekColumn::Goal;
}

int WeekColumnsShown(const Goal &goal)
{
    // The columns shown are those declared before the value returned. This works while Goal is the
    // last column before Count: a column declared between them would vanish with the goal.
    return goal.IsSet() ? int(WeekColumn::Count) : int(WeekColumn::Goal);
}

QString WeekChartDescription(const std::vector<Week> &weeks)
{
    // The weeks come oldest first, as front() is used for the start of the range below and back()
    // for its end. An empty list has to return before either is read.
    const std::vector<Week> shown = LastWeeks(weeks);
    if (shown.empty()) {
        return QStringLiteral("Aucune semaine à montrer.");
    }
    // Built apart because one week alone cannot be described as a range from a first to a last.
    const QString weeksShown =
        shown.size() == 1 ? QStringLiteral("pour la seule semaine du %1").arg(DayMonthYear(shown.front().monday))
                          : QStringLiteral("de la semaine du %1 à celle du %2")
                                .arg(DayMonthYear(shown.front().monday), DayMonthYear(shown.back().monday));
    QString text = QStringLiteral("Verres standard par semaine, %1, avec le repère de %2 verres standard par semaine.")
                       .arg(weeksShown)
                       .arg(WeeklyLimit);
    QStringList above;
    int notRecorded = 0;
    for (const Week &week : shown) {
        // The weeks beyond the guideline are named with their totals, since a listener cannot pick
        // out the red bars; the others are not listed.
        if (week.verdict == Verdict::Exceeded) {
            above.append(
                QStringLiteral("semaine du %1, %2").arg(DayMonthYear(week.monday), StandardGlassesText(week.alcohol)));
        }
        // Counted independently of the verdict, so that an empty place in the chart is not taken
        // for a week without alcohol.
        if (week.recordedDays == 0) {
            ++notRecorded;
        }
    }
    if (above.isEmpty()) {
        text += QStringLiteral(" Aucune semaine hors des repères.");
    } else {
        text += QStringLiteral(" Hors des repères : ") + above.join(QStringLiteral(" ; ")) + QLatin1Char('.');
    }
    if (notRecorded > 0) {
        text += QStringLiteral(" Semaines sans aucun jour renseigné : %1.").arg(notRecorded);
    }
    // The goal's wording is taken from the first week that has one, so the weeks shown are
    // expected to share a single goal. With no such week, the description ends at the guideline.
    const auto reviewed = std::find_if(shown.begin(), shown.end(), [](const Week &week) { return week.goal; });
    if (reviewed == shown.end()) {
        return text;
    }
    const Goal &goal = reviewed->goal->goal;
    // Just the weekly maximum is spelled out, being the part of the goal that can be drawn on a
    // chart of glasses per week.
    if (goal.week) {
        text += QStringLiteral(" Objectif : au plus %1 verres standard par semaine.").arg(GoalNumber(*goal.week));
    }
    int reached = 0;
    int settled = 0;
    QStringList missed;
    for (const Week &week : shown) {
        if (!week.goal) {
            continue;
        }
        reached += week.goal->verdict == GoalVerdict::Reached ? 1 : 0;
        // Reached, Near and Missed make up the total; weeks with another verdict are left out of
        // it. With 5 reached, 2 near, 1 missed and 1 in progress, the sentence says "5 semaines
        // sur 8".
        settled += week.goal->verdict == GoalVerdict::Reached || week.goal->verdict == GoalVerdict::Near ||
                           week.goal->verdict == GoalVerdict::Missed
                       ? 1
                       : 0;
        // Near weeks count in the total but are not named, so the list can hold fewer weeks than
        // the total less those reached.
        if (week.goal->verdict == GoalVerdict::Missed) {
            missed.append(
                QStringLiteral("semaine du %1, %2").arg(DayMonthYear(week.monday), StandardGlassesText(week.alcohol)));
        }
    }
    text += QStringLiteral(" Objectif atteint %1 sur %2.")
                .arg(counted(reached, QStringLiteral("semaine"), QStringLiteral("semaines")))
                .arg(settled);
    if (!missed.isEmpty()) {
        text += QStringLiteral(" Objectif manqué : ") + missed.join(QStringLiteral(" ; ")) + QLatin1Char('.');
    }
    return text;
}

QString GoalChartLabel(qint64 tenths)
{
    return QStringLiteral("objectif ") + GoalNumber(tenths);
}

QString WeekChartTip(const Week &week)
{
    QString text =
        QStringLiteral("Semaine du %1 au %2 : ").arg(DayMonthYear(week.monday), DayMonthYear(week.monday.addDays(6)));
    // Returns before the totals, which would read as a week without a glass.
    if (week.recordedDays == 0) {
        return text + QStringLiteral("aucun jour renseigné");
    }
    // The glasses as typed beside the standard glasses they make.
    QStringList details{typedGlasses(week.total)};
    // How far the week is recorded is said when some counted day is not: "5 jours renseignés sur
    // 7". The comparison is with countedDays and not with 7, so a week with fewer counted days can
    // still be whole.
    if (week.recordedDays < week.countedDays) {
        details.append(
            QStringLiteral("%1 sur %2")
                .arg(counted(week.recordedDays, QStringLiteral("jour renseigné"), QStringLiteral("jours renseignés")))
                .arg(week.countedDays));
    }
    text += StandardGlassesText(week.alcohol) + QStringLiteral(" (") + details.join(QStringLiteral(", ")) +
            QLatin1Char(')');
    text += QStringLiteral(", dans les repères : ") + VerdictWithParts(week);
    if (week.goal) {
        text += QStringLiteral(", objectif ") + GoalVerdictWithParts(week);
    }
    return text;
}

// Fills one field per line of the summary. The two lines about the goal stay empty when none is
// set, and the lines about weeks are written even when no day is recorded.
SummaryLines SummaryText(const PeriodSummary &summary, const ReportSettings &settings)
{
    SummaryLines lines;
    QString recorded;
    // Zero is tested first, so that a period with no counted day either does not claim that its 0
    // days are "tous renseignés".
    if (summary.recordedDays == 0) {
        recorded = QStringLiteral("aucun renseigné");
    } else if (summary.recordedDays == summary.countedDays) {
        // "Tous" needs at least two days; a period of one recorded day reads "1 jour, renseigné".
        recorded = summary.countedDays >= 2 ? QStringLiteral("tous renseignés") : QStringLiteral("renseigné");
    } else {
        recorded = QStringLiteral("dont ") +
                   counted(summary.recordedDays, QStringLiteral("renseigné"), QStringLiteral("renseignés"));
    }
    if (summary.filledInDays > 0) {
        recorded += QStringLiteral(" (dont %1)")
                        .arg(counted(summary.filledInDays, QStringLiteral("jour saisi après coup"),
                                     QStringLiteral("jours saisis après coup")));
    }
    const QString days = counted(summary.countedDays, QStringLiteral("jour"), QStringLiteral("jours"));
    // As in dayRange, one day is not written as a span from itself to itself.
    if (summary.from == summary.to) {
        lines.range = QStringLiteral("Le %1 : %2, %3.").arg(LongDate(summary.from), days, recorded);
    } else {
        lines.range =
            QStringLiteral("Du %1 au %2 : %3, %4.").arg(LongDate(summary.from), LongDate(summary.to), days, recorded);
    }

    const QString noDay = QStringLiteral("aucun jour renseigné");
    const int recordedDays = summary.recordedDays;
    // Separates the periods that have figures from those that have none. The other branch divides
    // by recordedDays and dereferences the averages and the highest day, so nothing from it may
    // move above this test.
    if (recordedDays == 0) {
        lines.perWeek = QStringLiteral("Verres standard : ") + noDay;
        lines.grams = QStringLiteral("Alcool pur : ") + noDay;
        lines.daysWithout = QStringLiteral("Jours sans alcool : ") + noDay;
        lines.heavyDays = QStringLiteral("Jours à %1 verres standard ou plus : ").arg(HeavyDayGlasses) + noDay;
        lines.highest = QStringLiteral("Jour le plus chargé : ") + noDay;
        lines.risk = QStringLiteral("Niveau de risque de l'OMS : ") + noDay;
    } else {
        // Rounded from the exact totals, as every figure of standard glasses is.
        lines.perWeek = QStringLiteral("Verres standard : %1 par semaine, %2 par jour")
                            .arg(TenthsText(TenthsOfStandardGlasses(summary.alcohol * 7, recordedDays)),
                                 TenthsText(TenthsOfStandardGlasses(summary.alcohol, recordedDays)));
        // Kept because the risk line quotes the same figure further down; the level itself is
        // worked out from the exact alcohol and not from this rounded text.
        const QString grams = TenthsText(TenthsOfGrams(summary.alcohol, recordedDays));
        lines.grams = QStringLiteral("Alcool pur : %1 g par jour").arg(grams);
        // The average is followed by the count behind it: 6 days without alcohol over 21 recorded
        // days read "2,0 par semaine (6 jours)".
        lines.daysWithout =
            QStringLiteral("Jours sans alcool : %1 par semaine (%2)")
                .arg(oneDecimal(*summary.DaysWithoutPerWeek()),
                     counted(summary.daysWithoutAlcohol, QStringLiteral("jour"), QStringLiteral("jours")));
        lines.heavyDays = QStringLiteral("Jours à %1 verres standard ou plus : %2, soit %3 par mois")
                              .arg(HeavyDayGlasses)
                              .arg(summary.heavyDays)
                              .arg(oneDecimal(*summary.HeavyDaysPerMonth()));
        lines.highest = QStringLiteral("Jour le plus chargé : %1, le %2")
                            .arg(StandardGlassesText(*summary.highest), LongDate(summary.highestDay));
        // The level's bands are in the method box; the sex set gives one reading, none gives both.
        const auto level = [&](Sex sex) {
            // Indexed by the numeric value of the risk level, so the words have to stay in the
            // order of that enumeration, from lowest to highest, with one for each level.
            static const char *const names[] = {"faible", "moyen", "élevé", "très élevé"};
            return QString::fromUtf8(names[int(WhoRiskOf(summary.alcohol, recordedDays, sex))]);
        };
        QString reading;
        // With the sex set, its own reading is enough. Otherwise both are worked out, and said
        // once when they agree, "moyen pour une femme comme pour un homme", or one after the other
        // when they differ.
        if (settings.sex) {
            reading = level(*settings.sex) + (settings.sex == Sex::Female ? QStringLiteral(" pour une femme")
                                                                          : QStringLiteral(" pour un homme"));
        } else if (level(Sex::Female) == level(Sex::Male)) {
            reading = level(Sex::Female) + QStringLiteral(" pour une femme comme pour un homme");
        } else {
            reading = level(Sex::Female) + QStringLiteral(" pour une femme, ") + level(Sex::Male) +
                      QStringLiteral(" pour un homme");
        }
        lines.risk = QStringLiteral("Niveau de risque de l'OMS à %1 g par jour : %2").arg(grams, reading);
    }

    lines.weeksWithin = QStringLiteral("Semaines dans les repères : ");
    // The share is absent when there is no week to divide by. The test is on the optional, not on
    // its value, so a share of 0 is still written: "0 sur 3 (0 %)".
    if (const auto share = summary.ShareWithin()) {
        // The total is made of weeks within and weeks exceeded: 6 and 2 read "6 sur 8 (75 %)".
        // Incomplete weeks are mentioned after it and do not weigh on the percentage.
        lines.weeksWithin += QStringLiteral("%1 sur %2 (%3)")
                                 .arg(summary.weeksWithin)
                                 .arg(summary.weeksWithin + summary.weeksExceeded)
                                 .arg(Percent(*share));
        if (summary.weeksIncomplete > 0) {
            lines.weeksWithin += QStringLiteral(", sans compter ") + counted(summary.weeksIncomplete,
                                                                             QStringLiteral("semaine incomplète"),
                                                                             QStringLiteral("semaines incomplètes"));
        }
    } else {
        lines.weeksWithin += QStringLiteral("pas encore de semaine entièrement renseignée");
    }

    // Leaves goal and weeksReached empty; the lines above are complete at this point.
    if (!settings.goal.IsSet()) {
        return lines;
    }
    lines.goal = QStringLiteral("Objectif : ") + GoalPartsText(settings.goal);
    lines.weeksReached = QStringLiteral("Objectif atteint : ");
    // Gathers the weeks that the share does not count, so that they can be joined by "et" in one
    // closing phrase. It is used only when there is a share.
    QStringList apart;
    if (summary.weeksGoalIncomplete > 0) {
        apart.append(counted(summary.weeksGoalIncomplete, QStringLiteral("semaine incomplète"),
                             QStringLiteral("semaines incomplètes")));
    }
    if (summary.weeksInProgress > 0) {
        // One week in progress is "la semaine en cours", as its number would add nothing; from two
        // on they are counted.
        apart.append(summary.weeksInProgress == 1 ? QStringLiteral("la semaine en cours")
                                                  : counted(summary.weeksInProgress, QStringLiteral("semaine en cours"),
                                                            QStringLiteral("semaines en cours")));
    }
    if (const auto share = summary.ShareReached()) {
        // The arguments are chained, and the percent sign inserted by Percent is followed by a
        // bracket, not a digit, so the later calls do not take it for a marker. Near and missed
        // weeks are given beside the share because both are in its total.
        lines.weeksReached +=
            QStringLiteral("%1 sur %2 (%3), %4 presque, %5")
                .arg(counted(summary.weeksReached, QStringLiteral("semaine"), QStringLiteral("semaines")))
                .arg(summary.WeeksGoalSettled())
                .arg(Percent(*share))
                .arg(summary.weeksNear)
                .arg(counted(summary.weeksMissed, QStringLiteral("manquée"), QStringLiteral("manquées")));
        if (!apart.isEmpty()) {
            lines.weeksReached += QStringLiteral(", sans compter ") + apart.join(QStringLiteral(" et "));
        }
    } else {
        lines.weeksReached += QStringLiteral("pas encore de semaine entièrement renseignée");
    }
    return lines;
}

// Gives either a heading that explains why there is no comparison, with no lines under it, or a
// heading followed by five lines of "before → now". With no history at all, both stay empty.
TrendLines TrendText(const Comparison &comparison)
{
    TrendLines trend;
    const QString weeks = QStringLiteral("%1 semaines").arg(WeeksOf(comparison.period));
    switch (comparison.outcome) {
    case Comparison::Outcome::NoHistory:
        return trend;
    // The history starts too late for an earlier stretch of the same length, so the sentence names
    // the day on which it begins.
    case Comparison::Outcome::BeforeHistory:
        trend.heading = QStringLiteral("Pas de comparaison : l'historique ne commence que le %1 ; il ne contient pas "
                                       "les %2 d'avant.")
                            .arg(LongDate(comparison.firstDay), weeks);
        return trend;
    // Comes up when the beginning and end of the history are to be compared; the text gives the
    // weeks there are and the weeks it takes.
    case Comparison::Outcome::TooFewWeeks:
        trend.heading =
            QStringLiteral("Pas de comparaison : l'historique ne compte que %1 ; il en faut %2 pour comparer "
                           "ses %3 premières et ses %3 dernières semaines.")
                .arg(counted(comparison.recordedWeeks, QStringLiteral("semaine renseignée"),
                             QStringLiteral("semaines renseignées")))
                .arg(Comparison::WeeksNeeded)
                .arg(Comparison::EndWeeks);
        return trend;
    // The earlier stretch exists but too few of its days are recorded to compare with. The heading
    // names that stretch by its dates, so that the reader knows which days are thin.
    case Comparison::Outcome::TooFewRecorded: {
        const QString few = QStringLiteral("%1 sur %2, moins de la moitié.")
                                .arg(counted(comparison.earlier.recordedDays, QStringLiteral("jour renseigné"),
                                             QStringLiteral("jours renseignés")))
                                .arg(comparison.earlier.countedDays);
        trend.heading =
            comparison.period == Period::Everything
                ? QStringLiteral("Pas de comparaison des %1 premières semaines (%2) avec les %1 dernières : %3")
                      .arg(Comparison::EndWeeks)
                      .arg(span(comparison.earlier), few)
                : QStringLiteral("Pas de comparaison avec les %1 précédentes (%2) : %3")
                      .arg(weeks, span(comparison.earlier), few);
        return trend;
    }
    case Comparison::Outcome::Compared:
        break;
    }
    // Reached with the outcome Compared alone, as the other cases have returned.
    const PeriodSummary &before = comparison.earlier;
    const PeriodSummary &now = comparison.later;
    trend.heading = comparison.period == Period::Everything
                        ? QStringLiteral("Les %1 premières semaines (%2) et les %1 dernières (%3) :")
                              .arg(Comparison::EndWeeks)
                              .arg(span(before), span(now))
                        : QStringLiteral("Par rapport aux %1 précédentes (%2) :").arg(weeks, span(before));
    // Asked once and passed to both lines about glasses, so that the daily and the weekly figure
    // show a percentage together or not at all.
    const bool relative = comparison.RelativeChangeMeaningful();
    trend.lines.append(QStringLiteral("Verres standard par jour : ") +
                       relativeChange(before.AveragePerDay(), now.AveragePerDay(), relative));
    trend.lines.append(QStringLiteral("Verres standard par semaine : ") +
                       relativeChange(before.AveragePerWeek(), now.AveragePerWeek(), relative));
    // The two counts of days change by days, through dayChange, and take no account of the flag
    // used for the glasses.
    trend.lines.append(QStringLiteral("Jours sans alcool par semaine : ") +
                       dayChange(before.DaysWithoutPerWeek(), now.DaysWithoutPerWeek()));
    trend.lines.append(QStringLiteral("Jours à %1 verres standard ou plus par mois : ").arg(HeavyDayGlasses) +
                       dayChange(before.HeavyDaysPerMonth(), now.HeavyDaysPerMonth()));

    // A share already reads in percent: its change is in points, which "+88 %" of a share would hide.
    const auto shareBefore = before.ShareWithin();
    const auto shareNow = now.ShareWithin();
    QString share = (shareBefore ? Percent(*shareBefore) : missing) + QStringLiteral(" → ") +
                    (shareNow ? Percent(*shareNow) : missing);
    // The change needs both shares; with one of them absent, the dash stands and no points are
    // given.
    if (shareBefore && shareNow) {
        // The rounded percentages are subtracted, so that the points match what is shown: 12.6 %
        // and 24.4 % read "13 % → 24 %" and +11 points, where the exact difference of 11.8 would
        // read 12.
        const qint64 points = std::lround(*shareNow * 100) - std::lround(*shareBefore * 100);
        share += QStringLiteral(" (%1)").arg(signedNumber(points) + (points >= 2 || points <= -2
                                                                         ? QStringLiteral(" points")
                                                                         : QStringLiteral(" point")));
    }
    trend.lines.append(QStringLiteral("Semaines dans les repères : ") + share);
    return trend;
}

// Fills the lines in the order in which they can be relied on: the days covered and the caution
// first, then the score, its three answers and the reading when there are enough days. When
// audit.from is invalid and the year is not whole, covers stays empty.
AuditCLines AuditCText(const DiaryAuditC &audit, const ReportSettings &settings)
{
    AuditCLines lines;
    const QString recorded =
        counted(audit.recordedDays, QStringLiteral("jour renseigné"), QStringLiteral("jours renseignés"));
    if (audit.WholeYear()) {
        lines.covers = QStringLiteral("Sur les %1 des %2 derniers jours (du %3 au %4).")
                           .arg(recorded)
                           .arg(DiaryAuditC::YearDays)
                           .arg(LongDate(audit.from), LongDate(audit.to));
    } else if (audit.from.isValid()) {
        // Full months, cut and not rounded: 100 days make "3 mois". Less than one month is given
        // in days instead of "0 mois".
        const int months = int(audit.countedDays / DaysPerMonth);
        const QString length = months >= 1
                                   ? counted(months, QStringLiteral("mois"), QStringLiteral("mois"))
                                   : counted(audit.countedDays, QStringLiteral("jour"), QStringLiteral("jours"));
        lines.covers = QStringLiteral("L'historique ne couvre que %1 (depuis le %2) : sur ses %3.")
                           .arg(length, LongDate(audit.from), recorded);
        // Replaces the sentence just built, whose plural "ses" does not fit a single day.
        if (audit.recordedDays == 1) {
            lines.covers = QStringLiteral("L'historique ne couvre que %1 (depuis le %2) : sur son seul jour renseigné.")
                               .arg(length, LongDate(audit.from));
        }
    }
    lines.caution = QStringLiteral("Calculé d'après le journal, et non posé en consultation : ce n'est pas un "
                                   "diagnostic.");
    // Leaves answers and reading empty. The divisions by recordedDays below rely on this return
    // and have to stay after it.
    if (!audit.Answered()) {
        lines.score = QStringLiteral("AUDIT-C d'après le journal : impossible à calculer, il faut au moins %1 jours "
                                     "renseignés.")
                          .arg(DiaryAuditC::LeastRecordedDays);
        return lines;
    }
    // The 12 is three questions of 0 to 4 points each, which is also why each table of words below
    // has five entries.
    lines.score = QStringLiteral("AUDIT-C d'après le journal : %1 sur 12").arg(audit.Score());
    const auto points = [](int score) { return counted(score, QStringLiteral("point"), QStringLiteral("points")); };
    const double perDay = double(audit.drinkingDays) / audit.recordedDays;
    // Indexed by the points of the first question. The wording describes what can be counted in a
    // diary and so differs from the choices that AuditCChoice offers to the person.
    static const char *const often[] = {"jamais", "moins de 2 fois par mois", "2 fois par mois ou plus",
                                        "2 fois par semaine ou plus", "4 fois par semaine ou plus"};
    // The points are followed by the figure behind them, over recorded days and not calendar days:
    // 150 days with alcohol out of 300 recorded give 0.5 a day, so "3,5 jours avec alcool par
    // semaine".
    lines.answers.append(
        QStringLiteral("1. Fréquence de consommation : %1, %2 (%3 jours avec alcool par semaine)")
            .arg(QString::fromUtf8(often[audit.frequency]), points(audit.frequency), oneDecimal(7 * perDay)));
    static const char *const quantity[] = {"1 ou 2", "3 ou 4", "5 ou 6", "7 à 9", "10 ou plus"};
    // typicalDay is empty when no recorded day had alcohol; there is then no median to show, and
    // the answer is worth 0 point whatever the table says for its first entry.
    lines.answers.append(
        audit.typicalDay
            ? QStringLiteral("2. Verres standard un jour de consommation ordinaire : %1, %2 (médiane : %3)")
                  .arg(QString::fromUtf8(quantity[audit.quantity]), points(audit.quantity),
                       StandardGlassesNumber(*audit.typicalDay))
            : QStringLiteral("2. Verres standard un jour de consommation ordinaire : aucun jour avec alcool, 0 point"));
    static const char *const heavy[] = {"jamais", "moins d'une fois par mois", "une fois par mois ou plus",
                                        "une fois par semaine ou plus", "5 jours par semaine ou plus"};
    // Heavy days are also counted against recorded days, then scaled to a month, so gaps in the
    // diary do not lower the rate.
    lines.answers.append(QStringLiteral("3. Jours à %1 verres standard ou plus : %2, %3 (%4 par mois)")
                             .arg(HeavyDayGlasses)
                             .arg(QString::fromUtf8(heavy[audit.heavyFrequency]), points(audit.heavyFrequency),
                                  oneDecimal(DaysPerMonth * audit.heavyDays / audit.recordedDays)));

    lines.reading = AuditCReading(audit.Score(), settings);
    return lines;
}

QString AuditCReading(int score, const ReportSettings &settings)
{
    const auto reading = [&](Sex sex) {
        // The higher threshold is tested first: a score that reaches it passes the misuse
        // threshold as well and would otherwise get the milder wording. This threshold does not
        // depend on the sex.
        if (score >= DependenceScore) {
            return QStringLiteral("dépendance probable");
        }
        return score >= MisuseScore(sex) ? QStringLiteral("mésusage suggéré")
                                         : QStringLiteral("pas de mésusage "
                                                          "suggéré");
    };
    const QString thresholds = QStringLiteral("Seuils de la Société française d'alcoologie : ");
    // With the sex set, just the thresholds that apply are quoted. Otherwise both misuse
    // thresholds are given, with a reading for each sex, as one score can fall on different sides
    // of them.
    if (settings.sex) {
        const bool woman = settings.sex == Sex::Female;
        return thresholds +
               QStringLiteral("pour %1, %2 ou plus suggère un mésusage, %3 ou plus une dépendance probable. "
                              "Ici : %4.")
                   .arg(woman ? QStringLiteral("une femme") : QStringLiteral("un homme"))
                   .arg(MisuseScore(*settings.sex))
                   .arg(DependenceScore)
                   .arg(reading(*settings.sex));
    }
    // Both readings are worked out before the sentence so that they can be compared; when they are
    // equal, one is written for both.
    const QString woman = reading(Sex::Female);
    const QString man = reading(Sex::Male);
    return thresholds + QStringLiteral("un mésusage est suggéré à partir de %1 pour une femme et de %2 "
                                       "pour un homme, une dépendance probable à partir de %3. Ici : %4.")
                            .arg(MisuseScore(Sex::Female))
                            .arg(MisuseScore(Sex::Male))
                            .arg(DependenceScore)
                            .arg(woman == man ? woman + QStringLiteral(", pour une femme comme pour un homme")
                                              : woman + QStringLiteral(" pour une femme, ") + man +
                                                    QStringLiteral(" pour un homme"));
}

QString AuditCQuestion(int question)
{
    // question counts from 0 and is not checked against the size of the table, so callers have to
    // stay below Questions.
    static const char *const questions[AnsweredAuditC::Questions] = {
        "Combien de fois vous arrive-t-il de boire de l'alcool ?",
        "Combien de verres standard buvez-vous au cours d'une journée ordinaire où vous buvez de l'alcool ?",
        "Au cours d'une même occasion, combien de fois vous arrive-t-il de boire six verres standard ou plus ?",
    };
    return QStringLiteral("« %1 »").arg(QString::fromUtf8(questions[question]));
}

QString AuditCChoice(int question, int choice)
{
    // The first index is the question in the order of AuditCQuestion, the second the choice from
    // the lowest to the highest. Neither is checked, and reordering a row would attach its words
    // to other choices.
    static const char *const choices[AnsweredAuditC::Questions][AnsweredAuditC::Choices] = {
        {"Jamais", "1 fois par mois ou moins", "2 à 4 fois par mois", "2 à 3 fois par semaine",
         "Au moins 4 fois par semaine"},
        {"1 ou 2", "3 ou 4", "5 ou 6", "7 à 9", "10 ou plus"},
        {"Jamais", "Moins d'une fois par mois", "Une fois par mois", "Une fois par semaine",
         "Tous les jours ou presque"},
    };
    return QString::fromUtf8(choices[question][choice]);
}

QString AuditCPoints(int points)
{
    return counted(points, QStringLiteral("point"), QStringLiteral("points"));
}

// Speaks to the person, for the screen; AnsweredAuditCPrinted words the same answers in the third
// person. With no answers yet, offer stays empty.
AnsweredAuditCLines AnsweredAuditCText(const std::vector<AnsweredAuditC> &answered, QDate today)
{
    AnsweredAuditCLines lines;
    if (answered.empty()) {
        lines.last = QStringLiteral("Vous n'avez pas encore répondu vous-même au questionnaire AUDIT-C : vos réponses "
                                    "se placeront à côté de celles du journal.");
        return lines;
    }
    // The sets are kept oldest first, so the last one is the latest; it can be read because the
    // empty list has already returned.
    const AnsweredAuditC &last = answered.back();
    // answers[0] is question 1: the array counts from 0 and the text from 1. The stored answers
    // are used directly as points.
    lines.last = QStringLiteral("Vos réponses du %1 : %2 sur 12 (question 1 : %3, question 2 : %4, question 3 : %5).")
                     .arg(LongDate(last.date))
                     .arg(last.Score())
                     .arg(AuditCPoints(last.answers[0]), AuditCPoints(last.answers[1]), AuditCPoints(last.answers[2]));
    const QDate again = AuditCOfferedAgainOn(answered);
    // The day itself counts as due, hence >=. The four weeks are written in the text while the
    // date comes from AuditCOfferedAgainOn, so the two have to be kept in step.
    lines.offer =
        today >= again
            ? QStringLiteral("Quatre semaines ont passé : le questionnaire vous est proposé de "
                             "nouveau.")
            : QStringLiteral("Le questionnaire vous sera proposé de nouveau à partir du %1.").arg(LongDate(again));
    return lines;
}

QString AnsweredAuditCPrinted(const std::vector<AnsweredAuditC> &answered)
{
    if (answered.empty()) {
        return QStringLiteral("Questionnaire AUDIT-C : la personne n'y a pas encore répondu elle-même dans le bilan.");
    }
    QStringList sets;
    // The newest first, and two at most: the last answers, and whether they moved since the ones before.
    for (auto set = answered.rbegin(); set != answered.rend() && sets.size() < 2; ++set) {
        // The first set written explains its three numbers and the second relies on it: "le 5
        // janvier 2010, 7 sur 12 (3, 2 et 2 points aux questions 1, 2 et 3) ; le 1er décembre
        // 2009, 8 sur 12 (4, 2 et 2)".
        const QString points = sets.isEmpty() ? QStringLiteral("%1, %2 et %3 points aux questions 1, 2 et 3")
                                              : QStringLiteral("%1, %2 et %3");
        // points is filled in completely before it goes into the outer text. Its markers have the
        // same numbers as the outer ones and would be mixed up with them if it were inserted
        // first.
        sets.append(QStringLiteral("le %1, %2 sur 12 (%3)")
                        .arg(DayMonthYear(set->date))
                        .arg(set->Score())
                        .arg(points.arg(set->answers[0]).arg(set->answers[1]).arg(set->answers[2])));
    }
    return QStringLiteral("Réponses de la personne au questionnaire AUDIT-C : %1.")
        .arg(sets.join(QStringLiteral(" ; ")));
}

// MethodText and CaveatText both take this sentence, so the explanation of what a date stands for
// is worded once.
QString DayConventionText(const ReportSettings &settings)
{
    return settings.dayBefore
               ? QStringLiteral("Les verres notés un jour sont ceux de la veille (réglage DayBefore=1) : chaque date "
                                "est celle où ils ont été bus.")
               : QStringLiteral("Les verres notés un jour sont ceux de ce jour-là.");
}

// Lists the rules behind the figures, one entry per rule, so that the report can be understood on
// paper. The goal's entry appears only when a goal is set, so the position of the later ones is
// not fixed.
QStringList MethodText(const ReportSettings &settings, const PeriodSummary &summary)
{
    // Matched by position with settings.measures: beer, wine, then spirits. The loop runs over the
    // measures, so a further one would need its words here first.
    static const char *const kinds[] = {"un verre de bière", "un verre de vin", "un verre d'alcool"};
    QStringList glasses;
    for (std::size_t kind = 0; kind < settings.measures.size(); ++kind) {
        const DrinkMeasure &measure = settings.measures[kind];
        // The amounts come from OfOne(), the same measure that is described, so the text shows the
        // size of a single typed glass in grams and in standard glasses.
        glasses.append(QStringLiteral("%1 : %2 cl à %3%4, soit %5 g d'alcool pur, %6")
                           .arg(QString::fromUtf8(kinds[kind]), french().toString(measure.Cl()),
                                french().toString(measure.Degree()), QString(noBreakSpace) + QLatin1Char('%'),
                                TenthsText(TenthsOfGrams(measure.OfOne())), StandardGlassesText(measure.OfOne())));
    }
    QStringList lines;
    // The limits are taken from the constants, but the source and its year are plain text and need
    // changing by hand along with them.
    lines.append(
        QStringLiteral("Repères de Santé publique France (2017), en verres standard : au plus %1 par semaine, au "
                       "plus %2 par jour, et des jours sans alcool chaque semaine.")
            .arg(WeeklyLimit)
            .arg(DailyLimit));
    if (settings.goal.IsSet()) {
        lines.append(goalMethodText(settings.goal));
    }
    // By the formula written here, one glass of 25 cl at 5 % is 1 × 25 × 10 × 5 / 100 × 0,8 = 10
    // g, which is one standard glass.
    lines.append(QStringLiteral("Les verres notés sont convertis en verres standard de 10 g d'alcool pur (grammes = "
                                "nombre × cl × 10 × degré / 100 × 0,8) : ") +
                 glasses.join(QStringLiteral(" ; ")) + QLatin1Char('.'));
    lines.append(DayConventionText(settings));
    lines.append(
        QStringLiteral("Un jour où la fenêtre du jour a été fermée sans rien taper compte 0 verre ; un jour où "
                       "elle n'a pas été ouverte est « non renseigné » et n'entre dans aucune moyenne : toutes "
                       "les moyennes sont celles des jours renseignés."));
    const auto bands = [](Sex sex) {
        // Three upper bounds make four levels, as the last one is open. The words are those of the
        // table in SummaryText and should change with it.
        const std::array<qint64, 3> bounds = WhoUpperBounds(sex);
        return QStringLiteral("faible jusqu'à %1 g, moyen jusqu'à %2 g, élevé jusqu'à %3 g, très élevé au-delà")
            .arg(bounds[0])
            .arg(bounds[1])
            .arg(bounds[2]);
    };
    lines.append(QStringLiteral("Niveaux de risque de l'OMS, en grammes d'alcool pur par jour : pour une femme, %1 ; "
                                "pour un homme, %2.")
                     .arg(bands(Sex::Female), bands(Sex::Male)));
    // The absence of later entries is stated too, so that silence is not mistaken for an omission.
    // Otherwise their number is set against the recorded days, of which they are a part.
    lines.append(
        summary.filledInDays == 0
            ? QStringLiteral("Aucun jour de la période n'a été saisi après coup : tous ont été notés dans la "
                             "fenêtre du jour.")
            : QStringLiteral("Saisis après coup, depuis le bilan, plutôt que le jour même : %1 sur les %2 de la "
                             "période (un coin noir les marque dans le calendrier).")
                  .arg(counted(summary.filledInDays, QStringLiteral("jour"), QStringLiteral("jours")),
                       counted(summary.recordedDays, QStringLiteral("renseigné"), QStringLiteral("renseignés"))));
    return lines;
}

// Three series in the same form, each with its current run and its longest. weeksReached stays
// empty without a goal.
RunLines RunsText(const Runs &runs, const Goal &goal)
{
    RunLines lines;
    lines.daysWithout = QStringLiteral("Jours sans alcool d'affilée : ") +
                        runText(runs.currentDaysWithout, runs.longestDaysWithout, QStringLiteral("jour"),
                                QStringLiteral("jours"), QStringLiteral("aucun"));
    lines.weeksWithin = QStringLiteral("Semaines dans les repères d'affilée : ") +
                        runText(runs.currentWeeksWithin, runs.longestWeeksWithin, QStringLiteral("semaine"),
                                QStringLiteral("semaines"), QStringLiteral("aucune"));
    if (goal.IsSet()) {
        lines.weeksReached = QStringLiteral("Semaines à l'objectif d'affilée : ") +
                             runText(runs.currentWeeksReached, runs.longestWeeksReached, QStringLiteral("semaine"),
                                     QStringLiteral("semaines"), QStringLiteral("aucune"));
    }
    lines.note = QStringLiteral("Un jour non renseigné interrompt une série, comme un jour avec alcool ; aujourd'hui "
                                "n'y compte qu'une fois renseigné.");
    return lines;
}

QString MonthCaption(MonthColumn column)
{
    switch (column) {
    case MonthColumn::Month:
        return QStringLiteral("Mois");
    case MonthColumn::Standard:
        return QStringLiteral("Verres standard");
    case MonthColumn::PerDay:
        return QStringLiteral("Par jour renseigné");
    case MonthColumn::Total:
        return QStringLiteral("Verres notés");
    case MonthColumn::DaysRecorded:
        return QStringLiteral("Jours renseignés");
    case MonthColumn::DaysWithout:
        return QStringLiteral("Jours sans alcool");
    case MonthColumn::DaysAbove:
        // The limit is put into the heading from the constant, so the caption follows a change to
        // it; the caption of heavy days does the same.
        return QStringLiteral("Jours au-delà de %1").arg(DailyLimit);
    case MonthColumn::HeavyDays:
        return QStringLiteral("Jours à %1 ou plus").arg(HeavyDayGlasses);
    case MonthColumn::GoalWeeks:
        return QStringLiteral("Semaines à l'objectif");
    case MonthColumn::WeeksWithin:
    case MonthColumn::Count:
        break;
    }
    return QStringLiteral("Semaines dans les repères");
}

QString MonthCell(const Month &month, MonthColumn column)
{
    switch (column) {
    case MonthColumn::Month: {
        QString text = MonthYear(month.first);
        // Marks a month that is not whole, so that its totals are not compared with a full one:
        // "janvier 2009 (depuis le 15)". A month cut at both ends mentions its start alone.
        if (month.first.day() != 1) {
            text += QStringLiteral(" (depuis le %1)").arg(DayOfMonth(month.first));
        } else if (month.last.day() != month.last.daysInMonth()) {
            text += QStringLiteral(" (jusqu'au %1)").arg(DayOfMonth(month.last));
        }
        return text;
    }
    case MonthColumn::Standard:
        // As in the week table, a month with no recorded day shows a dash for its sums and
        // averages, because a 0 would claim that nothing was drunk.
        return month.recordedDays == 0 ? missing : StandardGlassesNumber(month.alcohol);
    case MonthColumn::PerDay:
        return month.recordedDays == 0 ? missing : month.StandardGlassesPerRecordedDay();
    case MonthColumn::Total:
        return month.recordedDays == 0 ? missing : QString::number(month.total);
    case MonthColumn::DaysRecorded:
        // Both ends count, hence the + 1: from the 15th to the 31st daysTo gives 16, for 17 days.
        // This cell needs no dash, as 0 recorded days is a true figure.
        return QStringLiteral("%1 sur %2").arg(month.recordedDays).arg(month.first.daysTo(month.last) + 1);
    case MonthColumn::DaysWithout:
        return month.recordedDays == 0 ? missing : QString::number(month.daysWithoutAlcohol);
    case MonthColumn::DaysAbove:
        return month.recordedDays == 0 ? missing : QString::number(month.daysAboveDailyLimit);
    case MonthColumn::HeavyDays:
        return month.recordedDays == 0 ? missing : QString::number(month.heavyDays);
    case MonthColumn::GoalWeeks:
        // The test of the goal has to come first, since settled is read through it. No settled
        // week gives a dash rather than "0 sur 0".
        return !month.goal || month.goal->settled == 0
                   ? missing
                   : QStringLiteral("%1 sur %2").arg(month.goal->reached).arg(month.goal->settled);
    case MonthColumn::WeeksWithin:
    case MonthColumn::Count:
        break;
    }
    // Weeks that are neither within nor exceeded are left out of the total, as in the summary's
    // share.
    const int settled = month.weeksWithin + month.weeksExceeded;
    return settled == 0 ? missing : QStringLiteral("%1 sur %2").arg(month.weeksWithin).arg(settled);
}

bool MonthColumnIsNumber(MonthColumn column)
{
    return column != MonthColumn::Month;
}

int MonthColumnsShown(const Goal &goal)
{
    // As for the weeks, hiding the goal's column works while GoalWeeks is the last one declared
    // before Count.
    return goal.IsSet() ? int(MonthColumn::Count) : int(MonthColumn::GoalWeeks);
}

QString MonthRowName(const Month &month)
{
    // The month's name opens the line without a caption; the other cells need theirs, because the
    // line is read apart from the table's headings.
    QStringList parts{MonthCell(month, MonthColumn::Month)};
    // Starts at 1 because Month is column 0 and is already written; Month therefore has to stay
    // first in the enumeration.
    for (int column = 1; column < int(MonthColumn::Count); ++column) {
        // Skipped by the month's own goal, so that a report without one does not read out a
        // caption followed by a dash.
        if (MonthColumn(column) == MonthColumn::GoalWeeks && !month.goal) {
            continue;
        }
        parts.append(MonthCaption(MonthColumn(column)) + QStringLiteral(" : ") + MonthCell(month, MonthColumn(column)));
    }
    return parts.join(QStringLiteral(", "));
}

QString PeriodName(Period period)
{
    switch (period) {
    case Period::FourWeeks:
        return QStringLiteral("4 dernières semaines");
    case Period::ThreeMonths:
        return QStringLiteral("3 derniers mois");
    case Period::TwelveMonths:
        return QStringLiteral("12 derniers mois");
    case Period::Everything:
        break;
    }
    return QStringLiteral("Tout l'historique");
}

QString CaveatText(const ReportSettings &settings)
{
    QStringList measures;
    // In the order of settings.measures, as in MethodText, but without the article, for a shorter
    // list.
    static const char *const kinds[] = {"bière", "vin", "alcool"};
    for (std::size_t kind = 0; kind < settings.measures.size(); ++kind) {
        measures.append(QStringLiteral("%1 %2 cl à %3%4")
                            .arg(QString::fromUtf8(kinds[kind]), french().toString(settings.measures[kind].Cl()),
                                 french().toString(settings.measures[kind].Degree()),
                                 QString(noBreakSpace) + QLatin1Char('%')));
    }
    // A condensed form of MethodText. The limits of 10 and 2 are written into the sentence here,
    // not taken from WeeklyLimit and DailyLimit, so a change to those constants has to be repeated
    // by hand.
    QString text =
        QStringLiteral("Repères : au plus 10 verres standard (10 g d'alcool pur) par semaine, 2 par jour, et des "
                       "jours sans alcool chaque semaine (Santé publique France, 2017). Verres comptés : %1. %2")
            .arg(measures.join(QStringLiteral(", ")), DayConventionText(settings));
    if (settings.goal.IsSet()) {
        text += QStringLiteral(" Objectif personnel : %1 ; les couleurs le suivent.").arg(GoalPartsText(settings.goal));
    }
    return text;
}

QString SkippedFilesText(const QStringList &files)
{
    // An empty text when everything could be read, so the caller can tell that there is nothing to
    // report.
    if (files.isEmpty()) {
        return {};
    }
    const QString head = files.size() == 1 ? QStringLiteral("Fichier illisible ou endommagé, ignoré : ")
                                           : QStringLiteral("Fichiers illisibles ou endommagés, ignorés : ");
    // The names are joined by + and not through arg, so a file name that contains "%1" is shown as
    // it is.
    return head + files.join(QStringLiteral(", ")) + QStringLiteral(". Le reste de l'historique est affiché.");
}

QString NoHistoryText()
{
    return QStringLiteral("Aucune consommation n'est encore enregistrée. Le bilan se remplira dès que vous aurez "
                          "noté vos verres d'une journée dans Verres.");
}

QString ReportTitle()
{
    return QStringLiteral("Bilan de consommation");
}

QString SummaryHeading()
{
    return QStringLiteral("Résumé");
}

QString ChartHeading()
{
    // Takes the number of weeks from ChartWeeks, so the heading follows the constant.
    return QStringLiteral("Verres standard par semaine, sur les %1 dernières semaines").arg(ChartWeeks);
}

QString ChartLegend()
{
    // Without a goal, colours stand for the guideline. The red is doubled by a triangle, so the
    // verdict can be read without seeing the colour.
    return QStringLiteral("Vert : semaine dans les repères. Rouge et ▲ : hors des repères. Hachuré : incomplète. Carré "
                          "vide : aucun jour renseigné. Trait noir : %1 verres standard. Tirets bleus : moyenne sur %2 "
                          "semaines des jours renseignés.")
        .arg(WeeklyLimit)
        .arg(AverageWeeks);
}

QString ChartLegend(const Goal &goal)
{
    // With a goal, green, orange and red change meaning and follow the goal, while the black line
    // still marks the guideline; without one, the other legend applies as it is.
    if (!goal.IsSet()) {
        return ChartLegend();
    }
    QString text = QStringLiteral("Vert : objectif atteint. Orange et △ : presque. Rouge et ▲ : manqué. Hachuré : en "
                                  "cours ou incomplète. Carré vide : aucun jour renseigné. Trait noir : repère de %1 "
                                  "verres standard.")
                       .arg(WeeklyLimit);
    // The violet line belongs to the weekly maximum. A goal made of days without alcohol or of a
    // daily maximum alone has no such line to explain.
    if (goal.week) {
        text += QStringLiteral(" Pointillés violets : objectif de %1.").arg(GoalNumber(*goal.week));
    }
    return text + QStringLiteral(" Tirets bleus : moyenne sur %1 semaines des jours renseignés.").arg(AverageWeeks);
}

QString CalendarHeading()
{
    return QStringLiteral("Calendrier");
}

QString LegendText(DayState state)
{
    switch (state) {
    case DayState::NoAlcohol:
        return QStringLiteral("Sans alcool");
    case DayState::Within:
        // The limit itself belongs to this state: exactly DailyLimit glasses is still within, and
        // the next state starts above it.
        return QStringLiteral("Jusqu'à %1 verres standard").arg(DailyLimit);
    case DayState::Above:
        return QStringLiteral("Plus de %1 verres standard").arg(DailyLimit);
    case DayState::NotRecorded:
        break;
    }
    return QStringLiteral("Non renseigné");
}

QString LegendText(DayState state, const ReportSettings &settings)
{
    // A daily goal moves the border between Within and Above and nothing else, so the two other
    // states, and a goal without a daily part, keep the guideline's wording.
    if (!settings.goal.day || (state != DayState::Within && state != DayState::Above)) {
        return LegendText(state);
    }
    const qint64 tenths = *settings.goal.day;
    // A goal of 15 tenths gives "Jusqu'à 1,5 verre standard (objectif)"; the word in brackets
    // tells that the border is the person's own and not the guideline.
    const QString glasses =
        GoalNumber(tenths) + (tenths >= 20 ? QStringLiteral(" verres standard") : QStringLiteral(" verre standard"));
    return (state == DayState::Within ? QStringLiteral("Jusqu'à %1 (objectif)")
                                      : QStringLiteral("Plus de %1 (objectif)"))
        .arg(glasses);
}

QString TodayLegend()
{
    return QStringLiteral("Aujourd'hui (cadre)");
}

QString FilledInLegend()
{
    return QStringLiteral("Saisi après coup (coin noir)");
}

QString MadeOnText(QDate today, QDate firstDay)
{
    // An invalid first day means that there are no days to span, so the text gives just the date
    // on which the report was made. Otherwise the span runs to today.
    if (!firstDay.isValid()) {
        return QStringLiteral("Établi le %1.").arg(LongDate(today));
    }
    return QStringLiteral("Établi le %1, d'après les jours du %2 au %3.")
        .arg(LongDate(today), LongDate(firstDay), LongDate(today));
}

QString FillInWhat(QDate day)
{
    return QStringLiteral("Saisir ou corriger les verres du %1 (Entrée ou double clic sur un jour du calendrier).")
        .arg(LongDate(day));
}

QString EraseWhat(QDate day)
{
    return QStringLiteral("Effacer les verres saisis après coup pour le %1 : le bilan montrera ce que les archives "
                          "gardent de ce jour, ou « non renseigné ».")
        .arg(LongDate(day));
}

QString CorrectTodayWhat(bool dayBefore)
{
    // dayBefore means that the glasses typed today were drunk the day before, so the text has to
    // speak of yesterday's glasses although they were noted today.
    return QStringLiteral("Corriger les verres %1 que la fenêtre du jour a notés aujourd'hui, sans attendre demain.")
        .arg(dayBefore ? QStringLiteral("d'hier") : QStringLiteral("du jour"));
}

QString EraseQuestion(QDate day)
{
    return QStringLiteral("Effacer les verres saisis pour le %1 ? Le bilan montrera alors ce que les archives gardent "
                          "de ce jour, ou « non renseigné ».")
        .arg(LongDate(day));
}

QString UnlistedFolderText(const QString &folder)
{
    return QStringLiteral("Le dossier %1 n'a pas pu être listé : ses archives mensuelles n'ont pas été lues, et le "
                          "bilan ne montre que ce que contient Conso.ini.")
        .arg(folder);
}

QString ExportWhat(ExportFormat format)
{
    // The names start with a lower-case article because ExportedText puts them in the middle of
    // its sentence.
    switch (format) {
    case ExportFormat::DaysCsv:
        return QStringLiteral("les jours en CSV");
    case ExportFormat::WeeksCsv:
        return QStringLiteral("les semaines en CSV");
    case ExportFormat::MonthsCsv:
        return QStringLiteral("les mois en CSV");
    case ExportFormat::ReportPdf:
        break;
    }
    return QStringLiteral("le bilan en PDF");
}

QString ExportedText(ExportFormat format, const QString &file)
{
    // Paths use "/" inside Qt, so the file is turned into the system's own form for display. Both
    // texts go in with one call, and a "%1" in the path is left alone.
    return QStringLiteral("Exporté : %1, dans %2.").arg(ExportWhat(format), QDir::toNativeSeparators(file));
}

QString NotExportedText(const QString &reason)
{
    // The reason is an error box's message, which the box ends with a "." when it has none.
    const bool ended = reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!'));
    // Adds a full stop unless the reason ends with one or with "!", so that the message never
    // closes with two. The reason can quote a path, and the single call of arg leaves a "%2"
    // inside it untouched.
    return QStringLiteral("Rien n'a été exporté : %1%2").arg(reason, ended ? QString() : QStringLiteral("."));
}
