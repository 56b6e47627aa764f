#include "HistorySupport.h"
#include "history/Guideline.h"

#include <QTest>

// The weeks of the history against the guideline, and the summaries of a period.
class TestGuideline : public QObject
{
    Q_OBJECT

private slots:
    void weeksAreIsoWeeks_data();
    void weeksAreIsoWeeks();
    void weeksRunAcrossTheYearEnd();
    void verdictNamesEachFailingPart_data();
    void verdictNamesEachFailingPart();
    void standardGlassesDecide_data();
    void standardGlassesDecide();
    void firstAndCurrentWeeksCountOnlyTheirDays();
    void periodSummary_data();
    void periodSummary();
    void emptyHistoryHasNoWeeks();
};

// The period is a column of a test table, which stores its values by metatype; the declaration has
// to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Period)

// The measures a row of a table reads its glasses by.
enum class Measures
{
    Defaults,    // 33 cl of beer at 5 %, 12 cl of wine at 12 %, 5 cl of spirits at 40 %
    ExactTenths, // 25 cl of beer at 4 % (0,8), 10 cl of wine at 5 % (0,4): sums a double would not keep exact
};
Q_DECLARE_METATYPE(Measures)

namespace {

// The other two counts stay zero, so a day's total equals its glasses: wine(2) is {0, 2, 0}.
DayCounts wine(int glasses)
{
    return {0, glasses, 0};
}

ReportSettings prepare(Measures measures)
{
    ReportSettings settings;
    if (measures == Measures::ExactTenths) {
        settings.measures[0] = {2500, 400};
        settings.measures[1] = {1000, 500};
    }
    return settings;
}

// Seven days from Monday 05/01/2009, "2" for a day of two glasses of wine, "1/2/0" for a day's beer, wine and spirits,
// and "-" for one not recorded, after a recorded Sunday so that the whole week counts.
History weekOf(const QString &days, const ReportSettings &settings = OneStandardGlassEach())
{
    QList<std::pair<QDate, DayCounts>> recorded = {{QDate(2009, 1, 4), {}}};
    const QStringList texts = days.split(QLatin1Char(' '));
    for (int i = 0; i < texts.size(); ++i) {
        const QStringList counts = texts[i].split(QLatin1Char('/'));
        if (texts[i] == QLatin1String("-")) {
            continue;
        }
        recorded.append({QDate(2009, 1, 5).addDays(i),
                         counts.size() == 3 ? DayCounts{counts[0].toInt(), counts[1].toInt(), counts[2].toInt()}
                                            : wine(texts[i].toInt())});
    }
    return HistoryOf(QDate(2009, 1, 12), recorded, settings);
}

// From Thursday 05/11/2009 to Wednesday 03/03/2010: one day of four glasses, eight weeks with nothing recorded,
// four weeks within the guideline, then a week with a day of three, one with nothing, one short of its Sunday, one
// of two glasses every day, and the current week.
History longHistory()
{
    QList<std::pair<QDate, DayCounts>> days = {{QDate(2009, 11, 5), wine(4)}};
    const auto week = [&](QDate monday, const QList<int> &glasses) {
        for (int i = 0; i < glasses.size(); ++i) {
            if (glasses[i] >= 0) {
                days.append({monday.addDays(i), wine(glasses[i])});
            }
        }
    };
    for (int i = 0; i < 4; ++i) {
        week(QDate(2010, 1, 4).addDays(7 * i), {1, 1, 1, 1, 1, 0, 0});
    }
    week(QDate(2010, 2, 1), {1, 1, 1, 1, 3, 0, 0});
    week(QDate(2010, 2, 15), {1, 1, 1, 1, 1, 0, -1});
    week(QDate(2010, 2, 22), {2, 2, 2, 2, 2, 2, 2});
    week(QDate(2010, 3, 1), {1, 0});
    return HistoryOf(QDate(2010, 3, 3), days, OneStandardGlassEach());
}

} // namespace

