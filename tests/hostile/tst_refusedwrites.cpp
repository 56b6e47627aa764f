#include "FormSupport.h"

#include <QFile>
#include <QTest>

#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>

// The system refuses a write for real (a full disk, a read-only mount, a file or a folder the user may not write):
// the user sees the error box, and nothing already on disk changes or is lost.
class TestRefusedWrites : public QObject
{
    Q_OBJECT

private slots:
    void startUpStopsAtTheFirstRefusedWrite_data();
    void startUpStopsAtTheFirstRefusedWrite();
    void refusalDuringTheDayThenRecovery_data();
    void refusalDuringTheDayThenRecovery();
};

enum class Refusal
{
    ReadOnlyMount,
    FullDisk,
    ReadOnlyLog,
    ReadOnlyFolder,
};
Q_DECLARE_METATYPE(Refusal)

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

void changeMode(const QString &path, mode_t mode)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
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

// One way for the system to refuse the program's writes in its folder, imposed and lifted again. A disk that is
// full or read-only is a small file system of its own, mounted over the folder before anything is written there; a
// file or a folder the user may not write needs an ordinary user, since root may write anything.
class Refused
{
public:
    Refused(Refusal refusal, const ProgramFolder &folder) : m_refusal(refusal), m_folder(folder)
    {
        if (refusal == Refusal::ReadOnlyMount || refusal == Refusal::FullDisk) {
            m_disk.emplace(folder.Path());
        }
    }

    // The disks need root and a private mount namespace.
    bool Possible() const { return !m_disk || m_disk->Usable(); }

    void Impose()
    {
        switch (m_refusal) {
        case Refusal::ReadOnlyMount:
            m_disk->MakeReadOnly();
            break;
        case Refusal::FullDisk:
            QVERIFY(m_disk->Fill("filler"));
            break;
        case Refusal::ReadOnlyLog:
            changeMode(m_folder.File("Conso.ini"), 0444);
            m_user.emplace(m_folder.Path());
            break;
        case Refusal::ReadOnlyFolder:
            changeMode(m_folder.Path(), 0555);
            m_user.emplace(m_folder.Path());
            break;
        }
    }

    void Lift()
    {
        m_user.reset();
        switch (m_refusal) {
        case Refusal::ReadOnlyMount:
            QVERIFY(::mount(nullptr, QFile::encodeName(m_folder.Path()).constData(), nullptr, MS_REMOUNT, nullptr) ==
                    0);
            break;
        case Refusal::FullDisk:
            QVERIFY(QFile::remove(m_folder.File("filler")));
            break;
        case Refusal::ReadOnlyLog:
            changeMode(m_folder.File("Conso.ini"), 0644);
            break;
        case Refusal::ReadOnlyFolder:
            changeMode(m_folder.Path(), 0755);
            break;
        }
    }

private:
    Refusal m_refusal;
    const ProgramFolder &m_folder;
    std::optional<ScratchFileSystem> m_disk;
    std::optional<ActAsOrdinaryUser> m_user;
};

} // namespace

void TestRefusedWrites::startUpStopsAtTheFirstRefusedWrite_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<bool>("withSetup");
    QTest::addColumn<QString>("refusedFile");

    QTest::newRow("read-only file system") << Refusal::ReadOnlyMount << true << true << "Conso.ini";
    QTest::newRow("full disk") << Refusal::FullDisk << true << true << "Conso.ini";
    QTest::newRow("read-only log in a writable folder") << Refusal::ReadOnlyLog << true << true << "Conso.ini";
    QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder << true << true << "Conso.ini";
    // Without Setup.ini the first write is that of its captions.
    QTest::newRow("read-only file system, no Setup.ini") << Refusal::ReadOnlyMount << true << false << "Setup.ini";
    QTest::newRow("read-only folder, first run") << Refusal::ReadOnlyFolder << false << false << "Setup.ini";
}

