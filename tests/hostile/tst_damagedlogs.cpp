#include "FormSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The program starts on a log that is damaged, huge, or not a file at all; the user types and closes. Each gives
// the defaults or the French error box, never a crash or a hang, and keeps what it cannot understand.
class TestDamagedLogs : public QObject
{
    Q_OBJECT

private slots:
    void startTypeAndClose_data();
    void startTypeAndClose();
};

// What stands under the log's name, or under the settings' name.
enum class Entry
{
    LogFile,
    LogFolder,
    LogPipe,
    LogLinkToItself,
    SetupFolder,
};
Q_DECLARE_METATYPE(Entry)

namespace {

// Over 5 MB of well-formed days, back to the 17th century, each with three glasses.
QByteArray hugeLog()
{
    QByteArray log = "[PARAM]\r\nMonth=1\r\nDate=11/01/2009\r\nStop Date=11/01/2009\r\n";
    for (QDate day(2009, 1, 11); log.size() < 5 * 1024 * 1024; day = day.addDays(-1)) {
        log += "[" + DayKey(WallClock(day)) + "]\r\nBeer=1\r\nWine=2\r\nAlcool=0\r\n";
    }
    return log;
}

const QByteArray longLine(100000, '9');

// A literal with its NUL bytes.
template <qsizetype N> QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

void prepare(const ProgramFolder &folder, Entry entry, const QByteArray &log)
{
    const QByteArray logName = QFile::encodeName(folder.File("Conso.ini"));
    if (entry == Entry::SetupFolder) {
        QVERIFY(QDir(folder.Path()).mkdir("Setup.ini"));
    } else {
        folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    }
    switch (entry) {
    case Entry::LogFile:
        folder.Write("Conso.ini", log);
        break;
    case Entry::LogFolder:
        QVERIFY(QDir(folder.Path()).mkdir("Conso.ini"));
        break;
    case Entry::LogPipe:
        QVERIFY(::mkfifo(logName.constData(), 0644) == 0);
        break;
    case Entry::LogLinkToItself:
        QVERIFY(::symlink("Conso.ini", logName.constData()) == 0);
        break;
    case Entry::SetupFolder:
        break;
    }
}

} // namespace

void TestDamagedLogs::startTypeAndClose_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("startErrors");
    QTest::addColumn<QString>("average"); // empty when the start-up does not open the day
    QTest::addColumn<QByteArrayList>("kept");
    QTest::addColumn<QString>("tolerance"); // as the chart's words give it once the glasses are typed

    const QString refusedLog = QStringLiteral("Impossible d'écrire dans <log>.");
    const QStringList none;

    const QByteArray garbage = Fixture("hostile/garbage.bin");
    QTest::newRow("binary garbage") << Entry::LogFile << garbage << none << "0 verres/jours" << QByteArrayList{garbage}
                                    << "3";
    const QByteArray huge = hugeLog();
    QTest::newRow("5 MB") << Entry::LogFile << huge << none << "2.7 verres/jours"
                          << QByteArrayList{huge.sliced(huge.indexOf("[11/01/2009]"))} << "3";
    // The stop date is read up to 2047 bytes, and is no date.
    QTest::newRow("lines of 100,000 characters")
        << Entry::LogFile
        << "[PARAM]\r\nMonth=1\r\nDate=11/01/2009\r\nStop Date=" + longLine + "\r\n[11/01/2009]\r\nWine=" + longLine +
               "\r\n"
        << QStringList{"'" + QString(2047, '9') + " 00:00:01' ne correspond pas à une date et une heure correctes."}
        << "0 verres/jours" << QByteArrayList{"[11/01/2009]\r\nWine=" + longLine + "\r\n"} << "3";
    QTest::newRow("NUL bytes") << Entry::LogFile << Fixture("hostile/nulbytes.ini") << none << "0.1 verres/jours"
                               << QByteArrayList{bytes("\r\n\0\0\0\r\n"),
                                                 bytes("Wi\0ne=2\r\nAlcool=\0 3\r\n[\0]\r\nWine=7\r\n")}
                               << "3";
    // A log from a Windows machine that crashed: Windows reads the value up to the zeros, and they stay on disk.
    QTest::newRow("zeros after a value") << Entry::LogFile << Fixture("hostile/crashed.ini") << none
                                         << "0.5 verres/jours"
                                         << QByteArrayList{bytes("[11/01/2009]\r\nBeer=0\r\nWine=2\0\0\0\r\n")} << "3";
    QTest::newRow("no final newline") << Entry::LogFile << Fixture("hostile/nofinalnewline.ini") << none
                                      << "0.3 verres/jours" << QByteArrayList{"Wine=2\r\nAlcool=1\r\n[12/01/2009]\r\n"}
                                      << "3";
    // The first of repeated sections is the one read and written; the others are left as they are.
    QTest::newRow("duplicated sections") << Entry::LogFile << Fixture("hostile/duplicates.ini") << none
                                         << "0.5 verres/jours"
                                         << QByteArrayList{"[PARAM]\r\nDate=12/01/2009\r\n[11/01/2009]\r\nWine=5\r\n",
                                                           "[12/01/2009]\r\nWine=9\r\n"}
                                         << "3";
    // Totals past 32 bits, and below zero, for the average and the chart.
    const QByteArray limits = "[PARAM]\r\nMonth=1\r\nDate=11/01/2009\r\n"
                              "[09/01/2009]\r\nWine=$7FFFFFFF\r\n"
                              "[10/01/2009]\r\nBeer=-2147483648\r\n"
                              "[11/01/2009]\r\nBeer=2147483647\r\nWine=2147483647\r\nAlcool=0x7FFFFFFF\r\n";
    QTest::newRow("counts at the 32-bit limits")
        << Entry::LogFile << limits << none << "644245094 verres/jours"
        << QByteArrayList{limits.sliced(limits.indexOf("[09/01/2009]"))} << "3";
    QTest::newRow("log is a folder") << Entry::LogFolder << QByteArray() << QStringList{refusedLog} << QString()
                                     << QByteArrayList{} << QString();
    QTest::newRow("log is a named pipe") << Entry::LogPipe << QByteArray() << QStringList{refusedLog} << QString()
                                         << QByteArrayList{} << QString();
    QTest::newRow("log is a link to itself") << Entry::LogLinkToItself << QByteArray() << QStringList{refusedLog}
                                             << QString() << QByteArrayList{} << QString();
    // The settings' tolerance is never read: it stays at the 0 the window starts with.
    QTest::newRow("Setup.ini is a folder")
        << Entry::SetupFolder << QByteArray() << QStringList{"Impossible d'écrire dans <setup>."} << QString()
        << QByteArrayList{} << "0";
}

