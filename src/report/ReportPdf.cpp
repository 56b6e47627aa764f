/*
 * Renders a loaded history and its weeks as the bytes of an A4 PDF. ReportPdf joins HTML fragments
 * from the helpers above it into one string, hands the chart over as an image resource, lets
 * QTextDocument lay out the page and prints it through a QPdfWriter into memory. The summary is
 * worked out from the history while the chart and the table come from the weeks passed beside it,
 * so both arguments must come from the same load. No file is written here: the caller gets the
 * bytes.
 */
#include "ReportPdf.h"

#include "ReportPalette.h"
#include "ReportText.h"
#include "WeekChart.h"
#include "WeeksTable.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Only the text is escaped; the style goes into the attribute as it is, so it must be plain CSS
// without double quotes. Both values are given to one arg call, which fills them in a single pass:
// a "%1" inside the text stays as written.
QString paragraph(const QString &text, const QString &style = QString())
{
    return QStringLiteral("<p%1>%2</p>")
        .arg(style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style), escaped(text));
}

// The chart at twice the size it is printed, so that it stays sharp on paper.
QImage chartImage(const std::vector<Week> &weeks, QSize size)
{
    QImage image(size * 2, QImage::Format_RGB32);
    QPainter painter(&image);
    // The chart is laid out in the coordinates of the printed size and the painter doubles them:
    // 560 x 220 fills an image of 1120 x 440.
    painter.scale(2, 2);
    QFont font = painter.font();
    // In pixels, so that the lettering keeps its proportion to the chart whatever resolution the
    // image reports.
    font.setPixelSize(11);
    painter.setFont(font);
    PaintWeekChart(painter, size, weeks);
    return image;
}

// The weeks as the window's table shows them: its captions, its cells' text and their alignment, from its own model.
QString weeksTable(const std::vector<Week> &weeks)
{
    TWeeksModel model(nullptr);
    model.SetWeeks(weeks);
    // Shares of the page's width, the week and the verdict being the long ones.
    static const int widths[TWeeksModel::ColumnCount] = {18, 6, 6, 5, 7, 11, 10, 11, 26};
    // Any cell that isn't marked as right-aligned goes left, including one for which the model
    // gives no alignment, since an empty value reads as 0.
    const auto align = [&](const QModelIndex &index) {
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        return alignment & Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left");
    };
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                                  "style=\"border-collapse: collapse; border-color: %1; font-size: 8pt;\">"
                                  "<thead><tr style=\"background-color: %2;\">")
                       .arg(ReportPalette::PrintedRule().name(), ReportPalette::PrintedHeadGround().name());
    // The widths above add up to 100 and are read by column number: a column added to or moved in
    // the model needs its share at the same place, as a missing one counts as 0.
    for (int column = 0; column < model.columnCount(); ++column) {
        const bool text = column == TWeeksModel::WeekColumn || column == TWeeksModel::VerdictColumn;
        // The caption is escaped before its line breaks become <br>, or the tags would be printed
        // as text. It is also the last value filled in, so a "%" in it can't be taken for a place
        // still to fill.
        html += QStringLiteral("<th width=\"%1%\"%2>%3</th>")
                    .arg(widths[column])
                    .arg(text ? QStringLiteral(" align=\"left\"") : QString())
                    .arg(escaped(model.headerData(column, Qt::Horizontal).toString())
                             .replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    }
    html += QStringLiteral("</tr></thead>");
    for (int row = 0; row < model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(align(index), escaped(index.data().toString()));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

// With an empty history the page holds the title, the date, the caveat and a sentence saying there
// is nothing yet; the period then plays no part.
QByteArray ReportPdf(const History &history, const std::vector<Week> &weeks, Period period)
{
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    document.setDefaultFont(font);
    // Within the text's width: printing adds 2 cm of margin on each side to the writer's 1 cm, leaving 150 mm of
    // an A4 page, 567 pixels at the 96 dots per inch images are measured in.
    const QSize chartSize(560, 220);
    // The address is only a key into the document's resources: the img tag below must spell it the
    // same way to find the picture.
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("verres:chart")),
                         chartImage(weeks, chartSize));

    const auto colour = [](QColor ink) { return QStringLiteral("color: %1;").arg(ink.name()); };
    QString html = QStringLiteral("<html><body><h1>%1</h1>").arg(escaped(ReportTitle()));
    html += paragraph(MadeOnText(history.Today(), history.IsEmpty() ? QDate() : history.FirstDay()));
    if (!history.SkippedFiles().isEmpty()) {
        html += paragraph(SkippedFilesText(history.SkippedFiles()), colour(ReportPalette::PrintedWarning()));
    }
    html += paragraph(CaveatText(), colour(ReportPalette::PrintedCaveat()));
    if (history.IsEmpty()) {
        html += paragraph(NoHistoryText());
    } else {
        // The period narrows the summary alone; the chart and the table get the same weeks
        // whichever one is chosen.
        const SummaryLines summary = SummaryText(Summarise(history, period));
        html += QStringLiteral("<h2>%1 : %2</h2>").arg(escaped(SummaryHeading()), escaped(PeriodName(period)));
        for (const QString &line : {summary.range, summary.averagePerDay, summary.averagePerWeek, summary.weeksWithin,
                                    summary.daysWithout, summary.daysNotRecorded}) {
            html += paragraph(line, QStringLiteral("margin: 0;"));
        }
        html += QStringLiteral("<h2>%1</h2>").arg(escaped(ChartHeading()));
        // The printed size is stated because the image holds twice as many pixels each way and
        // would otherwise overflow the text's width.
        html += QStringLiteral("<p><img src=\"verres:chart\" width=\"%1\" height=\"%2\"></p>")
                    .arg(chartSize.width())
                    .arg(chartSize.height());
        html += paragraph(WeekChartDescription(weeks));
        html += QStringLiteral("<h2>%1</h2>").arg(escaped(WeeksHeading())) + weeksTable(weeks);
    }
    html += QStringLiteral("</body></html>");
    document.setHtml(html);

    QByteArray bytes;
    {
        // The buffer writes straight into bytes, so bytes is declared outside the block and is
        // returned only once the writer and the buffer are gone.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(ReportTitle());
        writer.setCreator(QStringLiteral("verres-bilan"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        // The writer finishes the file as the document's painter ends, before the buffer goes.
        document.print(&writer);
    }
    return bytes;
}
