/*
 * Checks the CSV text made from a history and the way that text reaches the disk. Histories built
 * in memory go through DaysCsv, WeeksCsv and MonthsCsv and are compared with bytes worked by hand.
 * The same texts then serve as content for WriteExport, which is tried on long names, on folders
 * that refuse the write and on names that lead to the program's own files. The write tests look at
 * what the folders hold afterwards as well as at the exception's text. The tables hold enums,
 * which the tests turn into a history, a folder set-up or a path.
 */
#include "HistorySupport.h"
#include "history/Export.h"
#include "store/Errors.h"

#include <QDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

// The CSV files, byte for byte, and their atomic writing.
class TestExport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the test of the same name and runs it first to
    // fill the table. The link is the name alone, so the two have to be renamed together.
    void csvBytes_data();
    void csvBytes();
    void exportReplacesTheFileWhole();
    void longNameIsWritten_data();
    void longNameIsWritten();
    void refusedExportLeavesNothingBehind_data();
    void refusedExportLeavesNothingBehind();
    void verresFilesAreNeverReplaced_data();
    void verresFilesAreNeverReplaced();
    void windowsSpellingsOfVerresFiles_data();
    void windowsSpellingsOfVerresFiles();
};

// A key that stands for a history in the test table. The test builds the history from it with
// prepare(), so History itself need not pass through a data column.
enum class Sample
{
    YearEnd,
    YearEndWithGoal,
    WeekWithNoRecord,
    OtherSizesAndGaps,
    Nothing,
};
// addColumn and QFETCH carry the value through Qt's meta-type system, which this makes the type
// known to. The macro specialises a Qt template, so it stands outside any namespace, and so does
// the enum it names.
Q_DECLARE_METATYPE(Sample)

enum class Refusal
{
    ReadOnlyFolder,
    MissingFolder,
    // A folder already bears the name asked for, so a file cannot be moved into its place.
    FolderInTheWay,
};
Q_DECLARE_METATYPE(Refusal)

// How the name given to the export leads to the file it would replace.
enum class Route
{
    Direct,            // a name in the program's folder
    SymbolicLink,      // a link elsewhere to the file
    HardLink,          // another name elsewhere for the same file
    LinkThenDotDot,    // elsewhere/sub/../name, where sub is a link into the program's folder
    FolderThroughLink, // elsewhere/folder/name, where folder is a link to the program's folder
    CaseBlindDisk,     // a name in the program's folder kept on vfat, which ignores letter case
};
Q_DECLARE_METATYPE(Route)

// What an export to a name ends in.
enum class Outcome
{
    Written,       // the export is written, and no file of Verres changes
    Refused,       // refused as one of Verres's files
    RefusedStream, // refused as an alternate data stream
    Failed,        // refused by the system
};
Q_DECLARE_METATYPE(Outcome)

