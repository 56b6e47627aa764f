/*
 * Checks what is worked out from the last ten days: the average, the chart with its description in
 * words, and the number of days without alcohol. Some tests call AverageText, PaintChart and
 * ChartDescription directly; the others write a Conso.ini, start the form and read its panels, its
 * chart and the log. Day totals run from the oldest day at index 0 to today at index 9. Where a
 * test does not set the clock, today is 12/01/2009. The log and the clock must be ready before
 * Start(), because the first analysis and count happen there.
 */
#include "ChartSupport.h"
#include "FormSupport.h"
#include "review/Review.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QTest>

using DayTotals = std::array<qint64, 10>;
// Lets a test table hold the type. The alias is needed as well: the comma in std::array<qint64,
// 10> would split the macro's argument.
Q_DECLARE_METATYPE(DayTotals)

// What the window shows about the last ten days: the average, the chart and the days without alcohol.
class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void averageText_data();
    void averageText();
    void analysis_data();
    void analysis();
    void analysisFollowsEveryChange();
    void chart_data();
    void chart();
    void repaintReadsNoFile();
    void abstinence_data();
    void abstinence();
    void abstinenceIgnoresDaylightSaving_data();
    void abstinenceIgnoresDaylightSaving();
    void unreadableStopDate();
};

namespace {

// Paints a chart without a window, so that the size and tolerance can be chosen freely. The image
// starts white because the chart's own background is black: an area left unpainted stays visible
// as an error.
QImage drawn(const DayTotals &totals, qint32 tolerance, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChart(painter, size, totals, tolerance);
    return image;
}

} // namespace

// The average is the total divided by ten, with one decimal that is left out when it is zero: 125
// gives 12.5 and 20 gives 2.
void TestReview::averageText_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");

    QTest::newRow("23") << qint64(23) << "2.3";
    QTest::newRow("20") << qint64(20) << "2";
    QTest::newRow("7") << qint64(7) << "0.7";
    QTest::newRow("125") << qint64(125) << "12.5";
    QTest::newRow("0") << qint64(0) << "0";
    // A negative total loses its fraction and is cut toward zero: -7 becomes 0 and -17 becomes -1.
    QTest::newRow("-7") << qint64(-7) << "0";
    QTest::newRow("-17") << qint64(-17) << "-1";
    // This is 10 x 3 x 2147483647, the total when all three counts are at their 32-bit maximum on
    // each of the ten days.
    QTest::newRow("beyond 32 bits") << qint64(64424509410) << "6442450941";
}

void TestReview::averageText()
{
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(AverageText(total), text);
}

void TestReview::analysis_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QList<qint64>>("totals");
    QTest::addColumn<QString>("caption");

    // The parentheses matter: they make ten zeros, where braces would make a list of the two
    // values 10 and 0.
    const QList<qint64> nothing(10, 0);
    QTest::newRow("no log") << QByteArray() << nothing << "0 verres/jours";
    // The window runs from 03/01 to 12/01, so 08/01 lands at index 5, and 2 glasses over ten days
    // make 0.2.
    QTest::newRow("one day of two glasses") << Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\n[08/01/2009]\nWine=2\n")
                                            << QList<qint64>{0, 0, 0, 0, 0, 2, 0, 0, 0, 0} << "0.2 verres/jours";
    // Letters and fractions count nothing, the other values still count; a leading space is allowed.
    QTest::newRow("values that are not numbers")
        << Fixture("ini/notnumbers.ini") << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1} << "0.1 verres/jours";
    // The nines on 02/01 and 13/01 lie one day outside either end and must not count. What remains
    // is 1 + 2 + 3 = 6 on the oldest day and 4 today, 10 in all, an average of 1.
    QTest::newRow("the ten days and no others")
        << Crlf("[02/01/2009]\nBeer=9\n[03/01/2009]\nBeer=1\nWine=2\nAlcool=3\n[12/01/2009]\nAlcool=4\n"
                "[13/01/2009]\nBeer=9\n")
        << QList<qint64>{6, 0, 0, 0, 0, 0, 0, 0, 0, 4} << "1 verres/jours";
    QTest::newRow("zeros carried over") << Crlf("[10/01/2009]\nBeer=0\nWine=0\nAlcool=0\n") << nothing
                                        << "0 verres/jours";
    QTest::newRow("negative") << Crlf("[05/01/2009]\nBeer=-17\n") << QList<qint64>{0, 0, -17, 0, 0, 0, 0, 0, 0, 0}
                              << "-1 verres/jours";
    // Each count fits in 32 bits but their sum, 6442450941, does not, so the day totals have to be
    // added in 64 bits.
    QTest::newRow("sums beyond 32 bits") << Crlf("[11/01/2009]\nBeer=2147483647\nWine=2147483647\nAlcool=2147483647\n")
                                         << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 6442450941, 0}
                                         << "644245094.1 verres/jours";
}

