#include "FormSupport.h"
#include "ReportSupport.h"
#include "report/window/HistoryWatch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The open report follows the files while other programs write them: the daily window as the user types, the roll-over
// at its first start in a month, verres-bilan --saisir in a process of its own, an editor saving in place. Each change
// shows within a second, with no reload asked for, and a storm of keystrokes costs a few reloads, not one each.
class TestReportLive : public QObject
{
    Q_OBJECT

private slots:
    void changesFromOutsideAreShown_data();
    void changesFromOutsideAreShown();
    void typingIsShownWithoutAReloadPerKeystroke();
    void unreadableFilesAreNotWatched();
};

// The files when the report opens.
enum class Start
{
    YesterdayOpened, // 12/01/2009 to 19/01/2009, 13/01 and 15/01 not recorded, read on 20/01/2009
    NoLogYet,        // an empty folder, on 20/01/2009
    EndOfJanuary,    // January's log, last opened on 30/01/2009, read on 01/02/2009
};
Q_DECLARE_METATYPE(Start)

// What another program, or the user with an editor, does to the files.
enum class Change
{
    DailyWindowOpensAndTypes,       // the daily window opens today and the user types 2 in the wine field
    DailyWindowRollsOver,           // the daily window's first start in February: an archive and a new log
    CommandLineFillsIn,             // verres-bilan --saisir 2009-01-15 1 0 2, in a process of its own
    EditorAddsADayInPlace,          // 13/01/2009: four glasses of spirits, written into the log's own file
    EditorChangesTheArchiveInPlace, // 20/01/2009 in January's archive: five beers instead of one
    EditorSetsTheReportsSettings,   // Setup.ini's section BILAN: a glass of wine is 25 cl, at the default 12 %
};
Q_DECLARE_METATYPE(Change)

// A change, and the day whose cell shows it, as a screen reader reads it.
struct Step
{
    Change change;
    QDate day;
    QString spoken;
};
using Steps = QList<Step>;
Q_DECLARE_METATYPE(Steps)

namespace {

// The report shows a change within a second (bench/live_follow.sh measures it). A loaded two-core machine running
// the sanitizer build can take longer, so the test fails only past five, where something is really wrong.
constexpr int shownWithin = 5000;

// The daily window and the report open on the same folder, each with its own clock.
struct LiveRun
{
    ProgramRun daily;
    ReportRun report;
};

void prepare(LiveRun &run, Start start)
{
    switch (start) {
    case Start::YesterdayOpened:
        run.daily.folder.Write("Conso.ini", FirstLog(QDate(2009, 1, 19), {{QDate(2009, 1, 12), {0, 1, 0}},
                                                                          {QDate(2009, 1, 14), {1, 1, 0}},
                                                                          {QDate(2009, 1, 16), {0, 0, 0}},
                                                                          {QDate(2009, 1, 17), {2, 0, 0}},
                                                                          {QDate(2009, 1, 18), {0, 0, 0}},
                                                                          {QDate(2009, 1, 19), {0, 3, 0}}}));
        return;
    case Start::NoLogYet:
        return;
    case Start::EndOfJanuary:
        run.report.Today(QDate(2009, 2, 1));
        run.daily.folder.Write("Conso.ini", FirstLog(QDate(2009, 1, 30), {{QDate(2009, 1, 20), {1, 0, 0}},
                                                                          {QDate(2009, 1, 28), {1, 0, 0}},
                                                                          {QDate(2009, 1, 29), {0, 2, 0}},
                                                                          {QDate(2009, 1, 30), {0, 0, 1}}}));
        return;
    }
}

void apply(LiveRun &run, Change change)
{
    const ProgramFolder &folder = run.daily.folder;
    switch (change) {
    case Change::DailyWindowOpensAndTypes:
        // The morning of the report's today.
        run.daily.clock.Set(WallClock(run.report.clock.Clock()().date(), QTime(8, 0)));
        QVERIFY(run.daily.Start().isVisible());
        Type(run.daily.Field("EditNbWine"), QStringLiteral("2"));
        return;
    case Change::DailyWindowRollsOver:
        run.daily.clock.Set(At(2009, 2, 1, 8));
        QVERIFY(run.daily.Start().isVisible());
        QVERIFY(folder.Exists("Conso2009-1.ini"));
        return;
    case Change::CommandLineFillsIn: {
        // The command line works on its own folder: a copy of it there. The day is long past on any clock.
        const QString program = folder.File("verres-bilan");
        if (!QFile::exists(program)) {
            QVERIFY(QFile::copy(QStringLiteral(VERRES_BILAN), program));
            QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));
        }
        QProcess bilan;
        bilan.start(program, {"--saisir", "2009-01-15", "1", "0", "2"});
        QVERIFY(bilan.waitForFinished(60000));
        QCOMPARE(bilan.exitStatus(), QProcess::NormalExit);
        QCOMPARE(bilan.exitCode(), 0);
        QCOMPARE(bilan.readAllStandardOutput(),
                 QByteArray("Le 15/01/2009 est enregistré : 1 bière, 0 vin, 2 alcools.\n"));
        return;
    }
    case Change::EditorAddsADayInPlace:
        folder.Write("Conso.ini", folder.Read("Conso.ini") + "[13/01/2009]\r\nBeer=0\r\nWine=0\r\nAlcool=4\r\n");
        return;
    case Change::EditorChangesTheArchiveInPlace: {
        QByteArray archive = folder.Read("Conso2009-1.ini");
        QVERIFY(archive.contains("[20/01/2009]\r\nBeer=1\r\n"));
        folder.Write("Conso2009-1.ini", archive.replace("[20/01/2009]\r\nBeer=1\r\n", "[20/01/2009]\r\nBeer=5\r\n"));
        return;
    }
    case Change::EditorSetsTheReportsSettings:
        folder.Write("Setup.ini", folder.Read("Setup.ini") + "[BILAN]\r\nWineCl=25\r\n");
        return;
    }
}

} // namespace