void TestGuideline::weeksAreIsoWeeks_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QDate>("monday");

    // An ISO week belongs to the year of its Thursday: the one after this Wednesday is 01/01/2009,
    // hence week 1 of 2009.
    QTest::newRow("week 1 starting in December") << QDate(2008, 12, 31) << "2009-W01" << QDate(2008, 12, 29);
    QTest::newRow("first Sunday of the year") << QDate(2009, 1, 4) << "2009-W01" << QDate(2008, 12, 29);
    QTest::newRow("week 2") << QDate(2009, 1, 5) << "2009-W02" << QDate(2009, 1, 5);
    QTest::newRow("week 53 in December") << QDate(2009, 12, 31) << "2009-W53" << QDate(2009, 12, 28);
    QTest::newRow("week 53 in January") << QDate(2010, 1, 3) << "2009-W53" << QDate(2009, 12, 28);
    QTest::newRow("week 1 after a week 53") << QDate(2010, 1, 4) << "2010-W01" << QDate(2010, 1, 4);
    // The Thursday of this Sunday's week is 30/12/2010, so the week keeps the number and the year
    // of 2010.
    QTest::newRow("week 52 in January") << QDate(2011, 1, 2) << "2010-W52" << QDate(2010, 12, 27);
    QTest::newRow("week 53 of a leap year") << QDate(2020, 12, 31) << "2020-W53" << QDate(2020, 12, 28);
}

void TestGuideline::weeksAreIsoWeeks()
{
    QFETCH(QDate, day);
    QFETCH(QString, label);
    QFETCH(QDate, monday);

    // The only record is today's, so the history is one day long and gives one week, whose Monday
    // may lie before the history starts.
    const std::vector<Week> weeks = Weeks(HistoryOf(day, {{day, wine(1)}}));
    QCOMPARE(weeks.size(), std::size_t(1));
    QCOMPARE(weeks[0].Label(), label);
    QCOMPARE(weeks[0].monday, monday);
}

void TestGuideline::weeksRunAcrossTheYearEnd()
{
    // Only the two end days are recorded, yet the weeks between them must appear too. 24/12/2009
    // is a Thursday, which leaves 4 days of its week; 12/01/2010 is a Tuesday, which gives 2.
    const std::vector<Week> weeks =
        Weeks(HistoryOf(QDate(2010, 1, 12), {{QDate(2009, 12, 24), wine(1)}, {QDate(2010, 1, 12), wine(1)}}));
    QStringList labels;
    QList<int> counted;
    for (const Week &week : weeks) {
        labels.append(week.Label());
        counted.append(week.countedDays);
    }
    QCOMPARE(labels, QStringList({"2009-W52", "2009-W53", "2010-W01", "2010-W02"}));
    QCOMPARE(counted, QList<int>({4, 7, 7, 2}));
}

