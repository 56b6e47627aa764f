#include "history/Guideline.h"
#include "history/HistorySupport.h"
#include "report/ReportDialogs.h"
#include "report/ReportPdf.h"
#include "report/ReportText.h"
#include "report/WeekChart.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <limits>

// The report's pure parts: the weekly chart drawn from its weeks alone, the French words, the PDF and the format a
// file name asks for.
class TestReportViews : public QObject
{
    Q_OBJECT

private slots:
    void weekChart_data();
    void weekChart();
    void frenchWords_data();
    void frenchWords();
    void pdfIsAWholeDocument_data();
    void pdfIsAWholeDocument();
    void formatOfName_data();
    void formatOfName();
};

Q_DECLARE_METATYPE(std::optional<ExportFormat>)

namespace {

using Totals = QList<qint64>;
// A week in which no day is recorded.
constexpr qint64 nothing = std::numeric_limits<qint64>::min();

// Weeks from Monday 05/01/2009, each recorded whole with that total, or with no day recorded.
std::vector<Week> weeksOf(const Totals &totals)
{
    std::vector<Week> weeks;
    for (qsizetype i = 0; i < totals.size(); ++i) {
        Week week;
        week.monday = QDate(2009, 1, 5).addDays(7 * i);
        week.countedDays = 7;
        if (totals[i] != nothing) {
            week.recordedDays = 7;
            week.total = totals[i];
            week.wine = totals[i];
        }
        weeks.push_back(week);
    }
    return weeks;
}

QFont chartFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QRgb pixel(const QImage &image, QPointF at)
{
    return image.pixel(at.toPoint()) | 0xFF000000;
}

} // namespace

void TestReportViews::weekChart_data()
{
    QTest::addColumn<Totals>("totals");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<QString>("words");

    const QString head = QStringLiteral("Verres par semaine, de la semaine du 5 janvier 2009 à celle du %1, avec le "
                                        "repère de 10 verres par semaine. ");
    QTest::newRow("one week within") << Totals{7} << qint64(12)
                                     << "Verres par semaine, pour la seule semaine du 5 janvier 2009, avec le repère "
                                        "de 10 verres par semaine. Aucune semaine au-dessus du repère.";
    QTest::newRow("the guideline itself is within, one more is above")
        << Totals{10, 11} << qint64(12)
        << head.arg("12 janvier 2009") + "Au-dessus du repère : semaine du 12 janvier 2009, 11 verres.";
    QTest::newRow("a week with nothing recorded has no bar")
        << Totals{5, nothing, 3} << qint64(12)
        << head.arg("19 janvier 2009") + "Aucune semaine au-dessus du repère. Semaines sans aucun jour renseigné : 1.";
    QTest::newRow("a week of no glass has no bar either")
        << Totals{0, 2} << qint64(12) << head.arg("12 janvier 2009") + "Aucune semaine au-dessus du repère.";
    QTest::newRow("large totals set the scale")
        << Totals{95, 4} << qint64(100)
        << head.arg("12 janvier 2009") + "Au-dessus du repère : semaine du 5 janvier 2009, 95 verres.";
    QTest::newRow("every week above")
        << Totals{11, 30, 12} << qint64(30)
        << head.arg("19 janvier 2009") +
               "Au-dessus du repère : semaine du 5 janvier 2009, 11 verres ; semaine du 12 janvier 2009, 30 verres ; "
               "semaine du 19 janvier 2009, 12 verres.";
    QTest::newRow("a negative total draws nothing")
        << Totals{-4, 3} << qint64(12) << head.arg("12 janvier 2009") + "Aucune semaine au-dessus du repère.";
    Totals sixty(59, 5);
    sixty.append(12);
    QTest::newRow("sixty weeks: the last 52")
        << sixty << qint64(12)
        << QStringLiteral("Verres par semaine, de la semaine du 2 mars 2009 à celle du 22 février 2010, avec le "
                          "repère de 10 verres par semaine. Au-dessus du repère : semaine du 22 février 2010, 12 "
                          "verres.");
}