void TestReview::analysis()
{
    QFETCH(QByteArray, log);
    QFETCH(QList<qint64>, totals);
    QFETCH(QString, caption);

    ProgramRun run;
    // An empty log in the table means that no file is written at all, which is how the program
    // finds its folder on a first run.
    if (!log.isEmpty()) {
        run.folder.Write("Conso.ini", log);
    }
    run.Start();
    QCOMPARE(run.ShownDayTotals(), totals);
    QCOMPARE(run.Text("Panel1"), caption);
}

void TestReview::analysisFollowsEveryChange()
{
    ProgramRun run;
    // The 3 glasses on 11/01 reach the tolerance without passing it, so the words below must not
    // mark that day as an excess.
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\n[03/01/2009]\nWine=2\n[11/01/2009]\n"
                                       "Wine=3\n"));
    run.Start();
    // The chart is a picture to a screen reader, named, and described in words that follow every analysis.
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(run.Find("PaintBox1"));
    // The query can return null, and the test must stop here before the pointer is used. Qt owns
    // the interface, so it is not deleted.
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Graphic);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Graphique des dix derniers jours"));
    const QString words =
        QStringLiteral("Verres par jour, du plus ancien à aujourd'hui : %1. Un excès dépasse 3 verres.");
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.5 verres/jours"));
    QCOMPARE(chart->text(QAccessible::Description), words.arg("2, 0, 0, 0, 0, 0, 0, 0, 3, 0"));

    // The total goes from 5 to 7. No analysis is asked for: typing alone must renew both the
    // caption and the description.
    Type(run.Field("EditNbBeer"), "2");
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.7 verres/jours"));
    QCOMPARE(chart->text(QAccessible::Description), words.arg("2, 0, 0, 0, 0, 0, 0, 0, 3, 2"));
    Type(run.Field("EditNbAlcool"), "4");
    QCOMPARE(run.Text("Panel1"), QStringLiteral("1.1 verres/jours"));
    // Today now holds 2 beers and 4 glasses of alcohol. 6 is above the tolerance of 3, so the mark
    // appears, and the total of 11 gives 1.1.
    QCOMPARE(chart->text(QAccessible::Description), words.arg("2, 0, 0, 0, 0, 0, 0, 0, 3, 6 (excès)"));
    // An emptied field counts as zero, so today falls back to 2 and loses its mark.
    run.Field("EditNbAlcool")->clear();
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.7 verres/jours"));
    QCOMPARE(chart->text(QAccessible::Description), words.arg("2, 0, 0, 0, 0, 0, 0, 0, 3, 2"));
}

