#include "HistorySupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

// The history merged from the log and its monthly archives: the newest file wins, and the days a roll-over carried
// over are copies, not records.
class TestHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    void eachDayComesFromItsNewestRecord_data();
    void eachDayComesFromItsNewestRecord();
    void damagedFileIsSkippedAndNamed_data();
    void damagedFileIsSkippedAndNamed();
    void onlyArchiveNamesAreRead();
    void unlistedFolderReadsTheLogAndSaysSo();
    void settingsChangeNothingAndAreNeverWritten_data();
    void settingsChangeNothingAndAreNeverWritten();
    void nothingRecordedIsNoHistory_data();
    void nothingRecordedIsNoHistory();
};

enum class Damage
{
    Directory,
    Garbage,
    Empty,
    NoSection,
    Unreadable,
    Fifo,
    DanglingLink,
};
Q_DECLARE_METATYPE(Damage)

namespace {

TClock clockOn(QDate today)
{
    return FakeClock(WallClock(today, QTime(21, 0))).Clock();
}

// Damages the file. Where this system cannot make that damage, says why in *unsupported and leaves the file as the
// fixture has it: the test skips, which only the test function itself can do.
void prepare(const ProgramFolder &folder, Damage damage, const QString &name, const char **unsupported)
{
    const QByteArray path = QFile::encodeName(folder.File(name));
    QFile::remove(folder.File(name));
    switch (damage) {
    case Damage::Directory:
        QVERIFY(QDir(folder.Path()).mkdir(name));
        break;
    case Damage::Garbage:
        folder.Write(name, Fixture("hostile/garbage.bin"));
        break;
    case Damage::Empty:
        folder.Write(name, {});
        break;
    case Damage::NoSection:
        folder.Write(name, Crlf("Beer=1\nWine=2\nAlcool=0\n"));
        break;
    case Damage::Unreadable:
        folder.Write(name, Fixture("history/damaged/" + name));
        if (!IsPosixSystem()) {
            *unsupported = "Windows keeps no POSIX permission bits: an unreadable file is an access control list there";
            return;
        }
        QVERIFY(::chmod(path.constData(), 0) == 0);
        break;
    case Damage::Fifo:
        if (!MakeFifo(folder.File(name))) {
            QVERIFY2(!IsPosixSystem(), "mkfifo() failed");
            *unsupported = "Windows has no FIFOs in its folders";
        }
        break;
    case Damage::DanglingLink:
        if (!MakeSymbolicLink("nowhere.ini", folder.File(name))) {
            QVERIFY2(!IsPosixSystem(), "symlink() failed");
            *unsupported = "this Windows user may not make symbolic links";
        }
        break;
    }
}

} // namespace

