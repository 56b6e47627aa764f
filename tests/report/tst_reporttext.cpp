#include "history/HistorySupport.h"
#include "history/Progress.h"
#include "report/text/ReportText.h"

#include <QTest>

#include <functional>

// The words of the trend, the runs and the months table, which the window and the PDF both show, worked out from real
// histories through the model, so that a sentence that reads a figure from the wrong side shows here.
class TestReportText : public QObject
{
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
};

namespace {

// Tuesday 20/01/2009, not recorded yet.
const QDate today(2009, 1, 20);

// Every day from first to the day before today, with the glasses of wine glasses(date) gives; a negative count
// leaves the day not recorded.
History historyOf(QDate first, const std::function<int(QDate)> &glasses)
{
    QList<std::pair<QDate, DayCounts>> recorded;
    for (QDate date = first; date < today; date = date.addDays(1)) {
        if (const int count = glasses(date); count >= 0) {
            recorded.append({date, {0, count, 0}});
        }
    }
    return HistoryOf(today, recorded);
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

QString trend(const History &history, Period period)
{
    const TrendLines lines = TrendText(period, Summarise(history, period), SummariseBefore(history, period));
    return (QStringList{lines.heading} + lines.lines).join(QLatin1Char('\n'));
}

QString cells(const Month &month)
{
    QStringList texts;
    for (int column = 0; column < int(MonthColumn::Count); ++column) {
        texts.append(MonthCell(month, MonthColumn(column)));
    }
    return texts.join(QStringLiteral(" | "));
}

} // namespace

void TestReportText::sentences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const History improving = historyOf(QDate(2008, 12, 1), better);
    // The no-break space keeps "%" with its number. 2,14 glasses a day before, 0,68 now; the change is that of the
    // figures shown: 2,1 to 0,7.
    QTest::newRow("trend: less than before") << trend(improving, Period::FourWeeks)
                                             << "Par rapport aux 4 semaines précédentes (du lundi 1er au dimanche 28 "
                                                "décembre 2008), sur les jours renseignés :\n"
                                                "Par jour : 2,1 → 0,7 verre (−67\u00A0%)\n"
                                                "Par semaine : 15 → 4,8 verres (−68\u00A0%)\n"
                                                "Jours sans alcool par semaine : 2 → 2,2 (+10\u00A0%)\n"
                                                "Semaines dans les repères : 0\u00A0% → 100\u00A0% (+100 points)";
    QTest::newRow("trend: from nothing, no share of 0")
        << trend(historyOf(QDate(2008, 12, 1), worse), Period::FourWeeks)
        << "Par rapport aux 4 semaines précédentes (du lundi 1er au dimanche 28 décembre 2008), sur les jours "
           "renseignés :\n"
           "Par jour : 0 → 0,7 verre\n"
           "Par semaine : 0 → 4,8 verres\n"
           "Jours sans alcool par semaine : 7 → 2,2 (−69\u00A0%)\n"
           "Semaines dans les repères : 100\u00A0% → 100\u00A0% (0 point)";
    // Three days of the week of 22/12 recorded, the weeks before it outside the history.
    QTest::newRow("trend: too few days before")
        << trend(
               historyOf(QDate(2008, 12, 22), [](QDate date) { return date.day() == 23 || date.day() > 25 ? -1 : 1; }),
               Period::FourWeeks)
        << "Pas de comparaison avec les 4 semaines précédentes (du lundi 22 au dimanche 28 décembre 2008) : 3 jours "
           "renseignés sur 7, trop peu pour comparer.";
    QTest::newRow("trend: history younger than the period")
        << trend(historyOf(QDate(2009, 1, 5), better), Period::FourWeeks)
        << "Pas de comparaison avec les 4 semaines précédentes : l'historique ne remonte pas jusque-là.";
    QTest::newRow("trend: 13 weeks")
        << trend(historyOf(QDate(2008, 7, 1), better), Period::ThreeMonths).section('\n', 0, 0)
        << "Par rapport aux 13 semaines précédentes (du lundi 28 juillet au dimanche "
           "26 octobre 2008), sur les jours renseignés :";
    QTest::newRow("trend: nothing before everything") << trend(improving, Period::Everything) << "";

    // Today is not recorded: the current run ends on Monday 19/01.
    const RunLines runs = RunsText(RunsOf(improving));
    QTest::newRow("runs of days") << runs.daysWithout
                                  << "Jours sans alcool d'affilée : 1 jour en ce moment (le lundi 19 janvier 2009) ; "
                                     "au plus 2 jours (du lundi 12 au mardi 13 janvier 2009).";
    QTest::newRow("runs of weeks") << runs.weeksWithin
                                   << "Semaines dans les repères d'affilée : 3 semaines en ce moment (du lundi 29 "
                                      "décembre 2008 au dimanche 18 janvier 2009) ; au plus 3 semaines (du lundi 29 "
                                      "décembre 2008 au dimanche 18 janvier 2009).";
    // Monday 19/01 not recorded ends the run of days; 1 glass a day leaves none.
    const RunLines none =
        RunsText(RunsOf(historyOf(QDate(2009, 1, 12), [](QDate date) { return date.day() == 19 ? -1 : 1; })));
    QTest::newRow("no run of days") << none.daysWithout
                                    << "Jours sans alcool d'affilée : aucun en ce moment ; aucun jusqu'ici.";
    QTest::newRow("no run of weeks") << none.weeksWithin
                                     << "Semaines dans les repères d'affilée : aucune en ce moment ; aucune jusqu'ici.";
    QTest::newRow("a day not recorded ends a run")
        << RunsText(RunsOf(historyOf(QDate(2009, 1, 10), [](QDate date) { return date.day() == 15 ? -1 : 0; })))
               .daysWithout
        << "Jours sans alcool d'affilée : 4 jours en ce moment (du vendredi 16 au lundi 19 janvier 2009) ; au plus 5 "
           "jours (du samedi 10 au mercredi 14 janvier 2009).";

    QTest::newRow("month captions")
        <<
        [] {
            QStringList captions;
            for (int column = 0; column < int(MonthColumn::Count); ++column) {
                captions.append(MonthCaption(MonthColumn(column)));
            }
            return captions.join(QStringLiteral(" | "));
        }()
        << "Mois | Total | Par jour renseigné | Jours renseignés | Jours sans alcool | Jours au-delà de 2 | Semaines "
           "dans les repères";
    const std::vector<Month> months = Months(improving);
    // The week of 29/12 belongs to January, by its Thursday.
    QTest::newRow("a whole month") << cells(months[0]) << "décembre 2008 | 61 | 2,0 | 31 sur 31 | 10 | 20 | 0 sur 4";
    QTest::newRow("the current month") << cells(months[1])
                                       << "janvier 2009 (jusqu'au 20) | 14 | 0,7 | 19 sur 20 | 5 | 0 | 3 sur 3";
    const std::vector<Month> gap =
        Months(historyOf(QDate(2008, 11, 28), [](QDate date) { return date.month() == 12 ? -1 : 4; }));
    QTest::newRow("the first month") << cells(gap[0])
                                     << "novembre 2008 (depuis le 28) | 12 | 4,0 | 3 sur 3 | 0 | 3 | 0 sur 1";
    QTest::newRow("a month with nothing recorded") << cells(gap[1]) << "décembre 2008 | 0 | – | 0 sur 31 | 0 | 0 | –";
}

void TestReportText::sentences()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestReportText)
#include "tst_reporttext.moc"