namespace {

// From Thursday 24/12/2009 to Tuesday 05/01/2010: a week over the guideline by a day of five, week 53 recorded
// whole and within it, and the current week.
History yearEnd(const ReportSettings &settings = ReportSettings())
{
    // 26/12 is left out of the pairs, and so is 05/01, which is today: both become rows with empty
    // columns. 27/12 with three zeros is something else, a recorded day without alcohol. The week
    // of 28/12 runs to 03/01, so it is one row among the weeks while its days are shared between
    // two months.
    return HistoryOf(QDate(2010, 1, 5),
                     {{QDate(2009, 12, 24), {0, 2, 0}},
                      {QDate(2009, 12, 25), {1, 3, 1}},
                      {QDate(2009, 12, 27), {0, 0, 0}},
                      {QDate(2009, 12, 28), {0, 1, 0}},
                      {QDate(2009, 12, 29), {0, 1, 0}},
                      {QDate(2009, 12, 30), {0, 0, 0}},
                      {QDate(2009, 12, 31), {1, 1, 0}},
                      {QDate(2010, 1, 1), {0, 0, 0}},
                      {QDate(2010, 1, 2), {0, 0, 0}},
                      {QDate(2010, 1, 3), {0, 1, 0}},
                      {QDate(2010, 1, 4), {1, 0, 0}}},
                     settings);
}

History prepare(Sample sample)
{
    switch (sample) {
    case Sample::YearEnd:
        return yearEnd();
    case Sample::YearEndWithGoal: {
        ReportSettings settings;
        // The goal is given in tenths: 60 is 6 glasses a week, 30 is 3 days without alcohol and 20
        // is 2 glasses in a day.
        settings.goal = {60, 30, 20};
        return yearEnd(settings);
    }
    case Sample::WeekWithNoRecord:
        // 10/01 is a Saturday and 11/01 a Sunday, so both belong to week 2, and the current week,
        // from Monday 12/01, has no record. The first day adds up to -1 + 0 + 2147483647 =
        // 2147483646. The two beers of the next day bring the week to 2147483648, one more than a
        // signed 32-bit number holds, so the sums need a wider type than the counts.
        return HistoryOf(QDate(2009, 1, 14),
                         {{QDate(2009, 1, 10), {-1, 0, 2147483647}}, {QDate(2009, 1, 11), {2, 0, 0}}});
    case Sample::OtherSizesAndGaps: {
        // Half a litre of beer at 8 % (3.2 standard glasses), 15 cl of wine at 13 % (1.56), 4 cl at 45 % (1.44).
        ReportSettings settings;
        // Volumes are in hundredths of a centilitre and strengths in hundredths of a percent. A
        // standard glass is 2500 x 500 = 1250000 in these units, so this beer is 5000 x 800 /
        // 1250000 = 3.2 glasses, the wine 1500 x 1300 / 1250000 = 1.56 and the spirit 400 x 4500 /
        // 1250000 = 1.44.
        settings.measures = {{{5000, 800}, {1500, 1300}, {400, 4500}}};
        // The empty braces for 01/03 are a recorded day with no glass, expected as zeros and not
        // as empty columns. The last argument marks 30/01 as filled in on 10/02; the export shows
        // that mark as "oui" and leaves out its date.
        return HistoryOf(QDate(2009, 3, 2),
                         {{QDate(2009, 1, 30), {1, 0, 0}}, {QDate(2009, 1, 31), {0, 1, 1}}, {QDate(2009, 3, 1), {}}},
                         settings, {{QDate(2009, 1, 30), QDate(2009, 2, 10)}});
    }
    // Leaves the switch for the return below it, a history that knows today and has no recorded
    // day.
    case Sample::Nothing:
        break;
    }
    return History(QDate(2009, 1, 14));
}

const QByteArray bom = "\xEF\xBB\xBF";
// The headers are built from bom when the program starts. Constants of one source file are
// initialised in the order they are written, so bom has to stay above them.
const QByteArray daysHeader = bom + "date;bi\xC3\xA8re;vin;alcool;total;verres standard;saisi apr\xC3\xA8s coup\r\n";
// Accents are spelt as their UTF-8 bytes, so the expected text does not depend on how the compiler
// reads this source. An \x escape takes in all the hexadecimal digits after it: "\xA8re" is right
// because r is not one, but a letter from a to f there would need the literal cut in two.
const QByteArray weeksHeader =
    bom + "semaine;lundi;total;bi\xC3\xA8re;vin;alcool;jours renseign\xC3\xA9s;jours sans alcool;maximum d'un jour;"
          "rep\xC3\xA8res;verres standard;jours \xC3\xA0 6 verres standard ou plus\r\n";
const QByteArray monthsHeader = bom + "mois;total;bi\xC3\xA8re;vin;alcool;jours renseign\xC3\xA9s;jours sans alcool;"
                                      "jours au-del\xC3\xA0 de 2;moyenne par jour renseign\xC3\xA9;verres standard;"
                                      "verres standard par jour renseign\xC3\xA9;jours \xC3\xA0 6 verres standard ou "
                                      "plus\r\n";

} // namespace

