/*
 * Runs the report's window on a folder that the test fills first, then checks what the window
 * shows, what a screen reader reads and what an export writes. A test builds a ReportRun, writes
 * Conso.ini and at times Setup.ini or archives into run.folder, calls Start(), and drives run.form
 * with keys, clicks or SelectDay(). The order matters: the clock, the font and the files are set
 * before Start(), and a later change to a file or to the clock is followed by Reload() before the
 * window is looked at again. Answers to the export dialog are queued in run.boxes before the click
 * that asks for them. Expected figures are literals worked out from the default measures, so a
 * change of measure or of rounding shows up in many tables at once.
 */
#include "ReportSupport.h"
#include "history/Export.h"
#include "history/Guideline.h"
#include "history/HistorySupport.h"
#include "history/Progress.h"
#include "report/drawing/WeekChart.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <sys/stat.h>

// The report's window as its user meets it: the calendar, the weeks, the chart, the summary, the warnings, the
// export and the keyboard.
class TestReportWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order of their declaration. A slot whose name ends in _data
    // is no test of its own: it fills the table of the slot named without that ending, which then
    // runs once per row, with a new ReportRun each time. Renaming one of a pair without the other
    // leaves the test without its rows.
    void titleAndCaveatAreShown();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void calendarCells_data();
    void calendarCells();
    void calendarStatesHaveDistinctColours();
    void filledInDayIsMarked();
    void caveatFollowsTheReportsSettings();
    void goalReviewsTheWeeksBesideTheGuideline();
    void daysAfterTodayAreBlank();
    void monthBandsNameTheirRows_data();
    void monthBandsNameTheirRows();
    void calendarKeys_data();
    void calendarKeys();
    void calendarShowsTheChosenMonthsBand_data();
    void calendarShowsTheChosenMonthsBand();
    void enterOnADayAnnouncesIt();
    void tabOrderAndMnemonics();
    void summaryScrollsByKeyboard();
    void keysCloseTheReport_data();
    void keysCloseTheReport();
    void windowHasTheGlassIcon();
    void weeksNewestFirstWithVerdicts();
    void weekLeadsToItsMondayInTheCalendar();
    void clickOnAWeeksBarChoosesIt();
    void monthsNewestFirst();
    void monthNamesAreWholeWhileThereIsRoom_data();
    void monthNamesAreWholeWhileThereIsRoom();
    void chartIsDescribedInWords();
    void summaryPerPeriod_data();
    void summaryPerPeriod();
    void noHistorySaysSoInASentence_data();
    void noHistorySaysSoInASentence();
    void damagedArchiveIsNamedAndTheRestShows_data();
    void damagedArchiveIsNamedAndTheRestShows();
    void exportWritesTheChosenFile_data();
    void exportWritesTheChosenFile();
    void cancelledExportWritesNothing();
    void refusedExportShowsTheErrorNamingTheFile_data();
    void refusedExportShowsTheErrorNamingTheFile();
    void exportOverVerresFilesIsRefused_data();
    void exportOverVerresFilesIsRefused();
    void unlistedFolderIsNamed();
    void reloadKeepsTheDayAndThePeriod();
    void reloadKeepsWhatEachViewShows();
    void reloadForgetsADayTheHistoryNoLongerHolds();
    void reloadFollowsTheClock();
};

// The log that prepare() writes as Conso.ini. The expected texts count on today being Tuesday
// 20/01/2009 unless the test sets another day.
enum class Sample
{
    // From Monday 05/01/2009 to today with 15/01 and 19/01 left out: 14 recorded days out of 16,
    // in one week that is whole, one with a gap and the current one.
    ThreeWeeks,
    // 22 recorded days, three whole weeks and today, spread between 07/01/2008 and 20/01/2009. The
    // long gaps give months and weeks with nothing recorded.
    OverAYear,
    // Two recorded days a year back, so that the last four weeks hold none while the whole history
    // still holds some.
    LongAgo,
};
// QTest::addColumn() and QFETCH carry values as Qt metatypes. The macro specialises a template of
// Qt's in the global namespace, which is why these declarations stand before the anonymous
// namespace and not inside it.
Q_DECLARE_METATYPE(Sample)

enum class Emptiness
{
    // The folder stays without a Conso.ini.
    NoFile,
    // Conso.ini exists with its [PARAM] section and no section for a day, so a file being there is
    // not enough to make a history.
    ParamOnly,
};
Q_DECLARE_METATYPE(Emptiness)

enum class Damage
{
    // November's archive is replaced by bytes that are no log.
    GarbageArchive,
    // November's archive keeps its content but loses its permissions, so that opening it fails
    // rather than parsing it.
    UnreadableArchive,
    TwoGarbageArchives,
};
Q_DECLARE_METATYPE(Damage)

// A name that leads the export to one of Verres's files.
enum class OwnFile
{
    Log,
    Settings,
    Archive,
    DailyProgram,
    ReportProgram,
    // A symbolic link outside the folder whose target is the log: its own name and place give
    // nothing away.
    LinkToTheLog,
    // A path that reaches the log by going into a subfolder and back out, so comparing paths as
    // text would miss it.
    ThroughASubfolder,
    // On a file system that tells capitals apart no file has this name; it is expected to be
    // refused all the same.
    LogInCapitals,
};
Q_DECLARE_METATYPE(OwnFile)

enum class Refusal
{
    // The folder in the chosen path does not exist, and the export is expected not to create it.
    MissingFolder,
    // The folder exists but no file can be created in it, neither the export nor a temporary one
    // beside it.
    ReadOnlyFolder,
};
Q_DECLARE_METATYPE(Refusal)

using KeyPresses = QList<QKeyCombination>;
// QKeyCombination holds the modifiers with the key, which Ctrl+Home needs. The plain Keys list
// further down is enough for the tests that press single keys.
Q_DECLARE_METATYPE(KeyPresses)
Q_DECLARE_METATYPE(DayState)
Q_DECLARE_METATYPE(Period)
Q_DECLARE_METATYPE(ExportFormat)

namespace {

using Keys = QList<Qt::Key>;

// Fills the folder and must run before Start(), which reads it; the overload is picked by the
// enum's type. Counts are beers, wines, spirits. A day given as {0, 0, 0} is recorded as a day
// without alcohol, while a day left out is not recorded: the verdicts, averages and colours tell
// the two apart, so adding a line of zeros changes the expected figures.
void prepare(ReportRun &run, Sample sample)
{
    switch (sample) {
    case Sample::ThreeWeeks:
        run.folder.Write("Conso.ini", ThreeWeeksLog());
        return;
    case Sample::OverAYear:
        // A week within the guideline a year ago, a week with a day of three in November, a week without a glass,
        // and today.
        run.folder.Write(
            "Conso.ini",
            FirstLog(QDate(2009, 1, 20),
                     {{QDate(2008, 1, 7), {1, 0, 0}},  {QDate(2008, 1, 8), {0, 1, 0}},  {QDate(2008, 1, 9), {0, 0, 1}},
                      {QDate(2008, 1, 10), {1, 0, 0}}, {QDate(2008, 1, 11), {0, 1, 0}}, {QDate(2008, 1, 12), {0, 0, 0}},
                      {QDate(2008, 1, 13), {0, 0, 0}}, {QDate(2008, 11, 3), {0, 0, 0}}, {QDate(2008, 11, 4), {0, 0, 0}},
                      {QDate(2008, 11, 5), {0, 3, 0}}, {QDate(2008, 11, 6), {0, 0, 0}}, {QDate(2008, 11, 7), {0, 0, 0}},
                      {QDate(2008, 11, 8), {0, 0, 0}}, {QDate(2008, 11, 9), {0, 0, 0}}, {QDate(2009, 1, 12), {0, 0, 0}},
                      {QDate(2009, 1, 13), {0, 0, 0}}, {QDate(2009, 1, 14), {0, 0, 0}}, {QDate(2009, 1, 15), {0, 0, 0}},
                      {QDate(2009, 1, 16), {0, 0, 0}}, {QDate(2009, 1, 17), {0, 0, 0}}, {QDate(2009, 1, 18), {0, 0, 0}},
                      {QDate(2009, 1, 20), {0, 2, 0}}}));
        return;
    case Sample::LongAgo:
        run.folder.Write("Conso.ini",
                         FirstLog(QDate(2008, 1, 8), {{QDate(2008, 1, 7), {1, 0, 0}}, {QDate(2008, 1, 8), {0, 0, 0}}}));
        return;
    }
}

// Prepares the two ways of having no recorded day. Both must lead to the same sentence in the
// window, so noHistorySaysSoInASentence() runs the same checks on each.
void prepare(ReportRun &run, Emptiness emptiness)
{
    switch (emptiness) {
    case Emptiness::NoFile:
        return;
    case Emptiness::ParamOnly:
        run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=20/01/2009\nStop Date=19/01/2009\n"));
        return;
    }
}

// Copies the sound fixture folder first and then spoils one or two of its archives; the other way
// round the copy would put the sound files back. It returns void because QVERIFY leaves a function
// with a bare return.
void prepare(ReportRun &run, Damage damage)
{
    CopyFixtureFolder(run.folder, "history/damaged");
    const QByteArray garbage = Fixture("hostile/garbage.bin");
    switch (damage) {
    case Damage::GarbageArchive:
        run.folder.Write("Conso2009-11.ini", garbage);
        return;
    case Damage::UnreadableArchive:
        // Mode 0 takes reading away from the file's owner too, but not from root, for whom
        // permissions are not checked. The test therefore creates its ActAsOrdinaryUser after this
        // call and before Start().
        QVERIFY(::chmod(QFile::encodeName(run.folder.File("Conso2009-11.ini")).constData(), 0) == 0);
        return;
    case Damage::TwoGarbageArchives:
        run.folder.Write("Conso2009-11.ini", garbage);
        run.folder.Write("Conso2009-10.ini", garbage);
        return;
    }
}

// The calendar's colours, as the legend shows them.
QColor colourOf(DayState state)
{
    // NotRecorded leaves the switch and gets the light grey of the last return. That grey is only
    // the ground of such a cell: the hatch over it covers fewer pixels, so mainColour() still
    // finds the ground.
    switch (state) {
    case DayState::NoAlcohol:
        return QColor(0xc9, 0xdf, 0xf2);
    case DayState::Within:
        return QColor(0x8f, 0xc9, 0x7b);
    case DayState::Above:
        return QColor(0xe3, 0x6b, 0x6b);
    case DayState::NotRecorded:
        break;
    }
    return QColor(0xee, 0xee, 0xee);
}
// Looked for anywhere in a cell by cellHolds(), which expects it in days not recorded and in no
// other state.
const QColor notRecordedHatch(0xc4, 0xc4, 0xc4);
// The colour that tells today from the other days. It is read two pixels inside the left edge of
// the cell, where today's frame runs.
const QColor todayFrame(0x6a, 0x3d, 0x9a);

// Whether the calendar's current cell, where the keyboard is, is the day's.
bool chosenInCalendar(const ReportRun &run, QDate day)
{
    // The validity check comes first because two invalid indexes compare equal: without it, a day
    // the calendar does not show would pass as chosen whenever the calendar has no current cell.
    // SelectedDay() is a separate answer of the form, so some tests check both.
    const QModelIndex cell = run.Cell(day);
    return cell.isValid() && run.Calendar()->currentIndex() == cell;
}

// The column of a table whose header a screen reader reads as caption; -1 for none.
int columnOf(QTableView *table, const QString &caption)
{
    // Goes by the accessible text and compares it whole, so it does not depend on how a header is
    // worded or shortened on screen. It reads the model, hence it also finds a column the view
    // hides, which fitsTheScreen() relies on to ask whether "Bière" is hidden.
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString() == caption) {
            return column;
        }
    }
    // Used as an answer, not only as a failure: goalReviewsTheWeeksBesideTheGuideline() expects -1
    // once the goal is gone.
    return -1;
}

// What a screen reader reads for the header of a column.
QString spokenHeader(QTableView *table, int column)
{
    // Goes the way a screen reader does: from the table to a cell of its first row, and from that
    // cell to its column header. The table needs at least one row. If any step gives nothing the
    // result is "<no header>", which then shows in the failed comparison instead of a crash.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface *cell =
        accessible && accessible->tableInterface() ? accessible->tableInterface()->cellAt(0, column) : nullptr;
    const QList<QAccessibleInterface *> headers = cell && cell->tableCellInterface()
                                                      ? cell->tableCellInterface()->columnHeaderCells()
                                                      : QList<QAccessibleInterface *>();
    // The name is copied out here because the loop below deletes the interfaces it comes from.
    const QString name =
        headers.isEmpty() ? QStringLiteral("<no header>") : headers.constFirst()->text(QAccessible::Name);
    // Qt makes these anew at each call and leaves them to the caller: the accessibility cache does not hold them, and
    // only the cache can delete one.
    for (QAccessibleInterface *header : headers) {
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return name;
}

// The colour most of the cell shows, away from its frames and its text.
QRgb mainColour(const QImage &image, QRect cell)
{
    // Counts the pixels of each colour and keeps the commonest one. A share of the pixels is
    // enough to win, so the day's number and a hatch do not disturb the result as long as the
    // ground covers more than they do.
    std::map<QRgb, int> counts;
    // Leaves out 5 pixels on each side, where the frames of today and of the chosen day run. The
    // cell must therefore be more than 10 pixels wide and high for any pixel to be counted.
    const QRect inside = cell.adjusted(5, 5, -5, -5);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000];
        }
    }
    // The map is ordered by colour and max_element keeps the first of equals, so a tie goes to the
    // lower colour value and the result stays the same from run to run.
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

