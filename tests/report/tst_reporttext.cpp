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
    StandardGlasses, // of number micrograms of alcohol
    WeekSpan,        // of the week holding date
    DayDescription,  // of date in the history, today being 20/01/2009
    Legend,          // the four states' words
    Summary,         // of period: every line of the summary
    Risk,            // of period: the WHO's level
    Trend,           // of period: its heading, then its lines
    TrendHeading,    // of period: its heading alone
    AuditC,          // every line of the AUDIT-C from the diary
    Method,          // of period: the PDF's method box
    Caveat,          // the guideline, the measures and the day convention
    RunOfDays,       // the days without alcohol in a row
    RunOfWeeks,      // the weeks within the guideline in a row
    MonthCaptions,   // the months table's columns
    MonthCells,      // the months table's row of the month holding date
    WeekCells,       // the weeks table's row of the week holding date, as shown
    SpokenWeekCells, // the same row as a screen reader reads it
    WeekSentence,    // the sentence under the weeks table for the week holding date
    GoalSummary,     // of period: the goal and the weeks that reached it, then their run
    ChartLegend,     // what the chart's colours and lines mean
};
Q_DECLARE_METATYPE(Sentence)
Q_DECLARE_METATYPE(Period)

// How a row's history is read.
enum class Reading
{
    Defaults,     // 33 cl of beer at 5 %, 12 cl of wine at 12 %, 5 cl of spirits at 40 %; no sex set
    OneEach,      // each glass one standard glass, so that the figures read in glasses
    OtherReading, // half a litre of beer at 8 %, 12.5 cl of wine at 13 %, DayBefore
    Woman,        // the defaults, Sex=F
    Man,          // the defaults, Sex=M
    Goal,         // each glass one standard glass, and a goal of at most 6 a week, 2 days without, 1,5 in a day
};
Q_DECLARE_METATYPE(Reading)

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

ReportSettings prepare(Reading reading)
{
    ReportSettings settings;
    switch (reading) {
    case Reading::Defaults:
        break;
    case Reading::OneEach:
        settings = OneStandardGlassEach();
        break;
    case Reading::OtherReading:
        settings.measures[0] = {5000, 800};
        settings.measures[1] = {1250, 1300};
        settings.dayBefore = true;
        break;
    case Reading::Woman:
        settings.sex = Sex::Female;
        break;
    case Reading::Man:
        settings.sex = Sex::Male;
        break;
    case Reading::Goal:
        settings = OneStandardGlassEach();
        settings.goal = {60, 20, 15};
        break;
    }
    return settings;
}

// From Monday 29/12/2008 to today, worked by hand with the default measures: 30/12 a beer (1.32 standard glasses),
// 31/12 two beers, two wines and a spirit (2.64 + 2.304 + 1.6 = 6.544, a heavy day), 02/01 a wine (1.152), filled in
// afterwards; 29/12 and 19/01 without alcohol; nothing else recorded. 9.016 standard glasses over 5 recorded days.
Days newYear()
{
    return {{QDate(2008, 12, 29), {0, 0, 0}},
            {QDate(2008, 12, 30), {1, 0, 0}},
            {QDate(2008, 12, 31), {2, 2, 1}},
            {QDate(2009, 1, 2), {0, 1, 0}},
            {QDate(2009, 1, 19), {0, 0, 0}}};
}

