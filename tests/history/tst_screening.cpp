#include "HistorySupport.h"
#include "history/Screening.h"

#include <QTest>

Q_DECLARE_METATYPE(Sex)
Q_DECLARE_METATYPE(WhoRisk)

// The WHO's risk levels and the AUDIT-C answered from the diary: every band from its lower bound, compared exactly.
class TestScreening : public QObject
{
    Q_OBJECT

private slots:
    void whoLevels_data();
    void whoLevels();
    void auditCFromTheDiary_data();
    void auditCFromTheDiary();
    void auditCCoversTheLastYearOnly();
};

void TestScreening::whoLevels_data()
{
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<int>("gramsInAWeek");
    QTest::addColumn<WhoRisk>("level");

    // Seven days: 140 g is 20 g a day, 141 g a little more.
    QTest::newRow("woman, 20 g a day") << Sex::Female << 140 << WhoRisk::Low;
    QTest::newRow("woman, just above 20") << Sex::Female << 141 << WhoRisk::Medium;
    QTest::newRow("woman, 40 g a day") << Sex::Female << 280 << WhoRisk::Medium;
    QTest::newRow("woman, just above 40") << Sex::Female << 281 << WhoRisk::High;
    QTest::newRow("woman, 60 g a day") << Sex::Female << 420 << WhoRisk::High;
    QTest::newRow("woman, just above 60") << Sex::Female << 421 << WhoRisk::VeryHigh;
    QTest::newRow("man, 40 g a day") << Sex::Male << 280 << WhoRisk::Low;
    QTest::newRow("man, just above 40") << Sex::Male << 281 << WhoRisk::Medium;
    QTest::newRow("man, 60 g a day") << Sex::Male << 420 << WhoRisk::Medium;
    QTest::newRow("man, 100 g a day") << Sex::Male << 700 << WhoRisk::High;
    QTest::newRow("man, just above 100") << Sex::Male << 701 << WhoRisk::VeryHigh;
    QTest::newRow("nothing") << Sex::Male << 0 << WhoRisk::Low;
}

void TestScreening::whoLevels()
{
    QFETCH(Sex, sex);
    QFETCH(int, gramsInAWeek);
    QFETCH(WhoRisk, level);

    QCOMPARE(WhoRiskOf(Alcohol::OfGrams(gramsInAWeek), 7, sex), level);
}