// One pixel of exactly this colour is enough. Pixels blended by antialiasing do not match, so the
// colour asked for has to be painted solid somewhere in the rectangle.
bool cellHolds(const QImage &image, QRect cell, QColor colour)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            // QColor::rgb() is opaque, so the pixel's alpha byte is set too before the two are
            // compared.
            if ((image.pixel(x, y) | 0xFF000000) == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

// The lines come in the order of the lists in summaryPerPeriod_data(), compared as a whole. A
// label added here needs a line in each of those lists, and the second place has to stay
// LabelPerWeek's, because that test reads lines[1] for it.
QStringList summary(const ReportRun &run)
{
    return {run.Text("LabelRange"),       run.Text("LabelPerWeek"),   run.Text("LabelGrams"),
            run.Text("LabelDaysWithout"), run.Text("LabelHeavyDays"), run.Text("LabelHighestDay"),
            run.Text("LabelWeeksWithin"), run.Text("LabelRisk")};
}

// Every day from first to today recorded, a glass of wine each, today being the last.
QList<std::pair<QDate, DayCounts>> everyDay(QDate first, QDate today)
{
    // Both ends are included; a first day after today gives an empty list.
    QList<std::pair<QDate, DayCounts>> days;
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        days.append({day, {0, 1, 0}});
    }
    return days;
}

// Picks the period by the value stored with the item and not by its position, so reordering the
// list does not change which period a test means. If the period were not in the list, findData()
// would give -1 and the combo box would be left with no choice.
void choosePeriod(const ReportRun &run, Period period)
{
    auto *combo = run.Find<QComboBox>("ComboPeriod");
    combo->setCurrentIndex(combo->findData(int(period)));
}

} // namespace

void TestReportWindow::titleAndCaveatAreShown()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QCOMPARE(run.form->windowTitle(), QStringLiteral("Bilan de consommation"));
    QVERIFY(run.Find("LabelCaveat")->isVisible());
    // The guideline, the glasses' measures the report counts by, and which day the glasses belong to.
    QCOMPARE(
        run.Text("LabelCaveat"),
        QStringLiteral("Repères : au plus 10 verres standard (10 g d'alcool pur) par semaine, 2 par jour, et des "
                       "jours sans alcool chaque semaine (Santé publique France, 2017). Verres comptés : bière 33 "
                       "cl à 5\u00A0%, vin 12 cl à 12\u00A0%, alcool 5 cl à 40\u00A0%. Les verres notés un jour sont "
                       "ceux de ce jour-là."));
    // The warning's label takes part in the window only when something was skipped;
    // damagedArchiveIsNamedAndTheRestShows() covers the other case.
    QVERIFY(!run.Find("LabelSkipped")->isVisible());
}

void TestReportWindow::fitsTheScreen_data()
{
    // The heights of the maximised rows are the screen's less 37 pixels: 768 - 37 = 731, 800 - 37
    // = 763, 1080 - 37 = 1043.
    QTest::addColumn<QSize>("room");
    // Empty for the font the application starts with. A family that is not installed makes its
    // rows be skipped, not fail.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weeksInView");
    QTest::addColumn<bool>("drinksShown");
    // Whether the figures, the risk line and the trend can be read without scrolling. When it is
    // false their position is not checked at all.
    QTest::addColumn<bool>("figuresInView");
    QTest::addColumn<bool>("summaryWhole");
    QTest::addColumn<bool>("goal"); // a goal set in Setup.ini, whose review the summary and the weeks add
    // The room a maximised window has under GNOME's title bar, or the window's own size on a larger screen; the
    // desktop's font or GNOME's (Cantarell 11). The calendar's weeks are those in view whole under the month's band.
    // With Debian's fonts the summary's period figures and comparison come first, in view at every size: on the smaller
    // screens the calendar keeps what is left, and the glasses as typed give way in the weeks' table to the standard
    // glasses. With GNOME's larger font on a small screen the summary takes half the page at most, and scrolls.
    QTest::newRow("1024x768") << QSize(1024, 731) << QString() << 3 << true << true << false << false;
    // The counts of weeks are the fewest that must fit under the band; a calendar with more room
    // passes too.
    QTest::newRow("1280x800") << QSize(1280, 763) << QString() << 5 << true << true << false << false;
    QTest::newRow("its own size") << QSize(1240, 960) << QString() << 6 << true << true << false << false;
    // Maximised on a 1920 x 1080 screen, the summary shows whole, its AUDIT-C and its runs with it.
    QTest::newRow("1920x1080") << QSize(1920, 1043) << QString() << 6 << true << true << true << false;
    QTest::newRow("1024x768, Cantarell 11")
        << QSize(1024, 731) << QStringLiteral("Cantarell") << 1 << false << false << false << false;
    QTest::newRow("1280x800, Cantarell 11")
        << QSize(1280, 763) << QStringLiteral("Cantarell") << 2 << true << false << false << false;
    // With a goal, its column finds room too, the days not recorded giving way first; the goal's line in the summary
    // comes after the comparison, and its sentence in the caveat takes a line from the calendar.
    QTest::newRow("1024x768, with a goal") << QSize(1024, 731) << QString() << 2 << false << true << false << true;
    QTest::newRow("1280x800, with a goal") << QSize(1280, 763) << QString() << 4 << true << true << false << true;
}

void TestReportWindow::fitsTheScreen()
{
    QFETCH(QSize, room);
    QFETCH(QString, family);
    QFETCH(int, weeksInView);
    QFETCH(bool, drinksShown);
    QFETCH(bool, figuresInView);
    QFETCH(bool, summaryWhole);
    QFETCH(bool, goal);
    // The application's font is shared by the whole process, so it is put back whatever happens:
    // QSKIP and a failed QVERIFY return early, and the guard still runs. Being declared before the
    // ReportRun, it runs after the window is destroyed.
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    if (!family.isEmpty()) {
        const QFont font(family, 11);
        // Qt quietly takes another font when a family is missing. QFontInfo tells which one is
        // really used; without this check the row would measure the wrong font.
        if (QFontInfo(font).family() != family) {
            QSKIP("the font is not installed");
        }
        // Set before Start(), so that the widgets are created and laid out with it.
        QApplication::setFont(font);
    }
    // Months whose weeks have the longest spans ("26 oct. – 1er nov. 2009", and one across the year), then ten weeks
    // recorded every day, whose summary has its whole trend and runs to say.
    QList<std::pair<QDate, DayCounts>> days{{QDate(2009, 9, 28), {0, 3, 0}}, {QDate(2009, 10, 31), {1, 1, 0}}};
    // Beers follow the day's number modulo 3. The whole-number division dayOfWeek() / 6 gives one
    // wine on Saturday and Sunday and none before: Saturday 09/01/2010 has 9 % 3 = 0 beers and 6 /
    // 6 = 1 wine. The loop records 73 days in a row, ten whole weeks and the three days of the
    // current one.
    for (QDate day(2010, 1, 4); day <= QDate(2010, 3, 17); day = day.addDays(1)) {
        days.append({day, {day.day() % 3, day.dayOfWeek() / 6, 0}});
    }
    ReportRun run;
    run.Today(QDate(2010, 3, 17));
    run.folder.Write("Conso.ini", FirstLog(QDate(2010, 3, 17), days));
    if (goal) {
        // Written before Start() as the log is. Numbers in this file take a decimal comma.
        run.folder.Write("Setup.ini", Crlf("[BILAN]\nGoalWeek=12,5\nGoalDryDays=2\nGoalDay=3\n"));
    }
    TReportForm &form = run.Start();
    // A maximised or full-screen window does not take the size asked for, so the window is first
    // put back to its normal state. The new size may arrive later, through the window system,
    // hence the QTRY_COMPARE; nothing is measured before it.
    form.setWindowState(Qt::WindowNoState);
    form.resize(room);
    QTRY_COMPARE(form.size(), room);
    run.Settle();

    // Every week's span and verdict whole, every column in view.
    auto *table = run.Find<QTableView>("WeeksTable");
    // With the scroll bar gone, the columns shown fit the table's width together; the loops below
    // then check that this was not paid for by cutting their text.
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    const int week = columnOf(table, QStringLiteral("Semaine"));
    const int verdict = columnOf(table, QStringLiteral("Dans les repères ?"));
    // The column stays in the model when it gives way, so its index can still be asked for; only
    // the view hides it.
    QCOMPARE(!table->isColumnHidden(columnOf(table, QStringLiteral("Bière"))), drinksShown);
    // The goal's review, the last column, whole in view.
    const int last = goal ? columnOf(table, QStringLiteral("Objectif")) : verdict;
    // The last column of the model has to be the one whose right edge is checked further down: if
    // it ends inside the viewport, so do the columns to its left.
    QCOMPARE(last, table->model()->columnCount() - 1);
    // The delegate's margins, the grid's line, and a pixel for the text's fractional width, which the view rounds up.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1 + 1;
    // Without a goal, last is the verdict's column, which is then simply measured twice.
    for (const int column : {week, verdict, last}) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QString text = table->model()->index(row, column).data().toString();
            QVERIFY2(table->fontMetrics().horizontalAdvance(text) + margins <= table->columnWidth(column),
                     qPrintable(text + QStringLiteral(" is cut")));
        }
    }
    // The 1 is taken off because QRect::right() is the last pixel inside: a column at 700 that is
    // 100 wide ends at 799.
    QVERIFY(table->viewport()->rect().right() >= table->columnViewportPosition(last) + table->columnWidth(last) - 1);

    // The calendar keeps a month in view (its band and its weeks) before the summary and the chart grow.
    QTableView *calendar = run.Calendar();
    // Walks up from the last row to the nearest month's band. The row after it is a week of the
    // same month, which gives the height of a week; bands and weeks may differ in height, so they
    // are measured apart.
    int lastBand = calendar->model()->rowCount() - 1;
    while (lastBand > 0 && !run.IsBand(lastBand)) {
        --lastBand;
    }
    const int bandHeight = calendar->rowHeight(lastBand);
    const int weekHeight = calendar->rowHeight(lastBand + 1);
    // Room for the band and weeksInView rows under it: the first table row, with 3, asks for one
    // band and three weeks.
    QVERIFY2(calendar->viewport()->height() >= bandHeight + weeksInView * weekHeight,
             qPrintable(QStringLiteral("%1 px for the calendar").arg(calendar->viewport()->height())));
    QVERIFY(run.Find("WeekChart")->height() >= run.Find("WeekChart")->minimumSizeHint().height());
    // Today, the chosen day, stays in view however the rows settle.
    QVERIFY(calendar->viewport()->rect().contains(calendar->visualRect(run.Cell(QDate(2010, 3, 17)))));
    // The period's figures and the comparison are in view without scrolling; the AUDIT-C and the runs may sit below.
    auto *summary = run.Find<QScrollArea>("SummaryScroll");
    // The positions checked next are those at the top of the summary, so it must not have been
    // scrolled by the layout or by the focus.
    QCOMPARE(summary->verticalScrollBar()->value(), 0);
    // The goal's line is there exactly when Setup.ini sets a goal.
    QCOMPARE(run.Find("LabelWeeksReached")->isVisible(), goal);
    if (figuresInView) {
        for (const char *name :
             {"LabelRange", "LabelPerWeek", "LabelGrams", "LabelDaysWithout", "LabelHeavyDays", "LabelHighestDay",
              "LabelWeeksWithin", "LabelRisk", "LabelTrendHeading", "LabelTrend"}) {
            QWidget *label = run.Find(name);
            QVERIFY2(label->isVisible(), name);
            // isVisible() also holds for a label scrolled out of sight, so its rectangle is
            // brought into the viewport's coordinates and compared with the viewport's height. A
            // label at 180 that is 20 high has its bottom at 199 and just fits a viewport of 200.
            const QRect shown(label->mapTo(summary->viewport(), QPoint(0, 0)), label->size());
            QVERIFY2(shown.top() >= 0 && shown.bottom() < summary->viewport()->height(),
                     qPrintable(QStringLiteral("%1 at %2, %3 high, in %4")
                                    .arg(name)
                                    .arg(shown.top())
                                    .arg(shown.height())
                                    .arg(summary->viewport()->height())));
        }
    }
    // Where there is room, the summary shows whole, with its AUDIT-C and its runs.
    if (summaryWhole) {
        // The scroll bar goes away only once the layout has settled, so the check is tried again
        // for a while.
        QTRY_VERIFY(!summary->verticalScrollBar()->isVisible());
    }
}

