#include "history/Guideline.h"
#include "history/HistorySupport.h"
#include "report/drawing/WeekChart.h"
#include "report/pdf/ReportPdf.h"
#include "report/text/ReportText.h"
#include "report/window/ReportDialogs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <limits>

// The report's pure parts: the weekly chart drawn from its weeks alone, the PDF and the format a file name asks for.
// The French words have their own table, in tst_reporttext.
class TestReportViews : public QObject
{
    Q_OBJECT

private slots:
    void weekChart_data();
    void weekChart();
    void movingAverage_data();
    void movingAverage();
    void weekChartFollowsTheGoal();
    void pdfIsAWholeDocument_data();
    void pdfIsAWholeDocument();
    void formatOfName_data();
    void formatOfName();
};

// addColumn and QFETCH carry these types through the meta-type system. The macro has to stand
// outside any namespace, which is why Slot and Slots are declared before the unnamed one.
Q_DECLARE_METATYPE(std::optional<ExportFormat>)
Q_DECLARE_METATYPE(ExportFormat)

enum class Slot
{
    Within,
    Above,
    // Days are recorded, but their total is 0 or negative, so no bar stands on the axis.
    Empty,
    NotRecorded,
    Incomplete, // three days recorded, nothing failing yet
};
using Slots = QList<Slot>;
Q_DECLARE_METATYPE(Slots)
Q_DECLARE_METATYPE(QList<std::optional<double>>)

namespace {

using Totals = QList<qint64>;
// A week in which no day is recorded.
constexpr qint64 nothing = std::numeric_limits<qint64>::min();

// The weeks of a history from Monday 05/01/2009 to today, the last week's Sunday, as Weeks() makes them: each week
// recorded whole with that total, glasses of wine at most 2 a day from Monday on and the rest on Monday, each one
// standard glass, or with no day recorded. The weeks marked Incomplete among the last have their first three days
// recorded only. The guideline's model gives each its verdict.
std::vector<Week> weeksOf(const Totals &totals, const Slots &drawn = {}, const Goal &goal = {})
{
    QList<std::pair<QDate, DayCounts>> days;
    const QDate first(2009, 1, 5);
    for (qsizetype i = 0; i < totals.size(); ++i) {
        if (totals[i] == nothing) {
            continue;
        }
        const qsizetype slot = i - (totals.size() - drawn.size());
        const int recorded = slot >= 0 && drawn[slot] == Slot::Incomplete ? 3 : 7;
        qint64 glasses[7] = {};
        qint64 left = totals[i];
        for (int day = 0; day < 5 && left > 0; ++day) {
            glasses[day] = std::min<qint64>(2, left);
            left -= glasses[day];
        }
        glasses[0] += left;
        for (int day = 0; day < recorded; ++day) {
            days.append({first.addDays(7 * i + day), {0, qint32(glasses[day]), 0}});
        }
    }
    ReportSettings settings = OneStandardGlassEach();
    settings.goal = goal;
    const std::vector<Week> weeks = Weeks(HistoryOf(first.addDays(7 * totals.size() - 1), days, settings));
    [&] { QCOMPARE(weeks.size(), std::size_t(totals.size())); }();
    return weeks;
}

// The same font serves the painter and the metrics given to the layout, so that both measure text
// alike. Its size is in pixels, which keeps it independent of the image's resolution.
QFont chartFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

// The colour at the nearest whole pixel, made fully opaque so that it compares equal to a qRgb
// value. The point has to lie inside the image.
QRgb pixel(const QImage &image, QPointF at)
{
    return image.pixel(at.toPoint()) | 0xFF000000;
}

} // namespace

