#include "FormSupport.h"

#include <QFile>
#include <QTest>

#include <optional>
#include <sys/stat.h>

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
    void failedRollOverKeepsTheLog_data();
    void failedRollOverKeepsTheLog();
    void sameMonthAYearLaterDoesNotRollOver();
    void rollOverReadsTheClockItself_data();
    void rollOverReadsTheClockItself();
};

enum class RollOverFault
{
    ArchiveCannotBeWritten, // a folder stands under the archive's name
    NoRoomForTheNewLog,     // the archive takes the disk's last room but one page
};
Q_DECLARE_METATYPE(RollOverFault)

namespace {

void prepare(ProgramRun &run, const QByteArray &log, const TDateTime &now)
{
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", log);
    run.clock.Set(now);
}

// The log at the end of January with the fault ahead of the first start of February; false when this machine
// cannot make the fault.
bool prepare(ProgramRun &run, RollOverFault fault, const QByteArray &log, std::optional<ScratchFileSystem> &disk)
{
    switch (fault) {
    case RollOverFault::ArchiveCannotBeWritten:
        prepare(run, log, At(2009, 2, 1, 8));
        return QDir(run.folder.Path()).mkdir("Conso2009-1.ini");
    case RollOverFault::NoRoomForTheNewLog:
        // A file takes whole pages, and a replacement gives back the old file's pages once the new one is in.
        // With two pages free, the month's write and the archive fit, but not the new log, which holds a page's
        // worth of the old one's values plus the days of zeros.
        if (PageSize() != 4096 || log.size() > 4096) {
            return false;
        }
        disk.emplace(run.folder.Path());
        if (!disk->Usable()) {
            return false;
        }
        prepare(run, log, At(2009, 2, 1, 8));
        run.folder.Write("spare", QByteArray(2 * 4096, 's'));
        return disk->Fill("filler") && QFile::remove(run.folder.File("spare"));
    }
    return false;
}

// Ten days of nothing, from the first to the last.
QByteArray zeroDays(QDate first, QDate last)
{
    QByteArray days;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        days += Crlf("[" + DayKey(WallClock(day)) + "]\nBeer=0\nWine=0\nAlcool=0\n");
    }
    return days;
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
    // The older archive is open to all, the log private: the copy of the log is as private as the log.
    const QByteArray archive = QFile::encodeName(run.folder.File("Conso2009-1.ini"));
    QVERIFY(::chmod(archive.constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(run.folder.File("Conso.ini")).constData(), 0600) == 0);
    run.Start();
    QCOMPARE(run.folder.Read("Conso2009-1.ini"), Crlf("[PARAM]\nMonth=2\nDate=15/01/2009\n"));
    if (!IsPosixSystem()) {
        return;
    }
    struct stat st;
    QVERIFY(::stat(archive.constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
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

void TestRollOver::failedRollOverKeepsTheLog_data()
{
    QTest::addColumn<RollOverFault>("fault");
    QTest::addColumn<QStringList>("refused"); // the files the error box names
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("opens");

    QTest::newRow("archive cannot be written")
        << RollOverFault::ArchiveCannotBeWritten << QStringList{"Conso2009-1.ini"} << false << false;
    // The roll-over ends where the log cannot be replaced, and the start-up goes on with the old log.
    QTest::newRow("no room for the new log") << RollOverFault::NoRoomForTheNewLog << QStringList() << true << true;
}

void TestRollOver::failedRollOverKeepsTheLog()
{
    QFETCH(RollOverFault, fault);
    QFETCH(QStringList, refused);
    QFETCH(bool, archived);
    QFETCH(bool, opens);

    ProgramRun run;
    std::optional<ScratchFileSystem> disk;
    // Values too long to be counts, as hand-written notes would be: nearly a page of them.
    const QByteArray log =
        Crlf("[PARAM]\nMonth=1\nDate=31/01/2009\nStop Date=30/01/2009\n[31/01/2009]\nBeer=" + QByteArray(1900, 'b') +
             "\nWine=" + QByteArray(1900, 'w') + "\nAlcool=1\n");
    if (!prepare(run, fault, log, disk)) {
        QSKIP("needs root, a private mount namespace and pages of 4 KiB");
    }
    run.Start();

    for (QString &name : refused) {
        name = QStringLiteral("Impossible d'écrire dans %1.").arg(QDir::toNativeSeparators(run.folder.File(name)));
    }
    QCOMPARE(run.boxes.Errors(), refused);
    QByteArray kept = QByteArray(log).replace("Month=1", "Month=2");
    QCOMPARE(run.folder.Read("Conso2009-1.ini") == kept, archived);
    if (opens) {
        kept.replace("\nDate=31/01/2009", "\nDate=01/02/2009");
    }
    QCOMPARE(run.Log(), kept);
    QStringList entries = run.folder.Entries();
    entries.removeOne("filler");
    QCOMPARE(entries, QStringList({"Conso.ini", "Conso2009-1.ini", "Setup.ini"}));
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

void TestRollOver::rollOverReadsTheClockItself_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<TDateTime>("startUp");
    QTest::addColumn<TDateTime>("later");
    QTest::addColumn<QByteArray>("fresh");

    // The start-up names the day from its own reading; the carry-over and the abstinence count take theirs.
    QTest::newRow("across midnight")
        << Crlf("[PARAM]\nMonth=1\nDate=31/01/2009\n[23/01/2009]\nWine=2\n[24/01/2009]\nBeer=1\n")
        << At(2009, 2, 1, 23, 59, 59) << At(2009, 2, 2, 0)
        << Crlf("[PARAM]\nDate=01/02/2009\nMonth=2\nStop Date=02/02/2009\n[24/01/2009]\nBeer=1\nWine=0\nAlcool=0\n") +
               zeroDays(QDate(2009, 1, 25), QDate(2009, 2, 2));
    // The new log holds the month of the roll-over's own reading.
    QTest::newRow("across the end of the month")
        << Crlf("[PARAM]\nMonth=1\nDate=31/01/2009\n") << At(2009, 2, 28, 23, 59, 59) << At(2009, 3, 1, 0)
        << Crlf("[PARAM]\nDate=28/02/2009\nMonth=3\nStop Date=01/03/2009\n") +
               zeroDays(QDate(2009, 2, 20), QDate(2009, 3, 1));
}

void TestRollOver::rollOverReadsTheClockItself()
{
    QFETCH(QByteArray, log);
    QFETCH(TDateTime, startUp);
    QFETCH(TDateTime, later);
    QFETCH(QByteArray, fresh);

    ProgramRun run;
    prepare(run, log, startUp);
    run.clock.SetThenMove(startUp, later);
    run.Start();
    QCOMPARE(run.folder.Read("Conso2009-1.ini"), QByteArray(log).replace("Month=1", "Month=2"));
    QCOMPARE(run.Log(), fresh);
    QVERIFY(run.boxes.Boxes().isEmpty());
}

QTEST_MAIN(TestRollOver)
#include "tst_rollover.moc"