void TestReview::chart_data()
{
    QTest::addColumn<DayTotals>("totals");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QSize>("size");
    // The bars expected, each with its rectangle and colour; a day whose total is zero or less has
    // none.
    QTest::addColumn<Bars>("bars");
    QTest::addColumn<QString>("words");

    const QSize designed(151, 103);
    // The second placeholder takes the number together with its noun, because the noun changes
    // with the number: 0 and 1 take the singular "verre".
    const QString words = QStringLiteral("Verres par jour, du plus ancien à aujourd'hui : %1. Un excès dépasse %2.");
    QTest::newRow("nothing drunk: plain black")
        << DayTotals{} << 3 << designed << Bars{} << words.arg("0, 0, 0, 0, 0, 0, 0, 0, 0, 0", "3 verres");
    // Scale 5: the bar is 103 * 4 / 5 = 82 pixels high, at x = 136.
    QTest::newRow("one excess") << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 4} << 3 << designed
                                << Bars{{QRect(136, 21, 14, 82), chartRed}}
                                << words.arg("0, 0, 0, 0, 0, 0, 0, 0, 0, 4 (excès)", "3 verres");
    // The scale is the largest total plus one, and heights are cut to whole pixels. With a scale
    // of 5, two glasses give 103 * 2 / 5 = 41, three give 61 and four give 82. The added one keeps
    // the tallest bar below the top edge.
    QTest::newRow("below, at and above the tolerance")
        << DayTotals{2, 3, 4, 0, 0, 0, 0, 0, 0, 0} << 3 << designed
        << Bars{{DayBar(0, 41), chartGreen}, {DayBar(1, 61), chartGreen}, {DayBar(2, 82), chartRed}}
        << words.arg("2, 3, 4 (excès), 0, 0, 0, 0, 0, 0, 0", "3 verres");
    // Scale 7: one glass is 103 / 7 = 14 pixels high and six are 88. The two days of 3 glasses
    // stay green, whatever stands beside them.
    QTest::newRow("red bars are excesses, the tolerance itself is not")
        << DayTotals{0, 1, 2, 3, 4, 5, 0, 0, 6, 3} << 3 << designed
        << Bars{{DayBar(1, 14), chartGreen}, {DayBar(2, 29), chartGreen}, {DayBar(3, 44), chartGreen},
                {DayBar(4, 58), chartRed},   {DayBar(5, 73), chartRed},   {DayBar(8, 88), chartRed},
                {DayBar(9, 44), chartGreen}}
        << words.arg("0, 1, 2, 3, 4 (excès), 5 (excès), 0, 0, 6 (excès), 3", "3 verres");
    QTest::newRow("tolerance 0 makes every glass red")
        << DayTotals{1, 0, 0, 0, 0, 0, 0, 0, 0, 1} << 0 << designed
        << Bars{{DayBar(0, 51), chartRed}, {DayBar(9, 51), chartRed}}
        << words.arg("1 (excès), 0, 0, 0, 0, 0, 0, 0, 0, 1 (excès)", "0 verre");
    QTest::newRow("one glass, singular") << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 1, 2} << 1 << designed
                                         << Bars{{DayBar(8, 34), chartGreen}, {DayBar(9, 68), chartRed}}
                                         << words.arg("0, 0, 0, 0, 0, 0, 0, 0, 1, 2 (excès)", "1 verre");
    // Scale 11, with the tolerance in the middle: 5 glasses are still green and 6 are the first
    // red.
    QTest::newRow("every day") << DayTotals{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 5 << designed
                               << Bars{{DayBar(0, 9), chartGreen},  {DayBar(1, 18), chartGreen},
                                       {DayBar(2, 28), chartGreen}, {DayBar(3, 37), chartGreen},
                                       {DayBar(4, 46), chartGreen}, {DayBar(5, 56), chartRed},
                                       {DayBar(6, 65), chartRed},   {DayBar(7, 74), chartRed},
                                       {DayBar(8, 84), chartRed},   {DayBar(9, 93), chartRed}}
                               << words.arg("1, 2, 3, 4, 5, 6 (excès), 7 (excès), 8 (excès), 9 (excès), 10 (excès)",
                                            "5 verres");
    // A negative total puts a bar's top below its bottom: nothing is drawn for it.
    QTest::newRow("a negative total draws nothing")
        << DayTotals{-5, 0, 0, 0, 0, 0, 0, 0, 0, 4} << 3 << designed << Bars{{DayBar(9, 82), chartRed}}
        << words.arg("-5, 0, 0, 0, 0, 0, 0, 0, 0, 4 (excès)", "3 verres");
    // The largest total here is -1, so adding one would give a scale of 0 and a division by zero.
    // The row makes sure that such totals still end in an empty chart.
    QTest::newRow("every total negative: plain black")
        << DayTotals{-1, -1, -1, -1, -1, -1, -1, -1, -1, -2} << 3 << designed << Bars{}
        << words.arg("-1, -1, -1, -1, -1, -1, -1, -1, -1, -2", "3 verres");
    // 103 * 30 000 000 does not fit in 32 bits.
    QTest::newRow("huge totals stay in the box")
        << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 15000000, 30000000} << 3 << designed
        << Bars{{DayBar(8, 51), chartRed}, {DayBar(9, 102), chartRed}}
        << words.arg("0, 0, 0, 0, 0, 0, 0, 0, 15000000 (excès), 30000000 (excès)", "3 verres");
    // 103 * 6442450941 / 6442450942 is cut to 102, so even the largest bar leaves one pixel free
    // at the top.
    QTest::newRow("a total past 32 bits")
        << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941} << 3 << designed << Bars{{DayBar(9, 102), chartRed}}
        << words.arg("0, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941 (excès)", "3 verres");
    QTest::newRow("damaged log: negative and huge totals")
        << DayTotals{-5, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941} << 3 << designed << Bars{{DayBar(9, 102), chartRed}}
        << words.arg("-5, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941 (excès)", "3 verres");
    // On a screen scaled by two the box has 302 x 206 pixels: slots of 30, bars 29 wide at 1, 31, 61 ...
    const QSize doubled(302, 206);
    // The height is 206 * 4 / 5 = 164, which puts the top at 206 - 164 = 42.
    QTest::newRow("one excess, scaled by two")
        << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 4} << 3 << doubled << Bars{{QRect(271, 42, 29, 164), chartRed}}
        << words.arg("0, 0, 0, 0, 0, 0, 0, 0, 0, 4 (excès)", "3 verres");
    // Heights come from the real pixels and are not doubled afterwards: two glasses give 206 * 2 /
    // 11 = 37, where doubling the 18 of the small chart would give 36.
    QTest::newRow("every day, scaled by two")
        << DayTotals{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 5 << doubled
        << Bars{{QRect(1, 188, 29, 18), chartGreen},   {QRect(31, 169, 29, 37), chartGreen},
                {QRect(61, 150, 29, 56), chartGreen},  {QRect(91, 132, 29, 74), chartGreen},
                {QRect(121, 113, 29, 93), chartGreen}, {QRect(151, 94, 29, 112), chartRed},
                {QRect(181, 75, 29, 131), chartRed},   {QRect(211, 57, 29, 149), chartRed},
                {QRect(241, 38, 29, 168), chartRed},   {QRect(271, 19, 29, 187), chartRed}}
        << words.arg("1, 2, 3, 4, 5, 6 (excès), 7 (excès), 8 (excès), 9 (excès), 10 (excès)", "5 verres");
}