// December of the first row shows how a month is worked: 2 beers, 8 wines and 1 spirit are 2 x
// 1.32 + 8 x 1.152 + 1.6 = 13.456, written 13,5. Over 7 recorded days that is 1,9 a day, and the
// 11 glasses typed are 1,6 a day. The 3 days above 2 are counted in standard glasses: 24/12 has 2
// glasses typed but is 2.304, and so counts.
void TestExport::csvBytes_data()
{
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<QByteArray>("days");
    QTest::addColumn<QByteArray>("weeks");
    QTest::addColumn<QByteArray>("months");

    // The default measures, worked by hand: a beer is 1.32 standard glasses, a wine 1.152, a spirit 1.6. The week of
    // 28/12, "oui" by the glasses typed (never more than 2 a day), is out of the guideline: 31/12's beer and wine are
    // 2.472 standard glasses.
    QTest::newRow("over the year end") << Sample::YearEnd
                                       << daysHeader + Crlf("2009-12-24;0;2;0;2;2,3;\n"
                                                            "2009-12-25;1;3;1;5;6,4;\n"
                                                            "2009-12-26;;;;;;\n"
                                                            "2009-12-27;0;0;0;0;0,0;\n"
                                                            "2009-12-28;0;1;0;1;1,2;\n"
                                                            "2009-12-29;0;1;0;1;1,2;\n"
                                                            "2009-12-30;0;0;0;0;0,0;\n"
                                                            "2009-12-31;1;1;0;2;2,5;\n"
                                                            "2010-01-01;0;0;0;0;0,0;\n"
                                                            "2010-01-02;0;0;0;0;0,0;\n"
                                                            "2010-01-03;0;1;0;1;1,2;\n"
                                                            "2010-01-04;1;0;0;1;1,3;\n"
                                                            "2010-01-05;;;;;;\n")
                                       << weeksHeader + Crlf("2009-W52;2009-12-21;7;1;5;1;3;1;5;non;8,7;1\n"
                                                             "2009-W53;2009-12-28;5;1;4;0;7;3;2;non;5,9;0\n"
                                                             "2010-W01;2010-01-04;1;1;0;0;1;0;1;incomplet;1,3;0\n")
                                       << monthsHeader + Crlf("2009-12;11;2;8;1;7;2;3;1,6;13,5;1,9;1\n"
                                                              "2010-01;2;1;1;0;4;2;0;0,5;2,5;0,6;0\n");
    // The same with a goal of at most 6 a week, 3 days without alcohol, and 2 in a day: the weeks' last column. The
    // week of 21/12 already misses by its 8,7 (above 6 and its margin of 1,2) though 26/12 is not recorded; the week of
    // 28/12 keeps its 5,9 and its 3 days without, and its 31/12 of 2,472 is above 2 by less than a glass; the current
    // week has missed nothing yet. The days and the months are as without a goal.
    QTest::newRow("over the year end, with a goal")
        << Sample::YearEndWithGoal
        << daysHeader + Crlf("2009-12-24;0;2;0;2;2,3;\n"
                             "2009-12-25;1;3;1;5;6,4;\n"
                             "2009-12-26;;;;;;\n"
                             "2009-12-27;0;0;0;0;0,0;\n"
                             "2009-12-28;0;1;0;1;1,2;\n"
                             "2009-12-29;0;1;0;1;1,2;\n"
                             "2009-12-30;0;0;0;0;0,0;\n"
                             "2009-12-31;1;1;0;2;2,5;\n"
                             "2010-01-01;0;0;0;0;0,0;\n"
                             "2010-01-02;0;0;0;0;0,0;\n"
                             "2010-01-03;0;1;0;1;1,2;\n"
                             "2010-01-04;1;0;0;1;1,3;\n"
                             "2010-01-05;;;;;;\n")
        << weeksHeader.chopped(2) + ";objectif\r\n" +
               Crlf("2009-W52;2009-12-21;7;1;5;1;3;1;5;non;8,7;1;manqu\xC3\xA9\n"
                    "2009-W53;2009-12-28;5;1;4;0;7;3;2;non;5,9;0;presque\n"
                    "2010-W01;2010-01-04;1;1;0;0;1;0;1;incomplet;1,3;0;en cours\n")
        << monthsHeader + Crlf("2009-12;11;2;8;1;7;2;3;1,6;13,5;1,9;1\n"
                               "2010-01;2;1;1;0;4;2;0;0,5;2,5;0,6;0\n");
    // A week with no recorded day has 0 days recorded and every other count empty: never a week without alcohol.
    QTest::newRow("a week with no recorded day, negative and large counts")
        << Sample::WeekWithNoRecord
        << daysHeader + Crlf("2009-01-10;-1;0;2147483647;2147483646;3435973833,9;\n"
                             "2009-01-11;2;0;0;2;2,6;\n"
                             "2009-01-12;;;;;;\n"
                             "2009-01-13;;;;;;\n"
                             "2009-01-14;;;;;;\n")
        << weeksHeader + Crlf("2009-W02;2009-01-05;2147483648;1;0;2147483647;2;0;2147483646;non;3435973836,5;1\n"
                              "2009-W03;2009-01-12;;;;;0;;;incomplet;;\n")
        << monthsHeader + Crlf("2009-01;2147483648;1;0;2147483647;2;0;2;1073741824,0;3435973836,5;1717986918,3;1\n");
    // Other measures, a day filled in afterwards, a month and weeks with nothing recorded.
    QByteArray february;
    // 2009 is not a leap year, so 28 rows fill the gap between 31/01 and 01/03. The padding turns
    // day 1 into 01, as the dates of the export are written.
    for (int day = 1; day <= 28; ++day) {
        february += "2009-02-" + QByteArray::number(day).rightJustified(2, '0') + ";;;;;;\n";
    }
    // The week of 26/01 adds up to 6,2 standard glasses and still has 0 days at 6 or more, because
    // that column looks at single days, here 3,2 and 3,0. Weeks and months without a record keep
    // their row, with 0 days recorded.
    QTest::newRow("other measures, a filled-in day, an empty month")
        << Sample::OtherSizesAndGaps
        << daysHeader + Crlf("2009-01-30;1;0;0;1;3,2;oui\n"
                             "2009-01-31;0;1;1;2;3,0;\n" +
                             february +
                             "2009-03-01;0;0;0;0;0,0;\n"
                             "2009-03-02;;;;;;\n")
        << weeksHeader + Crlf("2009-W05;2009-01-26;3;1;1;1;2;0;2;non;6,2;0\n"
                              "2009-W06;2009-02-02;;;;;0;;;incomplet;;\n"
                              "2009-W07;2009-02-09;;;;;0;;;incomplet;;\n"
                              "2009-W08;2009-02-16;;;;;0;;;incomplet;;\n"
                              "2009-W09;2009-02-23;0;0;0;0;1;1;0;incomplet;0,0;0\n"
                              "2009-W10;2009-03-02;;;;;0;;;incomplet;;\n")
        << monthsHeader + Crlf("2009-01;3;1;1;1;2;0;2;1,5;6,2;3,1;0\n"
                               "2009-02;;;;;0;;;;;;\n"
                               "2009-03;0;0;0;0;1;1;0;0,0;0,0;0,0;0\n");
    // Without a recorded day there is no day to start the rows from, so what remains is the header
    // line, with its byte order mark and line end. Today alone does not make a row.
    QTest::newRow("no history") << Sample::Nothing << daysHeader << weeksHeader << monthsHeader;
}