void TestReportLive::changesFromOutsideAreShown_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<Steps>("steps");

    // By the default measures: two wines are 2.304 standard glasses, a beer and two spirits 4.52, four spirits 6.4.
    const QString typed =
        QStringLiteral("mardi 20 janvier 2009, aujourd'hui : plus de 2 verres standard, soit 2,3 verres "
                       "standard (bière 0, vin 2, alcool 0)");
    // The command line runs on the system's clock, which marks the day as filled in on the real date.
    const Step fillIn{Change::CommandLineFillsIn, QDate(2009, 1, 15),
                      "jeudi 15 janvier 2009 : plus de 2 verres standard, soit 4,5 verres standard (bière 1, vin 0, "
                      "alcool 2), saisi après coup le " +
                          QDate::currentDate().toString(u"dd/MM/yyyy")};
    const Step edited{Change::EditorAddsADayInPlace, QDate(2009, 1, 13),
                      "mardi 13 janvier 2009 : plus de 2 verres standard, soit 6,4 verres standard (bière 0, vin 0, "
                      "alcool 4)"};

    QTest::newRow("the daily window, typing")
        << Start::YesterdayOpened << Steps{{Change::DailyWindowOpensAndTypes, QDate(2009, 1, 20), typed}};
    QTest::newRow("the daily window's first day ever, with no log when the report opened")
        << Start::NoLogYet << Steps{{Change::DailyWindowOpensAndTypes, QDate(2009, 1, 20), typed}};
    QTest::newRow("verres-bilan --saisir, another process") << Start::YesterdayOpened << Steps{fillIn};
    QTest::newRow("an editor's save in place") << Start::YesterdayOpened << Steps{edited};
    // Setup.ini is followed too: 25 cl of wine at 12 % is 2.4 standard glasses, two of them 4.8.
    QTest::newRow("the report's settings changed")
        << Start::YesterdayOpened
        << Steps{{Change::DailyWindowOpensAndTypes, QDate(2009, 1, 20), typed},
                 {Change::EditorSetsTheReportsSettings, QDate(2009, 1, 20),
                  "mardi 20 janvier 2009, aujourd'hui : plus de 2 verres standard, soit 4,8 verres standard (bière 0, "
                  "vin 2, alcool 0)"}};
    // The command line replaced the log by a new file: the watch follows the name to it.
    QTest::newRow("an editor's save in place, after another program replaced the log")
        << Start::YesterdayOpened << Steps{fillIn, edited};
    // The roll-over archives the log and starts another: the day it opens is recorded, January still shows, and the
    // new archive is followed too.
    QTest::newRow("a roll-over, then an editor's change to the new archive")
        << Start::EndOfJanuary
        << Steps{{Change::DailyWindowRollsOver, QDate(2009, 2, 1),
                  "dimanche 1er février 2009, aujourd'hui : sans alcool (bière 0, vin 0, alcool 0)"},
                 {Change::EditorChangesTheArchiveInPlace, QDate(2009, 1, 20),
                  "mardi 20 janvier 2009 : plus de 2 verres standard, soit 6,6 verres standard (bière 5, vin 0, "
                  "alcool 0)"}};
}

