/*
 * Starts the program's main form inside a ProgramRun, with a program folder and a clock that the
 * test sets, then checks the form and what Conso.ini holds. State passes from one start to the
 * next through that file: its Date entry decides whether a start opens the window or ends at once.
 * A test therefore sets the clock and the log before Start or Restart, then types, and closes
 * through Ok or the Return key. Closing moves Stop Date when the day's glasses add up to more than
 * zero.
 */
#include "FormSupport.h"

#include <QTest>

// The three moments of a day: the start-up with its once-a-day test, the recording of every change, the closing.
class TestDayCycle : public QObject
{
    Q_OBJECT

private slots:
    void firstRunOpensTheDay();
    void secondStartTheSameDayEndsAtOnce();
    void nextDayOpensAgain();
    void everyChangeIsRecorded();
    void closingRecordsTheDay_data();
    void closingRecordsTheDay();
    void windowLeftOpenPastMidnight();
};

void TestDayCycle::firstRunOpensTheDay()
{
    ProgramRun run;
    TMainForm &form = run.Start();

    QVERIFY(form.isVisible());
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
    // No clock is set here, so these dates show that a ProgramRun begins on 12 January 2009. With
    // no log to start from, Stop Date takes the same day as Date.
    QCOMPARE(run.Log(), Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=12/01/2009\n"));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0 verres/jours"));
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("0"));
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestDayCycle::secondStartTheSameDayEndsAtOnce()
{
    ProgramRun run;
    // Date already names the day of the clock, which is what ends this start. Month is given as 01
    // so that its rewriting as 1 shows in the log below.
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=01\nDate=12/01/2009\nStop Date=11/01/2009\n"
                                       "[12/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"));
    run.clock.Set(At(2009, 1, 12, 12));
    TMainForm &form = run.Start();

    QVERIFY(form.IsClosed());
    QVERIFY(!form.isVisible());
    // Only the month is written, even though it had not changed.
    QCOMPARE(run.Log(), Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=11/01/2009\n"
                             "[12/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"));
}

void TestDayCycle::nextDayOpensAgain()
{
    ProgramRun run;
    run.Start();
    Type(run.Field("EditNbWine"), "2");
    run.Button("Ok")->click();
    QVERIFY(run.form->IsClosed());

    // One minute before midnight still counts as 12 January, one second after it does not:
    // calendar days are compared, not the hours since the last start.
    run.clock.Set(At(2009, 1, 12, 23, 59));
    QVERIFY(run.Restart().IsClosed());
    run.clock.Set(At(2009, 1, 13, 0, 0, 1));
    TMainForm &nextDay = run.Restart();
    QVERIFY(nextDay.isVisible());
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("13/01/2009"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("2"));
}

void TestDayCycle::everyChangeIsRecorded()
{
    ProgramRun run;
    run.Start();
    const QByteArray head = Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=12/01/2009\n");

    Type(run.Field("EditNbWine"), "1");
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=1\nAlcool=0\n"));
    // The key goes in after the 1 already there, giving 12. The log is right after a single
    // keystroke, with the form still open, and fields left empty stand in it as 0.
    QTest::keyClick(run.Field("EditNbWine"), '2');
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=12\nAlcool=0\n"));
    Type(run.Field("EditNbAlcool"), "3");
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=12\nAlcool=3\n"));
    run.Field("EditNbWine")->clear();
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=0\nAlcool=3\n"));
}

void TestDayCycle::closingRecordsTheDay_data()
{
    QTest::addColumn<QString>("beer");
    QTest::addColumn<QString>("wine");
    QTest::addColumn<QString>("alcool");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("stopDateMoves");

    QTest::newRow("untouched") << ""
                               << ""
                               << "" << Crlf("Beer=0\nWine=0\nAlcool=0\n") << false;
    QTest::newRow("zero typed") << ""
                                << "0"
                                << "" << Crlf("Beer=0\nWine=0\nAlcool=0\n") << false;
    QTest::newRow("two glasses") << ""
                                 << "2"
                                 << "" << Crlf("Beer=0\nWine=2\nAlcool=0\n") << true;
    QTest::newRow("one of each") << "1"
                                 << "1"
                                 << "1" << Crlf("Beer=1\nWine=1\nAlcool=1\n") << true;
    // 2 + -2 = 0, so Stop Date stays although two fields hold something: the sum decides, not
    // whether anything was typed.
    QTest::newRow("sum zero") << "2"
                              << "-2"
                              << "" << Crlf("Beer=2\nWine=-2\nAlcool=0\n") << false;
    QTest::newRow("negative") << ""
                              << ""
                              << "-3" << Crlf("Beer=0\nWine=0\nAlcool=-3\n") << false;
    // In 32 bits these sums wrap round to a negative number or to zero; glasses do not.
    QTest::newRow("past 32 bits") << "2147483647"
                                  << "1"
                                  << "" << Crlf("Beer=2147483647\nWine=1\nAlcool=0\n") << true;
    // 2147483647 + 2147483647 + 2 = 4294967296, exactly 2 to the power 32, which leaves 0 in 32
    // bits. The sum needs a wider type for Stop Date to move.
    QTest::newRow("wraps to zero in 32 bits") << "2147483647"
                                              << "2147483647"
                                              << "2" << Crlf("Beer=2147483647\nWine=2147483647\nAlcool=2\n") << true;
}

void TestDayCycle::closingRecordsTheDay()
{
    QFETCH(QString, beer);
    QFETCH(QString, wine);
    QFETCH(QString, alcool);
    QFETCH(QByteArray, section);
    QFETCH(bool, stopDateMoves);

    ProgramRun run;
    // Date is the day before the clock's, so the start opens the window. Stop Date is older still,
    // so that a moved one can be told from one left alone.
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=10/01/2009\n"));
    TMainForm &form = run.Start();
    run.Field("EditNbBeer")->setText(beer);
    run.Field("EditNbWine")->setText(wine);
    run.Field("EditNbAlcool")->setText(alcool);
    run.clock.Set(At(2009, 1, 12, 21));
    QTest::keyClick(run.Field("EditNbWine"), Qt::Key_Return);

    QVERIFY(form.IsClosed());
    QVERIFY(!form.isVisible());
    const QByteArray stopDate = stopDateMoves ? "12/01/2009" : "10/01/2009";
    QCOMPARE(run.Log(),
             Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=" + stopDate + "\n[12/01/2009]\n") + section);
}

void TestDayCycle::windowLeftOpenPastMidnight()
{
    ProgramRun run;
    run.clock.Set(At(2009, 1, 12, 23, 50));
    run.Start();
    Type(run.Field("EditNbWine"), "2");
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("2"));

    // The section is named after the clock at the moment of a change, not after the day the window
    // opened. Nothing is expected under the 13th until the typing below.
    run.clock.Set(At(2009, 1, 13, 0, 10));
    Type(run.Field("EditNbBeer"), "1");
    // Everything in the fields goes under the new day, and the old day keeps what it had.
    QCOMPARE(run.Value("13/01/2009", "Wine"), QByteArray("2"));
    QCOMPARE(run.Value("13/01/2009", "Beer"), QByteArray("1"));
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("0"));
    run.Button("Ok")->click();

    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("13/01/2009"));
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("12/01/2009"));
    // The day the window was opened on is not the day it closed on: the next start opens the new day.
    QVERIFY(run.Restart().isVisible());
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("13/01/2009"));
}

QTEST_MAIN(TestDayCycle)
#include "tst_daycycle.moc"