// The state follows standard glasses and not the number of glasses typed, which is what most of
// the rows are about. In the words, the figure is rounded to one decimal and the noun stays
// singular below 2: "1,2 verre standard" but "2,5 verres standard".
void TestReportWindow::calendarCells_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<DayState>("state");
    QTest::addColumn<bool>("today");
    QTest::addColumn<QString>("words");

    QTest::newRow("no alcohol") << QDate(2009, 1, 12) << DayState::NoAlcohol << false
                                << "lundi 12 janvier 2009 : sans alcool (bière 0, vin 0, alcool 0)";
    // By the default measures: a beer is 1.32 standard glasses, a wine 1.152.
    QTest::newRow("a wine, within the guideline")
        << QDate(2009, 1, 6) << DayState::Within << false
        << "mardi 6 janvier 2009 : jusqu'à 2 verres standard, soit 1,2 verre standard (bière 0, vin 1, alcool 0)";
    // 1.32 + 1.152 = 2.472 standard glasses: above 2, though only two glasses were typed.
    QTest::newRow("a beer and a wine, above 2 standard glasses")
        << QDate(2009, 1, 13) << DayState::Above << false
        << "mardi 13 janvier 2009 : plus de 2 verres standard, soit 2,5 verres standard (bière 1, vin 1, alcool 0)";
    // 2 * 1.32 + 2 * 1.152 = 4.944, shown as 4,9. It is the highest day of this log and comes back
    // in the weeks and in the summary.
    QTest::newRow("more than two") << QDate(2009, 1, 14) << DayState::Above << false
                                   << "mercredi 14 janvier 2009 : plus de 2 verres standard, soit 4,9 verres standard "
                                      "(bière 2, vin 2, alcool 0)";
    // The daily window's tolerance is 3: the report judges by the guideline alone.
    QTest::newRow("three glasses, within the tolerance, above the guideline")
        << QDate(2009, 1, 16) << DayState::Above << false
        << "vendredi 16 janvier 2009 : plus de 2 verres standard, soit 3,5 verres standard (bière 0, vin 3, alcool 0)";
    // The day lies inside the history but has no section in the log, so it has a cell of its own
    // with no counts in its words.
    QTest::newRow("not recorded") << QDate(2009, 1, 15) << DayState::NotRecorded << false
                                  << "jeudi 15 janvier 2009 : non renseigné";
    // Being today changes the words and adds the frame, not the state: the single wine still makes
    // the day Within.
    QTest::newRow("today") << QDate(2009, 1, 20) << DayState::Within << true
                           << "mardi 20 janvier 2009, aujourd'hui : jusqu'à 2 verres standard, soit 1,2 verre standard "
                              "(bière 0, vin 1, alcool 0)";
    QTest::newRow("the first recorded day")
        << QDate(2009, 1, 5) << DayState::Within << false
        << "lundi 5 janvier 2009 : jusqu'à 2 verres standard, soit 1,3 verre standard (bière 1, vin 0, alcool 0)";
}

void TestReportWindow::calendarCells()
{
    QFETCH(QDate, date);
    QFETCH(DayState, state);
    QFETCH(bool, today);
    QFETCH(QString, words);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    const QModelIndex cell = run.Cell(date);
    QVERIFY(cell.isValid());
    // The words are compared twice, as a screen reader reads the cell and as its tooltip, so that
    // a change to one of them without the other is caught.
    QCOMPARE(ReportRun::SpokenCell(run.Calendar(), cell.row(), cell.column()), words);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), words);

    // Another day chosen, so that only today's frame is drawn.
    QVERIFY(run.form->SelectDay(date == QDate(2009, 1, 12) ? QDate(2009, 1, 13) : QDate(2009, 1, 12)));
    // The scrolling comes before both the picture and the rectangle: grab() paints only what is in
    // view, and visualRect() moves with the scroll position. Both use the viewport's coordinates,
    // so the rectangle can index the picture directly, provided one unit of the view is one pixel
    // of the picture.
    run.Calendar()->scrollTo(cell);
    const QImage image = run.Calendar()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect rect = run.Calendar()->visualRect(cell);
    QCOMPARE(QColor(mainColour(image, rect)), colourOf(state));
    // Checked both ways: the hatch has to be there for a day not recorded and absent for the other
    // states.
    QCOMPARE(cellHolds(image, rect, notRecordedHatch), state == DayState::NotRecorded);
    // Today's frame runs along the inside of its cell.
    const QColor edge = image.pixel(rect.left() + 2, rect.center().y());
    // Also a check in both directions: a frame on a day other than today fails as much as a
    // missing one.
    QCOMPARE(edge == todayFrame, today);
}

void TestReportWindow::calendarStatesHaveDistinctColours()
{
    const QList<QColor> colours = {colourOf(DayState::NoAlcohol), colourOf(DayState::Within), colourOf(DayState::Above),
                                   colourOf(DayState::NotRecorded), todayFrame};
    // Compares the ten pairs the five colours make. These are the test's own constants;
    // calendarCells() is what ties them to the colours really painted, so the two tests only prove
    // something together.
    for (qsizetype i = 0; i < colours.size(); ++i) {
        for (qsizetype j = i + 1; j < colours.size(); ++j) {
            QVERIFY2(colours[i] != colours[j], qPrintable(QStringLiteral("colours %1 and %2").arg(i).arg(j)));
        }
    }

    // The legend says each in words.
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QCOMPARE(QStringList({run.Text("LegendNoAlcohol"), run.Text("LegendWithin"), run.Text("LegendAbove"),
                          run.Text("LegendNotRecorded"), run.Text("LegendToday"), run.Text("LegendFilledIn")}),
             QStringList({"Sans alcool", "Jusqu'à 2 verres standard", "Plus de 2 verres standard", "Non renseigné",
                          "Aujourd'hui (cadre)", "Saisi après coup (coin noir)"}));
}

void TestReportWindow::filledInDayIsMarked()
{
    // 13/01 filled in afterwards on 19/01, from the report.
    ReportRun run;
    // The pattern has to match the log's bytes, CRLF included. If it did not, replace() would
    // change nothing and the words checked below would lack their "saisi après coup".
    run.folder.Write("Conso.ini", ThreeWeeksLog().replace("[13/01/2009]\r\nBeer=1\r\nWine=1\r\nAlcool=0\r\n",
                                                          "[13/01/2009]\r\nBeer=1\r\nWine=1\r\nAlcool=0\r\n"
                                                          "FilledIn=19/01/2009\r\n"));
    run.Start();
    const QString words = QStringLiteral("mardi 13 janvier 2009 : plus de 2 verres standard, soit 2,5 verres standard "
                                         "(bière 1, vin 1, alcool 0), saisi après coup le 19/01/2009");
    QCOMPARE(run.SpokenDay(QDate(2009, 1, 13)), words);
    QCOMPARE(run.Cell(QDate(2009, 1, 13)).data(Qt::ToolTipRole).toString(), words);
    // The next day, recorded on the day itself, must not get the mention.
    QVERIFY(!run.SpokenDay(QDate(2009, 1, 14)).contains(QStringLiteral("après coup")));

    // A black corner at the top right, which shows in black and white too; a day recorded on the day has none.
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 20)));
    const QImage image = run.Calendar()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only the right half and the upper third of the cell, for instance 30 by 10 pixels of a cell
    // of 60 by 30, so that black elsewhere in the cell is not taken for the mark.
    const auto corner = [&](QDate day) {
        const QRect rect = run.Calendar()->visualRect(run.Cell(day));
        return QRect(rect.center().x(), rect.top(), rect.width() / 2, rect.height() / 3);
    };
    // 13/01 is compared with 14/01, of the same state and colour, and with 12/01, of another, so
    // the corner can come from the FilledIn line alone.
    QVERIFY(cellHolds(image, corner(QDate(2009, 1, 13)), Qt::black));
    QVERIFY(!cellHolds(image, corner(QDate(2009, 1, 14)), Qt::black));
    QVERIFY(!cellHolds(image, corner(QDate(2009, 1, 12)), Qt::black));
    QCOMPARE(run.Text("LegendFilledIn"), QStringLiteral("Saisi après coup (coin noir)"));
}

void TestReportWindow::caveatFollowsTheReportsSettings()
{
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    // Only the beer's measures are changed; the caveat is expected to keep the defaults for wine
    // and spirits. DayBefore=1 moves the log's days one back, which the last two checks show.
    run.folder.Write("Setup.ini", Crlf("[BILAN]\nBeerCl=50\nBeerDegree=4,5\nDayBefore=1\n"));
    run.Start();
    QCOMPARE(
        run.Text("LabelCaveat"),
        QStringLiteral("Repères : au plus 10 verres standard (10 g d'alcool pur) par semaine, 2 par jour, et des "
                       "jours sans alcool chaque semaine (Santé publique France, 2017). Verres comptés : bière 50 "
                       "cl à 4,5\u00A0%, vin 12 cl à 12\u00A0%, alcool 5 cl à 40\u00A0%. Les verres notés un jour "
                       "sont ceux de la veille (réglage DayBefore=1) : chaque date est celle où ils ont été bus."));
    // The log's 20/01 is 19/01's: a wine.
    QCOMPARE(run.SpokenDay(QDate(2009, 1, 19)),
             QStringLiteral("lundi 19 janvier 2009 : jusqu'à 2 verres standard, soit 1,2 verre standard (bière 0, vin "
                            "1, alcool 0)"));
    // The glasses of today would come from a section dated 21/01, which the log does not have:
    // with DayBefore=1 the current day is not recorded yet.
    QCOMPARE(run.SpokenDay(QDate(2009, 1, 20)), QStringLiteral("mardi 20 janvier 2009, aujourd'hui : non renseigné"));
}

void TestReportWindow::goalReviewsTheWeeksBesideTheGuideline()
{
    // At most 7 standard glasses and 2 days without alcohol a week, 2,5 in a day, with the default measures (a beer
    // 1.32 standard glasses, a wine 1.152, a spirit 1.6). The week of 05/01 holds 6.544 and reaches it; the week of
    // 12/01 already misses it by its 13.344, above 7 and its margin of 1,4, and its 14/01 of 4.944, though 15/01 is
    // not recorded; the current week is in progress.
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    run.folder.Write("Setup.ini", Crlf("[BILAN]\nGoalWeek=7\nGoalDryDays=2\nGoalDay=2,5\n"));
    run.Start();

    auto *weeks = run.Find<QTableView>("WeeksTable");
    const int goal = columnOf(weeks, QStringLiteral("Objectif"));
    // The goal's column is added after the others, so the indexes of the earlier columns do not
    // move.
    QCOMPARE(goal, weeks->model()->columnCount() - 1);
    QCOMPARE(spokenHeader(weeks, goal), QStringLiteral("Objectif"));
    QStringList reviews;
    for (int row = 0; row < weeks->model()->rowCount(); ++row) {
        reviews.append(weeks->model()->index(row, goal).data().toString());
    }
    // Newest week first: the current one in progress, then 12/01, then 05/01. The middle one is
    // judged although a day is missing, because its total can only grow: 13.344 is already above 7
    // + 1.4 = 8.4.
    QCOMPARE(reviews, QStringList({"en cours", "manqué", "atteint"}));
    // The guideline's verdicts beside, as they were.
    QCOMPARE(weeks->model()->index(1, columnOf(weeks, QStringLiteral("Dans les repères ?"))).data().toString(),
             QStringLiteral("non"));
    // The column shows the one word; the reasons, with their figures, are left to what a screen
    // reader reads and to the week's detail.
    QCOMPARE(ReportRun::SpokenCell(weeks, 1, goal),
             QStringLiteral("manqué : déjà 13,3 verres standard dans la semaine, pour 7 au plus ; un jour à 4,9 verres "
                            "standard, pour 2,5 au plus"));
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 14)));
    QCOMPARE(run.Text("LabelWeekDetail"),
             QStringLiteral("Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : non, plus de 10 verres "
                            "standard dans la semaine ; plus de 2 verres standard en un jour. Objectif : manqué, déjà "
                            "13,3 verres standard dans la semaine, pour 7 au plus, un jour à 4,9 verres standard, pour "
                            "2,5 au plus."));

    auto *months = run.Find<QTableView>("MonthsTable");
    const int monthGoal = columnOf(months, QStringLiteral("Semaines à l'objectif"));
    QCOMPARE(monthGoal, months->model()->columnCount() - 1);
    // January has three weeks but counts two: the current one is still in progress and is left
    // out, and one of the other two reached the goal.
    QCOMPARE(months->model()->index(0, monthGoal).data().toString(), QStringLiteral("1 sur 2"));

    // The summary: the weeks that reached it and their run, after the guideline's.
    QCOMPARE(run.Text("LabelWeeksReached"), QStringLiteral("Objectif atteint : 1 semaine sur 2 (50\u00A0%), 0 presque, "
                                                           "1 manquée, sans compter la semaine en cours"));
    QCOMPARE(run.Text("LabelRunsReached"),
             QStringLiteral("Semaines à l'objectif d'affilée : aucune en ce moment ; au plus 1 semaine (du lundi 5 au "
                            "dimanche 11 janvier 2009)."));
    QVERIFY(run.Text("LabelChartLegend").contains(QStringLiteral("Pointillés violets : objectif de 7.")));
    QVERIFY(run.Text("LabelCaveat")
                .endsWith(QStringLiteral(" Objectif personnel : au plus 7 verres standard et au moins 2 jours sans "
                                         "alcool par semaine, au plus 2,5 "
                                         "verres standard par jour ; les couleurs le suivent.")));

    // The calendar by GoalDay: 13/01's 2.472 is within 2,5, green though above the guideline's 2; 14/01 above it.
    QCOMPARE(QStringList({run.Text("LegendWithin"), run.Text("LegendAbove")}),
             QStringList({"Jusqu'à 2,5 verres standard (objectif)", "Plus de 2,5 verres standard (objectif)"}));
    // The figure and the limit both read 2,5, yet the day is within: 2.472 is compared before it
    // is rounded for display.
    QCOMPARE(run.SpokenDay(QDate(2009, 1, 13)),
             QStringLiteral("mardi 13 janvier 2009 : jusqu'à 2,5 verres standard (objectif), soit 2,5 verres standard "
                            "(bière 1, vin 1, alcool 0)"));
    // Today is chosen so that the frame of the chosen day lies on neither of the two cells looked
    // at.
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 20)));
    const QImage image = run.Calendar()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const auto &[day, state] :
         {std::pair(QDate(2009, 1, 13), DayState::Within), std::pair(QDate(2009, 1, 14), DayState::Above)}) {
        QCOMPARE(QColor(mainColour(image, run.Calendar()->visualRect(run.Cell(day)))), colourOf(state));
    }

    // The goal taken out of Setup.ini: everything as without one.
    run.folder.Write("Setup.ini", QByteArray());
    // Reload() reads Setup.ini again and not only the log. The same table views are used
    // afterwards, and columnOf() asks them for their model anew.
    run.form->Reload();
    QCOMPARE(columnOf(weeks, QStringLiteral("Objectif")), -1);
    QCOMPARE(columnOf(months, QStringLiteral("Semaines à l'objectif")), -1);
    // isVisibleTo() answers for the label within the form, whether or not the form itself is on
    // screen at that moment.
    QVERIFY(!run.Find("LabelWeeksReached")->isVisibleTo(run.form.get()));
    QVERIFY(!run.Find("LabelRunsReached")->isVisibleTo(run.form.get()));
    QCOMPARE(run.Text("LegendWithin"), QStringLiteral("Jusqu'à 2 verres standard"));
    QVERIFY(!run.Text("LabelCaveat").contains(QStringLiteral("Objectif")));
}