void TestReportViews::weekChart_data()
{
    QTest::addColumn<Totals>("totals");
    QTest::addColumn<qint64>("top");
    // What each week's slot shows, oldest first: a green bar, a red bar with its mark, nothing, or the small box of a
    // week with nothing recorded.
    QTest::addColumn<Slots>("drawn");
    QTest::addColumn<QString>("words");

    const QString head = QStringLiteral("Verres standard par semaine, de la semaine du 5 janvier 2009 à celle du %1, "
                                        "avec le repère de 10 verres standard par semaine. ");
    QTest::newRow("one week within") << Totals{7} << qint64(12) << Slots{Slot::Within}
                                     << "Verres standard par semaine, pour la seule semaine du 5 janvier 2009, avec le "
                                        "repère de 10 verres standard par semaine. Aucune semaine hors des repères.";
    QTest::newRow("the guideline itself is within, one more is above")
        << Totals{10, 11} << qint64(12) << Slots{Slot::Within, Slot::Above}
        << head.arg("12 janvier 2009") + "Hors des repères : semaine du 12 janvier 2009, 11,0 verres standard.";
    QTest::newRow("a week with nothing recorded has no bar")
        << Totals{5, nothing, 3} << qint64(12) << Slots{Slot::Within, Slot::NotRecorded, Slot::Within}
        << head.arg("19 janvier 2009") + "Aucune semaine hors des repères. Semaines sans aucun jour renseigné : 1.";
    QTest::newRow("a week of no glass has no bar either")
        << Totals{0, 2} << qint64(12) << Slots{Slot::Empty, Slot::Within}
        << head.arg("12 janvier 2009") + "Aucune semaine hors des repères.";
    QTest::newRow("large totals set the scale")
        << Totals{95, 4} << qint64(100) << Slots{Slot::Above, Slot::Within}
        << head.arg("12 janvier 2009") + "Hors des repères : semaine du 5 janvier 2009, 95,0 verres standard.";
    QTest::newRow("every week above")
        << Totals{11, 30, 12} << qint64(30) << Slots{Slot::Above, Slot::Above, Slot::Above}
        << head.arg("19 janvier 2009") +
               "Hors des repères : semaine du 5 janvier 2009, 11,0 verres standard ; semaine du 12 janvier 2009, 30,0 "
               "verres standard ; semaine du 19 janvier 2009, 12,0 verres standard.";
    QTest::newRow("a week not settled is hatched and outlined, never green")
        << Totals{6, 4} << qint64(12) << Slots{Slot::Within, Slot::Incomplete}
        << head.arg("12 janvier 2009") + "Aucune semaine hors des repères.";
    QTest::newRow("a negative total draws nothing") << Totals{-4, 3} << qint64(12) << Slots{Slot::Empty, Slot::Within}
                                                    << head.arg("12 janvier 2009") + "Aucune semaine hors des repères.";
    // Sixty weeks: the 52 slots show the last 52, fifty-one weeks of 5 and the last one of 12.
    Totals sixty(59, 5);
    sixty.append(12);
    Slots lastFifty(51, Slot::Within);
    lastFifty.append(Slot::Above);
    QTest::newRow("sixty weeks: the last 52")
        << sixty << qint64(12) << lastFifty
        << QStringLiteral("Verres standard par semaine, de la semaine du 2 mars 2009 à celle du 22 février 2010, avec "
                          "le repère de 10 verres standard par semaine. Hors des repères : semaine du 22 février 2010, "
                          "12,0 verres standard.");
}