void TestGuideline::verdictNamesEachFailingPart_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("notRecorded");
    QTest::addColumn<int>("without");
    QTest::addColumn<QString>("maximum");

    const QString total = "plus de 10 verres standard dans la semaine";
    const QString day = "plus de 2 verres standard en un jour";
    const QString without = "moins de 2 jours sans alcool";
    QTest::newRow("at every limit") << "2 2 2 2 2 0 0"
                                    << "oui" << QStringList() << 7 << 0 << 2 << "2";
    QTest::newRow("nothing drunk") << "0 0 0 0 0 0 0"
                                   << "oui" << QStringList() << 7 << 0 << 7 << "0";
    // Within 2 a day and 2 days without, a week holds 10 at most: 11 always fails another part too.
    QTest::newRow("11 in the week") << "2 2 2 2 2 1 0"
                                    << "non" << QStringList{total, without} << 7 << 0 << 1 << "2";
    QTest::newRow("11 in the week, 3 in a day") << "3 2 2 2 2 0 0"
                                                << "non" << QStringList{total, day} << 7 << 0 << 2 << "3";
    QTest::newRow("3 in a day") << "3 0 0 0 0 0 0"
                                << "non" << QStringList{day} << 7 << 0 << 6 << "3";
    QTest::newRow("drinks on 6 days") << "1 1 1 1 1 1 0"
                                      << "non" << QStringList{without} << 7 << 0 << 1 << "1";
    QTest::newRow("every part fails") << "3 3 3 3 3 3 3"
                                      << "non" << QStringList{total, day, without} << 7 << 0 << 0 << "3";
    QTest::newRow("fails on the one recorded day") << "3 - - - - - -"
                                                   << "non" << QStringList{day} << 1 << 6 << 0 << "3";
    QTest::newRow("drinks on 6 days, the 7th not recorded") << "1 1 1 1 1 1 -"
                                                            << "non" << QStringList{without} << 6 << 1 << 0 << "1";
    QTest::newRow("drinks on 5 days, 2 not recorded") << "1 1 1 1 1 - -"
                                                      << "incomplet" << QStringList() << 5 << 2 << 0 << "1";
    QTest::newRow("one day not recorded") << "2 2 2 2 2 0 -"
                                          << "incomplet" << QStringList() << 6 << 1 << 1 << "2";
    QTest::newRow("nothing recorded") << "- - - - - - -"
                                      << "incomplet" << QStringList() << 0 << 7 << 0 << "";
}

void TestGuideline::verdictNamesEachFailingPart()
{
    QFETCH(QString, days);
    QFETCH(QString, verdict);
    QFETCH(QStringList, parts);
    QFETCH(int, recorded);
    QFETCH(int, notRecorded);
    QFETCH(int, without);
    QFETCH(QString, maximum);

    const std::vector<Week> weeks = Weeks(weekOf(days));
    QCOMPARE(weeks.size(), std::size_t(3));
    // Index 0 is the week of the added Sunday and index 2 that of today, 12/01/2009.
    const Week &week = weeks[1];
    QCOMPARE(week.Label(), QStringLiteral("2009-W02"));
    QCOMPARE(VerdictText(week.verdict), verdict);
    QCOMPARE(week.FailingParts(), parts);
    QCOMPARE(week.countedDays, 7);
    QCOMPARE(week.recordedDays, recorded);
    QCOMPARE(week.DaysNotRecorded(), notRecorded);
    QCOMPARE(week.daysWithoutAlcohol, without);
    QCOMPARE(week.maximum ? QString::number(*week.maximum) : QString(), maximum);
}

void TestGuideline::standardGlassesDecide_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<Measures>("measures");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("standard"); // the week's standard glasses, one decimal
    QTest::addColumn<QString>("states");   // each day's: 0 none, w within, A above, - not recorded
    QTest::addColumn<int>("heavyDays");

    // Worked by hand: a beer is 33 x 5 x 0.08 = 13.2 g, 1.32 standard glasses; a wine 11.52 g, 1.152; a spirit 16 g,
    // 1.6. The week the typed glasses call "2 a day, 10 in all" is out of the guideline on both counts.
    QTest::newRow("two wines a day are 2.3 standard glasses") << "2 2 2 2 2 0 0" << Measures::Defaults << "non"
                                                              << "11,5"
                                                              << "A A A A A 0 0" << 0;
    QTest::newRow("a beer a day is within") << "1/0/0 1/0/0 1/0/0 1/0/0 1/0/0 0 0" << Measures::Defaults << "oui"
                                            << "6,6"
                                            << "w w w w w 0 0" << 0;
    // 1 beer and 1 spirit: 2.92. 4 beers and a spirit: 6.88, a heavy day; 3 beers and a wine, 5.11, is not.
    QTest::newRow("a day of two kinds, heavy days") << "1/0/1 4/0/1 3/1/0 0 0 0 0" << Measures::Defaults << "non"
                                                    << "14,9"
                                                    << "A A A 0 0 0 0" << 1;
    // Exactly 2 standard glasses in a day (0.8 + 0.8 + 0.4) is within; exactly 6 is a heavy day; exactly 10 in a
    // week is within: never a rounding one way or the other.
    QTest::newRow("exactly 2 a day, 10 a week") << "2/1/0 2/1/0 2/1/0 2/1/0 2/1/0 0 0" << Measures::ExactTenths << "oui"
                                                << "10,0"
                                                << "w w w w w 0 0" << 0;
    QTest::newRow("exactly 6 in a day") << "5/5/0 0 0 0 0 0 0" << Measures::ExactTenths << "non"
                                        << "6,0"
                                        << "A 0 0 0 0 0 0" << 1;
    QTest::newRow("just under 6 in a day") << "7/0/0 - 0 0 0 0 0" << Measures::ExactTenths << "non"
                                           << "5,6"
                                           << "A - 0 0 0 0 0" << 0;
    // A count typed below zero ("-1") counts by the integer-text rule: -1.32 + 1.152 is less than no alcohol.
    QTest::newRow("counts that add up to less than nothing") << "-1/1/0 0 0 0 0 0 0" << Measures::Defaults << "oui"
                                                             << "-0,2"
                                                             << "0 0 0 0 0 0 0" << 0;
}

