#include "FormSupport.h"

#include <QFile>
#include <QTest>

#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>

// The system refuses a write for real (a full disk, a read-only mount, a file the user may not write): the user
// sees the error box, and nothing already on disk changes or is lost.
class TestRefusedWrites : public QObject
{
    Q_OBJECT

private slots:
    void startUpStopsAtTheFirstRefusedWrite_data();
    void startUpStopsAtTheFirstRefusedWrite();
    void refusalDuringTheDayThenRecovery_data();
    void refusalDuringTheDayThenRecovery();
};

namespace {

QString refused(const QString &path)
{
    return QStringLiteral("Impossible d'écrire dans %1.").arg(path);
}

struct FileState
{
    ino_t inode = 0;
    mode_t mode = 0;
};

FileState stateOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return {};
    }
    return {st.st_ino, st.st_mode & 07777};
}

// A log of a realistic size, with the day before today already recorded.
QByteArray monthOfLog()
{
    QByteArray log = "[PARAM]\r\nMonth=1\r\nDate=11/01/2009\r\nStop Date=09/01/2009\r\n";
    for (int day = 1; day <= 11; ++day) {
        log += "[" + QByteArray::number(day).rightJustified(2, '0') + "/01/2009]\r\nBeer=1\r\nWine=2\r\nAlcool=0\r\n";
    }
    return log;
}

void remountWritable(const QString &folder)
{
    QVERIFY(::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT, nullptr) == 0);
}

} // namespace

void TestRefusedWrites::startUpStopsAtTheFirstRefusedWrite_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("withSetup");
    QTest::addColumn<QString>("refusedFile");

    // A read-only folder for an ordinary user is in tst_daycycle.
    QTest::newRow("read-only file system") << "read-only mount" << true << "Conso.ini";
    QTest::newRow("full disk") << "full disk" << true << "Conso.ini";
    QTest::newRow("read-only log in a writable folder") << "read-only log" << true << "Conso.ini";
    // Without Setup.ini the first write is that of its captions.
    QTest::newRow("read-only file system, no Setup.ini") << "read-only mount" << false << "Setup.ini";
}

void TestRefusedWrites::startUpStopsAtTheFirstRefusedWrite()
{
    QFETCH(QString, situation);
    QFETCH(bool, withSetup);
    QFETCH(QString, refusedFile);

    ProgramRun run;
    std::optional<ScratchFileSystem> disk;
    if (situation != "read-only log") {
        disk.emplace(run.folder.Path());
        if (!disk->Usable()) {
            QSKIP("needs root and a private mount namespace");
        }
    }
    const QByteArray log = monthOfLog();
    run.folder.Write("Conso.ini", log);
    if (withSetup) {
        run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    }
    if (situation == "read-only mount") {
        disk->MakeReadOnly();
    } else if (situation == "full disk") {
        QVERIFY(disk->Fill("filler"));
    } else {
        QVERIFY(::chmod(QFile::encodeName(run.folder.File("Conso.ini")).constData(), 0444) == 0);
    }
    const QStringList entries = run.folder.Entries();
    const QByteArray setup = run.folder.Read("Setup.ini");
    const FileState logState = stateOf(run.folder.File("Conso.ini"));
    {
        std::optional<ActAsOrdinaryUser> user;
        if (situation == "read-only log") {
            user.emplace(run.folder.Path());
        }
        TMainForm &form = run.Start();
        QCOMPARE(run.boxes.Errors(), QStringList{refused(run.folder.File(refusedFile))});
        QVERIFY(form.isVisible());
        QVERIFY(!form.DayOpened);

        // Every change of a field tries to record the day, and is refused in its turn.
        Type(form.EditNbWine, "12");
        form.EditNbWine->clear();
        Type(form.EditNbBeer, "1");
        const QString logRefused = refused(run.folder.File("Conso.ini"));
        QCOMPARE(run.boxes.Errors().size(), 5);
        QCOMPARE(run.boxes.Errors().mid(1), QStringList({logRefused, logRefused, logRefused, logRefused}));

        // The day was never opened, so closing has nothing to save and the window closes normally.
        form.Ok->click();
        QVERIFY(form.IsClosed());
        QCOMPARE(run.boxes.Errors().size(), 5);
    }
    QCOMPARE(run.Log(), log);
    QCOMPARE(run.folder.Read("Setup.ini"), setup);
    QCOMPARE(run.folder.Entries(), entries);
    // Never replaced by a new file, whatever its contents: still the same file with the same bits.
    QCOMPARE(stateOf(run.folder.File("Conso.ini")).inode, logState.inode);
    QCOMPARE(stateOf(run.folder.File("Conso.ini")).mode, logState.mode);
}

void TestRefusedWrites::refusalDuringTheDayThenRecovery_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("the disk fills up") << "full disk";
    QTest::newRow("the file system turns read-only") << "read-only mount";
    QTest::newRow("the log turns read-only") << "read-only log";
}

void TestRefusedWrites::refusalDuringTheDayThenRecovery()
{
    QFETCH(QString, situation);
    ProgramRun run;
    ScratchFileSystem disk(run.folder.Path());
    if (situation != "read-only log" && !disk.Usable()) {
        QSKIP("needs root and a private mount namespace");
    }
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", monthOfLog());
    TMainForm &form = run.Start();
    Type(form.EditNbWine, "1");
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("1"));
    QVERIFY(run.boxes.Boxes().isEmpty());

    const QByteArray log = run.Log();
    const QString logPath = run.folder.File("Conso.ini");
    std::optional<ActAsOrdinaryUser> user;
    if (situation == "full disk") {
        QVERIFY(disk.Fill("filler"));
    } else if (situation == "read-only mount") {
        disk.MakeReadOnly();
    } else {
        QVERIFY(::chmod(QFile::encodeName(logPath).constData(), 0444) == 0);
        user.emplace(run.folder.Path());
    }
    const QStringList entries = run.folder.Entries();

    QTest::keyClick(form.EditNbWine, '2');
    QCOMPARE(run.boxes.Errors(), QStringList{refused(logPath)});
    QCOMPARE(run.Log(), log);
    Type(form.EditNbAlcool, "3");
    QCOMPARE(run.boxes.Errors().size(), 2);

    // Closing must save the day first; while it cannot, the window stays open with the glasses typed.
    form.Ok->click();
    QTest::keyClick(form.EditNbAlcool, Qt::Key_Return);
    QCOMPARE(run.boxes.Errors(), QStringList(4, refused(logPath)));
    QVERIFY(!form.IsClosed());
    QVERIFY(form.isVisible());
    QCOMPARE(run.Log(), log);
    QCOMPARE(run.folder.Entries(), entries);

    if (situation == "full disk") {
        QVERIFY(QFile::remove(run.folder.File("filler")));
    } else if (situation == "read-only mount") {
        remountWritable(run.folder.Path());
    } else {
        user.reset();
        QVERIFY(::chmod(QFile::encodeName(logPath).constData(), 0644) == 0);
    }
    // The next keystroke saves everything the fields hold.
    Type(form.EditNbBeer, "4");
    QCOMPARE(run.boxes.Errors().size(), 4);
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("4"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("12"));
    QCOMPARE(run.Value("12/01/2009", "Alcool"), QByteArray("3"));
    form.Ok->click();
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
}

QTEST_MAIN(TestRefusedWrites)
#include "tst_refusedwrites.moc"
