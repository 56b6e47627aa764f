#include "HistorySupport.h"
#include "history/Export.h"
#include "store/Errors.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>

// The CSV files, byte for byte, and their atomic writing.
class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void csvBytes_data();
    void csvBytes();
    void exportReplacesTheFileWhole();
    void refusedExportLeavesNothingBehind_data();
    void refusedExportLeavesNothingBehind();
};

enum class Sample
{
    YearEnd,
    WeekWithNoRecord,
    Nothing,
};
Q_DECLARE_METATYPE(Sample)

enum class Refusal
{
    ReadOnlyFolder,
    MissingFolder,
    FolderInTheWay,
};
Q_DECLARE_METATYPE(Refusal)

namespace {

// From Thursday 24/12/2009 to Tuesday 05/01/2010: a week over the guideline by a day of five, week 53 recorded
// whole and within it, and the current week.
History yearEnd()
{
    return HistoryOf(QDate(2010, 1, 5), {{QDate(2009, 12, 24), {0, 2, 0}},
                                         {QDate(2009, 12, 25), {1, 3, 1}},
                                         {QDate(2009, 12, 27), {0, 0, 0}},
                                         {QDate(2009, 12, 28), {0, 1, 0}},
                                         {QDate(2009, 12, 29), {0, 1, 0}},
                                         {QDate(2009, 12, 30), {0, 0, 0}},
                                         {QDate(2009, 12, 31), {1, 1, 0}},
                                         {QDate(2010, 1, 1), {0, 0, 0}},
                                         {QDate(2010, 1, 2), {0, 0, 0}},
                                         {QDate(2010, 1, 3), {0, 1, 0}},
                                         {QDate(2010, 1, 4), {1, 0, 0}}});
}

History prepare(Sample sample)
{
    switch (sample) {
    case Sample::YearEnd:
        return yearEnd();
    case Sample::WeekWithNoRecord:
        return HistoryOf(QDate(2009, 1, 14),
                         {{QDate(2009, 1, 10), {-1, 0, 2147483647}}, {QDate(2009, 1, 11), {2, 0, 0}}});
    case Sample::Nothing:
        break;
    }
    return History(QDate(2009, 1, 14));
}

const QByteArray bom = "\xEF\xBB\xBF";
const QByteArray daysHeader = bom + "date;bi\xC3\xA8re;vin;alcool;total\r\n";
const QByteArray weeksHeader =
    bom + "semaine;lundi;total;bi\xC3\xA8re;vin;alcool;jours renseign\xC3\xA9s;jours sans alcool;maximum d'un jour;"
          "rep\xC3\xA8res\r\n";

} // namespace

void TestExport::csvBytes_data()
{
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<QByteArray>("days");
    QTest::addColumn<QByteArray>("weeks");

    QTest::newRow("over the year end") << Sample::YearEnd
                                       << daysHeader + Crlf("2009-12-24;0;2;0;2\n"
                                                            "2009-12-25;1;3;1;5\n"
                                                            "2009-12-26;;;;\n"
                                                            "2009-12-27;0;0;0;0\n"
                                                            "2009-12-28;0;1;0;1\n"
                                                            "2009-12-29;0;1;0;1\n"
                                                            "2009-12-30;0;0;0;0\n"
                                                            "2009-12-31;1;1;0;2\n"
                                                            "2010-01-01;0;0;0;0\n"
                                                            "2010-01-02;0;0;0;0\n"
                                                            "2010-01-03;0;1;0;1\n"
                                                            "2010-01-04;1;0;0;1\n"
                                                            "2010-01-05;;;;\n")
                                       << weeksHeader + Crlf("2009-W52;2009-12-21;7;1;5;1;3;1;5;non\n"
                                                             "2009-W53;2009-12-28;5;1;4;0;7;3;2;oui\n"
                                                             "2010-W01;2010-01-04;1;1;0;0;1;0;1;incomplet\n");
    QTest::newRow("a week with no recorded day, negative and large counts")
        << Sample::WeekWithNoRecord
        << daysHeader + Crlf("2009-01-10;-1;0;2147483647;2147483646\n"
                             "2009-01-11;2;0;0;2\n"
                             "2009-01-12;;;;\n"
                             "2009-01-13;;;;\n"
                             "2009-01-14;;;;\n")
        << weeksHeader + Crlf("2009-W02;2009-01-05;2147483648;1;0;2147483647;2;0;2147483646;non\n"
                              "2009-W03;2009-01-12;0;0;0;0;0;0;;incomplet\n");
    QTest::newRow("no history") << Sample::Nothing << daysHeader << weeksHeader;
}

void TestExport::csvBytes()
{
    QFETCH(Sample, sample);
    QFETCH(QByteArray, days);
    QFETCH(QByteArray, weeks);
    const History history = prepare(sample);
    QCOMPARE(DaysCsv(history), days);
    QCOMPARE(WeeksCsv(history), weeks);
}

void TestExport::exportReplacesTheFileWhole()
{
    ProgramFolder folder;
    folder.Write("jours.csv", QByteArray(5000, 'x'));
    const QByteArray csv = DaysCsv(yearEnd());
    WriteExport(folder.File("jours.csv"), csv);
    QCOMPARE(folder.Read("jours.csv"), csv);
    WriteExport(folder.File("semaines.csv"), WeeksCsv(yearEnd()));
    QCOMPARE(folder.Read("semaines.csv"), WeeksCsv(yearEnd()));
    // Nothing else left beside them.
    QCOMPARE(folder.Entries(), QStringList({"jours.csv", "semaines.csv"}));
}

void TestExport::refusedExportLeavesNothingBehind_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("file");

    QTest::newRow("read-only folder, new file") << Refusal::ReadOnlyFolder << "jours.csv";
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
    std::optional<ActAsOrdinaryUser> user;
    switch (refusal) {
    case Refusal::ReadOnlyFolder:
        user.emplace(folder.Path());
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0555) == 0);
        break;
    case Refusal::MissingFolder:
        break;
    case Refusal::FolderInTheWay:
        QVERIFY(QDir(folder.Path()).mkdir(file));
        break;
    }
    const QStringList before = folder.Entries();

    try {
        WriteExport(folder.File(file), DaysCsv(yearEnd()));
        QFAIL("the write was not refused");
    } catch (const EIniFileException &error) {
        QCOMPARE(error.Message(), QStringLiteral("Impossible d'écrire dans %1").arg(folder.File(file)));
    }
    QCOMPARE(folder.Entries(), before);
    QCOMPARE(folder.Read("ancien.csv"), QByteArray("old"));
    ::chmod(QFile::encodeName(folder.Path()).constData(), 0755);
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
