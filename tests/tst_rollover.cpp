#include "FormSupport.h"

#include <QTest>

// The first start of a month archives the log and starts it afresh with the last ten days.
class TestRollOver : public QObject
{
    Q_OBJECT

private slots:
    void endOfJanuary();
    void archiveIsNamedAfterTheMonthThatEnded_data();
    void archiveIsNamedAfterTheMonthThatEnded();
    void secondRollOverReplacesTheArchive();
    void logWithoutDaysGetsTenDaysOfZeros();
    void unreadableStoredDay_data();
    void unreadableStoredDay();
    void failedCopyKeepsTheLog();
    void sameMonthAYearLaterDoesNotRollOver();
};

namespace {

void prepare(ProgramRun &run, const QByteArray &log, const TDateTime &now)
{
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", log);
    run.clock.Set(now);
}

} // namespace

void TestRollOver::endOfJanuary()
{
    ProgramRun run;
    const QByteArray january = Crlf("[PARAM]\nMonth=1\nDate=31/01/2009\nStop Date=30/01/2009\n"
                                    "[02/01/2009]\nBeer=1\nWine=1\nAlcool=1\n"
                                    "[22/01/2009]\nBeer=5\nWine=0\nAlcool=0\n"
                                    "[23/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"
                                    "[27/01/2009]\nBeer=deux\nWine=3\n"
                                    "[30/01/2009]\nBeer=0\nWine=0\nAlcool=1\n"
                                    "[31/01/2009]\nBeer=0\nWine=0\nAlcool=0\n");
    prepare(run, january, At(2009, 2, 1, 8));
    run.Start();

    // The archive is the whole log as it stood, its month already moved on.
    QByteArray archived = january;
    archived.replace("Month=1", "Month=2");
    QCOMPARE(run.folder.Read("Conso2009-1.ini"), archived);
    QByteArray fresh = Crlf("[PARAM]\nDate=01/02/2009\nMonth=2\nStop Date=01/02/2009\n"
                            "[23/01/2009]\nBeer=0\nWine=2\nAlcool=0\n");
    for (const char *day : {"24", "25", "26"}) {
        fresh += Crlf("[" + QByteArray(day) + "/01/2009]\nBeer=0\nWine=0\nAlcool=0\n");
    }
    fresh += Crlf("[27/01/2009]\nBeer=deux\nWine=3\nAlcool=0\n"
                  "[28/01/2009]\nBeer=0\nWine=0\nAlcool=0\n"
                  "[29/01/2009]\nBeer=0\nWine=0\nAlcool=0\n"
                  "[30/01/2009]\nBeer=0\nWine=0\nAlcool=1\n"
                  "[31/01/2009]\nBeer=0\nWine=0\nAlcool=0\n"
                  "[01/02/2009]\nBeer=0\nWine=0\nAlcool=0\n");
    QCOMPARE(run.Log(), fresh);
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Conso2009-1.ini", "Setup.ini"}));

    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("0"));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.6 verres/jours"));
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestRollOver::archiveIsNamedAfterTheMonthThatEnded_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<TDateTime>("now");
    QTest::addColumn<QString>("archive");

    QTest::newRow("December") << Crlf("[PARAM]\nMonth=12\nDate=31/12/2009\n") << At(2010, 1, 1, 8)
                              << "Conso2009-12.ini";
    QTest::newRow("weeks away") << Crlf("[PARAM]\nMonth=11\nDate=20/11/2008\n") << At(2009, 1, 5, 8)
                                << "Conso2008-11.ini";
    // The month written by the last start, not the month of the last opened day.
    QTest::newRow("started but not opened")
        << Crlf("[PARAM]\nMonth=3\nDate=28/02/2009\n") << At(2009, 4, 2, 8) << "Conso2009-3.ini";
}