void TestReportWindow::daysAfterTodayAreBlank()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QAbstractItemModel *model = run.Calendar()->model();
    // January's band, then its weeks; the last row is the current week, Monday 19 to Sunday 25: today is its Tuesday.
    QCOMPARE(model->rowCount(), 4);
    // Columns count from Monday at 0, so 2 to 6 are Wednesday 21 to Sunday 25, the days still to
    // come. They have no words and cannot be selected, which keeps a user from choosing a day
    // after today.
    for (int column = 2; column < 7; ++column) {
        const QModelIndex cell = model->index(3, column);
        QCOMPARE(ReportRun::SpokenCell(run.Calendar(), 3, column), QString());
        QVERIFY(!(model->flags(cell) & Qt::ItemIsSelectable));
    }
    QCOMPARE(ReportRun::SpokenCell(run.Calendar(), 0, 0), QStringLiteral("Janvier 2009"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("lun."));
}

void TestReportWindow::monthBandsNameTheirRows_data()
{
    QTest::addColumn<QDate>("day");
    // The band over the day's row, and the days of its row as the calendar shows them.
    QTest::addColumn<QString>("band");
    // Seven texts from Monday to Sunday, empty where the cell belongs to the other month or to no
    // day.
    QTest::addColumn<QStringList>("row");

    // Sunday 1 February 2009 ends the week that holds the last days of January.
    QTest::newRow("January's last days") << QDate(2009, 1, 28) << "Janvier 2009"
                                         << QStringList{"26", "27", "28", "29", "30", "31", ""};
    // The week from 26/01 to 01/02 takes two rows: six days under January's band, then February's
    // band, then a row where only Sunday has a day. The first of the month reads "1er".
    QTest::newRow("February's first day, alone in its row")
        << QDate(2009, 2, 1) << "Février 2009" << QStringList{"", "", "", "", "", "", "1er"};
    QTest::newRow("the week after it") << QDate(2009, 2, 2) << "Février 2009"
                                       << QStringList{"2", "3", "4", "5", "6", "7", "8"};
}

void TestReportWindow::monthBandsNameTheirRows()
{
    QFETCH(QDate, day);
    QFETCH(QString, band);
    QFETCH(QStringList, row);

    ReportRun run;
    run.Today(QDate(2009, 2, 10));
    QList<std::pair<QDate, DayCounts>> days;
    // The history starts on 20/01, early enough for the key presses at the end to land on recorded
    // days.
    for (QDate date(2009, 1, 20); date <= QDate(2009, 2, 10); date = date.addDays(1)) {
        days.append({date, {0, 1, 0}});
    }
    run.folder.Write("Conso.ini", FirstLog(QDate(2009, 2, 10), days));
    run.Start();
    QTableView *calendar = run.Calendar();
    const int at = run.Cell(day).row();
    // Climbs from the day's row to the first row whose first cell spans the seven columns, which
    // is how a band is told from a week here. Coming out at -1 would mean that no band stands over
    // the day.
    int above = at;
    while (above >= 0 && calendar->columnSpan(above, 0) != 7) {
        --above;
    }
    QVERIFY(above >= 0);
    QCOMPARE(ReportRun::SpokenCell(calendar, above, 0), band);
    QCOMPARE(ReportRun::ShownRow(calendar, at), row);

    // The arrows cross from a month to the next as through any week.
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 31)));
    // From Saturday 31/01 to Sunday 01/02: the next cell of the same row is blank and the band
    // lies between, but the key goes by the date.
    QTest::keyClick(calendar, Qt::Key_Right);
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 2, 1));
    // From Sunday 01/02 back seven days to 25/01. The row just above the band is passed over,
    // since its Sunday is blank.
    QTest::keyClick(calendar, Qt::Key_Up);
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 25));
}

void TestReportWindow::calendarKeys_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QDate>("chosen");
    // The week the weeks table then shows as chosen.
    QTest::addColumn<QString>("week");

    const QString current = QStringLiteral("19 – 25 janv. 2009");
    const QString last = QStringLiteral("12 – 18 janv. 2009");
    const QString first = QStringLiteral("5 – 11 janv. 2009");
    // No key pressed: today is chosen when the window opens.
    QTest::newRow("at first, today") << Keys{} << QDate(2009, 1, 20) << current;
    QTest::newRow("left, the day before") << Keys{Qt::Key_Left} << QDate(2009, 1, 19) << current;
    QTest::newRow("left from a Monday, the Sunday before")
        << Keys{Qt::Key_Left, Qt::Key_Left} << QDate(2009, 1, 18) << last;
    QTest::newRow("up, a week before") << Keys{Qt::Key_Up} << QDate(2009, 1, 13) << last;
    // 20/01, 13/01, 06/01; the third press would lead to 30/12/2008, before the first day, and
    // leaves the choice where it is. It does not move to the first day as Page Up does.
    QTest::newRow("up stays in the history") << Keys{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up} << QDate(2009, 1, 6) << first;
    QTest::newRow("right stays at today") << Keys{Qt::Key_Right} << QDate(2009, 1, 20) << current;
    // Up goes to 13/01, the first Down comes back to 20/01 and the second would pass today, so it
    // does nothing.
    QTest::newRow("down stays at today") << Keys{Qt::Key_Up, Qt::Key_Down, Qt::Key_Down} << QDate(2009, 1, 20)
                                         << current;
    // 13/01, 12/01, then Sunday 11/01, and Right goes on to Monday 12/01 in the next row.
    QTest::newRow("right from a Sunday, the Monday after")
        << Keys{Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right} << QDate(2009, 1, 12) << last;
    QTest::newRow("home, the first day") << Keys{Qt::Key_Home} << QDate(2009, 1, 5) << first;
    QTest::newRow("end, today") << Keys{Qt::Key_Home, Qt::Key_End} << QDate(2009, 1, 20) << current;
    // Four weeks before 20/01 is 23/12/2008, outside the history, so the first day is chosen even
    // though it is a Monday and not a Tuesday.
    QTest::newRow("page up, four weeks or the first day") << Keys{Qt::Key_PageUp} << QDate(2009, 1, 5) << first;
}

void TestReportWindow::calendarKeys()
{
    QFETCH(Keys, keys);
    QFETCH(QDate, chosen);
    QFETCH(QString, week);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    // The keys need the calendar to have the focus from the start, without a click or a Tab.
    QCOMPARE(QApplication::focusWidget(), run.Calendar());
    for (const Qt::Key key : keys) {
        QTest::keyClick(run.Calendar(), key);
    }
    // Three things have to agree: the current cell, the day the form reports and the highlighted
    // selection. A view can hold them apart, so one being right does not prove the others.
    QVERIFY(chosenInCalendar(run, chosen));
    QCOMPARE(run.form->SelectedDay(), chosen);
    QVERIFY(run.Calendar()->selectionModel()->isSelected(run.Cell(chosen)));
    // The weeks table follows the chosen day, without a current cell of its own: one cell has the focus.
    auto *weeks = run.Find<QTableView>("WeeksTable");
    const QModelIndexList rows = weeks->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.constFirst().data().toString(), week);
    // The row is selected without being made current. A current cell here would look like a second
    // place where the keyboard is.
    QVERIFY(!weeks->currentIndex().isValid());
    QCOMPARE(QApplication::focusWidget(), run.Calendar());
}

void TestReportWindow::calendarShowsTheChosenMonthsBand_data()
{
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<QDate>("chosen");
    const QKeyCombination up(Qt::Key_Up), pageUp(Qt::Key_PageUp), home(Qt::Key_Home), end(Qt::Key_End);
    // Today is Wednesday 20 January 2010, the history starts on Monday 15 June 2009.
    QTest::newRow("at first, today") << KeyPresses{} << QDate(2010, 1, 20);
    // Page Up goes back 28 days, and 20/01/2010 less 28 is 23/12/2009, again a Wednesday. Twice
    // gives 25/11.
    QTest::newRow("page up, into December") << KeyPresses{pageUp} << QDate(2009, 12, 23);
    QTest::newRow("twice, into November") << KeyPresses{pageUp, pageUp} << QDate(2009, 11, 25);
    // From 25/11, four presses go by 18/11, 11/11 and 04/11 to 28/10, crossing from November's
    // first week into October.
    QTest::newRow("up from a month's first week") << KeyPresses{pageUp, pageUp, up, up, up, up} << QDate(2009, 10, 28);
    // Ctrl+Home is expected to do the same as Home alone, to the first day of the history.
    QTest::newRow("Ctrl+Home, the first day") << KeyPresses{Qt::CTRL | Qt::Key_Home} << QDate(2009, 6, 15);
    QTest::newRow("home, then end") << KeyPresses{home, end} << QDate(2010, 1, 20);
    QTest::newRow("home, then down into July")
        << KeyPresses{home, Qt::Key_PageDown, Qt::Key_PageDown} << QDate(2009, 8, 10);
}

void TestReportWindow::calendarShowsTheChosenMonthsBand()
{
    QFETCH(KeyPresses, keys);
    QFETCH(QDate, chosen);
    ReportRun run;
    run.Today(QDate(2010, 1, 20));
    // 220 days recorded without a gap, long enough for the calendar to scroll; with a short
    // history the band would be in view anyway.
    run.folder.Write("Conso.ini", FirstLog(QDate(2010, 1, 20), everyDay(QDate(2009, 6, 15), QDate(2010, 1, 20))));
    run.Start();
    QTableView *calendar = run.Calendar();
    for (const QKeyCombination key : keys) {
        QTest::keyClick(calendar, key.key(), key.keyboardModifiers());
    }
    QCOMPARE(run.form->SelectedDay(), chosen);
    // The chosen day in view, and above it its month's band (the one Cell() found it under), whole, under the weekdays'
    // header rather than behind it.
    const QRect day = calendar->visualRect(run.Cell(chosen));
    // The whole cell has to be in view, not a part of it.
    QVERIFY(calendar->viewport()->rect().contains(day));
    int band = run.Cell(chosen).row();
    while (band >= 0 && !run.IsBand(band)) {
        --band;
    }
    QVERIFY(band >= 0);
    // A position of 0 or more means that the band's top is at or under the top of the viewport, so
    // it is seen whole and there is nothing more to check. A negative one means it has scrolled
    // away, and the pinned band has to stand in its place.
    if (calendar->rowViewportPosition(band) >= 0) {
        return;
    }
    // A month taller than the view: its band is pinned above the days, and the day is below it.
    const auto *pinned = run.Find<QWidget>("CalendarPinnedBand");
    QVERIFY2(pinned->isVisible(),
             qPrintable(QStringLiteral("the band is %1 px above the top").arg(-calendar->rowViewportPosition(band))));
    // The pinned band must name the month of the chosen day, not the one of another row in view.
    QCOMPARE(pinned->accessibleName(), calendar->model()->index(band, 0).data().toString());
    QVERIFY(day.top() >= pinned->geometry().bottom());
}

void TestReportWindow::enterOnADayAnnouncesIt()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    // The spy is set before the keys, so an early signal would be counted: Up only moves to 13/01,
    // and the single signal must come from Return.
    QSignalSpy activated(run.form.get(), &TReportForm::DayActivated);
    QTest::keyClick(run.Calendar(), Qt::Key_Up);
    QTest::keyClick(run.Calendar(), Qt::Key_Return);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).toDate(), QDate(2009, 1, 13));
    // Return in the calendar must not act as a default button and close the window.
    QVERIFY(run.form->isVisible());
}