void TestReview::chart()
{
    QFETCH(DayTotals, totals);
    QFETCH(int, tolerance);
    QFETCH(QSize, size);
    QFETCH(Bars, bars);
    QFETCH(QString, words);
    // Picture and words are checked against the same totals and tolerance, so a day drawn in red
    // is also the day called an excess.
    ExpectBars(drawn(totals, tolerance, size), bars);
    QCOMPARE(ChartDescription(totals, tolerance), words);
}

void TestReview::repaintReadsNoFile()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.Start();
    Type(run.Field("EditNbWine"), "4");
    const QImage before = run.Chart();
    ExpectBars(before, {{QRect(136, 21, 14, 82), chartRed}});

    // The log is gone, but a repaint draws what the last analysis found.
    QVERIFY(QFile::remove(run.folder.File("Conso.ini")));
    // repaint() paints before it returns, unlike update(), so the picture compared next is sure to
    // come after the log was removed.
    run.Find("PaintBox1")->repaint();
    QCOMPARE(run.Chart(), before);
    // Painting must not bring the log back either.
    QVERIFY(!run.folder.Exists("Conso.ini"));
}

// The count is the number of whole days between 00:00:01 on the stop date and now. Any glasses
// today make it 0, and a count of 1 shows as "?" until something has been typed. Typing does not
// move a stored stop date, so the last column repeats the first one except where there was none.
void TestReview::abstinence_data()
{
    QTest::addColumn<QByteArray>("stopDate");
    QTest::addColumn<TDateTime>("now");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QByteArray>("storedStopDate");

    const QStringList nothing = {"", "", ""};
    QTest::newRow("two days") << QByteArray("10/01/2009") << At(2009, 1, 12, 8) << nothing << "2"
                              << QByteArray("10/01/2009");
    QTest::newRow("one day, nothing typed")
        << QByteArray("11/01/2009") << At(2009, 1, 12, 8) << nothing << "?" << QByteArray("11/01/2009");
    QTest::newRow("one day, zero typed") << QByteArray("11/01/2009") << At(2009, 1, 12, 8) << QStringList{"", "0", ""}
                                         << "1" << QByteArray("11/01/2009");
    QTest::newRow("drinks today") << QByteArray("05/01/2009") << At(2009, 1, 12, 8) << QStringList{"", "", "2"} << "0"
                                  << QByteArray("05/01/2009");
    // The sum of the three fields decides, not each field alone: 2 and -2 make 0, so the day
    // counts as one without alcohol.
    QTest::newRow("counts that cancel out") << QByteArray("10/01/2009") << At(2009, 1, 12, 8)
                                            << QStringList{"2", "-2", ""} << "2" << QByteArray("10/01/2009");
    // The sum is 4294967296, exactly 2 to the power 32. In 32 bits it would wrap to 0 and look
    // like a day without a drink.
    QTest::newRow("counts that cancel out in 32 bits only")
        << QByteArray("10/01/2009") << At(2009, 1, 12, 8) << QStringList{"2147483647", "2147483647", "2"} << "0"
        << QByteArray("10/01/2009");
    // Without a stop date the start stores today's, and the count begins at 0.
    QTest::newRow("no stop date yet") << QByteArray() << At(2009, 1, 12, 8) << nothing << "0"
                                      << QByteArray("12/01/2009");
    // One second short of two whole days, so the count is 1, and with nothing typed it shows as
    // "?".
    QTest::newRow("in the first second of the day")
        << QByteArray("10/01/2009") << At(2009, 1, 12, 0, 0, 0) << nothing << "?" << QByteArray("10/01/2009");
    // The stop date lies in the future and the distance is taken without its sign: 2 days and 16
    // hours, cut to 2.
    QTest::newRow("clock set back") << QByteArray("15/01/2009") << At(2009, 1, 12, 8) << nothing << "2"
                                    << QByteArray("15/01/2009");
    // The span contains 29 February 2008, hence 366 and not 365.
    QTest::newRow("a year") << QByteArray("12/01/2008") << At(2009, 1, 12, 8) << nothing << "366"
                            << QByteArray("12/01/2008");
}