void TestReportViews::weekChart()
{
    QFETCH(Totals, totals);
    QFETCH(qint64, top);
    QFETCH(Slots, drawn);
    QFETCH(QString, words);

    const QRgb ground = qRgb(0xff, 0xff, 0xff);
    const QRgb grid = qRgb(0xe2, 0xe2, 0xe2);
    const QRgb axis = qRgb(0x90, 0x90, 0x90);
    const QRgb guideline = qRgb(0x24, 0x24, 0x24);
    const QRgb within = qRgb(0x5a, 0xa0, 0x46);
    const QRgb above = qRgb(0xc8, 0x3c, 0x2c);
    const QRgb mark = qRgb(0x9c, 0x1c, 0x1c);
    const QRgb box = qRgb(0xa0, 0xa0, 0xa0);
    const QRgb outline = qRgb(0x60, 0x60, 0x60);

    const std::vector<Week> weeks = weeksOf(totals, drawn);
    const QSize size(800, 300);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(chartFont());
        PaintWeekChart(painter, size, weeks);
    }
    QCOMPARE(LayOutWeekChart(size, weeks, QFontMetricsF(chartFont())).top, top);

    // The plot, read from the picture: the axis across its foot, the guideline, the highest gridline at its top.
    const auto firstFromTop = [&](int x, QRgb colour) {
        for (int y = 0; y < size.height(); ++y) {
            if (pixel(image, QPointF(x, y)) == colour) {
                return y;
            }
        }
        return -1;
    };
    const int middle = size.width() / 2;
    const int axisY = firstFromTop(middle, axis);
    QVERIFY(axisY > 0);
    int left = middle;
    int right = middle;
    // The average line may run along the axis where it is 0: the axis is wherever its row is not the ground.
    while (left > 0 && pixel(image, QPointF(left - 1, axisY)) != ground) {
        --left;
    }
    while (right < size.width() - 1 && pixel(image, QPointF(right + 1, axisY)) != ground) {
        ++right;
    }
    const int guidelineY = firstFromTop(middle, guideline);
    const int topY = firstFromTop(left + 1, grid);
    QVERIFY(guidelineY > 0 && topY >= 0 && topY < guidelineY && guidelineY < axisY);
    // The guideline is 10 on a scale that ends at the top.
    QVERIFY2(qAbs(qreal(axisY - guidelineY) / (axisY - topY) - 10.0 / qreal(top)) < 0.02,
             qPrintable(QStringLiteral("%1 %2 %3").arg(topY).arg(guidelineY).arg(axisY)));
    // It runs across the whole plot, over the bars.
    for (const int x : {left + 2, middle, right - 2}) {
        QVERIFY(pixel(image, QPointF(x, guidelineY)) == guideline);
    }

    // 52 slots of equal width, the newest week in the rightmost.
    const qreal slot = qreal(right - left) / 52;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const qint64 total = totals[totals.size() - drawn.size() + i];
        const int x = int(left + slot * qreal(52 - drawn.size() + i) + slot / 2);
        const QString which = QStringLiteral("slot %1 of %2").arg(i).arg(drawn.size());
        // Above the average's white casing, 5 pixels wide, which runs along the axis where the average is 0.
        const QRgb foot = pixel(image, QPointF(x, axisY - 4));
        bool marked = false;
        for (int y = axisY + 1; y < axisY + 20 && y < size.height(); ++y) {
            marked = marked || pixel(image, QPointF(x, y)) == mark;
        }
        QVERIFY2(marked == (drawn[i] == Slot::Above), qPrintable(which));
        switch (drawn[i]) {
        case Slot::Within:
        case Slot::Above: {
            QVERIFY2(foot == (drawn[i] == Slot::Above ? above : within), qPrintable(which));
            // As tall as its total on the plot's scale: its colour reaches that high somewhere across its width,
            // whatever lines cross it (the average's casing, 5 pixels wide, may lie along its top and hide 3 of them).
            int barTop = size.height();
            for (int dx = -3; dx <= 3; ++dx) {
                const int y = firstFromTop(x + dx, foot);
                barTop = y >= 0 ? std::min(barTop, y) : barTop;
            }
            const qreal expected = qreal(axisY - topY) * qreal(total) / qreal(top);
            QVERIFY2(qAbs(axisY - barTop - expected) <= 4,
                     qPrintable(which + QStringLiteral(": %1 pixels, not %2").arg(axisY - barTop).arg(expected)));
            break;
        }
        case Slot::Incomplete: {
            // An outline as tall as the total, and no bar colour inside.
            const int edgeTop = firstFromTop(x, outline);
            const qreal expected = qreal(axisY - topY) * qreal(total) / qreal(top);
            QVERIFY2(qAbs(axisY - edgeTop - expected) <= 2, qPrintable(which));
            for (int y = edgeTop; y < axisY; ++y) {
                QVERIFY2(pixel(image, QPointF(x, y)) != within && pixel(image, QPointF(x, y)) != above,
                         qPrintable(which));
            }
            break;
        }
        case Slot::Empty:
            QVERIFY2(foot == ground, qPrintable(which));
            QVERIFY2(pixel(image, QPointF(x, guidelineY + 3)) == ground, qPrintable(which));
            break;
        case Slot::NotRecorded: {
            bool boxed = false;
            for (int y = axisY - 12; y < axisY; ++y) {
                for (int dx = -6; dx <= 6; ++dx) {
                    boxed = boxed || pixel(image, QPointF(x + dx, y)) == box;
                }
            }
            QVERIFY2(boxed, qPrintable(which));
            QVERIFY2(pixel(image, QPointF(x, guidelineY + 3)) == ground, qPrintable(which));
            break;
        }
        }
    }
    // Left of the weeks shown, empty drawn.
    if (drawn.size() < 52) {
        QCOMPARE(pixel(image, QPointF(left + slot / 2, axisY - 2)), ground);
    }
    QCOMPARE(WeekChartDescription(weeks), words);
}