void TestExport::csvBytes()
{
    QFETCH(Sample, sample);
    QFETCH(QByteArray, days);
    QFETCH(QByteArray, weeks);
    QFETCH(QByteArray, months);
    const History history = prepare(sample);
    // QCOMPARE leaves the test at the first difference, so when the days are wrong the weeks and
    // months of that sample are not compared.
    QCOMPARE(DaysCsv(history), days);
    QCOMPARE(WeeksCsv(history), weeks);
    QCOMPARE(MonthsCsv(history), months);
}

// Covers both cases of a write: a file that exists and is replaced, then a name that is still
// free. The program's folder is a separate, empty one, so the refusals that protect its files play
// no part here.
void TestExport::exportReplacesTheFileWhole()
{
    ProgramFolder program;
    ProgramFolder folder;
    // The old file is much longer than the new text, which is under 400 bytes. If it were written
    // over in place without being cut, the rest of the x's would still follow the CSV.
    folder.Write("jours.csv", QByteArray(5000, 'x'));
    const QByteArray csv = DaysCsv(yearEnd());
    WriteExport(program.Path(), folder.File("jours.csv"), csv);
    QCOMPARE(folder.Read("jours.csv"), csv);
    WriteExport(program.Path(), folder.File("semaines.csv"), WeeksCsv(yearEnd()));
    QCOMPARE(folder.Read("semaines.csv"), WeeksCsv(yearEnd()));
    // Nothing else left beside them.
    QCOMPARE(folder.Entries(), QStringList({"jours.csv", "semaines.csv"}));
}

// 234 + 21 = 255 bytes, so the first name still leaves room for the full temporary name; from 235
// bytes on, that name has to be shortened. In the last row 255 - 21 = 234 falls on the first byte
// of the first "é", so a cut made by counting bytes would keep half a letter. That name is itself
// within the limit, at 233 + 10 + 4 = 247 bytes.
void TestExport::longNameIsWritten_data()
{
    QTest::addColumn<QString>("name");

    // The temporary file beside the export takes 21 bytes more than its name; a name is at most 255 bytes.
    QTest::newRow("234 bytes") << QString(230, u'a') + ".csv";
    QTest::newRow("235 bytes") << QString(231, u'a') + ".csv";
    QTest::newRow("250 bytes") << QString(246, u'a') + ".csv";
    QTest::newRow("255 bytes") << QString(251, u'a') + ".csv";
    // 233 bytes, then a two-byte "é" across the place where the temporary name is cut.
    QTest::newRow("an accent at the cut") << QString(233, u'a') + QString(5, u'é') + ".csv";
}

void TestExport::longNameIsWritten()
{
    QFETCH(QString, name);
    // Checks the table itself. The limit is in bytes as the file system stores the name, where an
    // "é" counts for two, so the length of the QString would not do.
    QVERIFY(QFile::encodeName(name).size() <= 255);

    ProgramFolder program;
    ProgramFolder folder;
    // Writing the file directly first shows that the file system takes the name. A failure after
    // this comes from the export and its temporary file.
    folder.Write(name, "old");
    WriteExport(program.Path(), folder.File(name), DaysCsv(yearEnd()));
    QCOMPARE(folder.Read(name), DaysCsv(yearEnd()));
    // A single entry means the temporary file was renamed over the old one or removed, whatever
    // shortened name it had.
    QCOMPARE(folder.Entries(), QStringList({name}));
}

