#include "HistorySupport.h"
#include "history/Progress.h"

#include <QTest>

Q_DECLARE_METATYPE(Period)
Q_DECLARE_METATYPE(Comparison::Outcome)

// The months one after the other, the chosen period against the one before it, and the runs of good days and weeks.
class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void monthsCountRecordedDaysOnly();
    void monthsInStandardGlasses();
    void averagePerRecordedDayIsRoundedHalfUp_data();
    void averagePerRecordedDayIsRoundedHalfUp();
    void periodBeforeHasTheSameLength_data();
    void periodBeforeHasTheSameLength();
    void percentOnlyFromAGlassAWeek_data();
    void percentOnlyFromAGlassAWeek();
    void runs_data();
    void runs();
};

namespace {

DayCounts wine(int glasses)
{
    return {0, glasses, 0};
}

// "2 - 0 3": from the first day on, one day after another, a day's glasses of wine or "-" for a day not recorded,
// each glass one standard glass unless settings say otherwise.
History daysFrom(QDate first, QDate today, const QString &days, ReportSettings settings = OneStandardGlassEach())
{
    QList<std::pair<QDate, DayCounts>> recorded;
    QDate date = first;
    for (const QString &day : days.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (day != QLatin1String("-")) {
            recorded.append({date, wine(day.toInt())});
        }
        date = date.addDays(1);
    }
    return HistoryOf(today, recorded, settings);
}

} // namespace

void TestProgress::monthsCountRecordedDaysOnly()
{
    // From Thursday 29/01/2009 to Tuesday 03/03/2009. January: three days. February: the week of 02/02 all within
    // the guideline, the week of 09/02 with a day of 3, then nothing recorded from 16/02 to 28/02. March: two days
    // recorded, today not yet.
    const History history = daysFrom(QDate(2009, 1, 29), QDate(2009, 3, 3),
                                     "1 0 2 "                                       // 29/01 to 31/01
                                     "1 1 1 1 0 0 "                                 // 01/02 (Sunday) to 06/02
                                     "0 1 3 0 0 1 1 0 - - - - - - - - - - - - - - " // 07/02 to 28/02
                                     "4 0 -");                                      // 01/03 to 03/03
    const std::vector<Month> months = Months(history);
    QCOMPARE(months.size(), std::size_t(3));

    QCOMPARE(months[0].Label(), QStringLiteral("2009-01"));
    QCOMPARE(months[0].first, QDate(2009, 1, 29));
    QCOMPARE(months[0].last, QDate(2009, 1, 31));
    QCOMPARE(months[0].recordedDays, 3);
    QCOMPARE(months[0].total, qint64(3));
    QCOMPARE(months[0].daysWithoutAlcohol, 1);
    QCOMPARE(months[0].daysAboveDailyLimit, 0);
    QCOMPARE(months[0].AveragePerRecordedDay(), QStringLiteral("1,0"));
    // The week of 26/01 has its Thursday, 29/01, in January: its four days recorded and within, it is January's.
    QCOMPARE(months[0].weeksWithin, 1);
    QCOMPARE(months[0].weeksExceeded, 0);

    QCOMPARE(months[1].Label(), QStringLiteral("2009-02"));
    QCOMPARE(months[1].recordedDays, 14);
    QCOMPARE(months[1].total, qint64(10));
    QCOMPARE(months[1].wine, qint64(10));
    QCOMPARE(months[1].beer, qint64(0));
    QCOMPARE(months[1].daysWithoutAlcohol, 6);
    QCOMPARE(months[1].daysAboveDailyLimit, 1);
    QCOMPARE(months[1].AveragePerRecordedDay(), QStringLiteral("0,7"));
    // 02/02: within; 09/02: a day of 3; 16/02: nothing recorded, incomplete; 23/02, whose Thursday is in February:
    // only its Sunday, 01/03, recorded, but with 4 glasses, which settles it above the guideline.
    QCOMPARE(months[1].weeksWithin, 1);
    QCOMPARE(months[1].weeksExceeded, 2);

    QCOMPARE(months[2].Label(), QStringLiteral("2009-03"));
    QCOMPARE(months[2].first, QDate(2009, 3, 1));
    QCOMPARE(months[2].last, QDate(2009, 3, 3));
    QCOMPARE(months[2].recordedDays, 2);
    QCOMPARE(months[2].daysAboveDailyLimit, 1);
    QCOMPARE(months[2].AveragePerRecordedDay(), QStringLiteral("2,0"));
    // The current week, 02/03, is not over: neither within nor above yet.
    QCOMPARE(months[2].weeksWithin + months[2].weeksExceeded, 0);

    QVERIFY(Months(History(QDate(2009, 3, 3))).empty());
}