// The 365 days ending today, every one recorded but today: two glasses on Fridays, six on Saturdays, nothing else.
// 104 drinking days of 364: twice a week; a median of (2 + 6) / 2 = 4; 52 heavy days: once a week. 3 + 1 + 3 = 7.
Days fridaysAndSaturdays()
{
    Days days;
    for (QDate date = today.addDays(-364); date < today; date = date.addDays(1)) {
        days.append({date, {0, date.dayOfWeek() == 5 ? 2 : date.dayOfWeek() == 6 ? 6 : 0, 0}});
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
    const auto lines = [](QStringList all) {
        all.removeAll(QString());
        return all.join(QLatin1Char('\n'));
    };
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
    case Sentence::StandardGlasses:
        return StandardGlassesText(Alcohol::OfMicrograms(number));
    case Sentence::WeekSpan:
        return WeekSpan(MondayOf(date));
    case Sentence::DayDescription:
        return DayDescription(date, history);
    case Sentence::Legend: {
        QStringList words;
        for (const DayState state : {DayState::NoAlcohol, DayState::Within, DayState::Above, DayState::NotRecorded}) {
            words.append(LegendText(state, history.Settings()));
        }
        return joined(words);
    }
    case Sentence::GoalSummary: {
        const SummaryLines summary = SummaryText(Summarise(history, period), history.Settings());
        return lines(
            {summary.goal, summary.weeksReached, RunsText(RunsOf(history), history.Settings().goal).weeksReached});
    }
    case Sentence::ChartLegend:
        return ChartLegend(history.Settings().goal);
    case Sentence::Summary:
    case Sentence::Risk: {
        const SummaryLines summary = SummaryText(Summarise(history, period), history.Settings());
        if (sentence == Sentence::Risk) {
            return summary.risk;
        }
        return lines({summary.range, summary.perWeek, summary.grams, summary.daysWithout, summary.heavyDays,
                      summary.highest, summary.weeksWithin, summary.risk});
    }
    case Sentence::Trend:
    case Sentence::TrendHeading: {
        const PeriodOverview overview = OverviewOf(history, period);
        const TrendLines trend = TrendText(overview.comparison);
        return sentence == Sentence::TrendHeading ? trend.heading : lines(QStringList{trend.heading} + trend.lines);
    }
    case Sentence::AuditC: {
        const AuditCLines audit = AuditCText(AuditCOf(history), history.Settings());
        return lines(QStringList{audit.score, audit.covers} + audit.answers +
                     QStringList{audit.reading, audit.caution});
    }
    case Sentence::Method:
        return lines(MethodText(history.Settings(), Summarise(history, period)));
    case Sentence::Caveat:
        return CaveatText(history.Settings());
    case Sentence::RunOfDays:
        return RunsText(RunsOf(history), history.Settings().goal).daysWithout;
    case Sentence::RunOfWeeks:
        return RunsText(RunsOf(history), history.Settings().goal).weeksWithin;
    case Sentence::MonthCaptions: {
        QStringList captions;
        for (int column = 0; column < MonthColumnsShown(history.Settings().goal); ++column) {
            captions.append(MonthCaption(MonthColumn(column)));
        }
        return joined(captions);
    }
    case Sentence::MonthCells:
        for (const Month &month : Months(history)) {
            if (month.first.year() == date.year() && month.first.month() == date.month()) {
                QStringList cells;
                for (int column = 0; column < MonthColumnsShown(history.Settings().goal); ++column) {
                    cells.append(MonthCell(month, MonthColumn(column)));
                }
                return joined(cells);
            }
        }
        return QStringLiteral("<no such month>");
    case Sentence::WeekCells:
    case Sentence::SpokenWeekCells:
    case Sentence::WeekSentence:
        break;
    }
    for (const Week &week : Weeks(history)) {
        if (week.monday == MondayOf(date)) {
            if (sentence == Sentence::WeekSentence) {
                return WeekVerdictSentence(week);
            }
            QStringList cells;
            for (int column = 0; column < WeekColumnsShown(history.Settings().goal); ++column) {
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
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<QList<QDate>>("filledIn"); // days filled in afterwards, on 10/01/2009
    QTest::addColumn<QString>("expected");

    const QDate none;
    // Read with the default measures unless the row says otherwise.
    Reading reading = Reading::Defaults;
    QList<QDate> filledIn;
    const auto row = [&](const char *name, Sentence sentence, const Days &days, QDate date, double number,
                         Period period, const QString &expected) {
        QTest::newRow(name) << sentence << days << date << number << period << reading << filledIn << expected;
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

    // Standard glasses, always with one decimal, rounded half up from the exact micrograms: 1.95 is 2,0.
    row("standard glasses below two", Sentence::StandardGlasses, {}, none, 19499999, fourWeeks, "1,9 verre standard");
    row("standard glasses, half a tenth up", Sentence::StandardGlasses, {}, none, 19500000, fourWeeks,
        "2,0 verres standard");
    row("no standard glass", Sentence::StandardGlasses, {}, none, 0, fourWeeks, "0,0 verre standard");

    // A day by the guideline's 2 standard glasses a day, whatever the daily window's tolerance: the legend's words,
    // then the standard glasses and the glasses as typed. A beer is 1.32 standard glasses, a wine 1.152.
    const QDate monday(2009, 1, 19);
    row("a day without alcohol", Sentence::DayDescription, {{monday, {0, 0, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : sans alcool (bière 0, vin 0, alcool 0)");
    row("a beer, within the guideline", Sentence::DayDescription, {{monday, {1, 0, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : jusqu'à 2 verres standard, soit 1,3 verre standard (bière 1, vin 0, alcool 0)");
    row("two glasses typed, above 2 standard glasses", Sentence::DayDescription, {{monday, {1, 1, 0}}}, monday, 0,
        fourWeeks,
        "lundi 19 janvier 2009 : plus de 2 verres standard, soit 2,5 verres standard (bière 1, vin 1, alcool 0)");
    row("today, three wines", Sentence::DayDescription, {{today, {0, 3, 0}}}, today, 0, fourWeeks,
        "mardi 20 janvier 2009, aujourd'hui : plus de 2 verres standard, soit 3,5 verres standard (bière 0, vin 3, "
        "alcool 0)");
    row("negative counts that add up to less than none", Sentence::DayDescription, {{monday, {-1, 1, 0}}}, monday, 0,
        fourWeeks, "lundi 19 janvier 2009 : sans alcool (bière -1, vin 1, alcool 0)");
    row("a day not recorded", Sentence::DayDescription, {{QDate(2009, 1, 18), {0, 0, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : non renseigné");
    filledIn = {monday};
    row("a day filled in afterwards", Sentence::DayDescription, {{monday, {0, 2, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : plus de 2 verres standard, soit 2,3 verres standard (bière 0, vin 2, alcool 0), saisi "
        "après coup le 10/01/2009");
    filledIn = {};
    row("the legend", Sentence::Legend, {}, none, 0, fourWeeks,
        "Sans alcool | Jusqu'à 2 verres standard | Plus de 2 verres standard | Non renseigné");

    // The summary, worked out by hand in newYear(): 9.016 standard glasses over 5 days, 7 x 9.016 / 5 = 12.6 a week;
    // 90.16 g / 5 = 18.0 g a day; 2 days without, 2.8 a week; one heavy day, 30.44 / 5 = 6.1 a month. The week of
    // 29/12 is out of the guideline by its 31/12, the others not settled.
    filledIn = {QDate(2009, 1, 2)};
    row("the summary", Sentence::Summary, newYear(), none, 0, fourWeeks,
        "Du lundi 29 décembre 2008 au mardi 20 janvier 2009 : 23 jours, dont 5 renseignés (dont 1 jour saisi après "
        "coup).\n"
        "Verres standard : 12,6 par semaine, 1,8 par jour\n"
        "Alcool pur : 18,0 g par jour\n"
        "Jours sans alcool : 2,8 par semaine (2 jours)\n"
        "Jours à 6 verres standard ou plus : 1, soit 6,1 par mois\n"
        "Jour le plus chargé : 6,5 verres standard, le mercredi 31 décembre 2008\n"
        "Semaines dans les repères : 0 sur 1 (0\u00A0%), sans compter 3 semaines incomplètes\n"
        "Niveau de risque de l'OMS à 18,0 g par jour : faible pour une femme comme pour un homme");
    row("the method", Sentence::Method, newYear(), none, 0, fourWeeks,
        "Repères de Santé publique France (2017), en verres standard : au plus 10 par semaine, au plus 2 par jour, et "
        "des jours sans alcool chaque semaine.\n"
        "Les verres notés sont convertis en verres standard de 10 g d'alcool pur (grammes = nombre × cl × 10 × degré / "
        "100 × 0,8) : un verre de bière : 33 cl à 5\u00A0%, soit 13,2 g d'alcool pur, 1,3 verre standard ; un verre "
        "de vin : 12 cl à 12\u00A0%, soit 11,5 g d'alcool pur, 1,2 verre standard ; un verre d'alcool : 5 cl à "
        "40\u00A0%, soit 16,0 g d'alcool pur, 1,6 verre standard.\n"
        "Les verres notés un jour sont ceux de ce jour-là.\n"
        "Un jour où la fenêtre du jour a été fermée sans rien taper compte 0 verre ; un jour où elle n'a pas été "
        "ouverte est « non renseigné » et n'entre dans aucune moyenne : toutes les moyennes sont celles des jours "
        "renseignés.\n"
        "Niveaux de risque de l'OMS, en grammes d'alcool pur par jour : pour une femme, faible jusqu'à 20 g, moyen "
        "jusqu'à 40 g, élevé jusqu'à 60 g, très élevé au-delà ; pour un homme, faible jusqu'à 40 g, moyen jusqu'à 60 "
        "g, élevé jusqu'à 100 g, très élevé au-delà.\n"
        "Saisis après coup, depuis le bilan, plutôt que le jour même : 1 jour sur les 5 renseignés de la période (un "
        "coin noir les marque dans le calendrier).");
    filledIn = {};
    // 50 cl at 8 % is 32 g; 12.5 cl at 13 % is 13 g.
    reading = Reading::OtherReading;
    row("the method, other measures, DayBefore", Sentence::Method, newYear(), none, 0, fourWeeks,
        "Repères de Santé publique France (2017), en verres standard : au plus 10 par semaine, au plus 2 par jour, et "
        "des jours sans alcool chaque semaine.\n"
        "Les verres notés sont convertis en verres standard de 10 g d'alcool pur (grammes = nombre × cl × 10 × degré / "
        "100 × 0,8) : un verre de bière : 50 cl à 8\u00A0%, soit 32,0 g d'alcool pur, 3,2 verres standard ; un verre "
        "de vin : 12,5 cl à 13\u00A0%, soit 13,0 g d'alcool pur, 1,3 verre standard ; un verre d'alcool : 5 cl à "
        "40\u00A0%, soit 16,0 g d'alcool pur, 1,6 verre standard.\n"
        "Les verres notés un jour sont ceux de la veille (réglage DayBefore=1) : chaque date est celle où ils ont été "
        "bus.\n"
        "Un jour où la fenêtre du jour a été fermée sans rien taper compte 0 verre ; un jour où elle n'a pas été "
        "ouverte est « non renseigné » et n'entre dans aucune moyenne : toutes les moyennes sont celles des jours "
        "renseignés.\n"
        "Niveaux de risque de l'OMS, en grammes d'alcool pur par jour : pour une femme, faible jusqu'à 20 g, moyen "
        "jusqu'à 40 g, élevé jusqu'à 60 g, très élevé au-delà ; pour un homme, faible jusqu'à 40 g, moyen jusqu'à 60 "
        "g, élevé jusqu'à 100 g, très élevé au-delà.\n"
        "Aucun jour de la période n'a été saisi après coup : tous ont été notés dans la fenêtre du jour.");
    row("the caveat, other measures, DayBefore", Sentence::Caveat, {}, none, 0, fourWeeks,
        "Repères : au plus 10 verres standard (10 g d'alcool pur) par semaine, 2 par jour, et des jours sans alcool "
        "chaque semaine (Santé publique France, 2017). Verres comptés : bière 50 cl à 8\u00A0%, vin 12,5 cl à "
        "13\u00A0%, alcool 5 cl à 40\u00A0%. Les verres notés un jour sont ceux de la veille (réglage DayBefore=1) : "
        "chaque date est celle où ils ont été bus.");
    // The WHO's levels for the sex set: 5 beers on the one day recorded are 66 g.
    reading = Reading::Man;
    row("the WHO's level for a man", Sentence::Risk, {{monday, {5, 0, 0}}}, none, 0, fourWeeks,
        "Niveau de risque de l'OMS à 66,0 g par jour : élevé pour un homme");
    reading = Reading::Woman;
    row("the WHO's level for a woman", Sentence::Risk, {{monday, {5, 0, 0}}}, none, 0, fourWeeks,
        "Niveau de risque de l'OMS à 66,0 g par jour : très élevé pour une femme");
    reading = Reading::Defaults;
    row("no WHO level without a recorded day", Sentence::Risk, {{QDate(2008, 11, 3), {0, 1, 0}}}, none, 0, fourWeeks,
        "Niveau de risque de l'OMS : aucun jour renseigné");

    // The AUDIT-C from the diary, worked out in fridaysAndSaturdays(): one standard glass a glass for both sexes, then
    // with the default measures for a woman, where the median is (2.304 + 6.912) / 2 = 4.608.
    reading = Reading::OneEach;
    row("AUDIT-C, 7 of 12", Sentence::AuditC, fridaysAndSaturdays(), none, 0, fourWeeks,
        "AUDIT-C d'après le journal : 7 sur 12\n"
        "Sur les 364 jours renseignés des 365 derniers jours (du mardi 22 janvier 2008 au mardi 20 janvier 2009).\n"
        "1. Fréquence de consommation : 2 fois par semaine ou plus, 3 points (2,0 jours avec alcool par semaine)\n"
        "2. Verres standard un jour de consommation ordinaire : 3 ou 4, 1 point (médiane : 4,0)\n"
        "3. Jours à 6 verres standard ou plus : une fois par semaine ou plus, 3 points (4,3 par mois)\n"
        "Seuils de la Société française d'alcoologie : un mésusage est suggéré à partir de 3 pour une femme et de 4 "
        "pour "
        "un homme, une dépendance probable à partir de 10. Ici : mésusage suggéré, pour une femme comme pour un "
        "homme.\n"
        "Calculé d'après le journal, et non posé en consultation : ce n'est pas un diagnostic.");
    reading = Reading::Woman;
    row("AUDIT-C for a woman", Sentence::AuditC, fridaysAndSaturdays(), none, 0, fourWeeks,
        "AUDIT-C d'après le journal : 7 sur 12\n"
        "Sur les 364 jours renseignés des 365 derniers jours (du mardi 22 janvier 2008 au mardi 20 janvier 2009).\n"
        "1. Fréquence de consommation : 2 fois par semaine ou plus, 3 points (2,0 jours avec alcool par semaine)\n"
        "2. Verres standard un jour de consommation ordinaire : 3 ou 4, 1 point (médiane : 4,6)\n"
        "3. Jours à 6 verres standard ou plus : une fois par semaine ou plus, 3 points (4,3 par mois)\n"
        "Seuils de la Société française d'alcoologie : pour une femme, 3 ou plus suggère un mésusage, 10 ou plus une "
        "dépendance probable. Ici : mésusage suggéré.\n"
        "Calculé d'après le journal, et non posé en consultation : ce n'est pas un diagnostic.");
    reading = Reading::Defaults;
    row("AUDIT-C from too short a diary", Sentence::AuditC, newYear(), none, 0, fourWeeks,
        "AUDIT-C d'après le journal : impossible à calculer, il faut au moins 30 jours renseignés.\n"
        "L'historique ne couvre que 23 jours (depuis le lundi 29 décembre 2008) : sur ses 5 jours renseignés.\n"
        "Calculé d'après le journal, et non posé en consultation : ce n'est pas un diagnostic.");

    // The comparison, on histories read one standard glass a glass. December: 3 a day but on Mondays and Tuesdays,
    // 15 a week; from 29/12, 1 a day but on Mondays and Tuesdays, 15 over the 22 days to 19/01. Exact figures: 15 / 7
    // = 2.143 a day before, 15 / 22 = 0.682 now, -68 %; days without 2 a week before, 7 x 7 / 22 = 2.2 now.
    reading = Reading::OneEach;
    const Days improving = daysFrom(QDate(2008, 12, 1), better);
    row("trend: less than before", Sentence::Trend, improving, none, 0, fourWeeks,
        "Par rapport aux 4 semaines précédentes (1er – 28 déc. 2008) :\n"
        "Verres standard par jour : 2,1 → 0,7 (−68\u00A0%)\n"
        "Verres standard par semaine : 15,0 → 4,8 (−68\u00A0%)\n"
        "Jours sans alcool par semaine : 2,0 → 2,2 (+0,2 jour)\n"
        "Jours à 6 verres standard ou plus par mois : 0,0 → 0,0 (0,0 jour)\n"
        "Semaines dans les repères : 0\u00A0% → 100\u00A0% (+100 points)");
    // No glass in December: no percentage from less than a standard glass a week.
    row("trend: from nothing, no percentage", Sentence::Trend, daysFrom(QDate(2008, 12, 1), worse), none, 0, fourWeeks,
        "Par rapport aux 4 semaines précédentes (1er – 28 déc. 2008) :\n"
        "Verres standard par jour : 0,0 → 0,7\n"
        "Verres standard par semaine : 0,0 → 4,8\n"
        "Jours sans alcool par semaine : 7,0 → 2,2 (−4,8 jours)\n"
        "Jours à 6 verres standard ou plus par mois : 0,0 → 0,0 (0,0 jour)\n"
        "Semaines dans les repères : 100\u00A0% → 100\u00A0% (0 point)");
    // December recorded from the 1st to the 5th only: 5 days of 28.
    row("trend: too few days before", Sentence::Trend,
        daysFrom(QDate(2008, 12, 1),
                 [](QDate date) { return date.month() == 12 && date.day() > 5 && date.day() < 29 ? -1 : 1; }),
        none, 0, fourWeeks,
        "Pas de comparaison avec les 4 semaines précédentes (1er – 28 déc. 2008) : 5 jours renseignés sur 28, moins de "
        "la moitié.");
    // The history starts within the four weeks before: they are not compared, nor named.
    row("trend: the period before starts before the history", Sentence::Trend, daysFrom(QDate(2008, 12, 22), better),
        none, 0, fourWeeks,
        "Pas de comparaison : l'historique ne commence que le lundi 22 décembre 2008 ; il ne contient pas les 4 "
        "semaines d'avant.");
    row("trend: history younger than the period", Sentence::Trend, daysFrom(QDate(2009, 1, 5), better), none, 0,
        fourWeeks,
        "Pas de comparaison : l'historique ne commence que le lundi 5 janvier 2009 ; il ne contient pas les 4 semaines "
        "d'avant.");
    row("trend: 13 weeks", Sentence::TrendHeading, daysFrom(QDate(2008, 7, 1), better), none, 0, Period::ThreeMonths,
        "Par rapport aux 13 semaines précédentes (28 juil. – 26 oct. 2008) :");
    row("trend: 52 weeks", Sentence::TrendHeading, daysFrom(QDate(2007, 1, 1), better), none, 0, Period::TwelveMonths,
        "Par rapport aux 52 semaines précédentes (29 janv. 2007 – 27 janv. 2008) :");
    row("trend: everything, too few weeks", Sentence::Trend, improving, none, 0, Period::Everything,
        "Pas de comparaison : l'historique ne compte que 8 semaines renseignées ; il en faut 26 pour comparer ses 13 "
        "premières et ses 13 dernières semaines.");
    row("trend: everything, its first and last 13 weeks", Sentence::TrendHeading, daysFrom(QDate(2008, 7, 1), better),
        none, 0, Period::Everything,
        "Les 13 premières semaines (1er juil. – 28 sept. 2008) et les 13 dernières (27 oct. 2008 – 20 janv. 2009) :");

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
        "Mois | Verres standard | Par jour renseigné | Verres notés | Jours renseignés | Jours sans alcool | Jours "
        "au-delà de 2 | Jours à 6 ou plus | Semaines dans les repères");
    // The week of 29/12 belongs to January, by its Thursday.
    row("a whole month", Sentence::MonthCells, improving, QDate(2008, 12, 1), 0, fourWeeks,
        "décembre 2008 | 61,0 | 2,0 | 61 | 31 sur 31 | 10 | 20 | 0 | 0 sur 4");
    row("the current month", Sentence::MonthCells, improving, today, 0, fourWeeks,
        "janvier 2009 (jusqu'au 20) | 14,0 | 0,7 | 14 | 19 sur 20 | 5 | 0 | 0 | 3 sur 3");
    const Days gap = daysFrom(QDate(2008, 11, 28), [](QDate date) { return date.month() == 12 ? -1 : 4; });
    row("the first month", Sentence::MonthCells, gap, QDate(2008, 11, 28), 0, fourWeeks,
        "novembre 2008 (depuis le 28) | 12,0 | 4,0 | 12 | 3 sur 3 | 0 | 3 | 0 | 0 sur 1");
    row("a month with nothing recorded", Sentence::MonthCells, gap, QDate(2008, 12, 1), 0, fourWeeks,
        "décembre 2008 | – | – | – | 0 sur 31 | – | – | – | –");
    // With the default measures the same December holds 20 x 3.456 + 1.152 = 70.272 standard glasses.
    reading = Reading::Defaults;
    row("a whole month, default measures", Sentence::MonthCells, improving, QDate(2008, 12, 1), 0, fourWeeks,
        "décembre 2008 | 70,3 | 2,3 | 61 | 31 sur 31 | 10 | 20 | 0 | 0 sur 4");
    reading = Reading::OneEach;

    // The weeks table: a sum of nothing is a dash, never a 0 that would pass for a week without a glass, and a screen
    // reader says so in words.
    row("a week with nothing recorded", Sentence::WeekCells, gap, QDate(2008, 12, 10), 0, fourWeeks,
        "8 – 14 déc. 2008 | — | — | — | — | — | — | 0 | 7 | incomplet");
    row("a week with nothing recorded, to a screen reader", Sentence::SpokenWeekCells, gap, QDate(2008, 12, 10), 0,
        fourWeeks,
        "semaine du lundi 8 décembre 2008 au dimanche 14 décembre 2008, aucun jour renseigné, incomplet | non "
        "renseigné | non renseigné | non renseigné | non renseigné | non renseigné | non renseigné | 0 | 7 | "
        "incomplet");
    row("a week out of the guideline", Sentence::WeekCells, improving, QDate(2008, 12, 10), 0, fourWeeks,
        "8 – 14 déc. 2008 | 15,0 | 15 | 0 | 15 | 0 | 3,0 | 2 | 0 | non");
    row("a week out of the guideline, to a screen reader", Sentence::SpokenWeekCells, improving, QDate(2008, 12, 10), 0,
        fourWeeks,
        "semaine du lundi 8 décembre 2008 au dimanche 14 décembre 2008, 15,0 verres standard (15 verres notés), non : "
        "plus de 10 verres "
        "standard dans la semaine ; plus de 2 verres standard en un jour | 15,0 | 15 | 0 | 15 | 0 | 3,0 | 2 | 0 | non "
        ": "
        "plus de 10 verres standard dans la semaine ; plus de 2 verres standard en un jour");
    row("a week within the guideline", Sentence::WeekSentence, improving, QDate(2009, 1, 14), 0, fourWeeks,
        "Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : oui, dans les repères.");

    // With a goal of at most 6 a week, 2 days without alcohol and 1,5 in a day: the same weeks reviewed against it,
    // the guideline's verdicts beside. December's weeks of 15, with days of 3, miss the week's part (above 6 and its
    // margin of 1,2) and the day's (above 1,5 and its glass of margin); January's of 5 reach it.
    reading = Reading::Goal;
    row("with a goal, a week that missed it", Sentence::WeekCells, improving, QDate(2008, 12, 10), 0, fourWeeks,
        "8 – 14 déc. 2008 | 15,0 | 15 | 0 | 15 | 0 | 3,0 | 2 | 0 | non | manqué");
    row("with a goal, a week that missed it, to a screen reader", Sentence::SpokenWeekCells, improving,
        QDate(2008, 12, 10), 0, fourWeeks,
        "semaine du lundi 8 décembre 2008 au dimanche 14 décembre 2008, 15,0 verres standard (15 verres notés), non : "
        "plus de 10 verres standard dans la semaine ; plus de 2 verres standard en un jour, objectif manqué : 15,0 "
        "verres standard dans la semaine, pour 6 au plus ; un jour à 3,0 verres standard, pour 1,5 au plus | 15,0 | 15 "
        "| 0 | 15 | 0 | 3,0 | 2 | 0 | non : plus de 10 verres standard dans la semaine ; plus de 2 verres standard en "
        "un jour | manqué : 15,0 verres standard dans la semaine, pour 6 au plus ; un jour à 3,0 verres standard, pour "
        "1,5 au plus");
    row("with a goal, a week that reached it", Sentence::WeekSentence, improving, QDate(2009, 1, 14), 0, fourWeeks,
        "Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : oui, dans les repères. Objectif : atteint.");
    // The current week so far: Monday's 2 already above 1,5 by less than its margin, and of the seven days only the
    // five not yet recorded can still be without alcohol.
    const Days started = {{QDate(2009, 1, 18), {0, 0, 0}}, {monday, {0, 2, 0}}, {today, {0, 1, 0}}};
    row("with a goal, the current week so far", Sentence::WeekSentence, started, today, 0, fourWeeks,
        "Semaine du lundi 19 janvier 2009 au dimanche 25 janvier 2009 : incomplet, 2 jours renseignés sur 7, aucun "
        "repère dépassé pour l'instant. Objectif : en cours, un jour à 2,0 verres standard, pour 1,5 au plus.");
    row("with a goal, days without alcohol near at best", Sentence::WeekSentence,
        {{QDate(2009, 1, 11), {0, 0, 0}},
         {QDate(2009, 1, 12), {0, 1, 0}},
         {QDate(2009, 1, 13), {0, 1, 0}},
         {QDate(2009, 1, 14), {0, 1, 0}},
         {QDate(2009, 1, 15), {0, 1, 0}},
         {QDate(2009, 1, 16), {0, 1, 0}},
         {QDate(2009, 1, 17), {0, 1, 0}}},
        QDate(2009, 1, 14), 0, fourWeeks,
        "Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : non, moins de 2 jours sans alcool. Objectif : "
        "incomplet, au mieux 1 jour sans alcool, pour 2 au moins.");
    row("with a goal, the summary and the run", Sentence::GoalSummary, improving, none, 0, fourWeeks,
        "Objectif : au plus 6 verres standard et au moins 2 jours sans alcool par semaine, au plus 1,5 verre standard "
        "par jour\n"
        "Objectif atteint : 3 semaines sur 3 (100\u00A0%), 0 presque, 0 manquée, sans compter la semaine en cours\n"
        "Semaines à l'objectif d'affilée : 3 semaines en ce moment (du lundi 29 décembre 2008 au dimanche 18 janvier "
        "2009) ; au plus 3 semaines (du lundi 29 décembre 2008 au dimanche 18 janvier 2009).");
    row("with a goal, over twelve months", Sentence::GoalSummary, improving, none, 0, Period::TwelveMonths,
        "Objectif : au plus 6 verres standard et au moins 2 jours sans alcool par semaine, au plus 1,5 verre standard "
        "par jour\n"
        "Objectif atteint : 3 semaines sur 7 (43\u00A0%), 0 presque, 4 manquées, sans compter la semaine en cours\n"
        "Semaines à l'objectif d'affilée : 3 semaines en ce moment (du lundi 29 décembre 2008 au dimanche 18 janvier "
        "2009) ; au plus 3 semaines (du lundi 29 décembre 2008 au dimanche 18 janvier 2009).");
    row("with a goal, the months", Sentence::MonthCaptions, {}, none, 0, fourWeeks,
        "Mois | Verres standard | Par jour renseigné | Verres notés | Jours renseignés | Jours sans alcool | Jours "
        "au-delà de 2 | Jours à 6 ou plus | Semaines dans les repères | Semaines à l'objectif");
    row("with a goal, a month that missed it", Sentence::MonthCells, improving, QDate(2008, 12, 1), 0, fourWeeks,
        "décembre 2008 | 61,0 | 2,0 | 61 | 31 sur 31 | 10 | 20 | 0 | 0 sur 4 | 0 sur 4");
    row("with a goal, the current month", Sentence::MonthCells, improving, today, 0, fourWeeks,
        "janvier 2009 (jusqu'au 20) | 14,0 | 0,7 | 14 | 19 sur 20 | 5 | 0 | 0 | 3 sur 3 | 3 sur 3");
    // A day by GoalDay: 2 glasses are within the guideline's 2 but above the goal's 1,5.
    row("with a goal, the legend", Sentence::Legend, {}, none, 0, fourWeeks,
        "Sans alcool | Jusqu'à 1,5 verre standard (objectif) | Plus de 1,5 verre standard (objectif) | Non renseigné");
    row("with a goal, a day above it", Sentence::DayDescription, {{monday, {0, 2, 0}}}, monday, 0, fourWeeks,
        "lundi 19 janvier 2009 : plus de 1,5 verre standard (objectif), soit 2,0 verres standard (bière 0, vin 2, "
        "alcool 0)");
    row("with a goal, the caveat", Sentence::Caveat, {}, none, 0, fourWeeks,
        "Repères : au plus 10 verres standard (10 g d'alcool pur) par semaine, 2 par jour, et des jours sans alcool "
        "chaque semaine (Santé publique France, 2017). Verres comptés : bière 25 cl à 5\u00A0%, vin 10 cl à "
        "12,5\u00A0%, alcool 2,5 cl à 50\u00A0%. Les verres notés un jour sont ceux de ce jour-là. Objectif personnel "
        ": au plus 6 verres standard et au moins 2 jours sans alcool par semaine, au plus 1,5 verre standard par jour "
        "; les couleurs le suivent.");
    row("with a goal, the chart's legend", Sentence::ChartLegend, {}, none, 0, fourWeeks,
        "Vert : objectif atteint. Orange et △ : presque. Rouge et ▲ : manqué. Hachuré : en cours ou incomplète. Carré "
        "vide : aucun jour renseigné. Trait noir : repère de 10 verres standard. Pointillés violets : objectif de 6. "
        "Tirets bleus : moyenne sur 4 semaines des jours renseignés.");
    reading = Reading::OneEach;
    row("without a goal, the chart's legend", Sentence::ChartLegend, {}, none, 0, fourWeeks,
        "Vert : semaine dans les repères. Rouge et ▲ : hors des repères. Hachuré : incomplète. Carré vide : aucun jour "
        "renseigné. Trait noir : 10 verres standard. Tirets bleus : moyenne sur 4 semaines des jours renseignés.");
}

void TestReportText::sentences()
{
    QFETCH(Sentence, sentence);
    QFETCH(Days, days);
    QFETCH(QDate, date);
    QFETCH(double, number);
    QFETCH(Period, period);
    QFETCH(Reading, reading);
    QFETCH(QList<QDate>, filledIn);
    QFETCH(QString, expected);

    QMap<QDate, QDate> marks;
    for (const QDate day : filledIn) {
        marks.insert(day, QDate(2009, 1, 10));
    }
    QCOMPARE(say(sentence, HistoryOf(today, days, prepare(reading), marks), date, number, period), expected);
}

QTEST_MAIN(TestReportText)
#include "tst_reporttext.moc"