void TestReportViews::weekChart()
{
    QFETCH(Totals, totals);
    QFETCH(qint64, top);
    QFETCH(QString, words);

    const std::vector<Week> weeks = weeksOf(totals);
    const QSize size(800, 300);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(chartFont());
        PaintWeekChart(painter, size, weeks);
    }
    const WeekChartLayout layout = LayOutWeekChart(size, weeks, QFontMetricsF(chartFont()));
    const QRectF &plot = layout.plot;
    QVERIFY(QRectF(QPointF(0, 0), size).contains(plot));
    QCOMPARE(layout.top, top);

    // The weeks shown, oldest first, the newest in the rightmost of the 52 slots.
    const std::size_t shown = std::min<std::size_t>(weeks.size(), ChartWeeks);
    QCOMPARE(layout.bars.size(), shown);
    QCOMPARE(layout.bars.back().monday, weeks.back().monday);
    QCOMPARE(layout.bars.front().monday, weeks[weeks.size() - shown].monday);
    QVERIFY(qAbs(layout.bars.back().slot.right() - plot.right()) < 0.5);

    for (std::size_t i = 0; i < shown; ++i) {
        const Week &week = weeks[weeks.size() - shown + i];
        const WeekChartLayout::Bar &bar = layout.bars[i];
        const QString which = QStringLiteral("week %1").arg(i);
        const bool above = week.total > WeeklyLimit;
        QCOMPARE(bar.above, above);
        if (week.recordedDays > 0 && week.total > 0) {
            QVERIFY2(qAbs(bar.bar.height() - plot.height() * qreal(week.total) / qreal(top)) < 1, qPrintable(which));
            QVERIFY2(qAbs(bar.bar.bottom() - plot.bottom()) < 0.5, qPrintable(which));
            QCOMPARE(pixel(image, {bar.bar.center().x(), bar.bar.bottom() - 2}), ChartBarColour(above).rgb());
        } else {
            QVERIFY2(bar.bar.isEmpty(), qPrintable(which));
            QCOMPARE(pixel(image, {bar.slot.center().x(), plot.top() + 2}), qRgb(255, 255, 255));
        }
        // A week above the guideline has its mark under the plot; no other has.
        QCOMPARE(!bar.mark.isEmpty(), above);
        if (above) {
            QVERIFY(bar.mark.top() >= plot.bottom());
            QCOMPARE(pixel(image, {bar.mark.center().x(), bar.mark.bottom() - 1.5}), ChartMarkColour().rgb());
        }
    }

    // The guideline lies at 10 on the scale, drawn across the whole plot, over the bars.
    QVERIFY(qAbs(layout.guidelineY - (plot.bottom() - plot.height() * qreal(WeeklyLimit) / qreal(top))) < 0.01);
    for (const qreal x : {plot.left() + 2, plot.center().x(), plot.right() - 2}) {
        QCOMPARE(pixel(image, {x, layout.guidelineY}), ChartGuidelineColour().rgb());
    }
    QCOMPARE(WeekChartDescription(weeks), words);
}

void TestReportViews::frenchWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a date") << LongDate(QDate(2009, 1, 20)) << "mardi 20 janvier 2009";
    QTest::newRow("the first of a month") << LongDate(QDate(2009, 1, 1)) << "jeudi 1er janvier 2009";
    QTest::newRow("an accented month") << LongDate(QDate(2010, 8, 15)) << "dimanche 15 août 2010";
    QTest::newRow("no glass") << Glasses(qint64(0)) << "0 verre";
    QTest::newRow("one glass") << Glasses(qint64(1)) << "1 verre";
    QTest::newRow("two glasses") << Glasses(qint64(2)) << "2 verres";
    QTest::newRow("an average below two") << Glasses(1.94) << "1,9 verre";
    QTest::newRow("an average that rounds to two") << Glasses(1.96) << "2 verres";
    QTest::newRow("a whole average") << Glasses(3.0) << "3 verres";
    QTest::newRow("a week in one month") << WeekSpan(QDate(2009, 1, 12)) << "12 – 18 janv. 2009";
    QTest::newRow("a week across two months") << WeekSpan(QDate(2009, 1, 26)) << "26 janv. – 1er févr. 2009";
    QTest::newRow("a week across the year end") << WeekSpan(QDate(2008, 12, 29)) << "29 déc. – 4 janv. 2009";
    QTest::newRow("the days within a tolerance of 3") << WithinLegend(3) << "1 à 3 verres";
    QTest::newRow("the days within a tolerance of 1") << WithinLegend(1) << "1 verre";
    QTest::newRow("the days above a tolerance of 1") << AboveLegend(1) << "Plus de 1 verre";
    QTest::newRow("the days above a tolerance of 0") << AboveLegend(0) << "1 verre ou plus";
}

void TestReportViews::frenchWords()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestReportViews::pdfIsAWholeDocument_data()
{
    QTest::addColumn<int>("days");

    QTest::newRow("no history") << 0;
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
    const QByteArray pdf = ReportPdf(history, Weeks(history), Period::Everything);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    const qsizetype pages = pdf.count("/Type /Page\n");
    QVERIFY2(pages >= (days > 365 ? 2 : 1), qPrintable(QString::number(pages)));
}

void TestReportViews::formatOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<ExportFormat>>("format");

    QTest::newRow("csv") << "/tmp/jours.csv" << std::optional(ExportFormat::DaysCsv);
    QTest::newRow("PDF in capitals") << "/tmp/BILAN.PDF" << std::optional(ExportFormat::ReportPdf);
    QTest::newRow("the last extension counts") << "/tmp/jours.csv.pdf" << std::optional(ExportFormat::ReportPdf);
    QTest::newRow("no extension") << "/tmp/bilan" << std::optional<ExportFormat>();
    QTest::newRow("another extension") << "/tmp/bilan.txt" << std::optional<ExportFormat>();
    QTest::newRow("an extension on the folder only") << "/tmp/export.csv/bilan" << std::optional<ExportFormat>();
}

void TestReportViews::formatOfName()
{
    QFETCH(QString, name);
    QFETCH(std::optional<ExportFormat>, format);
    QCOMPARE(FormatOfName(name), format);
}

QTEST_MAIN(TestReportViews)
#include "tst_reportviews.moc"