void TestReportLive::changesFromOutsideAreShown()
{
    QFETCH(Start, start);
    QFETCH(Steps, steps);

    LiveRun run;
    prepare(run, start);
    run.report.Start(&run.daily.folder);
    for (const Step &step : steps) {
        QVERIFY(run.report.SpokenDay(step.day) != step.spoken);
        apply(run, step.change);
        QTRY_COMPARE_WITH_TIMEOUT(run.report.SpokenDay(step.day), step.spoken, shownWithin);
    }
    QVERIFY(run.report.Find("Calendar")->isVisible());
    QCOMPARE(run.daily.boxes.Boxes().size(), 0);
    QCOMPARE(run.report.boxes.Errors(), QStringList());
}

// The daily window writes the log at every keystroke. The report shows the last count within a second, and reloads
// at most once for each ChangeDelayMs the typing took, and twice more, however many keys were typed.
void TestReportLive::typingIsShownWithoutAReloadPerKeystroke()
{
    LiveRun run;
    prepare(run, Start::YesterdayOpened);
    run.report.Start(&run.daily.folder);
    apply(run, Change::DailyWindowOpensAndTypes);
    const QDate today(2009, 1, 20);
    QTRY_VERIFY_WITH_TIMEOUT(run.report.SpokenDay(today).contains(QStringLiteral("vin 2,")), shownWithin);

    QSignalSpy reloads(run.report.Calendar()->model(), &QAbstractItemModel::modelReset);
    QLineEdit *wine = run.daily.Field("EditNbWine");
    QElapsedTimer typing;
    typing.start();
    constexpr int keystrokes = 40;
    for (int key = 0; key < keystrokes; ++key) {
        // Each key writes the log; the report's loop runs between keys, as it would beside another program.
        if (key % 2 == 0) {
            QTest::keyClick(wine, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(wine, QString::number(key % 10));
        }
        QCoreApplication::processEvents();
    }
    const qint64 took = typing.elapsed();
    QCOMPARE(wine->text(), QStringLiteral("9"));
    QCOMPARE(run.daily.Value("20/01/2009", "Wine"), QByteArray("9"));
    QTRY_COMPARE_WITH_TIMEOUT(
        run.report.SpokenDay(today),
        QStringLiteral("mardi 20 janvier 2009, aujourd'hui : plus de 2 verres standard, soit 10,4 verres standard "
                       "(bière 0, vin 9, alcool 0)"),
        shownWithin);
    const qint64 allowed = took / THistoryWatch::ChangeDelayMs + 2;
    QVERIFY2(
        reloads.size() >= 1 && reloads.size() <= allowed,
        qPrintable(
            QStringLiteral("%1 reloads for %2 keystrokes in %3 ms").arg(reloads.size()).arg(keystrokes).arg(took)));
}

// The system refuses to watch a file its user may not read, and Qt would say so on the console, in English, at each
// reload; the report's own warning already names the file.
void TestReportLive::unreadableFilesAreNotWatched()
{
    ProgramFolder folder;
    folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=2\n[02/02/2009]\nBeer=0\nWine=1\nAlcool=0\n"));
    folder.Write("Conso2009-1.ini", Crlf("[PARAM]\nMonth=1\n[30/01/2009]\nBeer=0\nWine=1\nAlcool=0\n"));
    const ActAsOrdinaryUser user(folder.Path());
    QVERIFY(QFile::setPermissions(folder.File("Conso2009-1.ini"), QFileDevice::Permissions()));
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { printed.append(message); });
    {
        THistoryWatch watch(folder.Path(), nullptr);
        QSignalSpy changed(&watch, &THistoryWatch::Changed);
        folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=2\n[02/02/2009]\nBeer=0\nWine=2\nAlcool=0\n"));
        changed.wait(5000);
        QCOMPARE(changed.size(), 1);
    }
    qInstallMessageHandler(previous);
    QCOMPARE(printed, QStringList());
}

QTEST_MAIN(TestReportLive)
#include "tst_reportlive.moc"