// The second column is a path inside the test's folder. "absent/jours.csv" goes through a folder
// that is not created, and "ancien.csv" is the file written before the refusal is set up.
void TestExport::refusedExportLeavesNothingBehind_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("file");

    QTest::newRow("read-only folder, new file") << Refusal::ReadOnlyFolder << "jours.csv";
    // The file keeps its own mode and the folder alone is closed. The refusal is expected all the
    // same, because the export is first written as a new file beside it.
    QTest::newRow("read-only folder, existing file") << Refusal::ReadOnlyFolder << "ancien.csv";
    QTest::newRow("folder missing") << Refusal::MissingFolder << "absent/jours.csv";
    QTest::newRow("a folder of that name") << Refusal::FolderInTheWay << "jours.csv";
}

void TestExport::refusedExportLeavesNothingBehind()
{
    QFETCH(Refusal, refusal);
    QFETCH(QString, file);

    ProgramFolder folder;
    folder.Write("ancien.csv", "old");
    // Filled for the read-only case alone, and declared out here so that the change of user lasts
    // until the end of the test and not just of the switch.
    std::optional<ActAsOrdinaryUser> user;
    switch (refusal) {
    case Refusal::ReadOnlyFolder:
        if (!IsPosixSystem()) {
            QSKIP("a read-only folder is an access control list on Windows, which this test does not set");
        }
        // Root passes over permission bits, so the closed folder would refuse nothing to a test
        // run as root.
        user.emplace(folder.Path());
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0555) == 0);
        break;
    case Refusal::MissingFolder:
        break;
    case Refusal::FolderInTheWay:
        QVERIFY(QDir(folder.Path()).mkdir(file));
        break;
    }
    // Listed after the set-up, so that the folder put in the way counts as already there.
    const QStringList before = folder.Entries();

    try {
        // The unnamed ProgramFolder lives until the end of this statement, so for the whole call.
        // It is unrelated to the target, which leaves the system's refusal as the one to expect.
        WriteExport(ProgramFolder().Path(), folder.File(file), DaysCsv(yearEnd()));
        QFAIL("the write was not refused");
    } catch (const EIniFileException &error) {
        // The message has to give the name the user asked for, not that of the temporary file at
        // which the write may have failed.
        QCOMPARE(error.Message(),
                 QStringLiteral("Impossible d'écrire dans %1").arg(QDir::toNativeSeparators(folder.File(file))));
    }
    QCOMPARE(folder.Entries(), before);
    QCOMPARE(folder.Read("ancien.csv"), QByteArray("old"));
    ::chmod(QFile::encodeName(folder.Path()).constData(), 0755);
}

// The third column says whether the export must be refused. The names marked true are refused
// whether or not the file exists: the December archive and the questionnaire are not created by
// the test, and a link to the questionnaire leads to nothing yet.
void TestExport::verresFilesAreNeverReplaced_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");

    QTest::newRow("the log") << Route::Direct << "Conso.ini" << true;
    QTest::newRow("the settings") << Route::Direct << "Setup.ini" << true;
    QTest::newRow("an archive") << Route::Direct << "Conso2009-1.ini" << true;
    QTest::newRow("an archive not written yet") << Route::Direct << "Conso2009-12.ini" << true;
    // Before the first answers, an export would make a CSV of the questionnaire's file.
    QTest::newRow("the questionnaire not written yet") << Route::Direct << "Questionnaire.ini" << true;
    QTest::newRow("a link to the questionnaire") << Route::SymbolicLink << "Questionnaire.ini" << true;
    QTest::newRow("the daily program") << Route::Direct << "verres" << true;
    QTest::newRow("the report program") << Route::Direct << "verres-bilan" << true;
    // Expected on case-sensitive disks too, where CONSO.INI would be a file of its own: the
    // comparison with the program's names ignores case everywhere.
    QTest::newRow("the log in capitals") << Route::Direct << "CONSO.INI" << true;
    QTest::newRow("a link to the log") << Route::SymbolicLink << "Conso.ini" << true;
    QTest::newRow("a link to an archive") << Route::SymbolicLink << "Conso2009-1.ini" << true;
    QTest::newRow("a link to the program") << Route::SymbolicLink << "verres" << true;
    QTest::newRow("a hard link to the log") << Route::HardLink << "Conso.ini" << true;
    QTest::newRow("a link, then ..") << Route::LinkThenDotDot << "Conso.ini" << true;
    QTest::newRow("the folder through a link") << Route::FolderThroughLink << "Setup.ini" << true;
    QTest::newRow("vfat, the log in small letters") << Route::CaseBlindDisk << "conso.ini" << true;
    QTest::newRow("vfat, an archive in capitals") << Route::CaseBlindDisk << "CONSO2009-1.INI" << true;
    QTest::newRow("vfat, the settings") << Route::CaseBlindDisk << "setup.INI" << true;
    QTest::newRow("vfat, the questionnaire") << Route::CaseBlindDisk << "QUESTIONNAIRE.INI" << true;
    // Beside them, any other name is the user's to use.
    QTest::newRow("another file in the folder") << Route::Direct << "jours.csv" << false;
    // The whole name has to match, not its beginning.
    QTest::newRow("a name that only starts like the log") << Route::Direct << "Conso.ini.csv" << false;
    // The archive pattern goes by the month's value and not just by its digits: 12 is refused
    // above, and 13 is an ordinary name.
    QTest::newRow("no month 13") << Route::Direct << "Conso2009-13.ini" << false;
    QTest::newRow("vfat, another file") << Route::CaseBlindDisk << "jours.csv" << false;
}