void TestDamagedLogs::startTypeAndClose()
{
    QFETCH(Entry, entry);
    QFETCH(QByteArray, log);
    QFETCH(QStringList, startErrors);
    QFETCH(QString, average);
    QFETCH(QByteArrayList, kept);
    QFETCH(QString, tolerance);

    ProgramRun run;
    const QString logPath = run.folder.File("Conso.ini");
    prepare(run.folder, entry, log);
    startErrors.replaceInStrings("<log>", logPath).replaceInStrings("<setup>", run.folder.File("Setup.ini"));
    const bool opens = !average.isEmpty();
    // Without its settings the start-up stops before the day is opened, but the log itself takes the glasses.
    const bool logWritable = entry == Entry::LogFile || entry == Entry::SetupFolder;

    TMainForm &form = run.Start();
    QCOMPARE(run.boxes.Errors(), startErrors);
    QVERIFY(form.isVisible());
    if (opens) {
        QCOMPARE(run.Text("Panel1"), average);
    }
    if (logWritable) {
        QCOMPARE(run.Value("PARAM", "Date") == "12/01/2009", opens);
    }

    Type(run.Field("EditNbWine"), "3");
    if (logWritable) {
        QCOMPARE(run.boxes.Errors(), startErrors);
        QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("3"));
    } else {
        QCOMPARE(run.boxes.Errors().size(), startErrors.size() + 1);
        QCOMPARE(run.boxes.Errors().last(), QStringLiteral("Impossible d'écrire dans %1.").arg(logPath));
    }
    QCOMPARE(run.ShownTolerance(), tolerance);
    run.Button("Ok")->click();
    QVERIFY(form.IsClosed());

    if (opens) {
        QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
        const QByteArray after = run.Log();
        for (const QByteArray &piece : kept) {
            QVERIFY2(after.contains(piece), piece.left(40).toHex().constData());
        }
    } else if (entry == Entry::SetupFolder) {
        // The day was not opened: closing moved no stop date.
        QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("<absent>"));
    } else {
        // Whatever stood under the log's name is still there, as it was.
        struct stat st;
        QVERIFY(::lstat(QFile::encodeName(logPath).constData(), &st) == 0);
        QCOMPARE(S_ISDIR(st.st_mode), entry == Entry::LogFolder);
        QCOMPARE(S_ISFIFO(st.st_mode), entry == Entry::LogPipe);
        QCOMPARE(S_ISLNK(st.st_mode), entry == Entry::LogLinkToItself);
        QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
    }
}

QTEST_MAIN(TestDamagedLogs)
#include "tst_damagedlogs.moc"