void TestProgress::monthsInStandardGlasses()
{
    // The default measures, worked by hand: 2 wines are 2.304 standard glasses, above 2; 5 beers and a spirit are
    // 6.6 + 1.6 = 8.2, a heavy day; then a day without; today not recorded.
    const History history(
        QDate(2009, 3, 4),
        {{QDate(2009, 3, 1), {0, 2, 0}}, {QDate(2009, 3, 2), {5, 0, 1}}, {QDate(2009, 3, 3), {0, 0, 0}}});
    const std::vector<Month> months = Months(history);
    QCOMPARE(months.size(), std::size_t(1));
    QCOMPARE(months[0].total, qint64(8));
    QCOMPARE(months[0].AveragePerRecordedDay(), QStringLiteral("2,7"));
    QCOMPARE(TenthsText(TenthsOfStandardGlasses(months[0].alcohol)), QStringLiteral("10,5"));
    QCOMPARE(months[0].StandardGlassesPerRecordedDay(), QStringLiteral("3,5"));
    QCOMPARE(months[0].daysAboveDailyLimit, 2);
    QCOMPARE(months[0].heavyDays, 1);
    QCOMPARE(months[0].daysWithoutAlcohol, 1);
}

void TestProgress::averagePerRecordedDayIsRoundedHalfUp_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("recordedDays");
    QTest::addColumn<QString>("average");

    QTest::newRow("two decimals' worth") << qint64(29) << 10 << "2,9";
    QTest::newRow("a third") << qint64(1) << 3 << "0,3";
    QTest::newRow("two thirds") << qint64(2) << 3 << "0,7";
    QTest::newRow("half a tenth goes up") << qint64(1) << 20 << "0,1";
    QTest::newRow("three quarters of a tenth") << qint64(3) << 40 << "0,1";
    QTest::newRow("just under half a tenth") << qint64(49) << 1000 << "0,0";
    QTest::newRow("whole") << qint64(62) << 31 << "2,0";
    QTest::newRow("nothing drunk") << qint64(0) << 5 << "0,0";
    QTest::newRow("below zero, typed so") << qint64(-1) << 3 << "-0,3";
    QTest::newRow("below zero, half a tenth goes up") << qint64(-1) << 20 << "0,0";
    QTest::newRow("past 32 bits") << qint64(6442450941) << 1 << "6442450941,0";
    QTest::newRow("no day recorded") << qint64(0) << 0 << "";
}

void TestProgress::averagePerRecordedDayIsRoundedHalfUp()
{
    QFETCH(qint64, total);
    QFETCH(int, recordedDays);
    QFETCH(QString, average);

    Month month;
    month.total = total;
    month.recordedDays = recordedDays;
    QCOMPARE(month.AveragePerRecordedDay(), average);
}