// One body serves all the routes: it fills the program's folder, takes a snapshot, builds a path
// that leads to the file by the chosen route, exports to it, and compares the folder with the
// snapshot.
void TestExport::verresFilesAreNeverReplaced()
{
    QFETCH(Route, route);
    QFETCH(QString, name);
    QFETCH(bool, refused);

    ProgramFolder program;
    std::optional<CaseBlindFileSystem> disk;
    if (route == Route::CaseBlindDisk) {
        // Done before the files are written, so that they land on the vfat disk. The disk is
        // declared after the folder it sits on and is therefore destroyed before it.
        disk.emplace(program.Path());
        if (!disk->Usable()) {
            QSKIP("needs root, mkfs.vfat and a loop device");
        }
    }
    program.Write("Conso.ini", "[PARAM]\r\nMonth=2\r\n");
    program.Write("Setup.ini", "[PARAM]\r\nTolerance=3\r\n");
    program.Write("Conso2009-1.ini", "[PARAM]\r\nMonth=1\r\n");
    // The literal is cut after \x7f because the E of ELF is a hexadecimal digit and would
    // otherwise become part of the escape.
    program.Write("verres", "\x7f"
                            "ELF daily");
    program.Write("verres-bilan", "\x7f"
                                  "ELF report");
    const auto before = Snapshot(program);

    ProgramFolder elsewhere;
    const QByteArray own = QFile::encodeName(program.File(name));
    QString target;
    switch (route) {
    case Route::Direct:
    case Route::CaseBlindDisk:
        target = program.File(name);
        break;
    case Route::SymbolicLink:
        target = elsewhere.File("lien.csv");
        // On a POSIX system a failed link is an error of the test. On Windows making one takes a
        // right the user may lack, so the row is skipped there.
        if (!MakeSymbolicLink(own, target)) {
            QVERIFY2(!IsPosixSystem(), "symlink() failed");
            QSKIP("this Windows user may not make symbolic links");
        }
        break;
    case Route::HardLink:
        // A hard link has no target to follow and its path says nothing of the log. What gives it
        // away is that both names are the same file on disk.
        target = elsewhere.File("lien.csv");
        QVERIFY(MakeHardLink(program.File(name), target));
        break;
    case Route::LinkThenDotDot:
        if (!IsPosixSystem()) {
            QSKIP("Windows takes \"..\" off a path by its letters, before any link: the file is another one there");
        }
        QVERIFY(QDir(program.Path()).mkdir("dedans"));
        QVERIFY(QFile::link(program.File("dedans"), elsewhere.File("sub")));
        // The system follows sub to the program's "dedans" folder first, and ".." from there is
        // the program's folder, so the path ends at its Conso.ini. Cleaning the path as text would
        // give elsewhere/Conso.ini, another file, and miss the log. The path is therefore handed
        // over with its ".." still in it.
        target = elsewhere.File("sub/../" + name);
        break;
    case Route::FolderThroughLink:
        // QFile::link makes a shortcut on Windows, which no path goes through.
        if (!MakeSymbolicLink(QFile::encodeName(program.Path()), elsewhere.File("dossier"))) {
            QVERIFY2(!IsPosixSystem(), "symlink() failed");
            QSKIP("this Windows user may not make symbolic links");
        }
        target = elsewhere.File("dossier/" + name);
        break;
    }

    const QByteArray csv = DaysCsv(yearEnd());
    try {
        WriteExport(program.Path(), target, csv);
        // Reached when the write went through, so the row must be one that allows it. QVERIFY2
        // returns from the test and does not throw, so the handler below does not see it.
        QVERIFY2(!refused, "the export was written");
        QCOMPARE(QFile(target).size(), csv.size());
    } catch (const EExportRefused &refusal) {
        QVERIFY2(refused, qPrintable(refusal.Message()));
        // The names as the system writes them, which is what the user sees in the refusal.
        const QString shown = QDir::toNativeSeparators(target);
        // Only a name that is itself a symbolic link gets both names in the message, the one given
        // and the one it leads to. The hard link, the path with ".." and the folder reached
        // through a link are reported by the name given alone.
        const QString leadsTo =
            route == Route::SymbolicLink
                ? QStringLiteral("%1 mène à %2,").arg(shown, QDir::toNativeSeparators(program.File(name)))
                : QStringLiteral("%1 est").arg(shown);
        QCOMPARE(refusal.Message(),
                 QStringLiteral("Écriture refusée : %1 un fichier de Verres (historique, réglages, questionnaire, "
                                "archive ou programme), qu'un export ne remplace jamais. Choisissez un autre nom.")
                     .arg(leadsTo));
    }
    auto after = Snapshot(program);
    // The rows that allow the write aim straight at the program's folder, so the new file is in
    // the snapshot under the row's name and is taken out before the comparison.
    if (!refused) {
        after.remove(name);
    }
    // "dedans" was made for this route after the first snapshot, so it is no sign of a change by
    // the export.
    if (route == Route::LinkThenDotDot) {
        after.remove("dedans");
    }
    QCOMPARE(after, before);
}