void TestReportViews::weekChartFollowsTheGoal()
{
    // At most 8 a week, 1,6 of margin: 8 reaches it, 9 comes near, 10 misses it; the guideline's 10 is within its
    // own yardstick. The current week, three days in, is in progress.
    const std::vector<Week> weeks = weeksOf(
        Totals{8, 9, 10, 4}, Slots{Slot::Within, Slot::Within, Slot::Within, Slot::Incomplete}, Goal{80, {}, {}});
    const QSize size(800, 300);
    const WeekChartLayout layout = LayOutWeekChart(size, weeks, QFontMetricsF(chartFont()));
    QCOMPARE(layout.bars.size(), std::size_t(4));
    QList<std::optional<GoalVerdict>> verdicts;
    QList<bool> hollow;
    QList<bool> marked;
    for (const WeekChartLayout::Bar &bar : layout.bars) {
        verdicts.append(bar.goal);
        hollow.append(bar.hollowMark);
        marked.append(!bar.mark.isEmpty());
        // The guideline's verdict stays, for the weeks table's column and the words.
        QVERIFY(!bar.above);
    }
    QCOMPARE(verdicts, (QList<std::optional<GoalVerdict>>{GoalVerdict::Reached, GoalVerdict::Near, GoalVerdict::Missed,
                                                          GoalVerdict::InProgress}));
    QCOMPARE(marked, (QList<bool>{false, true, true, false}));
    QCOMPARE(hollow, (QList<bool>{false, true, false, false}));
    // The goal's line at 8 on the plot's scale, below the guideline's, its label under it and inside the plot.
    QVERIFY(layout.goalY);
    QVERIFY(qAbs(layout.plot.bottom() - *layout.goalY - layout.plot.height() * 8 / qreal(layout.top)) < 0.5);
    QVERIFY(*layout.goalY > layout.guidelineY);
    QVERIFY(layout.plot.contains(layout.goalLabel) && layout.goalLabel.top() > *layout.goalY);

    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(chartFont());
        PaintWeekChart(painter, size, weeks);
    }
    // The bars' colours follow the review: green, orange, red, and no bar colour for the week in progress.
    const QList<QRgb> feet = {qRgb(0x5a, 0xa0, 0x46), qRgb(0xe8, 0x9a, 0x2e), qRgb(0xc8, 0x3c, 0x2c)};
    for (int i = 0; i < 4; ++i) {
        const WeekChartLayout::Bar &bar = layout.bars[std::size_t(i)];
        const QRgb foot = pixel(image, QPointF(bar.slot.center().x(), layout.plot.bottom() - 4));
        if (i < 3) {
            QCOMPARE(foot, feet[i]);
        } else {
            QVERIFY(!feet.contains(foot));
        }
    }
    // The goal's line in its violet, dotted: violet and white along it, away from the bars and its label.
    const QRgb violet = qRgb(0x6a, 0x1b, 0x9a);
    int violets = 0;
    int whites = 0;
    for (qreal x = layout.goalLabel.right() + 2; x < layout.bars.front().slot.left(); x += 1) {
        const QRgb seen = pixel(image, QPointF(x, *layout.goalY));
        violets += seen == violet ? 1 : 0;
        whites += seen == qRgb(0xff, 0xff, 0xff) ? 1 : 0;
    }
    QVERIFY2(violets > 10 && whites > 10, qPrintable(QStringLiteral("%1 violet, %2 white").arg(violets).arg(whites)));
    // Said in words too.
    QCOMPARE(
        WeekChartDescription(weeks),
        QStringLiteral("Verres standard par semaine, de la semaine du 5 janvier 2009 à celle du 26 janvier 2009, "
                       "avec le repère de 10 verres standard par semaine. Aucune semaine hors des repères. "
                       "Objectif : au plus 8 verres standard par semaine. Objectif atteint 1 semaine sur 3. Objectif "
                       "manqué : semaine du 19 janvier 2009, 10,0 verres standard."));
}

