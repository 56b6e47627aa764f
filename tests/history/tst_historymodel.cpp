#include "HistorySupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

// The history merged from the log and its monthly archives: the newest file wins, and the days a roll-over carried
// over are copies, not records. Setup.ini's section BILAN says how the glasses convert and which day they belong to.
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
    void reportSettingsAreReadFromBilan_data();
    void reportSettingsAreReadFromBilan();
    void dayBeforeMovesEachSectionToTheDayBefore_data();
    void dayBeforeMovesEachSectionToTheDayBefore();
    void filledInMarksKeepTheDayTheyWereMade();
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
    // Whoever follows the history's files is told the same names, the settings among them, by their exact name.
    QStringList read;
    for (const QString &name : folder.Entries() + QStringList{"Setup.ini", "setup.ini", "Conso.ini.bak"}) {
        if (History::ReadsFile(name)) {
            read.append(name);
        }
    }
    QCOMPARE(read, QStringList({"Conso.ini", "Conso2008-12.ini", "Setup.ini"}));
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
    // The report's keys under the daily window's section are not the report's.
    QTest::newRow("DayBefore under PARAM") << Crlf("[PARAM]\nDayBefore=1\n");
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

void TestHistoryModel::reportSettingsAreReadFromBilan_data()
{
    QTest::addColumn<QByteArray>("bilan");       // the lines of section BILAN
    QTest::addColumn<QList<qint64>>("measures"); // cl and degree of beer, wine and spirits, in hundredths
    QTest::addColumn<bool>("dayBefore");
    QTest::addColumn<QString>("sex");

    const QList<qint64> defaults{3300, 500, 1200, 1200, 500, 4000};
    QTest::newRow("no key") << QByteArray() << defaults << false << "";
    QTest::newRow("every key") << QByteArray("BeerCl=25\nBeerDegree=4.5\nWineCl=15\nWineDegree=13,5\nAlcoolCl=4\n"
                                             "AlcoolDegree=45\nDayBefore=1\nSex=F\n")
                               << QList<qint64>{2500, 450, 1500, 1350, 400, 4500} << true << "F";
    QTest::newRow("blanks and quotes around values, keys in other letter case")
        << QByteArray("beercl = 50 \nWINEDEGREE=\"12,5\"\nsex=m\n") << QList<qint64>{5000, 500, 1200, 1250, 500, 4000}
        << false << "M";
    // Not a positive number: the default.
    QTest::newRow("zero, negative, words, a unit, empty")
        << QByteArray("BeerCl=0\nBeerDegree=-5\nWineCl=douze\nWineDegree=12%\nAlcoolCl=\nAlcoolDegree=0,00\n")
        << defaults << false << "";
    QTest::newRow("no digit on one side of the comma")
        << QByteArray("BeerCl=,5\nBeerDegree=5,\nWineCl=1,,2\n") << defaults << false << "";
    // Read to the hundredth, half up; what rounds to nothing is no measure.
    QTest::newRow("more decimals") << QByteArray("BeerCl=33,335\nBeerDegree=4,994\nWineCl=0,004\n")
                                   << QList<qint64>{3334, 499, 1200, 1200, 500, 4000} << false << "";
    // No glass holds more than ten litres, no drink more than 100 % alcohol.
    QTest::newRow("the largest measures")
        << QByteArray("BeerCl=1000\nBeerDegree=100\nWineCl=1000,01\nWineDegree=100,1\n")
        << QList<qint64>{100000, 10000, 1200, 1200, 500, 4000} << false << "";
    QTest::newRow("DayBefore 0") << QByteArray("DayBefore=0\n") << defaults << false << "";
    QTest::newRow("DayBefore 2") << QByteArray("DayBefore=2\n") << defaults << false << "";
    QTest::newRow("DayBefore a word") << QByteArray("DayBefore=oui\n") << defaults << false << "";
    QTest::newRow("Sex neither F nor M") << QByteArray("Sex=femme\n") << defaults << false << "";
}

void TestHistoryModel::reportSettingsAreReadFromBilan()
{
    QFETCH(QByteArray, bilan);
    QFETCH(QList<qint64>, measures);
    QFETCH(bool, dayBefore);
    QFETCH(QString, sex);

    ProgramFolder folder;
    folder.Write("Conso.ini", Fixture("history/firstlog/Conso.ini"));
    // Beside the daily window's own section, as the file is after its first run.
    folder.Write("Setup.ini", Fixture("setup/defaults.ini") + Crlf("[BILAN]\n" + bilan));
    const auto before = Snapshot(folder);
    const ReportSettings settings = History::Load(folder.Path(), clockOn(QDate(2009, 1, 11))).Settings();
    QList<qint64> read;
    for (const DrinkMeasure &measure : settings.measures) {
        read << measure.clHundredths << measure.degreeHundredths;
    }
    QCOMPARE(read, measures);
    QCOMPARE(settings.dayBefore, dayBefore);
    QCOMPARE(settings.sex ? QString(settings.sex == Sex::Female ? "F" : "M") : QString(), sex);
    QCOMPARE(Snapshot(folder), before);
}

