#include "FormSupport.h"
#include "history/Export.h"
#include "store/DurableFileTesting.h"
#include "store/Errors.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

// What someone else can put in the program's folder or its files must not steer where the program writes, nor
// what the user is shown.
class TestFileSecurity : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void entryPlantedAtTheTemporaryName_data();
    void entryPlantedAtTheTemporaryName();
    void everyTemporaryNameTaken();
    void archiveNameComesFromNumbersOnly_data();
    void archiveNameComesFromNumbersOnly();
    void newFilesFollowTheUmaskAndTheLogKeepsItsBits_data();
    void newFilesFollowTheUmaskAndTheLogKeepsItsBits();
    void newExportIsTheOwnersAloneAndAReplacedOneKeepsItsBits_data();
    void newExportIsTheOwnersAloneAndAReplacedOneKeepsItsBits();
    void textFromTheLogShowsAsPlainText();
};

// What someone else plants under the name of the program's next temporary file.
enum class Planted
{
    LinkToAFile,
    DanglingLink,
    Folder,
    NamedPipe,
};
Q_DECLARE_METATYPE(Planted)

namespace {

const QByteArray planted = ".Conso.ini.verres-tmp.00000001";

// Temporary names numbered 1, 2, 3... from the first write on.
void numberTemporaryNames(quint32 first = 1, bool always = false)
{
    SetTemporarySuffixSource([next = first, always]() mutable { return always ? next : next++; });
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

void TestFileSecurity::cleanup()
{
    SetTemporarySuffixSource({});
}

void TestFileSecurity::entryPlantedAtTheTemporaryName_data()
{
    QTest::addColumn<Planted>("entry");
    QTest::newRow("link to a file elsewhere") << Planted::LinkToAFile;
    QTest::newRow("link to a file not yet there") << Planted::DanglingLink;
    QTest::newRow("folder") << Planted::Folder;
    QTest::newRow("named pipe") << Planted::NamedPipe;
}

void TestFileSecurity::entryPlantedAtTheTemporaryName()
{
    QFETCH(Planted, entry);
    ProgramFolder folder;
    ProgramFolder elsewhere;
    const QByteArray victim = "someone else's file\n";
    elsewhere.Write("victim", victim);
    folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\n"));
    const QByteArray plantedPath = QFile::encodeName(folder.File(planted));
    switch (entry) {
    case Planted::LinkToAFile:
        QVERIFY(::symlink(QFile::encodeName(elsewhere.File("victim")).constData(), plantedPath.constData()) == 0);
        break;
    case Planted::DanglingLink:
        QVERIFY(::symlink(QFile::encodeName(elsewhere.File("new")).constData(), plantedPath.constData()) == 0);
        break;
    case Planted::Folder:
        QVERIFY(QDir(folder.Path()).mkdir(planted));
        break;
    case Planted::NamedPipe:
        QVERIFY(::mkfifo(plantedPath.constData(), 0644) == 0);
        break;
    }
    const mode_t plantedMode = modeOf(folder.File(planted));

    numberTemporaryNames();
    TIniFile(folder.File("Conso.ini")).WriteInteger("PARAM", "Month", 2);

    // The write went through a fresh name of its own, and the planted entry and what it points to are untouched.
    QCOMPARE(folder.Read("Conso.ini"), Crlf("[PARAM]\nMonth=2\n"));
    QCOMPARE(folder.Entries(), QStringList({planted, "Conso.ini"}));
    QCOMPARE(modeOf(folder.File(planted)), plantedMode);
    QCOMPARE(elsewhere.Read("victim"), victim);
    QCOMPARE(elsewhere.Entries(), QStringList{"victim"});
}

void TestFileSecurity::everyTemporaryNameTaken()
{
    ProgramFolder folder;
    ProgramFolder elsewhere;
    elsewhere.Write("victim", "someone else's file\n");
    const QByteArray log = Crlf("[PARAM]\nMonth=1\n");
    folder.Write("Conso.ini", log);
    QVERIFY(::symlink(QFile::encodeName(elsewhere.File("victim")).constData(),
                      QFile::encodeName(folder.File(planted)).constData()) == 0);

    numberTemporaryNames(1, true);
    TIniFile ini(folder.File("Conso.ini"));
    QVERIFY_THROWS_EXCEPTION(EIniFileException, ini.WriteInteger("PARAM", "Month", 2));

    QCOMPARE(folder.Read("Conso.ini"), log);
    QCOMPARE(folder.Entries(), QStringList({planted, "Conso.ini"}));
    QCOMPARE(elsewhere.Read("victim"), QByteArray("someone else's file\n"));
}

void TestFileSecurity::archiveNameComesFromNumbersOnly_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("month");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QStringList>("errors");

    const QStringList none;
    const QString notADate = QStringLiteral("'%1' ne correspond pas à une date et une heure correctes.");
    // A month that is no number reads as none at all: a first start, with nothing to archive.
    QTest::newRow("month is a path") << QByteArray("31/01/2009") << QByteArray("../../x") << QString() << none;
    QTest::newRow("date is a path") << QByteArray("../../x") << QByteArray("1") << QString()
                                    << QStringList{notADate.arg("../../x")};
    QTest::newRow("date followed by a path") << QByteArray("31/01/2009/../../x") << QByteArray("1") << QString()
                                             << QStringList{notADate.arg("31/01/2009/../../x")};
    // $FFFFFFFF is -1, which is what a missing month reads as.
    QTest::newRow("month all ones") << QByteArray("31/01/2009") << QByteArray("$FFFFFFFF") << QString() << none;
    QTest::newRow("month minus two") << QByteArray("31/01/2009") << QByteArray("$FFFFFFFE") << "Conso2009--2.ini"
                                     << none;
    QTest::newRow("month largest") << QByteArray("31/01/2009") << QByteArray("2147483647") << "Conso2009-2147483647.ini"
                                   << none;
    QTest::newRow("month thirteen in hexadecimal")
        << QByteArray("31/01/2009") << QByteArray("0x0D") << "Conso2009-13.ini" << none;
    QTest::newRow("year 9999") << QByteArray("31/12/9999") << QByteArray("12") << "Conso9999-12.ini" << none;
    QTest::newRow("year 1 with a time") << QByteArray("01/01/0001 00:00:01") << QByteArray("1") << "Conso1-1.ini"
                                        << none;
}

void TestFileSecurity::archiveNameComesFromNumbersOnly()
{
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, month);
    QFETCH(QString, archive);
    QFETCH(QStringList, errors);

    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", "[PARAM]\r\nMonth=" + month + "\r\nDate=" + date + "\r\n");
    run.clock.Set(At(2010, 2, 1, 8));
    run.Start();

