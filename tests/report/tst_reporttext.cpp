#include "history/HistorySupport.h"
#include "history/Progress.h"
#include "report/text/ReportText.h"

#include <QTest>

#include <functional>

// The report's French words, which the window and the PDF both show: dates, plurals, numbers, a day's description,
// the trend, the runs and the tables' cells. The sentences about a history are worked out from a real one through
// the model, so that a sentence that reads a figure from the wrong side shows here.
class TestReportText : public QObject
{
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
};

// What a row of the table says.
enum class Sentence
{
    LongDate,        // of date
    DayOfMonthYear,  // of date, as the chart's words write it
    Glasses,         // of number
    AverageGlasses,  // of number
    DrinkCounts,     // of the first day's counts
    WeekSpan,        // of the week holding date
    DayDescription,  // of date in the history, today being 20/01/2009
    Legend,          // the four states' words
    Trend,           // of period: its heading, then its lines
    TrendHeading,    // of period: its heading alone
    RunOfDays,       // the days without alcohol in a row
    RunOfWeeks,      // the weeks within the guideline in a row
    MonthCaptions,   // the months table's columns
    MonthCells,      // the months table's row of the month holding date
    WeekCells,       // the weeks table's row of the week holding date, as shown
    SpokenWeekCells, // the same row as a screen reader reads it
};
Q_DECLARE_METATYPE(Sentence)
Q_DECLARE_METATYPE(Period)

using Days = QList<std::pair<QDate, DayCounts>>;
Q_DECLARE_METATYPE(Days)

namespace {

// Tuesday 20/01/2009, not recorded in the histories the trend and the runs are read from.
const QDate today(2009, 1, 20);

// Every day from first to the day before today, with the glasses of wine glasses(date) gives; a negative count
// leaves the day not recorded.
Days daysFrom(QDate first, const std::function<int(QDate)> &glasses)
{
    Days days;
    for (QDate date = first; date < today; date = date.addDays(1)) {
        if (const int count = glasses(date); count >= 0) {
            days.append({date, {0, count, 0}});
        }
    }
    return days;
}

bool mondayOrTuesday(QDate date)
{
    return date.dayOfWeek() <= 2;
}

// December: 3 glasses a day but on Mondays and Tuesdays, every week above the guideline. From 29/12 on: 1 glass a
// day but on Mondays and Tuesdays, every week within it.
int better(QDate date)
{
    if (mondayOrTuesday(date)) {
        return 0;
    }
    return date < QDate(2008, 12, 29) ? 3 : 1;
}

// No glass at all in December, then as above.
int worse(QDate date)
{
    return date < QDate(2008, 12, 29) || mondayOrTuesday(date) ? 0 : 1;
}

QString joined(const QStringList &parts)
{
    return parts.join(QStringLiteral(" | "));
}

// The sentence a row asks for, said by the code under test.
QString say(Sentence sentence, const History &history, QDate date, double number, Period period)
{
    switch (sentence) {
    case Sentence::LongDate:
        return LongDate(date);
    case Sentence::DayOfMonthYear:
        return DayMonthYear(date);
    case Sentence::Glasses:
        return Glasses(qint64(number));
    case Sentence::AverageGlasses:
        return AverageGlasses(number);
    case Sentence::DrinkCounts:
        return DrinkCounts(history.Day(history.FirstDay()).value_or(DayCounts{}));
    case Sentence::WeekSpan:
        return WeekSpan(MondayOf(date));
    case Sentence::DayDescription:
        return DayDescription(date, history.Day(date), date == history.Today());
    case Sentence::Legend:
        return joined({LegendText(DayState::NoAlcohol), LegendText(DayState::Within), LegendText(DayState::Above),
                       LegendText(DayState::NotRecorded)});
    case Sentence::Trend:
    case Sentence::TrendHeading: {
        const PeriodOverview overview = OverviewOf(history, period);
        const TrendLines trend = TrendText(period, overview.chosen, overview.before);
        return sentence == Sentence::TrendHeading ? trend.heading
                                                  : (QStringList{trend.heading} + trend.lines).join(QLatin1Char('\n'));
    }
    case Sentence::RunOfDays:
        return RunsText(RunsOf(history)).daysWithout;
    case Sentence::RunOfWeeks:
        return RunsText(RunsOf(history)).weeksWithin;
    case Sentence::MonthCaptions: {
        QStringList captions;
        for (int column = 0; column < int(MonthColumn::Count); ++column) {
            captions.append(MonthCaption(MonthColumn(column)));
        }
        return joined(captions);
    }
    case Sentence::MonthCells:
        for (const Month &month : Months(history)) {
            if (month.first.year() == date.year() && month.first.month() == date.month()) {
                QStringList cells;
                for (int column = 0; column < int(MonthColumn::Count); ++column) {
                    cells.append(MonthCell(month, MonthColumn(column)));
                }
                return joined(cells);
            }
        }
        return QStringLiteral("<no such month>");
    case Sentence::WeekCells:
    case Sentence::SpokenWeekCells:
        break;
    }
    for (const Week &week : Weeks(history)) {
        if (week.monday == MondayOf(date)) {
            QStringList cells;
            for (int column = 0; column < int(WeekColumn::Count); ++column) {
                cells.append(sentence == Sentence::WeekCells ? WeekCell(week, WeekColumn(column))
                                                             : SpokenWeekCell(week, WeekColumn(column)));
            }
            return joined(cells);
        }
    }
    return QStringLiteral("<no such week>");
}

} // namespace