void TestHistoryModel::eachDayComesFromItsNewestRecord_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("days");

    QTest::newRow("newest file wins") << "history/newest" << QDate(2009, 12, 2)
                                      << "27/11 0/1/0, 28/11 1/1/0, 29/11 0/5/0, 30/11 -, 01/12 0/0/0, 02/12 1/0/0";
    // The log of December starts with the ten days to 01/12 copied from November's archive: its real days come
    // back, typed zeros included, and the days nobody opened stay unrecorded.
    QTest::newRow("carried-over copies of real days")
        << "history/carried" << QDate(2009, 12, 4)
        << "20/11 1/0/0, 21/11 -, 22/11 1/2/0, 23/11 0/0/0, 24/11 -, 25/11 0/3/0, 26/11 0/1/0, 27/11 -, "
           "28/11 2/0/0, 29/11 0/0/1, 30/11 0/1/1, 01/12 1/0/0, 02/12 -, 03/12 0/2/0, 04/12 -";
    QTest::newRow("carried-over days edited afterwards")
        << "history/edited" << QDate(2009, 12, 4)
        << "20/11 1/0/0, 21/11 -, 22/11 1/2/0, 23/11 0/0/0, 24/11 -, 25/11 0/1/0, 26/11 0/1/0, 27/11 2/0/0, "
           "28/11 2/0/0, 29/11 0/0/1, 30/11 0/1/1, 01/12 1/0/0, 02/12 -, 03/12 0/2/0, 04/12 -";
    // Last opened 25/02, next 04/03, closed without a glass: the zeros of 04/03 are a day without alcohol.
    QTest::newRow("carried-over zeros over a gap at a month change")
        << "history/monthgap" << QDate(2010, 3, 6)
        << "22/02 0/1/0, 23/02 2/0/0, 24/02 -, 25/02 0/0/0, 26/02..03/03 -, 04/03 0/0/0, 05/03 1/1/0, 06/03 -";
    QTest::newRow("carried-over zeros over New Year")
        << "history/newyear" << QDate(2010, 1, 4)
        << "21/12 1/0/0, 22/12 0/0/0, 23/12 0/2/0, 24/12..02/01 -, 03/01 0/3/0, 04/01 -";
    // The start-up stopped after the roll-over, so the log's "Date" still names 23/12: 03/01 was never opened.
    QTest::newRow("roll-over day never opened")
        << "history/notopened" << QDate(2010, 1, 3) << "21/12 1/0/0, 22/12 0/0/0, 23/12 0/2/0, 24/12..03/01 -";
    // Deleted by hand and started afresh beside an archive: no roll-over wrote it, its zeros are real.
    QTest::newRow("log started afresh beside an archive")
        << "history/restarted" << QDate(2009, 12, 11)
        << "28/11 0/2/0, 29/11..30/11 -, 01/12 1/0/0, 02/12 0/1/0, 03/12 0/0/0, 04/12 2/0/0, 05/12 0/1/1, 06/12 -, "
           "07/12 1/1/0, 08/12 0/3/0, 09/12 1/0/0, 10/12 0/2/0, 11/12 0/0/0";
    QTest::newRow("first log of ten days in a row, no archive")
        << "history/firstlog" << QDate(2009, 1, 11)
        << "01/01 0/0/0, 02/01 1/0/0, 03/01 0/0/0, 04/01 0/0/0, 05/01 0/2/0, 06/01 0/0/0, 07/01 0/0/0, "
           "08/01 3/0/1, 09/01 0/0/0, 10/01 0/0/0, 11/01 -";
    // "deux" and an overflow count 0, hexadecimal counts, an empty value adds nothing and a day of empty values is
    // no record.
    QTest::newRow("values that are not integer text")
        << "history/notnumbers" << QDate(2009, 1, 10)
        << "05/01 0/2/0, 06/01 10/1/0, 07/01 -, 08/01 0/3/0, 09/01 -3/5/0, 10/01 0/1/0";
    // An archive in LF with Windows-1252 text, one in lone CRs, and the log with a UTF-8 byte order mark.
    QTest::newRow("Windows-1252, LF, CR and CRLF files")
        << "history/encodings" << QDate(2009, 3, 3)
        << "27/01 1/0/0, 28/01 -, 29/01 0/2/0, 30/01 -, 31/01 0/0/0, 01/02 0/1/0, 02/02 4/0/0, 03/02..01/03 -, "
           "02/03 0/0/2, 03/03 -";
    // Filled in afterwards: 24/11 with the archive's own values and 25/11 with three zeros, both among the carried
    // days, and 03/12 with no value at all; an empty marker on 26/11 marks nothing.
    QTest::newRow("days filled in afterwards")
        << "history/filledin" << QDate(2009, 12, 5)
        << "24/11 1/2/0, 25/11 0/0/0, 26/11..27/11 -, 28/11 0/0/1, 29/11 -, 30/11 0/1/0, 01/12 0/1/0, 02/12 -, "
           "03/12 0/0/0, 04/12 0/0/0, 05/12 -";
    QTest::newRow("days after today left out") << "history/newest" << QDate(2009, 11, 28) << "27/11 0/1/0, 28/11 1/1/0";
}

void TestHistoryModel::eachDayComesFromItsNewestRecord()
{
    QFETCH(QString, fixture);
    QFETCH(QDate, today);
    QFETCH(QString, days);

    ProgramFolder folder;
    CopyFixtureFolder(folder, fixture);
    const auto before = Snapshot(folder);
    const History history = History::Load(folder.Path(), clockOn(today));
    QCOMPARE(DaysOf(history), days);
    QCOMPARE(history.Today(), today);
    QCOMPARE(history.SkippedFiles(), QStringList());
    QCOMPARE(Snapshot(folder), before);
}