using Averages = QList<std::optional<double>>;

void TestReportViews::movingAverage_data()
{
    QTest::addColumn<Totals>("totals");
    // Each week's glasses a week at the pace of the recorded days of the four weeks ending with it.
    QTest::addColumn<Averages>("averages");
    // Where each point stands, as a share of the plot's height from its foot: the average over the plot's top, which
    // the largest figure and the gridlines' step set (40, 12 or 100 glasses here).
    QTest::addColumn<Averages>("heights");

    QTest::newRow("whole weeks: their mean") << Totals{7, 14, 21, 28, 35} << Averages{7.0, 10.5, 14.0, 17.5, 24.5}
                                             << Averages{0.175, 0.2625, 0.35, 0.4375, 0.6125};
    QTest::newRow("a week with nothing recorded counts for nothing, not for zero")
        << Totals{8, nothing, 12} << Averages{8.0, 8.0, 10.0} << Averages{8.0 / 12, 8.0 / 12, 10.0 / 12};
    QTest::newRow("none recorded in four weeks: no average")
        << Totals{5, nothing, nothing, nothing, nothing, 7} << Averages{5.0, 5.0, 5.0, 5.0, std::nullopt, 7.0}
        << Averages{5.0 / 12, 5.0 / 12, 5.0 / 12, 5.0 / 12, std::nullopt, 7.0 / 12};
    QTest::newRow("the week five back no longer counts")
        << Totals{84, 0, 0, 0, 0} << Averages{84.0, 42.0, 28.0, 21.0, 0.0} << Averages{0.84, 0.42, 0.28, 0.21, 0.0};
}

void TestReportViews::movingAverage()
{
    QFETCH(Totals, totals);
    QFETCH(Averages, averages);
    QFETCH(Averages, heights);

    const std::vector<Week> weeks = weeksOf(totals);
    const std::vector<std::optional<double>> computed = MovingAverages(weeks);
    QCOMPARE(Averages(computed.begin(), computed.end()), averages);

    // Drawn through each week's centre at its height on the plot.
    const QSize size(800, 300);
    const WeekChartLayout layout = LayOutWeekChart(size, weeks, QFontMetricsF(chartFont()));
    for (qsizetype i = 0; i < heights.size(); ++i) {
        const auto &point = layout.bars[std::size_t(i)].average;
        const QString which = QStringLiteral("week %1").arg(i);
        QVERIFY2(point.has_value() == heights[i].has_value(), qPrintable(which));
        if (point) {
            QCOMPARE(point->x(), layout.bars[std::size_t(i)].slot.center().x());
            const qreal height = (layout.plot.bottom() - point->y()) / layout.plot.height();
            QVERIFY2(qAbs(height - *heights[i]) < 0.001, qPrintable(which + QStringLiteral(": %1").arg(height)));
        }
    }

    // In black and white too it stays apart from the bars it crosses: dashes of its dark blue with gaps of a white
    // casing, which a bar's colour never shows through. Read along the line between each two points.
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(chartFont());
        PaintWeekChart(painter, size, weeks);
    }
    const QRgb average = qRgb(0x1f, 0x4e, 0x9c);
    const QRgb casing = qRgb(0xff, 0xff, 0xff);
    int dark = 0;
    int light = 0;
    for (std::size_t i = 0; i + 1 < layout.bars.size(); ++i) {
        const auto &from = layout.bars[i].average;
        const auto &to = layout.bars[i + 1].average;
        if (!from || !to) {
            continue;
        }
        for (qreal t = 0.1; t < 0.9; t += 0.02) {
            const QRgb seen = pixel(image, *from + (*to - *from) * t);
            dark += seen == average ? 1 : 0;
            light += seen == casing ? 1 : 0;
            QVERIFY2(seen == average || seen == casing || qGray(seen) > 200 || qBlue(seen) > qRed(seen),
                     qPrintable(QStringLiteral("week %1: %2").arg(i).arg(seen, 0, 16)));
        }
    }
    if (std::count_if(heights.begin(), heights.end(), [](const auto &height) { return height.has_value(); }) >= 2) {
        QVERIFY2(dark > 0 && light > 0, qPrintable(QStringLiteral("%1 dark, %2 light").arg(dark).arg(light)));
    }
}