void TestGuideline::standardGlassesDecide()
{
    QFETCH(QString, days);
    QFETCH(Measures, measures);
    QFETCH(QString, verdict);
    QFETCH(QString, standard);
    QFETCH(QString, states);
    QFETCH(int, heavyDays);

    const History history = weekOf(days, prepare(measures));
    const Week week = Weeks(history)[1];
    QCOMPARE(VerdictText(week.verdict), verdict);
    QCOMPARE(TenthsText(TenthsOfStandardGlasses(week.alcohol)), standard);
    QCOMPARE(week.heavyDays, heavyDays);
    QStringList shown;
    for (QDate date = week.monday; date < week.monday.addDays(7); date = date.addDays(1)) {
        static const char *const letters[] = {"0", "w", "A", "-"};
        shown.append(QLatin1String(letters[int(StateOf(history.AlcoholOn(date)))]));
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), states);
}

void TestGuideline::firstAndCurrentWeeksCountOnlyTheirDays()
{
    // From Thursday 08/01/2009, every day of that week recorded and within the guideline, to Tuesday 20/01/2009.
    const History history = HistoryOf(QDate(2009, 1, 20), {{QDate(2009, 1, 8), wine(1)},
                                                           {QDate(2009, 1, 9), wine(1)},
                                                           {QDate(2009, 1, 10), wine(0)},
                                                           {QDate(2009, 1, 11), wine(0)},
                                                           {QDate(2009, 1, 14), wine(2)},
                                                           {QDate(2009, 1, 19), wine(0)}});
    const std::vector<Week> weeks = Weeks(history);
    QCOMPARE(weeks.size(), std::size_t(3));
    // The days before the first record lie outside the history: no unrecorded days, so the four days, all recorded
    // and within the guideline, settle the week.
    QCOMPARE(weeks[0].countedDays, 4);
    QCOMPARE(weeks[0].DaysNotRecorded(), 0);
    QCOMPARE(weeks[0].verdict, Verdict::Within);
    QCOMPARE(weeks[1].countedDays, 7);
    // Only Wednesday 14/01 is recorded in this full week.
    QCOMPARE(weeks[1].DaysNotRecorded(), 6);
    // Wednesday to Sunday are still to come, not unrecorded.
    QCOMPARE(weeks[2].countedDays, 2);
    // Today counts as unrecorded until it has a record: Monday 19/01 has one, Tuesday 20/01 has
    // none.
    QCOMPARE(weeks[2].DaysNotRecorded(), 1);
    QCOMPARE(weeks[2].verdict, Verdict::Incomplete);
}

