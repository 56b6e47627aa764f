#include "FormSupport.h"
#include "HistorySupport.h"
#include "store/ConsoLog.h"

#include <QTest>

// Months of real use of the daily window, with days skipped, gaps over a change of month and over New Year, a month
// with no start at all, and a roll-over on the last day of a month followed by another the next morning. The
// history read back from the files it left holds exactly what was typed on each opened day, and nothing else.
class TestHistoryRun : public QObject
{
    Q_OBJECT

private slots:
    void givesBackWhatWasTyped();
};

namespace {

struct Typed
{
    QDate day;
    int beer;
    int wine;
    int alcool;
    bool leftEmpty; // the window closed without a key pressed: the day is recorded as three zeros
};

// One start of the real daily window at 08:00 on day: unless it ends at once, the counts are typed into the three
// fields and the window is closed with Ok. Everything this test does to the window goes through here.
void useDailyWindow(ProgramRun &run, const Typed &typed)
{
    run.clock.Set(WallClock(typed.day, QTime(8, 0)));
    QWidget &window = run.Restart();
    if (!window.isVisible()) {
        return;
    }
    if (!typed.leftEmpty) {
        Type(window.findChild<QLineEdit *>("EditNbBeer"), QString::number(typed.beer));
        Type(window.findChild<QLineEdit *>("EditNbWine"), QString::number(typed.wine));
        Type(window.findChild<QLineEdit *>("EditNbAlcool"), QString::number(typed.alcool));
    }
    window.findChild<QPushButton *>("Ok")->click();
}

// The days opened from first to last, all but every skipEvery-th (none when 0), with counts that vary from day to
// day, zeros among them.
void openDays(QList<Typed> &days, QDate first, QDate last, int skipEvery)
{
    int index = 0;
    for (QDate day = first; day <= last; day = day.addDays(1), ++index) {
        if (skipEvery > 0 && index % skipEvery == skipEvery - 1) {
            continue;
        }
        const int n = day.day() + day.month();
        days.append({day, n % 3, n % 4, n % 5 == 0 ? 1 : 0, n % 7 == 0});
    }
}

} // namespace

void TestHistoryRun::givesBackWhatWasTyped()
{
    QList<Typed> used;
    openDays(used, QDate(2009, 11, 20), QDate(2009, 11, 30), 4); // the first start ever, then a day in four skipped
    openDays(used, QDate(2009, 12, 1), QDate(2009, 12, 23), 5);  // the next month with no gap
    openDays(used, QDate(2010, 1, 3), QDate(2010, 1, 27), 6);    // after New Year away
    openDays(used, QDate(2010, 2, 3), QDate(2010, 2, 20), 0);    // a gap over the change of month
    openDays(used, QDate(2010, 3, 31), QDate(2010, 4, 1), 0);    // March away, then two roll-overs in two days
    openDays(used, QDate(2010, 4, 2), QDate(2010, 4, 28), 3);
    openDays(used, QDate(2010, 6, 2), QDate(2010, 6, 8), 3); // May away altogether
    // The first start after the gap over the change of month ends without a glass: the zeros the roll-over had
    // carried into that day become a real day without alcohol.
    for (Typed &day : used) {
        day.leftEmpty = day.leftEmpty || day.day == QDate(2010, 2, 3);
    }
    const QDate today(2010, 6, 10);

    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    QMap<QDate, DayCounts> typed;
    for (const Typed &day : used) {
        useDailyWindow(run, day);
        typed.insert(day.day, day.leftEmpty ? DayCounts{} : DayCounts{day.beer, day.wine, day.alcool});
    }
    // A second start the same day ends at once and types nothing.
    useDailyWindow(run, {QDate(2010, 6, 8), 9, 9, 9, false});
    run.form.reset();
    QVERIFY(run.boxes.Boxes().isEmpty());
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Conso2009-11.ini", "Conso2009-12.ini", "Conso2010-1.ini",
                                                "Conso2010-2.ini", "Conso2010-3.ini", "Conso2010-4.ini", "Setup.ini"}));

    // The files do hold carried-over zeros of days nobody opened: that is what the history has to see through.
    int carriedZeros = 0;
    for (const QString &name : run.folder.Entries()) {
        const IniDocument file(run.folder.Read(name));
        for (const QByteArray &section : file.SectionNames()) {
            const QDate day = QDate::fromString(QString::fromLatin1(section), u"dd/MM/yyyy");
            if (day.isValid() && !typed.contains(day) && file.Value(section, WineKey) == "0") {
                ++carriedZeros;
            }
        }
    }
    QVERIFY2(carriedZeros >= 40, qPrintable(QString::number(carriedZeros)));

    const History history = History::Load(run.folder.Path(), FakeClock(WallClock(today, QTime(21, 0))).Clock());
    QCOMPARE(history.FirstDay(), QDate(2009, 11, 20));
    for (QDate day = history.FirstDay(); day <= today; day = day.addDays(1)) {
        const std::optional<DayCounts> expected =
            typed.contains(day) ? std::optional<DayCounts>(typed.value(day)) : std::nullopt;
        QVERIFY2(history.Day(day) == expected, qPrintable(day.toString(Qt::ISODate) + ": " + DaysOf(history)));
    }
    QCOMPARE(history.SkippedFiles(), QStringList());
}

QTEST_MAIN(TestHistoryRun)
#include "tst_historyrun.moc"