void TestRefusedWrites::startUpStopsAtTheFirstRefusedWrite()
{
    QFETCH(Refusal, refusal);
    QFETCH(bool, withLog);
    QFETCH(bool, withSetup);
    QFETCH(QString, refusedFile);

    ProgramRun run;
    Refused refusing(refusal, run.folder);
    if (!refusing.Possible()) {
        QSKIP("needs root and a private mount namespace");
    }
    const QByteArray log = withLog ? monthOfLog() : QByteArray();
    if (withLog) {
        run.folder.Write("Conso.ini", log);
    }
    if (withSetup) {
        run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    }
    const QStringList entries = run.folder.Entries();
    const QByteArray setup = run.folder.Read("Setup.ini");
    {
        refusing.Impose();
        const FileState logState = stateOf(run.folder.File("Conso.ini"));
        TMainForm &form = run.Start();
        QCOMPARE(run.boxes.Errors(), QStringList{refused(run.folder.File(refusedFile))});
        QVERIFY(form.isVisible());
        QCOMPARE(run.Text("Label1"), QStringLiteral("Nombre de verres de bière :"));

        // Every change of a field tries to record the day, and is refused in its turn.
        Type(run.Field("EditNbWine"), "12");
        run.Field("EditNbWine")->clear();
        Type(run.Field("EditNbBeer"), "1");
        const QString logRefused = refused(run.folder.File("Conso.ini"));
        QCOMPARE(run.boxes.Errors().size(), 5);
        QCOMPARE(run.boxes.Errors().mid(1), QStringList({logRefused, logRefused, logRefused, logRefused}));

        // The day was never opened, so closing has nothing to save and the window closes normally.
        run.Button("Ok")->click();
        QVERIFY(form.IsClosed());
        QCOMPARE(run.boxes.Errors().size(), 5);

        // Never replaced by a new file, whatever its contents: still the same file with the same bits.
        QCOMPARE(stateOf(run.folder.File("Conso.ini")).inode, logState.inode);
        QCOMPARE(stateOf(run.folder.File("Conso.ini")).mode, logState.mode);
        refusing.Lift();
    }
    QCOMPARE(run.Log(), log);
    QCOMPARE(run.folder.Read("Setup.ini"), setup);
    QCOMPARE(run.folder.Entries(), entries);
}

void TestRefusedWrites::refusalDuringTheDayThenRecovery_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("the disk fills up") << Refusal::FullDisk;
    QTest::newRow("the file system turns read-only") << Refusal::ReadOnlyMount;
    QTest::newRow("the log turns read-only") << Refusal::ReadOnlyLog;
    QTest::newRow("the folder turns read-only") << Refusal::ReadOnlyFolder;
}

void TestRefusedWrites::refusalDuringTheDayThenRecovery()
{
    QFETCH(Refusal, refusal);
    ProgramRun run;
    Refused refusing(refusal, run.folder);
    if (!refusing.Possible()) {
        QSKIP("needs root and a private mount namespace");
    }
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", monthOfLog());
    TMainForm &form = run.Start();
    Type(run.Field("EditNbWine"), "1");
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("1"));
    QVERIFY(run.boxes.Boxes().isEmpty());

    const QByteArray log = run.Log();
    const QString logPath = run.folder.File("Conso.ini");
    refusing.Impose();
    const QStringList entries = run.folder.Entries();

    QTest::keyClick(run.Field("EditNbWine"), '2');
    QCOMPARE(run.boxes.Errors(), QStringList{refused(logPath)});
    QCOMPARE(run.Log(), log);
    Type(run.Field("EditNbAlcool"), "3");
    QCOMPARE(run.boxes.Errors().size(), 2);

    // Closing must save the day first; while it cannot, the window stays open with the glasses typed, whether it
    // is closed by Ok, by Enter or by its close box.
    run.Button("Ok")->click();
    QTest::keyClick(run.Field("EditNbAlcool"), Qt::Key_Return);
    form.close();
    QCOMPARE(run.boxes.Errors(), QStringList(5, refused(logPath)));
    QVERIFY(!form.IsClosed());
    QVERIFY(form.isVisible());
    QCOMPARE(run.Log(), log);
    QCOMPARE(run.folder.Entries(), entries);

    refusing.Lift();
    // The next keystroke saves everything the fields hold.
    Type(run.Field("EditNbBeer"), "4");
    QCOMPARE(run.boxes.Errors().size(), 5);
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("4"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("12"));
    QCOMPARE(run.Value("12/01/2009", "Alcool"), QByteArray("3"));
    run.Button("Ok")->click();
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
}

QTEST_MAIN(TestRefusedWrites)
#include "tst_refusedwrites.moc"