void TestReportWindow::tabOrderAndMnemonics()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QCOMPARE(QApplication::focusWidget(), run.Calendar());
    // "Saisir ce jour…" follows the calendar, for a past day; today it is disabled and Tab passes it by, to
    // "Corriger aujourd'hui…", which the daily window's opening of the day offers.
    for (const char *next : {"BtnCorrectToday", "ViewTabBar", "WeeksTable", "BtnSettings", "BtnExport", "BtnClose",
                             "ComboPeriod", "SummaryScroll", "BtnQuestionnaire", "Calendar"}) {
        // The key goes to whichever widget has the focus now, so the list is followed step by
        // step. It ends on the calendar, which shows that the order closes into a circle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    // 19/01 is a past day, so the first stop after the calendar becomes BtnFillIn in place of
    // BtnCorrectToday. The rest of the circle must not change.
    QTest::keyClick(run.Calendar(), Qt::Key_Left);
    for (const char *next : {"BtnFillIn", "ViewTabBar", "WeeksTable", "BtnSettings", "BtnExport", "BtnClose",
                             "ComboPeriod", "SummaryScroll", "BtnQuestionnaire", "Calendar"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    // The pairs run in sequence, one from where the last left off. Alt+M comes twice in a row to
    // check that it stays on the months when they are already shown, and Alt+S then has to bring
    // the weeks back.
    const std::pair<Qt::Key, const char *> mnemonics[] = {{Qt::Key_P, "ComboPeriod"}, {Qt::Key_S, "WeeksTable"},
                                                          {Qt::Key_M, "MonthsTable"}, {Qt::Key_M, "MonthsTable"},
                                                          {Qt::Key_S, "WeeksTable"},  {Qt::Key_C, "Calendar"}};
    for (const auto &[key, control] : mnemonics) {
        QTest::keyClick(run.form.get(), key, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(control));
    }
    // A button's mnemonic presses it at once and clicks it as the press is shown, a moment later.
    run.boxes.AnswerExport(std::nullopt);
    // The click comes from a timer after the key, so the spy has to exist before the key and
    // wait() has to run the event loop. Checking the questions straight after the key would find
    // none.
    QSignalSpy exportClicked(run.Find<QPushButton>("BtnExport"), &QPushButton::clicked);
    QTest::keyClick(run.form.get(), Qt::Key_X, Qt::AltModifier);
    QVERIFY(exportClicked.wait());
    QCOMPARE(run.boxes.ExportQuestions().size(), 1);
    QSignalSpy closeClicked(run.Find<QPushButton>("BtnClose"), &QPushButton::clicked);
    // Closing comes last, since nothing more can be pressed in a window that is gone.
    QTest::keyClick(run.form.get(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(closeClicked.wait());
    QVERIFY(!run.form->isVisible());
}

void TestReportWindow::summaryScrollsByKeyboard()
{
    // A screen too short for the whole summary (1024 x 768 under GNOME's title bar) and ten weeks with a trend.
    ReportRun run;
    run.Today(QDate(2010, 3, 17));
    run.folder.Write("Conso.ini", FirstLog(QDate(2010, 3, 17), everyDay(QDate(2010, 1, 4), QDate(2010, 3, 17))));
    TReportForm &form = run.Start();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1024, 731);
    QTRY_COMPARE(form.size(), QSize(1024, 731));
    run.Settle();
    auto *summary = run.Find<QScrollArea>("SummaryScroll");
    QScrollBar *bar = summary->verticalScrollBar();
    // Guards the rest of the test: with nothing to scroll, the comparisons below would all be 0
    // against 0 and prove nothing.
    QTRY_VERIFY(bar->maximum() > 0);

    // Reached by Tab from the period, and read by its heading.
    run.Find("ComboPeriod")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), summary);
    QCOMPARE(ReportRun::Spoken(summary), QStringLiteral("Résumé"));
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(summary, Qt::Key_Down);
    // A step can be longer than what there is to scroll, and the bar then stops at its maximum:
    // with a step of 20 and a maximum of 12 the value is 12. The same holds for the page below.
    QCOMPARE(bar->value(), std::min(bar->singleStep(), bar->maximum()));
    QTest::keyClick(summary, Qt::Key_Up);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(summary, Qt::Key_PageDown);
    QCOMPARE(bar->value(), std::min(bar->pageStep(), bar->maximum()));
    QTest::keyClick(summary, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(summary, Qt::Key_PageUp);
    // The mirror case: a page up from the end stops at 0 when the page is longer than the whole
    // range.
    QCOMPARE(bar->value(), std::max(0, bar->maximum() - bar->pageStep()));
    QTest::keyClick(summary, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    // None of these keys may carry the focus elsewhere.
    QCOMPARE(QApplication::focusWidget(), summary);
}

void TestReportWindow::keysCloseTheReport_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Escape in the calendar") << QStringLiteral("Calendar") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W in the weeks") << QStringLiteral("WeeksTable") << (Qt::CTRL | Qt::Key_W);
    QTest::newRow("Ctrl+Q in the summary") << QStringLiteral("SummaryScroll") << (Qt::CTRL | Qt::Key_Q);
    // A combo box handles some keys itself. With its list closed there is nothing for Escape to
    // close but the window.
    QTest::newRow("Escape on the period, its list closed")
        << QStringLiteral("ComboPeriod") << QKeyCombination(Qt::Key_Escape);
}

void TestReportWindow::keysCloseTheReport()
{
    QFETCH(QString, control);
    QFETCH(QKeyCombination, key);
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QWidget *where = run.Find(qPrintable(control));
    where->setFocus();
    // Without the focus really there, the key would test another control than the row's name says.
    QCOMPARE(QApplication::focusWidget(), where);
    QTest::keyClick(where, key.key(), key.keyboardModifiers());
    QVERIFY(!run.form->isVisible());
}

void TestReportWindow::windowHasTheGlassIcon()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    const QIcon icon = run.form->windowIcon();
    // The usual sizes must be in the icon itself, so that none of them has to be scaled from
    // another.
    for (const int side : {16, 32, 48, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));
    }
    // The daily window's glass: its wine, dark red, inside the bowl, and nothing around the stem.
    const QImage glass = icon.pixmap(QSize(64, 64)).toImage();
    QCOMPARE(glass.size(), QSize(64, 64));
    // (32, 28) lies in the wine inside the bowl. The colour is held to a range and not to one
    // value, because the picture at 64 pixels may be scaled from another size.
    const QColor wine = glass.pixelColor(32, 28);
    QVERIFY2(wine.red() > 120 && wine.green() < 60 && wine.blue() < 80, qPrintable(wine.name()));
    // The lower left corner has to be fully transparent, or the icon would show a box around the
    // glass.
    QCOMPARE(glass.pixelColor(4, 60).alpha(), 0);
}

void TestReportWindow::weeksNewestFirstWithVerdicts()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    auto *table = run.Find<QTableView>("WeeksTable");
    QAbstractItemModel *model = table->model();
    // Headers are collected as they are spoken, hidden or shortened columns included, so the list
    // is the full set in the model's order.
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column) {
        headers.append(spokenHeader(table, column));
    }
    QCOMPARE(headers,
             QStringList({"Semaine", "Verres standard", "Verres notés", "Bière", "Vin", "Alcool", "Maximum d'un jour",
                          "Jours sans alcool", "Jours non renseignés", "Dans les repères ?"}));
    // The middle week holds 4 beers and 7 wines: 4 * 1.32 + 7 * 1.152 = 13.344, shown as 13,3, for
    // 11 glasses typed. The oldest has 2 beers, 2 wines and 1 spirit: 2.64 + 2.304 + 1.6 = 6.544,
    // shown as 6,5. In the current week only 19/01 counts as not recorded: the days to come are
    // not missing.
    QCOMPARE(model->rowCount(), 3);
    // Worked by hand from the default measures (a beer 1.32 standard glasses, a wine 1.152, a spirit 1.6): the
    // standard glasses, the glasses typed and their kinds, the highest day in standard glasses.
    QCOMPARE(ReportRun::ShownRow(table, 0),
             QStringList({"19 – 25 janv. 2009", "1,2", "1", "0", "1", "0", "1,2", "0", "1", "incomplet"}));
    // The verdict's word in its column; its failing parts in its tooltip and what a screen reader reads.
    QCOMPARE(ReportRun::ShownRow(table, 1),
             QStringList({"12 – 18 janv. 2009", "13,3", "11", "4", "7", "0", "4,9", "2", "1", "non"}));
    const QString failing =
        QStringLiteral("non : plus de 10 verres standard dans la semaine ; plus de 2 verres standard "
                       "en un jour");
    // Column 9 is the verdict, the last one as long as no goal is set.
    QCOMPARE(model->index(1, 9).data(Qt::ToolTipRole).toString(), failing);
    QCOMPARE(ReportRun::ShownRow(table, 2),
             QStringList({"5 – 11 janv. 2009", "6,5", "5", "2", "2", "1", "1,6", "2", "0", "oui"}));
    // A screen reader reads a row by its first cell: the week's days in words, its standard glasses and those typed,
    // and its verdict.
    QCOMPARE(ReportRun::SpokenCell(table, 1, 0),
             QStringLiteral("semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009, 13,3 verres standard (11 "
                            "verres notés), ") +
                 failing);
    QCOMPARE(ReportRun::SpokenCell(table, 0, 0),
             QStringLiteral("semaine du lundi 19 janvier 2009 au dimanche 25 janvier 2009, 1,2 verre standard (1 verre "
                            "noté), incomplet"));
    // No horizontal scroll bar: every column is in view.
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    // The verdict's cell is read with its reasons, although it shows only "non".
    QCOMPARE(ReportRun::SpokenCell(table, 1, 9), failing);
}

void TestReportWindow::weekLeadsToItsMondayInTheCalendar()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    auto *table = run.Find<QTableView>("WeeksTable");
    // The weeks table follows the day chosen in the calendar: today's week at first.
    const auto chosenWeek = [table] {
        // Anything but exactly one selected row gives -1, so a lost selection and a double one
        // both fail the comparison.
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.constFirst().row() : -1;
    };
    QCOMPARE(chosenWeek(), 0);
    QTest::keyClick(run.form.get(), Qt::Key_S, Qt::AltModifier);
    // Moving in the table changes the week's detail but not the day chosen in the calendar, as the
    // check of SelectedDay() below shows. Only Return carries the choice over.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(run.Text("LabelWeekDetail"),
             QStringLiteral("Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : non, plus de 10 verres "
                            "standard dans la semaine ; plus de 2 verres standard en un jour."));
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 20));
    // Return chooses the week's Monday and hands the focus to the calendar. The table's selection
    // stays on row 1, since the chosen day is now in that week.
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 12));
    QVERIFY(chosenInCalendar(run, QDate(2009, 1, 12)));
    QCOMPARE(QApplication::focusWidget(), run.Calendar());
    QCOMPARE(chosenWeek(), 1);

    // Moving in the calendar moves the week with it, and coming back to the table starts from there.
    QTest::keyClick(run.Calendar(), Qt::Key_Up);
    QCOMPARE(chosenWeek(), 2);
    QTest::keyClick(run.form.get(), Qt::Key_S, Qt::AltModifier);
    // The table gets a current row only when the keyboard comes back to it, and that row has to be
    // the chosen day's week, not the one left earlier.
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(run.Text("LabelWeekDetail"), QStringLiteral("Semaine du lundi 5 janvier 2009 au dimanche 11 janvier "
                                                         "2009 : oui, dans les repères."));
}

void TestReportWindow::clickOnAWeeksBarChoosesIt()
{
    ReportRun run;
    prepare(run, Sample::OverAYear);
    run.Start();
    auto *chart = run.Find("WeekChart");
    // Where the chart puts the week of Monday 3 November 2008, which had a day of three.
    const std::vector<Week> weeks =
        LastWeeks(Weeks(History::Load(run.folder.Path(), run.clock.Clock())), ChartWeeks + AverageWeeks - 1);
    // The test lays the chart out again to know where the bars are. This matches the widget only
    // if the weeks, the size and the font are the same as the widget's, so a change in how the
    // widget picks its weeks has to be made above too.
    const WeekChartLayout layout = LayOutWeekChart(chart->size(), weeks, QFontMetricsF(chart->font()));
    const auto bar = std::find_if(layout.bars.begin(), layout.bars.end(),
                                  [](const WeekChartLayout::Bar &b) { return b.monday == QDate(2008, 11, 3); });
    // The week must be among the bars, or the click below would use an end iterator.
    QVERIFY(bar != layout.bars.end());
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, bar->slot.center().toPoint());
    QCOMPARE(run.form->SelectedDay(), QDate(2008, 11, 3));
    QVERIFY(chosenInCalendar(run, QDate(2008, 11, 3)));
    const QModelIndexList rows = run.Find<QTableView>("WeeksTable")->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.constFirst().data().toString(), QStringLiteral("3 – 9 nov. 2008"));
    // As with Return in the weeks' table, the focus moves to the calendar.
    QCOMPARE(QApplication::focusWidget(), run.Calendar());
    // Beside the plot, and with the other button, a click chooses nothing.
    QTest::mouseClick(chart, Qt::RightButton, Qt::NoModifier, layout.bars.back().slot.center().toPoint());
    // One pixel from the left edge is outside the plot. The two clicks are checked together: the
    // day chosen before them has to remain.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(1, chart->height() / 2));
    QCOMPARE(run.form->SelectedDay(), QDate(2008, 11, 3));
}

void TestReportWindow::monthsNewestFirst()
{
    ReportRun run;
    prepare(run, Sample::OverAYear);
    run.Start();
    QTest::keyClick(run.form.get(), Qt::Key_M, Qt::AltModifier);
    auto *table = run.Find<QTableView>("MonthsTable");
    QVERIFY(table->isVisible());
    QCOMPARE(QApplication::focusWidget(), table);
    // From the month of the first recorded day to the current one, newest first, worked by hand from the default
    // measures. January 2009: its week of zeros within the guideline, and today's two wines, 2.304 standard glasses,
    // already out of it; November 2008: a week within it but for its day of three wines, 3.456; January 2008 from
    // its first recorded day, the 7th: 6.544 standard glasses over 7 days. A month with nothing recorded has no
    // figure, its days recorded apart.
    QAbstractItemModel *model = table->model();
    QStringList rows;
    // A row is joined into one string, so that a failed comparison shows the month and its figures
    // side by side.
    for (int row = 0; row < model->rowCount(); ++row) {
        rows.append(ReportRun::ShownRow(table, row).join(QStringLiteral(" | ")));
    }
    // The line of a 2008 month without a recorded day: dashes for the figures, but the month's
    // length still counted. February takes 29, as 2008 is a leap year.
    const auto nothing = [](const char *month, int days) {
        return QStringLiteral("%1 2008 | – | – | – | 0 sur %2 | – | – | – | –").arg(QString::fromUtf8(month)).arg(days);
    };
    // The second figure divides by recorded days, not by the month's: 2.304 / 8 = 0.288 gives 0,3
    // and 6.544 / 7 = 0.935 gives 0,9. The days out of which they are counted stop at today, 20
    // for January 2009, and start at the first recorded day, 31 - 6 = 25 for January 2008. The
    // last column counts only the weeks that have a verdict.
    QCOMPARE(rows,
             QStringList({"janvier 2009 (jusqu'au 20) | 2,3 | 0,3 | 2 | 8 sur 20 | 7 | 1 | 0 | 1 sur 2",
                          nothing("décembre", 31), "novembre 2008 | 3,5 | 0,5 | 3 | 7 sur 30 | 6 | 1 | 0 | 0 sur 1",
                          nothing("octobre", 31), nothing("septembre", 30), nothing("août", 31), nothing("juillet", 31),
                          nothing("juin", 30), nothing("mai", 31), nothing("avril", 30), nothing("mars", 31),
                          nothing("février", 29),
                          "janvier 2008 (depuis le 7) | 6,5 | 0,9 | 5 | 7 sur 25 | 2 | 0 | 0 | 1 sur 1"}));
    // A screen reader reads the row by its first cell, each figure named.
    QCOMPARE(ReportRun::SpokenCell(table, 2, 0),
             QStringLiteral("novembre 2008, Verres standard : 3,5, Par jour renseigné : 0,5, Verres notés : 3, Jours "
                            "renseignés : 7 sur 30, Jours sans alcool : 6, Jours au-delà de 2 : 1, Jours à 6 ou plus : "
                            "0, Semaines dans les repères : 0 sur 1"));
    QVERIFY(!table->horizontalScrollBar()->isVisible());
}