void TestGuideline::periodSummary_data()
{
    QTest::addColumn<Period>("period");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("without");
    QTest::addColumn<int>("notRecorded");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QList<int>>("verdicts"); // oui, non, incomplet
    QTest::addColumn<double>("perDay");
    QTest::addColumn<double>("perWeek");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("highest"); // standard glasses, on the latest day that reaches them
    QTest::addColumn<QDate>("highestDay");

    QTest::newRow("4 weeks") << Period::FourWeeks << QDate(2010, 2, 8) << 4 << 24 << 15 << 2 << 9 << qint64(20)
                             << QList<int>{0, 1, 3} << 20.0 / 15 << 140.0 / 15 << 0.0 << 2.0 << QDate(2010, 2, 28);
    QTest::newRow("3 months: 13 weeks") << Period::ThreeMonths << QDate(2009, 12, 7) << 13 << 87 << 50 << 12 << 37
                                        << qint64(47) << QList<int>{4, 2, 7} << 47.0 / 50 << 329.0 / 50 << 4.0 / 6
                                        << 3.0 << QDate(2010, 2, 5);
    QTest::newRow("12 months, from the first recorded day")
        << Period::TwelveMonths << QDate(2009, 11, 5) << 18 << 119 << 51 << 12 << 68 << qint64(51)
        << QList<int>{4, 3, 11} << 1.0 << 7.0 << 4.0 / 7 << 4.0 << QDate(2009, 11, 5);
    QTest::newRow("everything") << Period::Everything << QDate(2009, 11, 5) << 18 << 119 << 51 << 12 << 68 << qint64(51)
                                << QList<int>{4, 3, 11} << 1.0 << 7.0 << 4.0 / 7 << 4.0 << QDate(2009, 11, 5);
}

void TestGuideline::periodSummary()
{
    QFETCH(Period, period);
    QFETCH(QDate, from);
    QFETCH(int, weeks);
    QFETCH(int, counted);
    QFETCH(int, recorded);
    QFETCH(int, without);
    QFETCH(int, notRecorded);
    QFETCH(qint64, total);
    QFETCH(QList<int>, verdicts);
    QFETCH(double, perDay);
    QFETCH(double, perWeek);
    QFETCH(double, share);
    QFETCH(double, highest);
    QFETCH(QDate, highestDay);

    const PeriodSummary summary = Summarise(longHistory(), period);
    QCOMPARE(summary.from, from);
    QCOMPARE(summary.to, QDate(2010, 3, 3));
    QCOMPARE(summary.weeks, weeks);
    QCOMPARE(summary.countedDays, counted);
    QCOMPARE(summary.recordedDays, recorded);
    QCOMPARE(summary.daysWithoutAlcohol, without);
    QCOMPARE(summary.daysNotRecorded, notRecorded);
    QCOMPARE(summary.total, total);
    QCOMPARE((QList<int>{summary.weeksWithin, summary.weeksExceeded, summary.weeksIncomplete}), verdicts);
    QCOMPARE(summary.AveragePerDay().value_or(-1), perDay);
    QCOMPARE(summary.AveragePerWeek().value_or(-1), perWeek);
    QCOMPARE(summary.ShareWithin().value_or(-1), share);
    QCOMPARE(summary.highest.value_or(Alcohol()).StandardGlasses(), highest);
    QCOMPARE(summary.highestDay, highestDay);
}

void TestGuideline::emptyHistoryHasNoWeeks()
{
    const History history(QDate(2009, 1, 12));
    QVERIFY(Weeks(history).empty());
    // With no first day to start from, even the widest period covers no day, and today is not
    // counted as unrecorded.
    const PeriodSummary summary = Summarise(history, Period::Everything);
    QCOMPARE(summary.weeks, 0);
    QCOMPARE(summary.recordedDays, 0);
    QCOMPARE(summary.daysNotRecorded, 0);
    // No recorded day means no average at all, rather than 0 or a division by zero.
    QCOMPARE(summary.AveragePerDay(), std::nullopt);
    QCOMPARE(summary.ShareWithin(), std::nullopt);
}

// Nothing here opens a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestGuideline)
#include "tst_guideline.moc"