void TestHistoryModel::damagedFileIsSkippedAndNamed_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("days");

    // November's archive lost: the log's carried days can no longer be told from copies, so only the values that
    // cannot be a carried zero count. October's archive, beyond it, still loads.
    const QString withoutNovember = "10/10 2/0/0, 11/10..21/11 -, 22/11 1/2/0, 23/11..24/11 -, 25/11 0/3/0, "
                                    "26/11 0/1/0, 27/11 -, 28/11 2/0/0, 29/11 0/0/1, 30/11 0/1/1, 01/12 1/0/0, "
                                    "02/12 -, 03/12 0/2/0, 04/12 -";
    QTest::newRow("archive is a folder") << Damage::Directory << "Conso2009-11.ini" << withoutNovember;
    QTest::newRow("archive is garbage") << Damage::Garbage << "Conso2009-11.ini" << withoutNovember;
    QTest::newRow("archive is empty") << Damage::Empty << "Conso2009-11.ini" << withoutNovember;
    QTest::newRow("archive has no section") << Damage::NoSection << "Conso2009-11.ini" << withoutNovember;
    QTest::newRow("archive is unreadable") << Damage::Unreadable << "Conso2009-11.ini" << withoutNovember;
    QTest::newRow("archive is a pipe") << Damage::Fifo << "Conso2009-11.ini" << withoutNovember;
    QTest::newRow("archive is a link to nothing") << Damage::DanglingLink << "Conso2009-11.ini" << withoutNovember;
    const QString withoutLog = "10/10 2/0/0, 11/10..19/11 -, 20/11 1/0/0, 21/11 -, 22/11 1/2/0, 23/11 0/0/0, 24/11 -, "
                               "25/11 0/3/0, 26/11 0/1/0, 27/11 -, 28/11 2/0/0, 29/11 0/0/1, 30/11 0/1/1, "
                               "01/12..04/12 -";
    QTest::newRow("log is garbage") << Damage::Garbage << "Conso.ini" << withoutLog;
    QTest::newRow("log is unreadable") << Damage::Unreadable << "Conso.ini" << withoutLog;
}

void TestHistoryModel::damagedFileIsSkippedAndNamed()
{
    QFETCH(Damage, damage);
    QFETCH(QString, file);
    QFETCH(QString, days);

    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/damaged");
    const char *unsupported = nullptr;
    prepare(folder, damage, file, &unsupported);
    if (QTest::currentTestFailed()) {
        return;
    }
    if (unsupported) {
        QSKIP(unsupported);
    }
    const ActAsOrdinaryUser user(folder.Path());
    const History history = History::Load(folder.Path(), clockOn(QDate(2009, 12, 4)));
    QCOMPARE(history.SkippedFiles(), QStringList{file});
    QCOMPARE(DaysOf(history), days);
}

void TestHistoryModel::onlyArchiveNamesAreRead()
{
    // Near misses such as Conso2009-01.ini or Conso2009-13.ini each hold a day of nine glasses of everything: none
    // is read, and none is reported as damaged.
    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/names");
    const History history = History::Load(folder.Path(), clockOn(QDate(2009, 1, 5)));
    QCOMPARE(DaysOf(history), QStringLiteral("31/12 0/0/1, 01/01..04/01 -, 05/01 1/0/0"));
    QCOMPARE(history.SkippedFiles(), QStringList());
    // Whoever follows the history's files is told the same names; the settings are none of the history's.
    QStringList read;
    for (const QString &name : folder.Entries() + QStringList{"Setup.ini", "setup.ini", "Conso.ini.bak"}) {
        if (History::ReadsFile(name)) {
            read.append(name);
        }
    }
    QCOMPARE(read, QStringList({"Conso.ini", "Conso2008-12.ini"}));
}

