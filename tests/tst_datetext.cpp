/*
 * Checks that moments turn into day/month/year keys and back, that malformed text is refused with
 * an exact message, and that whole days and the current time follow the wall clock. Qt Test runs
 * each slot that has a matching _data slot once per row of that table, and QFETCH picks up the
 * row's columns by name and type. The remaining slots run once, without a table.
 */
#include "TestSupport.h"
#include "store/Errors.h"

#include <QTest>

// Day keys name the log's sections and are read back as dates; the two must agree for every day.
class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void dayKey_data();
    void dayKey();
    void dayKeyReadsBack();
    void parse_data();
    void parse();
    void rejects_data();
    void rejects();
    void wholeDays_data();
    void wholeDays();
    void systemClockIsLocalWallClock();
};

void TestDateText::dayKey_data()
{
    // Column names and types must match the QFETCH lines in dayKey(); the compiler does not check
    // this, so a mismatch shows only when the test runs.
    QTest::addColumn<TDateTime>("moment");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("padded") << At(2009, 1, 12, 8) << QByteArray("12/01/2009");
    QTest::newRow("time ignored") << At(2009, 12, 31, 23, 59, 59) << QByteArray("31/12/2009");
    QTest::newRow("midnight") << At(2010, 3, 1, 0) << QByteArray("01/03/2010");
}

void TestDateText::dayKey()
{
    QFETCH(TDateTime, moment);
    QFETCH(QByteArray, key);
    QCOMPARE(DayKey(moment), key);
}

void TestDateText::dayKeyReadsBack()
{
    // Four years, leap day included: every key the program writes must parse to its own day.
    for (QDate day(2008, 1, 1); day < QDate(2012, 1, 1); day = day.addDays(1)) {
        // An hour well away from midnight shows that the key drops the time, which is why only the
        // date is compared next.
        const TDateTime moment = WallClock(day, QTime(13, 0));
        QCOMPARE(StrToDateTime(DayKey(moment)).date(), day);
        QCOMPARE(StrToDateTime(DayKey(moment) + " 00:00:01"), WallClock(day, QTime(0, 0, 1)));
    }
}

void TestDateText::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TDateTime>("moment");

    QTest::newRow("day key") << QByteArray("12/01/2009") << At(2009, 1, 12, 0);
    QTest::newRow("with time") << QByteArray("12/01/2009 00:00:01") << At(2009, 1, 12, 0, 0, 1);
    // Day comes first: this is 2 March, so a parser that swapped day and month would return 3
    // February and fail.
    QTest::newRow("short numbers") << QByteArray("2/3/2009") << At(2009, 3, 2, 0);
    QTest::newRow("hours and minutes") << QByteArray("12/01/2009 7:05") << At(2009, 1, 12, 7, 5);
    QTest::newRow("blanks around") << QByteArray("  12/01/2009 ") << At(2009, 1, 12, 0);
    QTest::newRow("leap day") << QByteArray("29/02/2008") << At(2008, 2, 29, 0);
}

void TestDateText::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(TDateTime, moment);
    QCOMPARE(StrToDateTime(text), moment);
}

void TestDateText::rejects_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("letters") << QByteArray("hier");
    QTest::newRow("no leap day") << QByteArray("29/02/2009");
    // Valid if read month first, so this row also catches a parser that falls back to that order.
    QTest::newRow("month 13") << QByteArray("12/13/2009");
    QTest::newRow("day 0") << QByteArray("00/01/2009");
    QTest::newRow("two-digit year") << QByteArray("12/01/09");
    QTest::newRow("other separator") << QByteArray("12.01.2009");
    QTest::newRow("ISO") << QByteArray("2009-01-12");
    QTest::newRow("trailing text") << QByteArray("12/01/2009x");
    QTest::newRow("hour 24") << QByteArray("12/01/2009 24:00:00");
    QTest::newRow("time without blank") << QByteArray("12/01/200900:00:01");
    QTest::newRow("time separator not colon") << QByteArray("12/01/2009 00.00.01");
    // The literal is split because a hex escape takes every hex digit that follows, and the c and
    // e of "cembre" would be swallowed.
    QTest::newRow("accented") << QByteArray("d\xE9"
                                            "cembre");
}

void TestDateText::rejects()
{
    QFETCH(QByteArray, text);
    try {
        StrToDateTime(text);
        // Reached only if nothing was thrown; QFAIL records the failure and leaves the function.
        QFAIL("parsed");
    } catch (const EConvertError &error) {
        // The message names the text as given; Windows-1252 bytes are shown as their characters.
        const QString shown = text == "d\xE9"
                                      "cembre"
                                  ? QStringLiteral("décembre")
                                  : QString::fromLatin1(text);
        QCOMPARE(error.Message(),
                 QStringLiteral("'%1' ne correspond pas à une date et une heure correctes").arg(shown));
    }
}

void TestDateText::wholeDays_data()
{
    QTest::addColumn<TDateTime>("from");
    QTest::addColumn<TDateTime>("to");
    QTest::addColumn<qint64>("days");

    QTest::newRow("two days") << At(2009, 1, 10, 0, 0, 1) << At(2009, 1, 12, 8) << qint64(2);
    // 23:59:59 have passed, one second short of a day, so the count is 0 although the date has
    // changed.
    QTest::newRow("just before a whole day") << At(2009, 1, 11, 0, 0, 1) << At(2009, 1, 12, 0, 0, 0) << qint64(0);
    QTest::newRow("exactly a day") << At(2009, 1, 11, 0, 0, 1) << At(2009, 1, 12, 0, 0, 1) << qint64(1);
    // The gap is 2 days 16:00:01; the count is positive and drops the remainder, where rounding a
    // negative gap down would give 3.
    QTest::newRow("backwards") << At(2009, 1, 15, 0, 0, 1) << At(2009, 1, 12, 8) << qint64(2);
    // Wall-clock arithmetic: the night the clocks change is still one day long.
    QTest::newRow("spring forward") << At(2009, 3, 28, 0, 0, 1) << At(2009, 3, 30, 0, 0, 1) << qint64(2);
    // In a zone that changes its clocks on these nights, 49 real hours pass here and 47 in the row
    // above, which would truncate to one day.
    QTest::newRow("fall back") << At(2009, 10, 24, 0, 0, 1) << At(2009, 10, 26, 0, 0, 1) << qint64(2);
}

void TestDateText::wholeDays()
{
    QFETCH(TDateTime, from);
    QFETCH(TDateTime, to);
    QFETCH(qint64, days);
    QCOMPARE(WholeDaysBetween(from, to), days);
    QCOMPARE(WholeDaysBetween(to, from), days);
}

void TestDateText::systemClockIsLocalWallClock()
{
    const QDateTime before = QDateTime::currentDateTime();
    // The reading is bracketed by two others, since time moves on between calls and an exact match
    // cannot be expected.
    const TDateTime now = SystemClock()();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(now >= WallClock(before.date(), before.time()));
    QVERIFY(now <= WallClock(after.date(), after.time()));
}

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_datetext.moc"