void TestReportText::sentences_data()
{
    QTest::addColumn<Sentence>("sentence");
    // The history's recorded days, up to today.
    QTest::addColumn<Days>("days");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("number");
    QTest::addColumn<Period>("period");
    QTest::addColumn<QString>("expected");

    const QDate none;
    const auto row = [&](const char *name, Sentence sentence, const Days &days, QDate date, double number,
                         Period period, const QString &expected) {
        QTest::newRow(name) << sentence << days << date << number << period << expected;
    };
    const Period fourWeeks = Period::FourWeeks;

    // Dates and plurals.
    row("a date", Sentence::LongDate, {}, QDate(2009, 1, 20), 0, fourWeeks, "mardi 20 janvier 2009");
    row("the first of a month", Sentence::LongDate, {}, QDate(2009, 1, 1), 0, fourWeeks, "jeudi 1er janvier 2009");
    row("an accented month", Sentence::LongDate, {}, QDate(2010, 8, 15), 0, fourWeeks, "dimanche 15 août 2010");
    row("the first, without its day's name", Sentence::DayOfMonthYear, {}, QDate(2009, 2, 1), 0, fourWeeks,
        "1er février 2009");
    row("no glass", Sentence::Glasses, {}, none, 0, fourWeeks, "0 verre");
    row("one glass", Sentence::Glasses, {}, none, 1, fourWeeks, "1 verre");
    row("two glasses", Sentence::Glasses, {}, none, 2, fourWeeks, "2 verres");
    row("an average below two", Sentence::AverageGlasses, {}, none, 1.94, fourWeeks, "1,9 verre");
    row("an average that rounds to two", Sentence::AverageGlasses, {}, none, 1.96, fourWeeks, "2 verres");
    row("a whole average", Sentence::AverageGlasses, {}, none, 3.0, fourWeeks, "3 verres");
    // Each kind its own plural, from 2 on, as the command line says what it recorded.
    row("two beers, one wine, no spirits", Sentence::DrinkCounts, {{QDate(2009, 1, 19), {2, 1, 0}}}, none, 0, fourWeeks,
        "2 bières, 1 vin, 0 alcool");
    row("one beer, no wine, two spirits", Sentence::DrinkCounts, {{QDate(2009, 1, 19), {1, 0, 2}}}, none, 0, fourWeeks,
        "1 bière, 0 vin, 2 alcools");
    row("no beer, two wines, one spirit", Sentence::DrinkCounts, {{QDate(2009, 1, 19), {0, 2, 1}}}, none, 0, fourWeeks,
        "0 bière, 2 vins, 1 alcool");
    row("a week in one month", Sentence::WeekSpan, {}, QDate(2009, 1, 14), 0, fourWeeks, "12 – 18 janv. 2009");
    row("a week across two months", Sentence::WeekSpan, {}, QDate(2009, 1, 26), 0, fourWeeks,
        "26 janv. – 1er févr. 2009");
    row("a week across the year end", Sentence::WeekSpan, {}, QDate(2008, 12, 29), 0, fourWeeks,
        "29 déc. – 4 janv. 2009");

    // A day by the guideline's 2 a day, whatever the daily window's tolerance: the legend's words, then the figures.
    const QDate monday(2009, 1, 19);
    row("a day without alcohol", Sentence::DayDescription, {{monday, {0, 0, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : sans alcool (bière 0, vin 0, alcool 0)");
    row("a day of 2, the most the guideline allows", Sentence::DayDescription, {{monday, {1, 1, 0}}}, monday, 0,
        fourWeeks, "lundi 19 janvier 2009 : 1 ou 2 verres, soit 2 (bière 1, vin 1, alcool 0)");
    row("today, a day of 3, within the daily window's tolerance but above the guideline", Sentence::DayDescription,
        {{today, {0, 3, 0}}}, today, 0, fourWeeks,
        "mardi 20 janvier 2009, aujourd'hui : plus de 2 verres, soit 3 (bière 0, vin 3, alcool 0)");
    row("a negative count adds up to no alcohol", Sentence::DayDescription, {{monday, {-1, 1, 0}}}, monday, 0,
        fourWeeks, "lundi 19 janvier 2009 : sans alcool (bière -1, vin 1, alcool 0)");
    row("a day not recorded", Sentence::DayDescription, {{QDate(2009, 1, 18), {0, 0, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : non renseigné");
    row("the legend", Sentence::Legend, {}, none, 0, fourWeeks,
        "Sans alcool | 1 ou 2 verres | Plus de 2 verres | Non renseigné");

    // The trend. The no-break space keeps "%" with its number. 2,14 glasses a day before, 0,68 now; the change is that
    // of the figures shown: 2,1 to 0,7.
    const Days improving = daysFrom(QDate(2008, 12, 1), better);
    row("trend: less than before", Sentence::Trend, improving, none, 0, fourWeeks,
        "Par rapport aux 4 semaines précédentes (du lundi 1er au dimanche 28 décembre 2008), sur les jours "
        "renseignés :\n"
        "Par jour : 2,1 → 0,7 verre (−67\u00A0%)\n"
        "Par semaine : 15 → 4,8 verres (−68\u00A0%)\n"
        "Jours sans alcool par semaine : 2 → 2,2 (+10\u00A0%)\n"
        "Semaines dans les repères : 0\u00A0% → 100\u00A0% (+100 points)");
    row("trend: from nothing, no share of 0", Sentence::Trend, daysFrom(QDate(2008, 12, 1), worse), none, 0, fourWeeks,
        "Par rapport aux 4 semaines précédentes (du lundi 1er au dimanche 28 décembre 2008), sur les jours "
        "renseignés :\n"
        "Par jour : 0 → 0,7 verre\n"
        "Par semaine : 0 → 4,8 verres\n"
        "Jours sans alcool par semaine : 7 → 2,2 (−69\u00A0%)\n"
        "Semaines dans les repères : 100\u00A0% → 100\u00A0% (0 point)");
    // Three days of the week of 22/12 recorded, the weeks before it outside the history.
    row("trend: too few days before", Sentence::Trend,
        daysFrom(QDate(2008, 12, 22), [](QDate date) { return date.day() == 23 || date.day() > 25 ? -1 : 1; }), none, 0,
        fourWeeks,
        "Pas de comparaison avec les 4 semaines précédentes (du lundi 22 au dimanche 28 décembre 2008) : 3 jours "
        "renseignés sur 7, trop peu pour comparer.");
    row("trend: history younger than the period", Sentence::Trend, daysFrom(QDate(2009, 1, 5), better), none, 0,
        fourWeeks, "Pas de comparaison avec les 4 semaines précédentes : l'historique ne remonte pas jusque-là.");
    row("trend: 13 weeks", Sentence::TrendHeading, daysFrom(QDate(2008, 7, 1), better), none, 0, Period::ThreeMonths,
        "Par rapport aux 13 semaines précédentes (du lundi 28 juillet au dimanche 26 octobre 2008), sur les jours "
        "renseignés :");
    row("trend: 52 weeks", Sentence::TrendHeading, daysFrom(QDate(2007, 1, 1), better), none, 0, Period::TwelveMonths,
        "Par rapport aux 52 semaines précédentes (du lundi 29 janvier 2007 au dimanche 27 janvier 2008), sur les "
        "jours renseignés :");
    row("trend: nothing before everything", Sentence::Trend, improving, none, 0, Period::Everything, "");

    // The runs. Today is not recorded: the current run ends on Monday 19/01.
    row("runs of days", Sentence::RunOfDays, improving, none, 0, fourWeeks,
        "Jours sans alcool d'affilée : 1 jour en ce moment (le lundi 19 janvier 2009) ; au plus 2 jours (du lundi 12 "
        "au mardi 13 janvier 2009).");
    row("runs of weeks", Sentence::RunOfWeeks, improving, none, 0, fourWeeks,
        "Semaines dans les repères d'affilée : 3 semaines en ce moment (du lundi 29 décembre 2008 au dimanche 18 "
        "janvier 2009) ; au plus 3 semaines (du lundi 29 décembre 2008 au dimanche 18 janvier 2009).");
    // Monday 19/01 not recorded ends the run of days; 1 glass a day leaves none.
    const Days noRun = daysFrom(QDate(2009, 1, 12), [](QDate date) { return date.day() == 19 ? -1 : 1; });
    row("no run of days", Sentence::RunOfDays, noRun, none, 0, fourWeeks,
        "Jours sans alcool d'affilée : aucun en ce moment ; aucun jusqu'ici.");
    row("no run of weeks", Sentence::RunOfWeeks, noRun, none, 0, fourWeeks,
        "Semaines dans les repères d'affilée : aucune en ce moment ; aucune jusqu'ici.");
    row("a day not recorded ends a run", Sentence::RunOfDays,
        daysFrom(QDate(2009, 1, 10), [](QDate date) { return date.day() == 15 ? -1 : 0; }), none, 0, fourWeeks,
        "Jours sans alcool d'affilée : 4 jours en ce moment (du vendredi 16 au lundi 19 janvier 2009) ; au plus 5 "
        "jours (du samedi 10 au mercredi 14 janvier 2009).");

    // The months table.
    row("month captions", Sentence::MonthCaptions, {}, none, 0, fourWeeks,
        "Mois | Total | Par jour renseigné | Jours renseignés | Jours sans alcool | Jours au-delà de 2 | Semaines dans "
        "les repères");
    // The week of 29/12 belongs to January, by its Thursday.
    row("a whole month", Sentence::MonthCells, improving, QDate(2008, 12, 1), 0, fourWeeks,
        "décembre 2008 | 61 | 2,0 | 31 sur 31 | 10 | 20 | 0 sur 4");
    row("the current month", Sentence::MonthCells, improving, today, 0, fourWeeks,
        "janvier 2009 (jusqu'au 20) | 14 | 0,7 | 19 sur 20 | 5 | 0 | 3 sur 3");
    const Days gap = daysFrom(QDate(2008, 11, 28), [](QDate date) { return date.month() == 12 ? -1 : 4; });
    row("the first month", Sentence::MonthCells, gap, QDate(2008, 11, 28), 0, fourWeeks,
        "novembre 2008 (depuis le 28) | 12 | 4,0 | 3 sur 3 | 0 | 3 | 0 sur 1");
    row("a month with nothing recorded", Sentence::MonthCells, gap, QDate(2008, 12, 1), 0, fourWeeks,
        "décembre 2008 | 0 | – | 0 sur 31 | 0 | 0 | –");

    // The weeks table: a sum of nothing is a dash, never a 0 that would pass for a week without a glass, and a screen
    // reader says so in words.
    row("a week with nothing recorded", Sentence::WeekCells, gap, QDate(2008, 12, 10), 0, fourWeeks,
        "8 – 14 déc. 2008 | — | — | — | — | — | 0 | 7 | incomplet");
    row("a week with nothing recorded, to a screen reader", Sentence::SpokenWeekCells, gap, QDate(2008, 12, 10), 0,
        fourWeeks,
        "semaine du lundi 8 décembre 2008 au dimanche 14 décembre 2008, aucun jour renseigné, incomplet | non "
        "renseigné | non renseigné | non renseigné | non renseigné | non renseigné | 0 | 7 | incomplet");
    row("a week out of the guideline", Sentence::WeekCells, improving, QDate(2008, 12, 10), 0, fourWeeks,
        "8 – 14 déc. 2008 | 15 | 0 | 15 | 0 | 3 | 2 | 0 | non");
    row("a week out of the guideline, to a screen reader", Sentence::SpokenWeekCells, improving, QDate(2008, 12, 10), 0,
        fourWeeks,
        "semaine du lundi 8 décembre 2008 au dimanche 14 décembre 2008, 15 verres, non : plus de 10 verres dans la "
        "semaine ; plus de 2 verres en un jour | 15 | 0 | 15 | 0 | 3 | 2 | 0 | non : plus de 10 verres dans la "
        "semaine ; plus de 2 verres en un jour");
}

void TestReportText::sentences()
{
    QFETCH(Sentence, sentence);
    QFETCH(Days, days);
    QFETCH(QDate, date);
    QFETCH(double, number);
    QFETCH(Period, period);
    QFETCH(QString, expected);

    QCOMPARE(say(sentence, HistoryOf(today, days), date, number, period), expected);
}

QTEST_MAIN(TestReportText)
#include "tst_reporttext.moc"