void TestReportViews::pdfIsAWholeDocument_data()
{
    QTest::addColumn<int>("days");

    QTest::newRow("no history") << 0;
    // The 16 days up to Tuesday 20/01/2009 start on Monday 05/01, so they touch three weeks, the
    // last one unfinished.
    QTest::newRow("three weeks") << 16;
    QTest::newRow("two years, several pages") << 730;
}

void TestReportViews::pdfIsAWholeDocument()
{
    QFETCH(int, days);

    const QDate today(2009, 1, 20);
    QList<std::pair<QDate, DayCounts>> recorded;
    for (int i = days - 1; i >= 0; --i) {
        recorded.append({today.addDays(-i), {i % 3, i % 5 == 0 ? 4 : 1, 0}});
    }
    const History history = HistoryOf(today, recorded);
    const QByteArray pdf = ReportPdf(history, FiguresOf(history, Period::Everything));
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    const qsizetype pages = pdf.count("/Type /Page\n");
    QVERIFY2(pages >= (days > 365 ? 2 : 1), qPrintable(QString::number(pages)));
}

void TestReportViews::formatOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<ExportFormat>>("format");
    // The format picked in the export dialog, and what is then written.
    QTest::addColumn<ExportFormat>("picked");
    QTest::addColumn<ExportFormat>("written");

    QTest::newRow("csv") << "/tmp/jours.csv" << std::optional(ExportFormat::DaysCsv) << ExportFormat::DaysCsv
                         << ExportFormat::DaysCsv;
    // The extension is read whatever its case, and .pdf overrides the CSV picked.
    QTest::newRow("PDF in capitals") << "/tmp/BILAN.PDF" << std::optional(ExportFormat::ReportPdf)
                                     << ExportFormat::DaysCsv << ExportFormat::ReportPdf;
    QTest::newRow("the last extension counts") << "/tmp/jours.csv.pdf" << std::optional(ExportFormat::ReportPdf)
                                               << ExportFormat::MonthsCsv << ExportFormat::ReportPdf;
    QTest::newRow("no extension") << "/tmp/bilan" << std::optional<ExportFormat>() << ExportFormat::WeeksCsv
                                  << ExportFormat::WeeksCsv;
    QTest::newRow("another extension") << "/tmp/bilan.txt" << std::optional<ExportFormat>() << ExportFormat::ReportPdf
                                       << ExportFormat::ReportPdf;
    // Only the file's own name is searched, so a dot in the folder does not count and the format
    // picked stands.
    QTest::newRow("an extension on the folder only") << "/tmp/export.csv/bilan" << std::optional<ExportFormat>()
                                                     << ExportFormat::MonthsCsv << ExportFormat::MonthsCsv;
    // The name alone gives the days' CSV, as .csv cannot tell the three CSV exports apart; the one
    // picked in the dialog decides between them.
    QTest::newRow("a .csv keeps the CSV picked")
        << "/tmp/s.csv" << std::optional(ExportFormat::DaysCsv) << ExportFormat::WeeksCsv << ExportFormat::WeeksCsv;
    QTest::newRow("a .csv with the PDF picked is the days'")
        << "/tmp/s.csv" << std::optional(ExportFormat::DaysCsv) << ExportFormat::ReportPdf << ExportFormat::DaysCsv;
}

void TestReportViews::formatOfName()
{
    QFETCH(QString, name);
    QFETCH(std::optional<ExportFormat>, format);
    QFETCH(ExportFormat, picked);
    QFETCH(ExportFormat, written);
    QCOMPARE(FormatOfName(name), format);
    QCOMPARE(FormatOfChoice(name, picked), written);
}

// Fonts and painting need a running GUI application, which the main function made by this macro
// creates before the tests start.
QTEST_MAIN(TestReportViews)
#include "tst_reportviews.moc"