void TestProgress::periodBeforeHasTheSameLength_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<Period>("period");
    QTest::addColumn<Comparison::Outcome>("outcome");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("recordedDays");
    QTest::addColumn<qint64>("total");

    using Outcome = Comparison::Outcome;
    // Eight weeks from Monday 05/01/2009 to Sunday 01/03/2009, today Tuesday 03/03/2009: four weeks of two glasses a
    // day, then four of one, then the current week.
    const QString eightWeeks = QString("2 ").repeated(28) + QString("1 ").repeated(28) + "1 1";
    QTest::newRow("4 weeks: the four before") << eightWeeks << Period::FourWeeks << Outcome::Compared
                                              << QDate(2009, 1, 12) << QDate(2009, 2, 8) << 28 << qint64(49);
    QTest::newRow("3 months: the period before reaches before the first record")
        << eightWeeks << Period::ThreeMonths << Outcome::BeforeHistory << QDate() << QDate() << 0 << qint64(0);
    // Nine weeks of history and "12 derniers mois": the period chosen is itself cut short, and no earlier one exists.
    QTest::newRow("12 months: the period itself starts before the history")
        << eightWeeks << Period::TwelveMonths << Outcome::BeforeHistory << QDate() << QDate() << 0 << qint64(0);
    QTest::newRow("everything: fewer than 26 weeks recorded")
        << eightWeeks << Period::Everything << Outcome::TooFewWeeks << QDate() << QDate() << 0 << qint64(0);
    // The four weeks before hold five recorded days only.
    const QString sparse = QString("2 ").repeated(7) + QString("- ").repeated(14) + "2 2 2 2 2 - - " +
                           QString("- ").repeated(7) + QString("1 ").repeated(23);
    QTest::newRow("4 weeks: too few recorded days before")
        << sparse << Period::FourWeeks << Outcome::TooFewRecorded << QDate(2009, 1, 12) << QDate(2009, 2, 8) << 5
        << qint64(10);
    // Half of the 28 days is enough.
    const QString half = QString("2 ").repeated(7) + QString("2 - ").repeated(14) + QString("1 ").repeated(22) + "1";
    QTest::newRow("4 weeks: half the days before") << half << Period::FourWeeks << Outcome::Compared
                                                   << QDate(2009, 1, 12) << QDate(2009, 2, 8) << 14 << qint64(28);
    // 27 weeks, every one recorded, from Monday 05/01/2009 to Sunday 12/07/2009, today Monday 13/07: the first 13
    // weeks against the last 13, the current one among them.
    const QString halfYear = QString("1 ").repeated(7 * 13) + QString("2 ").repeated(7 * 14) + "2";
    QTest::newRow("everything: the first 13 weeks") << halfYear << Period::Everything << Outcome::Compared
                                                    << QDate(2009, 1, 5) << QDate(2009, 4, 5) << 91 << qint64(91);
}

void TestProgress::periodBeforeHasTheSameLength()
{
    QFETCH(QString, days);
    QFETCH(Period, period);
    QFETCH(Comparison::Outcome, outcome);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, recordedDays);
    QFETCH(qint64, total);

    const QDate today = QDate(2009, 1, 5).addDays(days.count(QLatin1Char(' ')));
    const History history = daysFrom(QDate(2009, 1, 5), std::max(today, QDate(2009, 3, 3)), days);
    const Comparison comparison = CompareOf(history, period, Summarise(history, period));
    QCOMPARE(comparison.outcome, outcome);
    QCOMPARE(comparison.earlier.from, from);
    QCOMPARE(comparison.earlier.to, to);
    QCOMPARE(comparison.earlier.recordedDays, recordedDays);
    QCOMPARE(comparison.earlier.total, total);
    if (outcome == Comparison::Outcome::Compared && period == Period::Everything) {
        // The last 13 weeks, the current one begun: the week of 13/04 is in neither.
        QCOMPARE(comparison.later.from, QDate(2009, 4, 20));
        QCOMPARE(comparison.later.to, history.Today());
    }
}

void TestProgress::percentOnlyFromAGlassAWeek_data()
{
    QTest::addColumn<int>("earlierGlasses"); // over the four weeks before, every day recorded
    QTest::addColumn<bool>("meaningful");

    QTest::newRow("none") << 0 << false;
    QTest::newRow("3 in 4 weeks") << 3 << false;
    QTest::newRow("exactly one a week") << 4 << true;
    QTest::newRow("more") << 20 << true;
}