void TestReportWindow::monthNamesAreWholeWhileThereIsRoom_data()
{
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QString>("family");
    // Whether the first and the current month's notes ("(jusqu'au 20)") have the room too: at 1024 x 768 the columns
    // of standard glasses take it, and the notes are cut (their tooltips and a screen reader say them whole), but never
    // a month's name.
    QTest::addColumn<bool>("notesWhole");
    // The last value decides how much of the text is measured: the name with its note, or the name
    // alone.
    QTest::newRow("its own size") << QSize(1240, 900) << QString() << true;
    QTest::newRow("1280x800") << QSize(1280, 763) << QString() << true;
    QTest::newRow("1024x768") << QSize(1024, 731) << QString() << false;
    QTest::newRow("1024x768, Cantarell 11") << QSize(1024, 731) << QStringLiteral("Cantarell") << false;
}

void TestReportWindow::monthNamesAreWholeWhileThereIsRoom()
{
    QFETCH(QSize, room);
    QFETCH(QString, family);
    QFETCH(bool, notesWhole);
    const QFont before = QApplication::font();
    // Same guard as in fitsTheScreen(): it also covers the early return of QSKIP.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    if (!family.isEmpty()) {
        const QFont font(family, 11);
        if (QFontInfo(font).family() != family) {
            QSKIP("the font is not installed");
        }
        QApplication::setFont(font);
    }
    // The first month starts on the 15th, the current one ends today, the 20th; November and September are long.
    ReportRun run;
    run.Today(QDate(2027, 1, 20));
    run.folder.Write("Conso.ini", FirstLog(QDate(2027, 1, 20), everyDay(QDate(2026, 8, 15), QDate(2027, 1, 20))));
    TReportForm &form = run.Start();
    form.setWindowState(Qt::WindowNoState);
    form.resize(room);
    QTRY_COMPARE(form.size(), room);
    // The months are on the tab behind the weeks, so they are brought to the front before their
    // columns are measured.
    QTest::keyClick(run.form.get(), Qt::Key_M, Qt::AltModifier);
    run.Settle();
    auto *table = run.Find<QTableView>("MonthsTable");
    QTRY_VERIFY(table->isVisible());
    // The same allowance as for the weeks: frame margin and a pixel on both sides, the grid's line
    // and the rounding.
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 1 + 1;
    QStringList shown;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QString text = table->model()->index(row, 0).data().toString();
        shown.append(text);
        // Keeps what stands before the first " (": "janvier 2027 (jusqu'au 20)" becomes "janvier
        // 2027", and a name without a note comes back whole.
        const QString whole = notesWhole ? text : text.section(QStringLiteral(" ("), 0, 0);
        QVERIFY2(table->fontMetrics().horizontalAdvance(whole) + margins <= table->columnWidth(0),
                 qPrintable(whole + QStringLiteral(" is cut")));
    }
    // The model's text keeps its note even where the column cuts it, so these two hold at every
    // size.
    QCOMPARE(shown.constFirst(), QStringLiteral("janvier 2027 (jusqu'au 20)"));
    QCOMPARE(shown.constLast(), QStringLiteral("août 2026 (depuis le 15)"));
    QVERIFY(!table->horizontalScrollBar()->isVisible());
}

void TestReportWindow::chartIsDescribedInWords()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QWidget *chart = run.Find("WeekChart");
    // Unlike the header interfaces in spokenHeader(), the one of a widget belongs to Qt's cache
    // and must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Graphique des totaux par semaine"));
    QCOMPARE(
        accessible->text(QAccessible::Description),
        QStringLiteral("Verres standard par semaine, de la semaine du 5 janvier 2009 à celle du 19 janvier 2009, "
                       "avec le repère de 10 verres standard par semaine. Hors des repères : semaine du 12 janvier "
                       "2009, 13,3 verres standard."));
}

void TestReportWindow::summaryPerPeriod_data()
{
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<Period>("period");
    // The eight lines of summary(), in its order. For three weeks, 21.04 / 14 = 1.503 a day, times
    // 7 gives 10,5 a week and times 10 g gives 15,0 g a day. Days without alcohol are scaled the
    // same way: 4 / 14 * 7 = 2,0. The range starts at the history's first day when that is later
    // than the period's start.
    QTest::addColumn<QStringList>("lines");

    // Worked by hand from the default measures. Three weeks: 21.04 standard glasses over 14 recorded days, 4 of them
    // without alcohol, the most on 14/01 (two beers and two wines, 4.944).
    QTest::newRow("three weeks, the last four")
        << Sample::ThreeWeeks << Period::FourWeeks
        << QStringList{"Du lundi 5 janvier 2009 au mardi 20 janvier 2009 : 16 jours, dont 14 renseignés.",
                       "Verres standard : 10,5 par semaine, 1,5 par jour",
                       "Alcool pur : 15,0 g par jour",
                       "Jours sans alcool : 2,0 par semaine (4 jours)",
                       "Jours à 6 verres standard ou plus : 0, soit 0,0 par mois",
                       "Jour le plus chargé : 4,9 verres standard, le mercredi 14 janvier 2009",
                       "Semaines dans les repères : 1 sur 2 (50\u00A0%), sans compter 1 semaine incomplète",
                       "Niveau de risque de l'OMS à 15,0 g par jour : faible pour une femme comme pour un homme"};
    // Over a year: today's two wines (2.304) over 8 recorded days; over three months and more, November's three wines
    // (3.456) too, over 15; everything, January 2008's 6.544 besides, over 22.
    QTest::newRow("over a year, the last four weeks")
        << Sample::OverAYear << Period::FourWeeks
        << QStringList{"Du lundi 29 décembre 2008 au mardi 20 janvier 2009 : 23 jours, dont 8 renseignés.",
                       "Verres standard : 2,0 par semaine, 0,3 par jour",
                       "Alcool pur : 2,9 g par jour",
                       "Jours sans alcool : 6,1 par semaine (7 jours)",
                       "Jours à 6 verres standard ou plus : 0, soit 0,0 par mois",
                       "Jour le plus chargé : 2,3 verres standard, le mardi 20 janvier 2009",
                       "Semaines dans les repères : 1 sur 2 (50\u00A0%), sans compter 2 semaines incomplètes",
                       "Niveau de risque de l'OMS à 2,9 g par jour : faible pour une femme comme pour un homme"};
    // The period starts on a Monday, here 12 weeks before the current week's. 2.304 + 3.456 = 5.76
    // over 15 days is 0.384 a day, thus 2,7 a week and 3,8 g a day. Of its 13 weeks 3 have a
    // verdict and 10 do not; the current one is among the 3, since today's 2.304 already breaks
    // the daily limit.
    QTest::newRow("over a year, the last three months")
        << Sample::OverAYear << Period::ThreeMonths
        << QStringList{"Du lundi 27 octobre 2008 au mardi 20 janvier 2009 : 86 jours, dont 15 renseignés.",
                       "Verres standard : 2,7 par semaine, 0,4 par jour",
                       "Alcool pur : 3,8 g par jour",
                       "Jours sans alcool : 6,1 par semaine (13 jours)",
                       "Jours à 6 verres standard ou plus : 0, soit 0,0 par mois",
                       "Jour le plus chargé : 3,5 verres standard, le mercredi 5 novembre 2008",
                       "Semaines dans les repères : 1 sur 3 (33\u00A0%), sans compter 10 semaines incomplètes",
                       "Niveau de risque de l'OMS à 3,8 g par jour : faible pour une femme comme pour un homme"};
    // The same averages as over three months, because no other recorded day falls in the range:
    // the week of 07/01/2008 lies before it. Only the range and the incomplete weeks change, 52
    // weeks less the 3 settled being 49.
    QTest::newRow("over a year, the last twelve months")
        << Sample::OverAYear << Period::TwelveMonths
        << QStringList{"Du lundi 28 janvier 2008 au mardi 20 janvier 2009 : 359 jours, dont 15 renseignés.",
                       "Verres standard : 2,7 par semaine, 0,4 par jour",
                       "Alcool pur : 3,8 g par jour",
                       "Jours sans alcool : 6,1 par semaine (13 jours)",
                       "Jours à 6 verres standard ou plus : 0, soit 0,0 par mois",
                       "Jour le plus chargé : 3,5 verres standard, le mercredi 5 novembre 2008",
                       "Semaines dans les repères : 1 sur 3 (33\u00A0%), sans compter 49 semaines incomplètes",
                       "Niveau de risque de l'OMS à 3,8 g par jour : faible pour une femme comme pour un homme"};
    // January 2008 comes in: 12.304 / 22 = 0.559 a day gives 3,9 a week and 5,6 g a day, and 15 /
    // 22 * 7 gives 4,8 days without alcohol. 55 weeks less 4 settled leave 51.
    QTest::newRow("over a year, everything")
        << Sample::OverAYear << Period::Everything
        << QStringList{"Du lundi 7 janvier 2008 au mardi 20 janvier 2009 : 380 jours, dont 22 renseignés.",
                       "Verres standard : 3,9 par semaine, 0,6 par jour",
                       "Alcool pur : 5,6 g par jour",
                       "Jours sans alcool : 4,8 par semaine (15 jours)",
                       "Jours à 6 verres standard ou plus : 0, soit 0,0 par mois",
                       "Jour le plus chargé : 3,5 verres standard, le mercredi 5 novembre 2008",
                       "Semaines dans les repères : 2 sur 4 (50\u00A0%), sans compter 51 semaines incomplètes",
                       "Niveau de risque de l'OMS à 5,6 g par jour : faible pour une femme comme pour un homme"};
    // Nothing recorded in the period: no average, no settled week, and words that say so.
    QTest::newRow("nothing recorded lately")
        << Sample::LongAgo << Period::FourWeeks
        << QStringList{"Du lundi 29 décembre 2008 au mardi 20 janvier 2009 : 23 jours, aucun renseigné.",
                       "Verres standard : aucun jour renseigné",
                       "Alcool pur : aucun jour renseigné",
                       "Jours sans alcool : aucun jour renseigné",
                       "Jours à 6 verres standard ou plus : aucun jour renseigné",
                       "Jour le plus chargé : aucun jour renseigné",
                       "Semaines dans les repères : pas encore de semaine entièrement renseignée",
                       "Niveau de risque de l'OMS : aucun jour renseigné"};
    // A beer (1.32) and a day without over two recorded days.
    QTest::newRow("one day recorded, everything")
        << Sample::LongAgo << Period::Everything
        << QStringList{"Du lundi 7 janvier 2008 au mardi 20 janvier 2009 : 380 jours, dont 2 renseignés.",
                       "Verres standard : 4,6 par semaine, 0,7 par jour",
                       "Alcool pur : 6,6 g par jour",
                       "Jours sans alcool : 3,5 par semaine (1 jour)",
                       "Jours à 6 verres standard ou plus : 0, soit 0,0 par mois",
                       "Jour le plus chargé : 1,3 verre standard, le lundi 7 janvier 2008",
                       "Semaines dans les repères : pas encore de semaine entièrement renseignée",
                       "Niveau de risque de l'OMS à 6,6 g par jour : faible pour une femme comme pour un homme"};
}

void TestReportWindow::summaryPerPeriod()
{
    QFETCH(Sample, sample);
    QFETCH(Period, period);
    QFETCH(QStringList, lines);

    ReportRun run;
    prepare(run, sample);
    run.Start();
    // The period is changed after the window is up, as a user does it, so the summary has to
    // follow the combo box without a reload.
    choosePeriod(run, period);
    QCOMPARE(summary(run), lines);
    // What the labels say is what a screen reader reads.
    QCOMPARE(ReportRun::Spoken(run.Find("LabelPerWeek")), lines[1]);
}

void TestReportWindow::noHistorySaysSoInASentence_data()
{
    QTest::addColumn<Emptiness>("emptiness");

    QTest::newRow("no log") << Emptiness::NoFile;
    QTest::newRow("a log without a day") << Emptiness::ParamOnly;
}