void TestRollOver::archiveIsNamedAfterTheMonthThatEnded()
{
    QFETCH(QByteArray, log);
    QFETCH(TDateTime, now);
    QFETCH(QString, archive);
    ProgramRun run;
    prepare(run, log, now);
    run.Start();
    QVERIFY(run.folder.Exists(archive));
    QCOMPARE(run.folder.Entries().size(), 3);
}

void TestRollOver::secondRollOverReplacesTheArchive()
{
    ProgramRun run;
    run.folder.Write("Conso2009-1.ini", "an older archive");
    prepare(run, Crlf("[PARAM]\nMonth=1\nDate=15/01/2009\n"), At(2009, 2, 3, 8));
    run.Start();
    QCOMPARE(run.folder.Read("Conso2009-1.ini"), Crlf("[PARAM]\nMonth=2\nDate=15/01/2009\n"));
}

void TestRollOver::logWithoutDaysGetsTenDaysOfZeros()
{
    ProgramRun run;
    prepare(run, Crlf("[PARAM]\nMonth=1\nDate=15/01/2009\n"), At(2009, 2, 3, 8));
    run.Start();
    const IniDocument log(run.Log());
    for (int i = 0; i < 10; ++i) {
        const QByteArray day = DayKey(At(2009, 2, 3).addDays(-i));
        for (const char *drink : {"Beer", "Wine", "Alcool"}) {
            QCOMPARE(log.Value(day, drink), std::optional<QByteArray>("0"));
        }
    }
    QCOMPARE(log.Value("24/01/2009", "Beer"), std::nullopt);
}

void TestRollOver::unreadableStoredDay_data()
{
    QTest::addColumn<QByteArray>("storedDay");
    QTest::newRow("edited by hand") << QByteArray("hier");
    QTest::newRow("other date format") << QByteArray("2009-01-31");
    QTest::newRow("empty") << QByteArray();
}

void TestRollOver::unreadableStoredDay()
{
    QFETCH(QByteArray, storedDay);
    ProgramRun run;
    const QByteArray log = "[PARAM]\r\nMonth=1\r\nDate=" + storedDay + "\r\n[30/01/2009]\r\nWine=2\r\n";
    prepare(run, log, At(2009, 2, 1, 8));
    TMainForm &form = run.Start();

    QCOMPARE(run.boxes.Errors(), QStringList{QStringLiteral("'%1' ne correspond pas à une date et une heure correctes.")
                                                 .arg(QString::fromLatin1(storedDay))});
    QVERIFY(form.isVisible());
    QCOMPARE(run.Log(), QByteArray(log).replace("Month=1", "Month=2"));
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));

    // The month already reads February: the next start does not try again, and opens the day.
    run.Button("Ok")->click();
    QVERIFY(form.IsClosed());
    QVERIFY(run.Restart().isVisible());
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("01/02/2009"));
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
}

void TestRollOver::failedCopyKeepsTheLog()
{
    ProgramRun run;
    const QByteArray log = Crlf("[PARAM]\nMonth=1\nDate=31/01/2009\n[31/01/2009]\nWine=2\n");
    prepare(run, log, At(2009, 2, 1, 8));
    QVERIFY(QDir(run.folder.Path()).mkdir("Conso2009-1.ini"));
    run.Start();

    QCOMPARE(run.boxes.Errors(),
             QStringList{QStringLiteral("Impossible d'écrire dans %1.").arg(run.folder.File("Conso2009-1.ini"))});
    QCOMPARE(run.Log(), QByteArray(log).replace("Month=1", "Month=2"));
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Conso2009-1.ini", "Setup.ini"}));
}

void TestRollOver::sameMonthAYearLaterDoesNotRollOver()
{
    ProgramRun run;
    const QByteArray log = Crlf("[PARAM]\nMonth=3\nDate=15/03/2009\n[15/03/2009]\nWine=2\n");
    prepare(run, log, At(2010, 3, 10, 8));
    run.Start();
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("10/03/2010"));
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
    QCOMPARE(run.Value("15/03/2009", "Wine"), QByteArray("2"));
}

QTEST_MAIN(TestRollOver)
#include "tst_rollover.moc"