    QCOMPARE(run.boxes.Errors(), errors);
    // The day opens unless the stored day could not be read.
    QCOMPARE(run.Value("PARAM", "Date") == "01/02/2010", errors.isEmpty());
    QStringList entries = {"Conso.ini", "Setup.ini"};
    if (!archive.isEmpty()) {
        entries.insert(1, archive);
    }
    QCOMPARE(run.folder.Entries(), entries);
}

void TestFileSecurity::newFilesFollowTheUmaskAndTheLogKeepsItsBits_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("logMode");
    QTest::newRow("umask 022, log made private") << 022 << 0600;
    QTest::newRow("umask 077, log opened to the group") << 077 << 0640;
    QTest::newRow("umask 027, odd bits on the log") << 027 << 0604;
    // Everything the program creates may be opened to all; the archive of a private log stays private all the same.
    QTest::newRow("umask 000, log made private") << 000 << 0600;
}

void TestFileSecurity::newFilesFollowTheUmaskAndTheLogKeepsItsBits()
{
    QFETCH(int, umask);
    QFETCH(int, logMode);
    const mode_t previous = ::umask(mode_t(umask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    const int created = 0666 & ~umask;

    ProgramRun run;
    run.clock.Set(At(2009, 1, 31, 8));
    run.Start();
    Type(run.Field("EditNbWine"), "2");
    QCOMPARE(int(modeOf(run.folder.File("Conso.ini")) & 07777), created);
    QCOMPARE(int(modeOf(run.folder.File("Setup.ini")) & 07777), created);

    // The user tightens or loosens the log; the keystrokes and the month's archiving keep that, and the archive,
    // a copy of the log, takes its bits.
    QVERIFY(::chmod(QFile::encodeName(run.folder.File("Conso.ini")).constData(), mode_t(logMode)) == 0);
    Type(run.Field("EditNbWine"), "3");
    QCOMPARE(int(modeOf(run.folder.File("Conso.ini")) & 07777), logMode);
    run.Button("Ok")->click();
    run.clock.Set(At(2009, 2, 1, 8));
    run.Restart();
    QVERIFY(run.folder.Exists("Conso2009-1.ini"));
    QCOMPARE(int(modeOf(run.folder.File("Conso.ini")) & 07777), logMode);
    QCOMPARE(int(modeOf(run.folder.File("Conso2009-1.ini")) & 07777), logMode);
}

void TestFileSecurity::newExportIsTheOwnersAloneAndAReplacedOneKeepsItsBits_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("replacedMode");
    QTest::newRow("umask 022, a replaced export opened to all") << 022 << 0644;
    QTest::newRow("umask 000, a replaced export opened to the group") << 000 << 0660;
    QTest::newRow("umask 077, a replaced export made private") << 077 << 0600;
}

void TestFileSecurity::newExportIsTheOwnersAloneAndAReplacedOneKeepsItsBits()
{
    QFETCH(int, umask);
    QFETCH(int, replacedMode);
    const mode_t previous = ::umask(mode_t(umask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    ProgramFolder folder;
    folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\n"));
    ProgramFolder exports;

    // Whatever the umask lets others read, a new export is the user's alone, as the program's folder is.
    WriteExport(folder.Path(), exports.File("bilan.csv"), "date;total\r\n");
    QCOMPARE(int(modeOf(exports.File("bilan.csv")) & 07777), 0600);
    QCOMPARE(exports.Read("bilan.csv"), QByteArray("date;total\r\n"));

    // An export the user has opened to others, or closed, keeps what they chose when it is written again.
    QVERIFY(::chmod(QFile::encodeName(exports.File("bilan.csv")).constData(), mode_t(replacedMode)) == 0);
    WriteExport(folder.Path(), exports.File("bilan.csv"), "date;total\r\n2009-01-01;2\r\n");
    QCOMPARE(int(modeOf(exports.File("bilan.csv")) & 07777), replacedMode);
    QCOMPARE(exports.Read("bilan.csv"), QByteArray("date;total\r\n2009-01-01;2\r\n"));

    // Verres's own files are made as before: the umask's.
    TIniFile(folder.File("Setup.ini")).WriteInteger("PARAM", "Tolerance", 3);
    QCOMPARE(int(modeOf(folder.File("Setup.ini")) & 07777), 0666 & ~umask);
}

void TestFileSecurity::textFromTheLogShowsAsPlainText()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    const QByteArray markup = "<b>gras</b><img src=\"x.png\">";
    run.folder.Write("Conso.ini", "[PARAM]\r\nMonth=1\r\nDate=11/01/2009\r\nStop Date=" + markup + "\r\n");
    // The real error box this time, answered as soon as it shows. Past the deadline whatever is modal is closed, so
    // that the test fails there rather than hangs until it is killed.
    SetDialogHandler({});
    QString text;
    Qt::TextFormat format = Qt::RichText;
    bool late = false;
    const QDeadlineTimer deadline(30000);
    QTimer answering;
    answering.setInterval(10);
    connect(&answering, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (deadline.hasExpired()) {
            late = true;
            if (modal) {
                modal->close();
            }
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            return;
        }
        const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        text = label->text();
        format = label->textFormat();
        answering.stop();
        box->accept();
    });
    answering.start();
    run.Start();

    QVERIFY2(!late, "the error box did not show within 30 seconds");
    QCOMPARE(text, QStringLiteral("'%1 00:00:01' ne correspond pas à une date et une heure correctes.")
                       .arg(QString::fromLatin1(markup)));
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(TestFileSecurity)
#include "tst_filesecurity.moc"