void TestReportWindow::noHistorySaysSoInASentence()
{
    QFETCH(Emptiness, emptiness);

    ReportRun run;
    prepare(run, emptiness);
    run.Start();
    QVERIFY(run.Find("LabelNoHistory")->isVisible());
    QCOMPARE(run.Text("LabelNoHistory"),
             QStringLiteral("Aucune consommation n'est encore enregistrée. Le bilan se remplira dès que vous aurez "
                            "noté vos verres d'une journée dans Verres."));
    // The views are hidden and not merely empty, while the caveat stays.
    for (const char *view : {"Calendar", "WeeksTable", "WeekChart", "LabelPerWeek"}) {
        QVERIFY2(!run.Find(view)->isVisible(), view);
    }
    QVERIFY(run.Find("LabelCaveat")->isVisible());
    // With no day there is nothing to export, so the button is disabled.
    QVERIFY(!run.Find("BtnExport")->isEnabled());
    QVERIFY(!run.form->SelectedDay().isValid());
    // Even today cannot be chosen without a history; SelectDay() says so with false.
    QVERIFY(!run.form->SelectDay(QDate(2009, 1, 20)));
}

void TestReportWindow::damagedArchiveIsNamedAndTheRestShows_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("words");

    const QString one = QStringLiteral("Fichier illisible ou endommagé, ignoré : Conso2009-11.ini. Le reste de "
                                       "l'historique est affiché.");
    // Two beers, 2 * 1.32 = 2.64, shown as 2,6. The day comes from October's archive and shows
    // that spoiling November's leaves it readable.
    const QString october =
        QStringLiteral("samedi 10 octobre 2009 : plus de 2 verres standard, soit 2,6 verres standard "
                       "(bière 2, vin 0, alcool 0)");
    QTest::newRow("an archive of garbage") << Damage::GarbageArchive << one << QDate(2009, 10, 10) << october;
    QTest::newRow("an archive that cannot be read")
        << Damage::UnreadableArchive << one << QDate(2009, 10, 10) << october;
    // The names are listed newest first, in the plural. 22/11/2009 still shows although
    // Conso2009-11.ini is garbage, so the fixture holds that day in another file; 1.32 + 2 * 1.152
    // = 3.624 gives 3,6.
    QTest::newRow("two archives of garbage")
        << Damage::TwoGarbageArchives
        << QStringLiteral("Fichiers illisibles ou endommagés, ignorés : Conso2009-11.ini, Conso2009-10.ini. Le reste "
                          "de l'historique est affiché.")
        << QDate(2009, 11, 22)
        << QStringLiteral(
               "dimanche 22 novembre 2009 : plus de 2 verres standard, soit 3,6 verres standard (bière 1, vin "
               "2, alcool 0)");
}

void TestReportWindow::damagedArchiveIsNamedAndTheRestShows()
{
    QFETCH(Damage, damage);
    QFETCH(QString, warning);
    QFETCH(QDate, shown);
    QFETCH(QString, words);

    ReportRun run;
    // Today is set before Start(), in December, after the two archived months.
    run.Today(QDate(2009, 12, 4));
    prepare(run, damage);
    // Root would open the file of mode 0 without trouble and no warning would appear. The object
    // stays alive to the end of the test, so Start() reads the folder under it.
    const ActAsOrdinaryUser user(run.folder.Path());
    run.Start();
    QVERIFY(run.Find("LabelSkipped")->isVisible());
    QCOMPARE(run.Text("LabelSkipped"), warning);
    QVERIFY(run.Calendar()->isVisible());
    const QModelIndex cell = run.Cell(shown);
    QCOMPARE(ReportRun::SpokenCell(run.Calendar(), cell.row(), cell.column()), words);
}

void TestReportWindow::exportWritesTheChosenFile_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("name");
    // What the file holds, the PDF aside: UTF-8 with a byte order mark, CRLF.
    QTest::addColumn<QByteArray>("bytes");

    // Worked by hand from the default measures: a beer 1.32 standard glasses, a wine 1.152, a spirit 1.6.
    const QByteArray days =
        QStringLiteral("\uFEFFdate;bière;vin;alcool;total;verres standard;saisi après coup\r\n"
                       "2009-01-05;1;0;0;1;1,3;\r\n2009-01-06;0;1;0;1;1,2;\r\n2009-01-07;0;0;1;1;1,6;\r\n"
                       "2009-01-08;1;0;0;1;1,3;\r\n2009-01-09;0;1;0;1;1,2;\r\n2009-01-10;0;0;0;0;0,0;\r\n"
                       "2009-01-11;0;0;0;0;0,0;\r\n2009-01-12;0;0;0;0;0,0;\r\n2009-01-13;1;1;0;2;2,5;\r\n"
                       "2009-01-14;2;2;0;4;4,9;\r\n2009-01-15;;;;;;\r\n2009-01-16;0;3;0;3;3,5;\r\n"
                       "2009-01-17;1;1;0;2;2,5;\r\n2009-01-18;0;0;0;0;0,0;\r\n2009-01-19;;;;;;\r\n"
                       "2009-01-20;0;1;0;1;1,2;\r\n")
            .toUtf8();
    // Fields are separated by semicolons because the numbers use a decimal comma. A day not
    // recorded keeps its line with empty fields, 2009-01-15;;;;;; while a day without alcohol has
    // zeros, so the two stay apart in the file as well.
    QTest::newRow("the days as CSV") << ExportFormat::DaysCsv << "jours.csv" << days;
    // The weeks carry their ISO number and their Monday, oldest first, unlike the table on screen.
    // The highest day is counted in glasses typed, 4 for W03, whereas the table shows its 4,9
    // standard glasses.
    QTest::newRow("the weeks as CSV")
        << ExportFormat::WeeksCsv << "semaines.csv"
        << QStringLiteral("\uFEFFsemaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un "
                          "jour;repères;verres standard;jours à 6 verres standard ou plus\r\n"
                          "2009-W02;2009-01-05;5;2;2;1;7;2;1;oui;6,5;0\r\n"
                          "2009-W03;2009-01-12;11;4;7;0;6;2;4;non;13,3;0\r\n"
                          "2009-W04;2009-01-19;1;0;1;0;1;0;1;incomplet;1,2;0\r\n")
               .toUtf8();
    // Four days above 2 standard glasses (13/01, 14/01, 16/01, 17/01), 21.04 standard glasses over 14 days.
    QTest::newRow("the months as CSV") << ExportFormat::MonthsCsv << "mois.csv"
                                       << QStringLiteral(
                                              "\uFEFFmois;total;bière;vin;alcool;jours renseignés;jours sans "
                                              "alcool;jours au-delà de 2;moyenne par jour renseigné;verres "
                                              "standard;verres standard par jour renseigné;jours à 6 verres "
                                              "standard ou plus\r\n"
                                              "2009-01;17;6;10;1;14;4;4;1,2;21,0;1,5;0\r\n")
                                              .toUtf8();
    // A PDF has no fixed bytes to compare, so the column stays empty and the test looks only at
    // the file's beginning and end.
    QTest::newRow("the report as PDF") << ExportFormat::ReportPdf << "bilan.pdf" << QByteArray();
    // ancien.csv exists already with other content, which the export has to replace wholly.
    QTest::newRow("over an older file") << ExportFormat::DaysCsv << "ancien.csv" << days;
}