void TestScreening::auditCFromTheDiary_data()
{
    QTest::addColumn<int>("recorded");     // the days recorded, every day of the history up to today
    QTest::addColumn<QString>("drinking"); // "6x12": 12 days of 6 standard glasses; the other days without alcohol
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("typicalDay");

    // Worked by hand over 365 recorded days. Question 1: twice a month is 24 days (36525 x 24 >= 2400 x 365), twice a
    // week 105 days (7 x 105 >= 2 x 365), four times a week 209. Question 3: once a month is 12 days, once a week
    // 53, five days a week 261.
    QTest::newRow("never") << 365 << "" << true << QList<int>{0, 0, 0} << "";
    QTest::newRow("23 days: less than twice a month") << 365 << "1x23" << true << QList<int>{1, 0, 0} << "1,0";
    QTest::newRow("24 days: twice a month") << 365 << "1x24" << true << QList<int>{2, 0, 0} << "1,0";
    QTest::newRow("104 days") << 365 << "1x104" << true << QList<int>{2, 0, 0} << "1,0";
    QTest::newRow("105 days: twice a week") << 365 << "1x105" << true << QList<int>{3, 0, 0} << "1,0";
    QTest::newRow("208 days") << 365 << "2x208" << true << QList<int>{3, 0, 0} << "2,0";
    QTest::newRow("209 days: four times a week") << 365 << "2x209" << true << QList<int>{4, 0, 0} << "2,0";
    // Question 2: the median of the drinking days, the mean of the middle two for an even count.
    QTest::newRow("median of an odd count") << 365 << "1x2 3x2 5x1" << true << QList<int>{1, 1, 0} << "3,0";
    QTest::newRow("median of an even count: 3") << 365 << "2x1 4x1" << true << QList<int>{1, 1, 0} << "3,0";
    QTest::newRow("median of an even count: 2.5") << 365 << "2x1 3x1" << true << QList<int>{1, 0, 0} << "2,5";
    QTest::newRow("median 5") << 365 << "5x1" << true << QList<int>{1, 2, 0} << "5,0";
    QTest::newRow("median 7, a heavy day") << 365 << "7x1" << true << QList<int>{1, 3, 1} << "7,0";
    QTest::newRow("median 9.5") << 365 << "9x1 10x1" << true << QList<int>{1, 3, 1} << "9,5";
    QTest::newRow("median 10") << 365 << "10x1" << true << QList<int>{1, 4, 1} << "10,0";
    // Question 3.
    QTest::newRow("11 heavy days") << 365 << "6x11" << true << QList<int>{1, 2, 1} << "6,0";
    QTest::newRow("12 heavy days: once a month") << 365 << "6x12" << true << QList<int>{1, 2, 2} << "6,0";
    QTest::newRow("52 heavy days") << 365 << "6x52" << true << QList<int>{2, 2, 2} << "6,0";
    QTest::newRow("53 heavy days: once a week") << 365 << "6x53" << true << QList<int>{2, 2, 3} << "6,0";
    QTest::newRow("260 heavy days") << 365 << "6x260" << true << QList<int>{4, 2, 3} << "6,0";
    QTest::newRow("261 heavy days: five a week") << 365 << "6x261" << true << QList<int>{4, 2, 4} << "6,0";
    // A shorter history: the rates are over its recorded days. 9 of 30 is 2.1 a week.
    QTest::newRow("30 days") << 30 << "2x9" << true << QList<int>{3, 0, 0} << "2,0";
    QTest::newRow("29 days are too few") << 29 << "2x9" << false << QList<int>{0, 0, 0} << "2,0";
}

void TestScreening::auditCFromTheDiary()
{
    QFETCH(int, recorded);
    QFETCH(QString, drinking);
    QFETCH(bool, answered);
    QFETCH(QList<int>, answers);
    QFETCH(QString, typicalDay);

    const QDate today(2009, 12, 31);
    QList<std::pair<QDate, DayCounts>> days;
    QDate date = today.addDays(1 - recorded);
    for (const QString &run : drinking.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = run.split(QLatin1Char('x'));
        for (int i = 0; i < parts[1].toInt(); ++i) {
            days.append({date, {0, parts[0].toInt(), 0}});
            date = date.addDays(1);
        }
    }
    for (; date <= today; date = date.addDays(1)) {
        days.append({date, {}});
    }
    const DiaryAuditC audit = AuditCOf(HistoryOf(today, days, OneStandardGlassEach()));
    QCOMPARE(audit.recordedDays, recorded);
    QCOMPARE(audit.WholeYear(), recorded == 365);
    QCOMPARE(audit.Answered(), answered);
    QCOMPARE((QList<int>{audit.frequency, audit.quantity, audit.heavyFrequency}), answers);
    QCOMPARE(audit.Score(), answers[0] + answers[1] + answers[2]);
    QCOMPARE(audit.typicalDay ? TenthsText(TenthsOfStandardGlasses(*audit.typicalDay)) : QString(), typicalDay);
}

void TestScreening::auditCCoversTheLastYearOnly()
{
    // Two years: the first of ten glasses every day, the second without alcohol. Only the last 365 days count, today
    // among them, though today is not recorded.
    const QDate today(2010, 12, 31);
    QList<std::pair<QDate, DayCounts>> days;
    for (QDate date(2009, 1, 1); date < today; date = date.addDays(1)) {
        days.append({date, {0, date < today.addDays(-364) ? 10 : 0, 0}});
    }
    const DiaryAuditC audit = AuditCOf(HistoryOf(today, days, OneStandardGlassEach()));
    QCOMPARE(audit.from, QDate(2010, 1, 1));
    QCOMPARE(audit.countedDays, 365);
    QCOMPARE(audit.recordedDays, 364);
    QCOMPARE(audit.Score(), 0);
}

QTEST_GUILESS_MAIN(TestScreening)
#include "tst_screening.moc"
