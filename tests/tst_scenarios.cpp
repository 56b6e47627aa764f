/*
 * Drives the whole program through its window and compares the log, the panels and the chart with
 * expected values. One test follows a single run over two mornings: its steps build on each other,
 * since each restart reads the log the previous step left. The other test is table-driven and
 * looks only at the chart after one number is typed into the wine field.
 */
#include "ChartSupport.h"
#include "FormSupport.h"

#include <QTest>

// Whole days of use, driven through the window with the clock in hand.
class TestScenarios : public QObject
{
    Q_OBJECT

private slots:
    void typicalDay();
    void chartInTheWindow_data();
    void chartInTheWindow();
};

void TestScenarios::typicalDay()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    const QByteArray earlierDays = Crlf("[02/01/2009]\nBeer=9\nWine=9\nAlcool=9\n"
                                        "[03/01/2009]\nBeer=1\nWine=0\nAlcool=0\n"
                                        "[07/01/2009]\nBeer=0\nWine=3\nAlcool=1\n"
                                        "[11/01/2009]\nBeer=2\nWine=2\nAlcool=0\n");
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nDate=11/01/2009\nMonth=1\nStop Date=11/01/2009\n") + earlierDays);

    // 08:00: the day opens; the review covers 03/01 to 12/01; nothing typed, the stop date a day old.
    TMainForm &form = run.Start();
    QCOMPARE(run.Log(), Crlf("[PARAM]\nDate=12/01/2009\nMonth=1\nStop Date=11/01/2009\n") + earlierDays);
    // Oldest day first: index 0 is 03/01, index 4 is 07/01 (3+1) and index 8 is 11/01 (2+2). The
    // 27 drinks of 02/01 fall just outside the ten days, so the average is 9/10 = 0.9.
    QCOMPARE(run.ShownDayTotals(), (QList<qint64>{1, 0, 0, 0, 4, 0, 0, 0, 4, 0}));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.9 verres/jours"));
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("?"));
    // Scale 5, tolerance 3: three red bars and nothing else.
    const Bars bars = {{DayBar(0, 20), chartGreen}, {DayBar(4, 82), chartRed}, {DayBar(8, 82), chartRed}};
    ExpectBars(run.Chart(), bars);

    // 0 in the wine field.
    Type(run.Field("EditNbWine"), "0");
    // Typing in one field writes all three drinks of the day. The average stays at 0.9 because
    // today already counted as a zero among the ten days.
    const QByteArray today = Crlf("[12/01/2009]\nBeer=0\nWine=0\nAlcool=0\n");
    QCOMPARE(run.Log(), Crlf("[PARAM]\nDate=12/01/2009\nMonth=1\nStop Date=11/01/2009\n") + earlierDays + today);
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("1"));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.9 verres/jours"));
    ExpectBars(run.Chart(), bars);

    // Enter: nothing drunk, the stop date stays, the program ends.
    run.clock.Set(At(2009, 1, 12, 8, 5));
    QTest::keyClick(run.Field("EditNbWine"), Qt::Key_Return);
    QVERIFY(form.IsClosed());
    const QByteArray evening = run.Log();
    QCOMPARE(evening, Crlf("[PARAM]\nDate=12/01/2009\nMonth=1\nStop Date=11/01/2009\n") + earlierDays + today);

    // Noon: ends at once, the log as it was.
    run.clock.Set(At(2009, 1, 12, 12));
    QVERIFY(run.Restart().IsClosed());
    QCOMPARE(run.Log(), evening);

    // The next morning: two days without alcohol, from the start.
    run.clock.Set(At(2009, 1, 13, 8));
    run.Restart();
    // Counted from the stop date: 11/01 to 13/01 is two days. The ten days now begin on 04/01,
    // which drops the single beer of 03/01 and leaves 8/10.
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("2"));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.8 verres/jours"));
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestScenarios::chartInTheWindow_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Bars>("bars");

    const QByteArray defaults = Fixture("setup/defaults.ini");
    QTest::newRow("nothing yet: plain black") << QByteArray() << defaults << "0" << Bars{};
    QTest::newRow("four today, tolerance 3")
        << QByteArray() << defaults << "4" << Bars{{QRect(136, 21, 14, 82), chartRed}};
    // Two drinks give 68 and one gives 34, a scale of 3 over 102 pixels; at scale 5, four drinks
    // give 82. The tolerance line is appended, so it lands in the last section of the defaults.
    QTest::newRow("at the tolerance is green, above is red, below zero is nothing")
        << Crlf("[03/01/2009]\nWine=-2\n[04/01/2009]\nWine=2\n[05/01/2009]\nWine=1\n") << defaults + "Tolerance=1\r\n"
        << "1" << Bars{{DayBar(1, 68), chartRed}, {DayBar(2, 34), chartGreen}, {DayBar(9, 34), chartGreen}};
}

void TestScenarios::chartInTheWindow()
{
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, setup);
    QFETCH(QString, typed);
    QFETCH(Bars, bars);

    // The clock is not set here: the rows rely on a new run starting on 12/01/2009, which makes
    // index 9 today.
    ProgramRun run;
    run.folder.Write("Setup.ini", setup);
    // An empty log column means no log file at all, not an empty one.
    if (!log.isEmpty()) {
        run.folder.Write("Conso.ini", log);
    }
    run.Start();
    Type(run.Field("EditNbWine"), typed);
    ExpectBars(run.Chart(), bars);
}

QTEST_MAIN(TestScenarios)
#include "tst_scenarios.moc"