void TestHistoryModel::unlistedFolderReadsTheLogAndSaysSo()
{
    // A folder that may be searched but not read: its log opens by name, its archives cannot be found. The history
    // must say so rather than pass for all there is.
    if (!IsPosixSystem()) {
        QSKIP("a folder that can be searched but not read is an access control list on Windows");
    }
    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/damaged");
    const ActAsOrdinaryUser user(folder.Path());
    QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0311) == 0);
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder.Path()).constData(), 0755); });
    const History history = History::Load(folder.Path(), clockOn(QDate(2009, 12, 4)));
    QCOMPARE(history.UnlistedFolder(), QDir(folder.Path()).absolutePath());
    QCOMPARE(history.SkippedFiles(), QStringList());
    QVERIFY(history.Day(QDate(2009, 12, 3)) == DayCounts({0, 2, 0}));
    QVERIFY(history.Day(QDate(2009, 10, 10)) == std::nullopt);

    QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0755) == 0);
    QCOMPARE(History::Load(folder.Path(), clockOn(QDate(2009, 12, 4))).UnlistedFolder(), QString());
}

void TestHistoryModel::settingsChangeNothingAndAreNeverWritten_data()
{
    QTest::addColumn<QByteArray>("setup");

    QTest::newRow("no settings file") << QByteArray();
    QTest::newRow("a tolerance set") << Crlf("[PARAM]\nTolerance=5\n");
    QTest::newRow("a hexadecimal tolerance") << Crlf("[PARAM]\nTolerance=0x0A\n");
    QTest::newRow("a tolerance not integer text") << Crlf("[PARAM]\nTolerance=beaucoup\n");
    QTest::newRow("Windows-1252 settings") << Fixture("history/encodings/Setup.ini");
}

void TestHistoryModel::settingsChangeNothingAndAreNeverWritten()
{
    QFETCH(QByteArray, setup);

    ProgramFolder folder;
    folder.Write("Conso.ini", Fixture("history/firstlog/Conso.ini"));
    if (!setup.isEmpty()) {
        folder.Write("Setup.ini", setup);
    }
    const auto before = Snapshot(folder);
    // The days are the log's, whatever the daily window's settings say.
    QCOMPARE(
        DaysOf(History::Load(folder.Path(), clockOn(QDate(2009, 1, 11)))),
        QStringLiteral("01/01 0/0/0, 02/01 1/0/0, 03/01 0/0/0, 04/01 0/0/0, 05/01 0/2/0, 06/01 0/0/0, 07/01 0/0/0, "
                       "08/01 3/0/1, 09/01 0/0/0, 10/01 0/0/0, 11/01 -"));
    // Nor are the settings completed, as the daily window completes them: no file is written.
    QCOMPARE(Snapshot(folder), before);
}

void TestHistoryModel::nothingRecordedIsNoHistory_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("archive");

    QTest::newRow("no file at all") << QByteArray() << QByteArray();
    QTest::newRow("a first start that wrote the month only") << Crlf("[PARAM]\nMonth=1\n") << QByteArray();
    QTest::newRow("a day with no value") << Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\n[12/01/2009]\n") << QByteArray();
    QTest::newRow("only days after today")
        << Crlf("[PARAM]\nMonth=1\n[13/01/2009]\nWine=2\n") << Crlf("[PARAM]\nMonth=1\n[20/01/2009]\nBeer=1\n");
}

void TestHistoryModel::nothingRecordedIsNoHistory()
{
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, archive);

    ProgramFolder folder;
    folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    if (!log.isEmpty()) {
        folder.Write("Conso.ini", log);
    }
    if (!archive.isEmpty()) {
        folder.Write("Conso2008-12.ini", archive);
    }
    const History history = History::Load(folder.Path(), clockOn(QDate(2009, 1, 12)));
    QVERIFY(history.IsEmpty());
    QVERIFY(!history.FirstDay().isValid());
    QCOMPARE(history.Day(QDate(2009, 1, 12)), std::nullopt);
    QCOMPARE(history.SkippedFiles(), QStringList());
}

QTEST_GUILESS_MAIN(TestHistoryModel)
#include "tst_historymodel.moc"