// Names that Windows resolves to one of Verres's files, whether or not it exists yet: a trailing dot or blank, the
// file's own stream, ".." taken off by its letters, a short 8.3 alias. Elsewhere they are names of their own.
void TestExport::windowsSpellingsOfVerresFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("settingsExist");
    QTest::addColumn<Outcome>("onWindows");
    QTest::addColumn<QString>("reached"); // what the refusal says the name leads to, when another name
    QTest::addColumn<Outcome>("elsewhere");

    QTest::newRow("a dot after the settings")
        << "Setup.ini." << false << Outcome::Refused << "Setup.ini" << Outcome::Written;
    QTest::newRow("a dot after the settings, which exist")
        << "Setup.ini." << true << Outcome::Refused << "Setup.ini" << Outcome::Written;
    QTest::newRow("a blank after the log")
        << "Conso.ini " << true << Outcome::Refused << "Conso.ini" << Outcome::Written;
    QTest::newRow("dots and blanks after the settings")
        << "Setup.ini . ." << false << Outcome::Refused << "Setup.ini" << Outcome::Written;
    QTest::newRow("the settings' own stream")
        << "Setup.ini::$DATA" << false << Outcome::Refused << "Setup.ini" << Outcome::Written;
    // The refusal repeats the name in the letters typed, "conso.ini", and not as the file on disk
    // spells it.
    QTest::newRow("the log's own stream, short")
        << "conso.ini:$data" << true << Outcome::Refused << "conso.ini" << Outcome::Written;
    // Windows takes "absent/.." off as text and arrives at Setup.ini. A POSIX system looks for the
    // folder "absent", does not find it, and the write fails there.
    QTest::newRow("a folder that is not there, then ..")
        << "absent/../Setup.ini" << false << Outcome::Refused << "Setup.ini" << Outcome::Failed;
    QTest::newRow("the settings' short name")
        << "SETUP~1.INI" << false << Outcome::Refused << QString() << Outcome::Written;
    QTest::newRow("the log's short name") << "CONSO~1.INI" << true << Outcome::Refused << QString() << Outcome::Written;
    // A short name keeps the first six characters of the long one, so Conso2009-1.ini gives
    // CONSO2~1.INI.
    QTest::newRow("an archive's short name")
        << "CONSO2~1.INI" << true << Outcome::Refused << QString() << Outcome::Written;
    // After several clashes Windows changes the scheme: two letters of the long name, four
    // hexadecimal digits, then ~1. Here "co" and the extension are what is left of the archive's
    // name.
    QTest::newRow("an archive's hashed short name")
        << "co9f2a~1.ini" << true << Outcome::Refused << QString() << Outcome::Written;
    // The questionnaire's answers, before the first of them.
    QTest::newRow("the questionnaire's short name")
        << "QUESTI~1.INI" << false << Outcome::Refused << QString() << Outcome::Written;
    QTest::newRow("a dot after the questionnaire")
        << "Questionnaire.ini." << false << Outcome::Refused << "Questionnaire.ini" << Outcome::Written;
    QTest::newRow("the report program's short name")
        << "VERRES~1.EXE" << true << Outcome::Refused << QString() << Outcome::Written;
    QTest::newRow("a stream of the log") << "Conso.ini:notes" << true << Outcome::RefusedStream << QString()
                                         << Outcome::Written;
    QTest::newRow("a stream of another file")
        << "jours.csv:notes" << true << Outcome::RefusedStream << QString() << Outcome::Written;
    // Beside them, the user's own names.
    QTest::newRow("a dot after another name")
        << "jours.csv." << false << Outcome::Written << QString() << Outcome::Written;
    // The stream with no name is the file's content itself, so this spelling is just jours.csv and
    // is allowed, unlike "jours.csv:notes" above.
    QTest::newRow("another file's own stream")
        << "jours.csv::$DATA" << false << Outcome::Written << QString() << Outcome::Written;
    QTest::newRow("a short name of another file")
        << "CONSOL~1.CSV" << true << Outcome::Written << QString() << Outcome::Written;
    // The extension decides here: a short name of Conso.ini would end in .INI.
    QTest::newRow("a short name with the log's letters and another extension")
        << "CONSO~1.CSV" << true << Outcome::Written << QString() << Outcome::Written;
}

void TestExport::windowsSpellingsOfVerresFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, settingsExist);
    QFETCH(Outcome, onWindows);
    QFETCH(QString, reached);
    QFETCH(Outcome, elsewhere);
    // The same spelling has two right answers, and the system the test runs on picks the column.
    const Outcome expected = IsPosixSystem() ? elsewhere : onWindows;

    ProgramFolder program;
    program.Write("Conso.ini", "[PARAM]\r\nMonth=2\r\n");
    program.Write("Conso2009-1.ini", "[PARAM]\r\nMonth=1\r\n");
    if (settingsExist) {
        program.Write("Setup.ini", "[PARAM]\r\nTolerance=3\r\n");
    }
    const auto before = Snapshot(program);
    const QString target = program.File(name);
    const QByteArray csv = DaysCsv(yearEnd());

    // Stays at Written unless a handler changes it. The check comes after the try block, so that
    // an unexpected result of any kind is reported with its message.
    Outcome outcome = Outcome::Written;
    QString message;
    try {
        WriteExport(program.Path(), target, csv);
    } catch (const EExportRefused &refusal) {
        message = refusal.Message();
        // Both refusals are the same exception type, so the text tells them apart. Rewording the
        // stream message means changing this search too.
        outcome = message.contains(QStringLiteral("flux de données")) ? Outcome::RefusedStream : Outcome::Refused;
    } catch (const EIniFileException &error) {
        message = error.Message();
        outcome = Outcome::Failed;
    }
    // The number printed is the position in Outcome: 0 for written, 1 refused, 2 refused as a
    // stream, 3 failed.
    QVERIFY2(outcome == expected, qPrintable(QStringLiteral("%1: %2").arg(int(outcome)).arg(message)));

    const QString shown = QDir::toNativeSeparators(target);
    if (outcome == Outcome::Refused) {
        const QString leadsTo =
            reached.isEmpty()
                ? QStringLiteral("%1 est").arg(shown)
                : QStringLiteral("%1 mène à %2,").arg(shown, QDir::toNativeSeparators(program.File(reached)));
        QCOMPARE(message, QStringLiteral("Écriture refusée : %1 un fichier de Verres (historique, réglages, "
                                         "questionnaire, archive ou programme), qu'un export ne remplace jamais. "
                                         "Choisissez un autre nom.")
                              .arg(leadsTo));
    } else if (outcome == Outcome::RefusedStream) {
        QCOMPARE(message,
                 QStringLiteral("Écriture refusée : %1 nomme un flux de données caché d'un fichier (ce qui suit "
                                "« : »), où un export ne s'écrit jamais. Choisissez un autre nom.")
                     .arg(shown));
    }
    // Verres's files as they were; a written export is one new file beside them, whatever the system named it.
    auto after = Snapshot(program);
    if (outcome == Outcome::Written) {
        QStringList added;
        // erase() returns the entry after the one removed, so the iterator is advanced by hand
        // only for entries that are kept.
        for (auto entry = after.begin(); entry != after.end();) {
            if (before.contains(entry.key())) {
                ++entry;
                continue;
            }
            QCOMPARE(entry.value(), csv);
            added.append(entry.key());
            entry = after.erase(entry);
        }
        // None added would mean the export went into a file that was already there; two would mean
        // a temporary file was left behind.
        QCOMPARE(added.size(), 1);
    }
    QCOMPARE(after, before);
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