void TestReview::abstinence()
{
    QFETCH(QByteArray, stopDate);
    QFETCH(TDateTime, now);
    QFETCH(QStringList, typed);
    QFETCH(QString, panel);
    QFETCH(QByteArray, storedStopDate);

    ProgramRun run;
    QByteArray log = "[PARAM]\r\nMonth=1\r\nDate=01/01/2009\r\n";
    // For an empty stop date the whole line is left out, so the key is missing and not merely
    // blank.
    if (!stopDate.isEmpty()) {
        log += "Stop Date=" + stopDate + "\r\n";
    }
    run.folder.Write("Conso.ini", log);
    // The clock has to be set before the start, which reads it to open the day and to count.
    run.clock.Set(now);
    run.Start();
    run.Field("EditNbBeer")->setText(typed[0]);
    run.Field("EditNbWine")->setText(typed[1]);
    run.Field("EditNbAlcool")->setText(typed[2]);

    QCOMPARE(run.Text("PanelAbstinence"), panel);
    QCOMPARE(run.Value("PARAM", "Stop Date"), storedStopDate);
}

void TestReview::abstinenceIgnoresDaylightSaving_data()
{
    QTest::addColumn<QByteArray>("stopDate");
    QTest::addColumn<TDateTime>("now");
    QTest::addColumn<QString>("panel");

    // Europe/Paris: clocks go forward on 29 March 2009 and back on 25 October 2009.
    QTest::newRow("spring, just after") << QByteArray("28/03/2009") << At(2009, 3, 30, 0, 0, 1) << "2";
    // One second short of two days by the calendar. Together with the row above it pins the exact
    // moment at which the count changes.
    QTest::newRow("spring, just before") << QByteArray("28/03/2009") << At(2009, 3, 30, 0, 0, 0) << "1";
    QTest::newRow("spring, in the lost hour") << QByteArray("28/03/2009") << At(2009, 3, 29, 2, 30) << "1";
    // In each season the calendar decides, not the hours that really passed. From 24 October at
    // 00:00:01 to this moment there are 49 hours, while the two days in spring have only 47, which
    // a count of elapsed time would cut to 1.
    QTest::newRow("autumn, just after") << QByteArray("24/10/2009") << At(2009, 10, 26, 0, 0, 1) << "2";
    QTest::newRow("autumn, just before") << QByteArray("24/10/2009") << At(2009, 10, 26, 0, 0, 0) << "1";
    // 02:30 occurs twice on this date; either one gives the same count.
    QTest::newRow("autumn, in the repeated hour") << QByteArray("24/10/2009") << At(2009, 10, 25, 2, 30) << "1";
}