void TestProgress::percentOnlyFromAGlassAWeek()
{
    QFETCH(int, earlierGlasses);
    QFETCH(bool, meaningful);

    // From Monday 05/01/2009: four weeks with earlierGlasses glasses on the first days, then four weeks of one a day.
    QString days;
    for (int day = 0; day < 28; ++day) {
        days += day < earlierGlasses ? QStringLiteral("1 ") : QStringLiteral("0 ");
    }
    const History history = daysFrom(QDate(2009, 1, 5), QDate(2009, 3, 1), days + QString("1 ").repeated(28));
    const Comparison comparison = CompareOf(history, Period::FourWeeks, Summarise(history, Period::FourWeeks));
    QCOMPARE(comparison.outcome, Comparison::Outcome::Compared);
    QCOMPARE(comparison.RelativeChangeMeaningful(), meaningful);
}

void TestProgress::runs_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("dayRuns");  // current, longest
    QTest::addColumn<QDate>("longestFrom");   // of days without
    QTest::addColumn<QList<int>>("weekRuns"); // current, longest
    QTest::addColumn<bool>("dayBefore");

    // From Monday 05/01/2009.
    QTest::newRow("a day not recorded ends a run") << "0 0 0 - 0 0 1 0 0" << QDate(2009, 1, 13) << QList<int>{2, 3}
                                                   << QDate(2009, 1, 5) << QList<int>{0, 0} << false;
    QTest::newRow("today not recorded yet neither ends nor makes a run")
        << "1 0 0 0 0 -" << QDate(2009, 1, 10) << QList<int>{4, 4} << QDate(2009, 1, 6) << QList<int>{0, 0} << false;
    // With DayBefore, yesterday's glasses are typed today: neither yesterday nor today ends a run until recorded.
    QTest::newRow("DayBefore: yesterday not recorded yet")
        << "1 0 0 0 - -" << QDate(2009, 1, 10) << QList<int>{3, 3} << QDate(2009, 1, 6) << QList<int>{0, 0} << true;
    QTest::newRow("DayBefore: the day before yesterday ends it")
        << "1 0 0 - - -" << QDate(2009, 1, 10) << QList<int>{0, 2} << QDate(2009, 1, 6) << QList<int>{0, 0} << true;
    QTest::newRow("the latest of equally long runs")
        << "0 0 1 0 0 1" << QDate(2009, 1, 10) << QList<int>{0, 2} << QDate(2009, 1, 8) << QList<int>{0, 0} << false;
    // Three weeks within, a week with a day of 3, two within, and the current week begun.
    const QString within = "1 1 0 1 1 0 1 ";
    QTest::newRow("weeks within in a row, the current one not settled")
        << within.repeated(3) + "3 0 0 0 0 0 0 " + within.repeated(2) + "1 1" << QDate(2009, 2, 17) << QList<int>{0, 6}
        << QDate(2009, 1, 27) << QList<int>{2, 3} << false;
    QTest::newRow("a current week already above ends the run")
        << within.repeated(2) + "3" << QDate(2009, 1, 19) << QList<int>{0, 1} << QDate(2009, 1, 17) << QList<int>{0, 2}
        << false;
}

void TestProgress::runs()
{
    QFETCH(QString, days);
    QFETCH(QDate, today);
    QFETCH(QList<int>, dayRuns);
    QFETCH(QDate, longestFrom);
    QFETCH(QList<int>, weekRuns);
    QFETCH(bool, dayBefore);

    ReportSettings settings = OneStandardGlassEach();
    settings.dayBefore = dayBefore;
    const Runs runs = RunsOf(daysFrom(QDate(2009, 1, 5), today, days, settings));
    QCOMPARE((QList<int>{runs.currentDaysWithout.length, runs.longestDaysWithout.length}), dayRuns);
    QCOMPARE(runs.longestDaysWithout.from, longestFrom);
    QCOMPARE((QList<int>{runs.currentWeeksWithin.length, runs.longestWeeksWithin.length}), weekRuns);
}

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