void TestReportWindow::exportWritesTheChosenFile()
{
    QFETCH(ExportFormat, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    QTemporaryDir exports;
    QFile old(exports.filePath("ancien.csv"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    // Taken before Start(), so that anything the window itself wrote into its folder would show
    // too, not only what the export does.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    run.Start();
    // The answer has to be waiting before the click, because the question is asked while the click
    // is handled.
    run.boxes.AnswerExport(ExportTarget{format, exports.filePath(name)});
    QTest::mouseClick(run.Find<QPushButton>("BtnExport"), Qt::LeftButton);

    QCOMPARE(run.boxes.ExportQuestions().size(), 1);
    // The name proposed to the user ends with today's date, without an extension.
    QVERIFY(run.boxes.ExportQuestions().constFirst().endsWith(QStringLiteral("|bilan-2009-01-20")));
    QCOMPARE(run.boxes.Errors(), QStringList());
    QFile written(exports.filePath(name));
    QVERIFY(written.open(QIODevice::ReadOnly));
    if (format == ExportFormat::ReportPdf) {
        const QByteArray pdf = written.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    } else {
        QCOMPARE(written.readAll(), bytes);
    }
    // Where it went, in view.
    const QString what = format == ExportFormat::ReportPdf   ? QStringLiteral("le bilan en PDF")
                         : format == ExportFormat::WeeksCsv  ? QStringLiteral("les semaines en CSV")
                         : format == ExportFormat::MonthsCsv ? QStringLiteral("les mois en CSV")
                                                             : QStringLiteral("les jours en CSV");
    QVERIFY(run.Find("LabelExportStatus")->isVisible());
    // Both texts go into one arg() call, which fills the places in a single pass; in two calls a
    // path holding a percent sign and a digit could be changed by the second.
    QCOMPARE(run.Text("LabelExportStatus"), QStringLiteral("Exporté : %1, dans %2.").arg(what, exports.filePath(name)));
    // Beside it, nothing: the temporary file is gone, the older file replaced. The program's files are untouched.
    QStringList expected = {QStringLiteral("ancien.csv"), name};
    // In the row that overwrites ancien.csv the name is in the list twice. The list is sorted
    // because entryList() returns the names in order.
    expected.removeDuplicates();
    expected.sort();
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // be seen.
    QCOMPARE(QDir(exports.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
    QCOMPARE(Snapshot(run.folder), before);
}

void TestReportWindow::cancelledExportWritesNothing()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    run.Start();
    // An empty answer is the dialog cancelled. It has to be neither an error nor a write: no
    // message and the same folder.
    run.boxes.AnswerExport(std::nullopt);
    QTest::mouseClick(run.Find<QPushButton>("BtnExport"), Qt::LeftButton);
    QCOMPARE(run.boxes.ExportQuestions().size(), 1);
    QCOMPARE(run.boxes.Errors(), QStringList());
    QCOMPARE(Snapshot(run.folder), before);
}

void TestReportWindow::refusedExportShowsTheErrorNamingTheFile_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<ExportFormat>("format");

    QTest::newRow("CSV into a missing folder") << Refusal::MissingFolder << ExportFormat::DaysCsv;
    QTest::newRow("PDF into a read-only folder") << Refusal::ReadOnlyFolder << ExportFormat::ReportPdf;
    QTest::newRow("CSV into a read-only folder") << Refusal::ReadOnlyFolder << ExportFormat::DaysCsv;
}

void TestReportWindow::refusedExportShowsTheErrorNamingTheFile()
{
    QFETCH(Refusal, refusal);
    QFETCH(ExportFormat, format);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    QTemporaryDir exports;
    QString file = exports.filePath(QStringLiteral("bilan.pdf"));
    // Only one of the cases needs it, hence the optional. Declared after the temporary folder, it
    // is destroyed before that folder is removed.
    std::optional<ActAsOrdinaryUser> user;
    switch (refusal) {
    case Refusal::MissingFolder:
        // The missing part is the folder "absent", not only the file.
        file = exports.filePath(QStringLiteral("absent/jours.csv"));
        break;
    case Refusal::ReadOnlyFolder:
        user.emplace(exports.path());
        // Mode 0555 lets the folder be entered and listed but nothing be created in it. Root would
        // write there all the same, which is why the user is changed first.
        QVERIFY(::chmod(QFile::encodeName(exports.path()).constData(), 0555) == 0);
        break;
    }
    run.Start();
    run.boxes.AnswerExport(ExportTarget{format, file});
    QTest::mouseClick(run.Find<QPushButton>("BtnExport"), Qt::LeftButton);
    // The path is the one chosen by the user, in the box and again in the window's status line,
    // which stays after the box is closed.
    QCOMPARE(run.boxes.Errors(), QStringList{QStringLiteral("Impossible d'écrire dans %1.").arg(file)});
    QCOMPARE(run.Text("LabelExportStatus"),
             QStringLiteral("Rien n'a été exporté : Impossible d'écrire dans %1.").arg(file));
    // The folder has to be as empty as before: no export begun and no temporary file.
    QCOMPARE(QDir(exports.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(run.form->isVisible());
    ::chmod(QFile::encodeName(exports.path()).constData(), 0755);
}

void TestReportWindow::exportOverVerresFilesIsRefused_data()
{
    QTest::addColumn<OwnFile>("target");
    QTest::addColumn<ExportFormat>("format");
    // The reason, the program's folder written as <folder>.
    QTest::addColumn<QString>("error");

    // The place takes the path and its verb together, because a link is worded otherwise: it "mène
    // à" a file where the others are one. <folder> and <exports> are filled in by the test, as the
    // folders' paths are known only when it runs.
    const QString refused = QStringLiteral(
        "Écriture refusée : %1 un fichier de Verres (historique, réglages, "
        "questionnaire, archive ou programme), qu'un export ne remplace jamais. Choisissez un autre nom.");
    QTest::newRow("the log") << OwnFile::Log << ExportFormat::ReportPdf << refused.arg("<folder>Conso.ini est");
    QTest::newRow("the settings") << OwnFile::Settings << ExportFormat::DaysCsv << refused.arg("<folder>Setup.ini est");
    QTest::newRow("an archive") << OwnFile::Archive << ExportFormat::DaysCsv
                                << refused.arg("<folder>Conso2008-12.ini est");
    QTest::newRow("the daily window's program")
        << OwnFile::DailyProgram << ExportFormat::ReportPdf << refused.arg("<folder>verres est");
    QTest::newRow("the report's program")
        << OwnFile::ReportProgram << ExportFormat::ReportPdf << refused.arg("<folder>verres-bilan est");
    QTest::newRow("a link to the log") << OwnFile::LinkToTheLog << ExportFormat::ReportPdf
                                       << refused.arg("<exports>lien.pdf mène à <folder>Conso.ini,");
    // The message gives the path as it was typed, with its "sub/..", and not the resolved one.
    QTest::newRow("the log through a subfolder and ..")
        << OwnFile::ThroughASubfolder << ExportFormat::DaysCsv << refused.arg("<folder>sub/../Conso.ini est");
    QTest::newRow("the log in capitals") << OwnFile::LogInCapitals << ExportFormat::DaysCsv
                                         << refused.arg("<folder>CONSO.INI est");
}

void TestReportWindow::exportOverVerresFilesIsRefused()
{
    QFETCH(OwnFile, target);
    QFETCH(ExportFormat, format);
    QFETCH(QString, error);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    // The files have to exist, as targets and so that the snapshots can show them unchanged.
    run.folder.Write("Setup.ini", Crlf("[PARAM]\nTolerance=3\n"));
    run.folder.Write("Conso2008-12.ini", Crlf("[PARAM]\nMonth=12\n"));
    // The literal is cut in two because a hexadecimal escape takes in as many hex digits as
    // follow, and E is one: "\x7fELF" in one piece would not give the byte 7f followed by the
    // letters.
    run.folder.Write("verres", "\x7f"
                               "ELF daily");
    run.folder.Write("verres-bilan", "\x7f"
                                     "ELF report");
    // A path through sub/.. can be followed only if sub exists.
    QVERIFY(QDir(run.folder.Path()).mkdir(QStringLiteral("sub")));
    QTemporaryDir exports;
    const QString exportsPath = exports.path() + QLatin1Char('/');
    QString file;
    switch (target) {
    case OwnFile::Log:
        file = run.folder.File("Conso.ini");
        break;
    case OwnFile::Settings:
        file = run.folder.File("Setup.ini");
        break;
    case OwnFile::Archive:
        file = run.folder.File("Conso2008-12.ini");
        break;
    case OwnFile::DailyProgram:
        file = run.folder.File("verres");
        break;
    case OwnFile::ReportProgram:
        file = run.folder.File("verres-bilan");
        break;
    case OwnFile::LinkToTheLog:
        file = exportsPath + QStringLiteral("lien.pdf");
        QVERIFY(QFile::link(run.folder.File("Conso.ini"), file));
        break;
    case OwnFile::ThroughASubfolder:
        file = run.folder.File("sub/../Conso.ini");
        break;
    case OwnFile::LogInCapitals:
        file = run.folder.File("CONSO.INI");
        break;
    }
    // Both lists are taken after the switch, which may itself have put the link in the export
    // folder.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    const QStringList exportsBefore =
        QDir(exports.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    run.Start();
    run.boxes.AnswerExport(ExportTarget{format, file});
    QTest::mouseClick(run.Find<QPushButton>("BtnExport"), Qt::LeftButton);

    QCOMPARE(run.boxes.Errors(), QStringList{error.replace(QStringLiteral("<folder>"), run.folder.Path())
                                                 .replace(QStringLiteral("<exports>"), exportsPath)});
    // One message box, under the report's title.
    QCOMPARE(run.boxes.Titles(), QStringList{"Bilan de consommation"});
    QCOMPARE(Snapshot(run.folder), before);
    QCOMPARE(QDir(exports.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), exportsBefore);
    // Another name, through the dialog again, is written.
    run.boxes.AnswerExport(ExportTarget{ExportFormat::DaysCsv, exportsPath + QStringLiteral("jours.csv")});
    // After a refusal the window is still usable: the same button asks again and writes. The count
    // of errors staying at 1 shows that the second export raised none.
    QTest::mouseClick(run.Find<QPushButton>("BtnExport"), Qt::LeftButton);
    QCOMPARE(run.boxes.Errors().size(), 1);
    QVERIFY(QFileInfo::exists(exportsPath + QStringLiteral("jours.csv")));
    QCOMPARE(Snapshot(run.folder), before);
}

// A folder the report can enter but not list: the log shows, and the warning says its archives could not be read.
void TestReportWindow::unlistedFolderIsNamed()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    // An archive with a day of its own: if it were read, 30/12/2008 would have a cell, which the
    // last check rules out.
    run.folder.Write("Conso2008-12.ini", FirstLog(QDate(2008, 12, 31), {{QDate(2008, 12, 30), {1, 0, 0}}}));
    ActAsOrdinaryUser user(run.folder.Path());
    const QByteArray folder = QFile::encodeName(run.folder.Path());
    // Mode 0311 leaves the owner the right to enter the folder but not to list it. A file whose
    // name is known, such as Conso.ini, can still be opened; archives that have to be found by
    // listing cannot.
    QCOMPARE(::chmod(folder.constData(), 0311), 0);
    // Gives the rights back on any way out, so that the temporary folder can be removed. Declared
    // after user, it runs before user is destroyed.
    const auto listable = qScopeGuard([&] { ::chmod(folder.constData(), 0755); });
    run.Start();
    QVERIFY(run.Find("LabelSkipped")->isVisible());
    // absolutePath() drops the trailing slash that run.folder.Path() has, and the warning names
    // the folder without it.
    QCOMPARE(run.Text("LabelSkipped"),
             QStringLiteral("Le dossier %1 n'a pas pu être listé : ses archives mensuelles n'ont pas été lues, et le "
                            "bilan ne montre que ce que contient Conso.ini.")
                 .arg(QDir(run.folder.Path()).absolutePath()));
    QCOMPARE(
        run.SpokenDay(QDate(2009, 1, 5)),
        QStringLiteral(
            "lundi 5 janvier 2009 : jusqu'à 2 verres standard, soit 1,3 verre standard (bière 1, vin 0, alcool 0)"));
    QVERIFY(!run.Cell(QDate(2008, 12, 30)).isValid());
}

void TestReportWindow::reloadKeepsTheDayAndThePeriod()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 14)));
    // Twelve months reach further back than this log, so the range below still starts at its first
    // day; the period is recognised afterwards by the combo box.
    choosePeriod(run, Period::TwelveMonths);
    QCOMPARE(run.Text("LabelRange"),
             QStringLiteral("Du lundi 5 janvier 2009 au mardi 20 janvier 2009 : 16 jours, dont 14 renseignés."));

    // The daily window records Monday 19 afterwards: five glasses of spirits.
    QByteArray log = ThreeWeeksLog();
    // The section is added at the end, after 20/01: the report must not count on the log being in
    // order of date.
    log += "[19/01/2009]\r\nBeer=0\r\nWine=0\r\nAlcool=5\r\n";
    run.folder.Write("Conso.ini", log);
    run.form->Reload();

    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 14));
    QVERIFY(chosenInCalendar(run, QDate(2009, 1, 14)));
    // The choice of period must survive, not only the figures that come from it.
    QCOMPARE(run.Find<QComboBox>("ComboPeriod")->currentData().toInt(), int(Period::TwelveMonths));
    QCOMPARE(run.Text("LabelRange"),
             QStringLiteral("Du lundi 5 janvier 2009 au mardi 20 janvier 2009 : 16 jours, dont 15 renseignés."));
    const QModelIndex monday = run.Cell(QDate(2009, 1, 19));
    QCOMPARE(ReportRun::SpokenCell(run.Calendar(), monday.row(), monday.column()),
             QStringLiteral("lundi 19 janvier 2009 : plus de 2 verres standard, soit 8,0 verres standard (bière 0, vin "
                            "0, alcool 5)"));
    auto *weeks = run.Find<QTableView>("WeeksTable");
    // Five spirits are 5 * 1.6 = 8.0. With today's 1.152 the week holds 9.152, under 10, so only
    // the daily limit fails and the tooltip names that reason alone.
    QCOMPARE(ReportRun::ShownRow(weeks, 0).constLast(), QStringLiteral("non"));
    QCOMPARE(weeks->model()->index(0, 9).data(Qt::ToolTipRole).toString(),
             QStringLiteral("non : plus de 2 verres standard en un jour"));
    // Row 1 is the week of 14/01, the day kept as chosen.
    QCOMPARE(weeks->selectionModel()->selectedRows().constFirst().row(), 1);
    // 21.04 standard glasses and the five spirits' 8 over 15 days.
    QCOMPARE(run.Text("LabelPerWeek"), QStringLiteral("Verres standard : 13,6 par semaine, 1,9 par jour"));
    // 8.0 is at least 6, so there is one such day in 15 recorded, about 2 in a month. The average
    // line above comes from (21.04 + 8) / 15 = 1.936 a day, 13,6 a week.
    QCOMPARE(run.Text("LabelHeavyDays"), QStringLiteral("Jours à 6 verres standard ou plus : 1, soit 2,0 par mois"));
}

void TestReportWindow::reloadKeepsWhatEachViewShows()
{
    ReportRun run;
    prepare(run, Sample::OverAYear);
    run.Start();
    QVERIFY(run.form->SelectDay(QDate(2008, 11, 5)));
    QTableView *calendar = run.Calendar();
    auto *table = run.Find<QTableView>("WeeksTable");
    // The calendar's row of the week of Monday 26 May 2008, with a few pixels of the week before it in view; the
    // table's row 5 is the week of 15 December 2008.
    calendar->verticalScrollBar()->setValue(
        calendar->verticalHeader()->sectionPosition(run.Cell(QDate(2008, 5, 26)).row()) - 7);
    // The value is a row here, whereas the calendar above is scrolled in pixels: 7 pixels short of
    // a row leaves the end of the row before it at the top.
    table->verticalScrollBar()->setValue(5);
    // Reads the row at the very top of each view and names its week by content. A row number or a
    // scroll value would not do, since new weeks change both.
    const auto topWeeks = [&] {
        return QStringList{calendar->model()->index(calendar->rowAt(0), 0).data(Qt::ToolTipRole).toString(),
                           table->model()->index(table->rowAt(0), 0).data().toString()};
    };
    const QStringList shown = {
        QStringLiteral("lundi 19 mai 2008 : non renseigné"),
        QStringLiteral("15 – 21 déc. 2008"),
    };
    QCOMPARE(topWeeks(), shown);

    // A day recorded: the same weeks at the top of both views.
    run.folder.Write("Conso.ini", run.folder.Read("Conso.ini") + "[19/01/2009]\r\nBeer=1\r\nWine=0\r\nAlcool=0\r\n");
    // The added day fills a cell of the current week, so no row is added and both views must stay
    // exactly where they were.
    run.form->Reload();
    QCOMPARE(topWeeks(), shown);

    // A new week begins: it comes in below the calendar's rows and above the table's, which keep their weeks.
    run.Today(QDate(2009, 1, 26));
    run.form->Reload();
    QCOMPARE(topWeeks(), shown);
    // The new week took row 0 and pushed the others down by one, so the same week on top means row
    // 6 instead of 5.
    QCOMPARE(table->rowAt(0), 6);
    QCOMPARE(run.form->SelectedDay(), QDate(2008, 11, 5));

    // A table showing the newest week keeps showing the newest.
    table->scrollToTop();
    // The rule has this exception: at the very top the table follows the new week rather than
    // staying on the week it showed.
    run.Today(QDate(2009, 2, 2));
    run.form->Reload();
    QCOMPARE(table->model()->index(table->rowAt(0), 0).data().toString(), QStringLiteral("2 – 8 févr. 2009"));
}

void TestReportWindow::reloadForgetsADayTheHistoryNoLongerHolds()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 6)));
    // The days just outside the history, one before its first and one after today, are refused,
    // and a refusal leaves the earlier choice as it was.
    QVERIFY(!run.form->SelectDay(QDate(2009, 1, 4)));
    QVERIFY(!run.form->SelectDay(QDate(2009, 1, 21)));
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 6));

    // The history now starts on 16/01, so 06/01 has no cell any more and the choice falls back to
    // today, not to the nearest day left.
    run.folder.Write("Conso.ini", FirstLog(QDate(2009, 1, 20), {{QDate(2009, 1, 16), {0, 1, 0}}}));
    run.form->Reload();
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 20));
    QVERIFY(chosenInCalendar(run, QDate(2009, 1, 20)));

    // Everything gone: the sentence instead of the views.
    QFile::remove(run.folder.File("Conso.ini"));
    run.form->Reload();
    QVERIFY(run.Find("LabelNoHistory")->isVisible());
    // With no history there is no day to fall back to, and the chosen day becomes invalid.
    QVERIFY(!run.form->SelectedDay().isValid());
}

void TestReportWindow::reloadFollowsTheClock()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    // Only the clock moves on by a day; the log is not written again, so the new day is not
    // recorded.
    run.Today(QDate(2009, 1, 21));
    run.form->Reload();
    const QModelIndex tomorrow = run.Cell(QDate(2009, 1, 21));
    QVERIFY(tomorrow.isValid());
    QCOMPARE(ReportRun::SpokenCell(run.Calendar(), tomorrow.row(), tomorrow.column()),
             QStringLiteral("mercredi 21 janvier 2009, aujourd'hui : non renseigné"));
    const QModelIndex yesterday = run.Cell(QDate(2009, 1, 20));
    // The cell loses its "aujourd'hui" but keeps its glasses.
    QCOMPARE(
        ReportRun::SpokenCell(run.Calendar(), yesterday.row(), yesterday.column()),
        QStringLiteral("mardi 20 janvier 2009 : jusqu'à 2 verres standard, soit 1,2 verre standard (bière 0, vin 1, "
                       "alcool 0)"));
    // The choice is kept as a date: 20/01 was chosen because it was today, and it does not move on
    // with the clock.
    QCOMPARE(run.form->SelectedDay(), QDate(2009, 1, 20));
}

// Starts a QApplication, which widgets need, and runs the slots above. The class with its Q_OBJECT
// is defined in a .cpp, so the moc file has to be included after it.
QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