void TestReview::abstinenceIgnoresDaylightSaving()
{
    QFETCH(QByteArray, stopDate);
    QFETCH(TDateTime, now);
    QFETCH(QString, panel);
    // In a zone without these clock changes the rows would pass without proving anything, so the
    // zone itself is checked first.
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Paris"));

    ProgramRun run;
    // The stored month follows the test's clock, so the start does not meet a new month on top of
    // the date being tested.
    run.folder.Write("Conso.ini", "[PARAM]\r\nMonth=" + QByteArray::number(now.date().month()) +
                                      "\r\nDate=01/01/2009\r\nStop Date=" + stopDate + "\r\n");
    run.clock.Set(now);
    run.Start();
    // A typed zero is needed because a count of 1 would otherwise show as "?".
    run.Field("EditNbWine")->setText("0");
    QCOMPARE(run.Text("PanelAbstinence"), panel);
}

void TestReview::unreadableStopDate()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=hier\n[11/01/2009]\nWine=5\n"));
    TMainForm &form = run.Start();
    // The time is joined to the stored text before it is read, which is why the message names a
    // time that the log does not contain.
    const QString error = QStringLiteral("'hier 00:00:01' ne correspond pas à une date et une heure correctes.");

    // The start-up stops at the count, with the day opened and the analysis done.
    QCOMPARE(run.boxes.Errors(), QStringList{error});
    QVERIFY(form.isVisible());
    // The day was opened before the count failed, so the new date is already in the log.
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("12/01/2009"));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.5 verres/jours"));
    QCOMPARE(run.Text("PanelAbstinence"), QString());

    // A change is saved, but the analysis that would follow is skipped.
    Type(run.Field("EditNbWine"), "0");
    QCOMPARE(run.boxes.Errors(), QStringList({error, error}));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("0"));
    QCOMPARE(run.Text("Panel1"), QStringLiteral("0.5 verres/jours"));

    // Closing with nothing drunk needs the count, and fails; a glass makes it possible, and the day being open,
    // closing moves the stop date.
    run.Button("Ok")->click();
    // Three errors so far: one at the start, one for the typed zero and one for this click.
    QCOMPARE(run.boxes.Errors().size(), 3);
    QVERIFY(!form.IsClosed());
    // With a glass today the count is 0 whatever the stop date says, so the unreadable text no
    // longer stands in the way.
    run.Field("EditNbWine")->setText("1");
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("0"));
    run.Button("Ok")->click();
    QVERIFY(form.IsClosed());
    // Closing replaces the unreadable text with today's date, so the next start has a stop date it
    // can read.
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