void TestHistoryModel::dayBeforeMovesEachSectionToTheDayBefore_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("days");

    // Each morning's counts are the evening before's: today's are still to come.
    QTest::newRow("first log") << "history/firstlog" << QDate(2009, 1, 11)
                               << "31/12 0/0/0, 01/01 1/0/0, 02/01 0/0/0, 03/01 0/0/0, 04/01 0/2/0, 05/01 0/0/0, "
                                  "06/01 0/0/0, 07/01 3/0/1, 08/01 0/0/0, 09/01 0/0/0, 10/01..11/01 -";
    // The copies a roll-over carried are told apart by their sections, before anything moves.
    QTest::newRow("carried-over copies")
        << "history/carried" << QDate(2009, 12, 4)
        << "19/11 1/0/0, 20/11 -, 21/11 1/2/0, 22/11 0/0/0, 23/11 -, 24/11 0/3/0, 25/11 0/1/0, 26/11 -, "
           "27/11 2/0/0, 28/11 0/0/1, 29/11 0/1/1, 30/11 1/0/0, 01/12 -, 02/12 0/2/0, 03/12..04/12 -";
}

void TestHistoryModel::dayBeforeMovesEachSectionToTheDayBefore()
{
    QFETCH(QString, fixture);
    QFETCH(QDate, today);
    QFETCH(QString, days);

    ProgramFolder folder;
    CopyFixtureFolder(folder, fixture);
    folder.Write("Setup.ini", Crlf("[BILAN]\nDayBefore=1\n"));
    const History history = History::Load(folder.Path(), clockOn(today));
    QCOMPARE(DaysOf(history), days);
    // Today and yesterday are the daily window's still: yesterday's glasses are typed today.
    QVERIFY(history.StillOpen(today));
    QVERIFY(history.StillOpen(today.addDays(-1)));
    QVERIFY(!history.StillOpen(today.addDays(-2)));
}

void TestHistoryModel::filledInMarksKeepTheDayTheyWereMade()
{
    // The fixture's log marks 24/11, 25/11 and 03/12 as filled in on 05/12/2009, and holds an empty mark on 26/11.
    // An archive of October holds a day filled in on 02/11, which a roll-over then archived, and one whose mark was
    // edited into something that is not a date.
    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/filledin");
    folder.Write("Conso2009-10.ini", Crlf("[PARAM]\nMonth=10\n[20/10/2009]\nBeer=2\nWine=0\nAlcool=0\n"
                                          "FilledIn=02/11/2009\n[21/10/2009]\nWine=1\nFilledIn=oui\n"));
    const History history = History::Load(folder.Path(), clockOn(QDate(2009, 12, 6)));
    QCOMPARE(history.FilledInOn(QDate(2009, 11, 24)), QDate(2009, 12, 5));
    QCOMPARE(history.FilledInOn(QDate(2009, 12, 3)), QDate(2009, 12, 5));
    QVERIFY(history.ErasableFillIn(QDate(2009, 11, 25)));
    QVERIFY(!history.FilledInAfterwards(QDate(2009, 11, 26)));
    QVERIFY(!history.FilledInAfterwards(QDate(2009, 11, 28)));
    // From the archive: marked, with its day, but not the log's to erase.
    QCOMPARE(history.FilledInOn(QDate(2009, 10, 20)), QDate(2009, 11, 2));
    QVERIFY(!history.ErasableFillIn(QDate(2009, 10, 20)));
    QVERIFY(history.FilledInAfterwards(QDate(2009, 10, 21)));
    QCOMPARE(history.FilledInOn(QDate(2009, 10, 21)), QDate());

    // With DayBefore, the marks go with their days.
    folder.Write("Setup.ini", Crlf("[BILAN]\nDayBefore=1\n"));
    const History dayBefore = History::Load(folder.Path(), clockOn(QDate(2009, 12, 6)));
    QCOMPARE(dayBefore.FilledInOn(QDate(2009, 11, 23)), QDate(2009, 12, 5));
    QVERIFY(dayBefore.ErasableFillIn(QDate(2009, 11, 24)));
    QVERIFY(!dayBefore.FilledInAfterwards(QDate(2009, 12, 3)));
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
