#include "FormSupport.h"

#include <QTest>

#include <sys/stat.h>

// The three moments of a day: the start-up with its once-a-day test, the recording of every change, the closing.
class TestDayCycle : public QObject
{
    Q_OBJECT

private slots:
    void firstRunOpensTheDay();
    void secondStartTheSameDayEndsAtOnce();
    void nextDayOpensAgain();
    void everyChangeIsRecorded();
    void countsFollowTheIntegerRule_data();
    void countsFollowTheIntegerRule();
    void closingRecordsTheDay_data();
    void closingRecordsTheDay();
    void windowLeftOpenPastMidnight();
    void unwritableLogStopsTheStartUp();
    void closeIsAbandonedWhileTheLogCannotBeWritten();
};

void TestDayCycle::firstRunOpensTheDay()
{
    ProgramRun run;
    TMainForm &form = run.Start();

    QVERIFY(form.isVisible());
    QVERIFY(form.DayOpened);
    QCOMPARE(form.ConsoFileName, run.folder.File("Conso.ini"));
    QCOMPARE(form.SetupFileName, run.folder.File("Setup.ini"));
    QCOMPARE(run.Log(), Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=12/01/2009\n"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("0 verres/jours"));
    QCOMPARE(form.PanelAbstinence->text(), QStringLiteral("0"));
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestDayCycle::secondStartTheSameDayEndsAtOnce()
{
    ProgramRun run;
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=01\nDate=12/01/2009\nStop Date=11/01/2009\n"
                                       "[12/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"));
    run.clock.Set(At(2009, 1, 12, 12));
    TMainForm &form = run.Start();

    QVERIFY(form.IsClosed());
    QVERIFY(!form.isVisible());
    QVERIFY(!form.DayOpened);
    // Only the month is written, even though it had not changed.
    QCOMPARE(run.Log(), Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=11/01/2009\n"
                             "[12/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"));
}

void TestDayCycle::nextDayOpensAgain()
{
    ProgramRun run;
    run.Start();
    Type(run.form->EditNbWine, "2");
    run.form->Ok->click();
    QVERIFY(run.form->IsClosed());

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
    TMainForm &form = run.Start();
    const QByteArray head = Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=12/01/2009\n");

    Type(form.EditNbWine, "1");
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=1\nAlcool=0\n"));
    QTest::keyClick(form.EditNbWine, '2');
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=12\nAlcool=0\n"));
    Type(form.EditNbAlcool, "3");
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=12\nAlcool=3\n"));
    form.EditNbWine->clear();
    QCOMPARE(run.Log(), head + Crlf("[12/01/2009]\nBeer=0\nWine=0\nAlcool=3\n"));
}

void TestDayCycle::countsFollowTheIntegerRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("recorded");

    QTest::newRow("nothing") << "" << QByteArray("0");
    QTest::newRow("letters") << "deux" << QByteArray("0");
    QTest::newRow("digits then a blank") << "3 " << QByteArray("0");
    QTest::newRow("blank then digits") << " 3" << QByteArray("3");
    QTest::newRow("minus three") << "-3" << QByteArray("-3");
    QTest::newRow("hexadecimal") << "$1F" << QByteArray("31");
    QTest::newRow("too big") << "2147483648" << QByteArray("0");
    QTest::newRow("largest") << "2147483647" << QByteArray("2147483647");
    QTest::newRow("accented digits are not digits") << "３" << QByteArray("0");
}

void TestDayCycle::countsFollowTheIntegerRule()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, recorded);
    ProgramRun run;
    TMainForm &form = run.Start();
    form.EditNbBeer->setText("9");
    form.EditNbBeer->setText(typed);
    QCOMPARE(run.Value("12/01/2009", "Beer"), recorded);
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
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=10/01/2009\n"));
    TMainForm &form = run.Start();
    form.EditNbBeer->setText(beer);
    form.EditNbWine->setText(wine);
    form.EditNbAlcool->setText(alcool);
    run.clock.Set(At(2009, 1, 12, 21));
    QTest::keyClick(form.EditNbWine, Qt::Key_Return);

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
    TMainForm &form = run.Start();
    Type(form.EditNbWine, "2");
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("2"));

    run.clock.Set(At(2009, 1, 13, 0, 10));
    Type(form.EditNbBeer, "1");
    // Everything in the fields goes under the new day, and the old day keeps what it had.
    QCOMPARE(run.Value("13/01/2009", "Wine"), QByteArray("2"));
    QCOMPARE(run.Value("13/01/2009", "Beer"), QByteArray("1"));
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("0"));
    form.Ok->click();

    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("13/01/2009"));
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("12/01/2009"));
    // The day the window was opened on is not the day it closed on: the next start opens the new day.
    QVERIFY(run.Restart().DayOpened);
}

void TestDayCycle::unwritableLogStopsTheStartUp()
{
    ProgramRun run;
    const QByteArray log = Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\n");
    run.folder.Write("Conso.ini", log);
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    ::chmod(QFile::encodeName(run.folder.Path()).constData(), 0555);
    {
        const ActAsOrdinaryUser user(run.folder.Path());
        TMainForm &form = run.Start();
        const QString refused = QStringLiteral("Impossible d'écrire dans %1.").arg(run.folder.File("Conso.ini"));
        QCOMPARE(run.boxes.Errors(), QStringList{refused});
        QVERIFY(form.isVisible());
        QVERIFY(!form.DayOpened);

        Type(form.EditNbWine, "12");
        QCOMPARE(run.boxes.Errors(), QStringList({refused, refused, refused}));

        form.Ok->click();
        QVERIFY(form.IsClosed());
        QCOMPARE(run.boxes.Errors().size(), 3);
    }
    ::chmod(QFile::encodeName(run.folder.Path()).constData(), 0755);
    QCOMPARE(run.Log(), log);
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
}

void TestDayCycle::closeIsAbandonedWhileTheLogCannotBeWritten()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    Type(form.EditNbWine, "2");
    const QByteArray log = run.Log();
    const QByteArray folderPath = QFile::encodeName(run.folder.Path());
    {
        ::chmod(folderPath.constData(), 0555);
        const ActAsOrdinaryUser user(run.folder.Path());
        form.Ok->click();
        QTest::keyClick(form.EditNbWine, Qt::Key_Return);
        form.close();
    }
    QCOMPARE(run.boxes.Errors().size(), 3);
    QVERIFY(!form.IsClosed());
    QVERIFY(form.isVisible());
    QCOMPARE(run.Log(), log);

    ::chmod(folderPath.constData(), 0755);
    form.Ok->click();
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
}

QTEST_MAIN(TestDayCycle)
#include "tst_daycycle.moc"
