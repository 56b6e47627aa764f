#include "ReportPdf.h"

#include "ReportText.h"
#include "WeekChart.h"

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
    painter.scale(2, 2);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    PaintWeekChart(painter, size, weeks);
    return image;
}

QString weeksTable(const std::vector<Week> &weeks)
{
    QString html =
        QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                       "style=\"border-collapse: collapse; border-color: #999999; font-size: 8pt;\">"
                       "<thead><tr style=\"background-color: #eeeeee;\">"
                       "<th width=\"18%\" align=\"left\">Semaine</th><th width=\"6%\">Total</th>"
                       "<th width=\"6%\">Bière</th><th width=\"5%\">Vin</th><th width=\"7%\">Alcool</th>"
                       "<th width=\"11%\">Maximum<br>d'un jour</th><th width=\"10%\">Jours sans<br>alcool</th>"
                       "<th width=\"11%\">Jours non<br>renseignés</th>"
                       "<th width=\"26%\" align=\"left\">Dans les repères ?</th></tr></thead>");
    for (auto week = weeks.rbegin(); week != weeks.rend(); ++week) {
        const bool recorded = week->recordedDays > 0;
        const auto number = [recorded](qint64 value) {
            return QStringLiteral("<td align=\"right\">%1</td>")
                .arg(recorded ? QString::number(value) : QStringLiteral("—"));
        };
        html += QStringLiteral("<tr><td>%1</td>").arg(escaped(WeekSpan(week->monday)));
        html += number(week->total) + number(week->beer) + number(week->wine) + number(week->alcool) +
                number(week->maximum.value_or(0));
        html += QStringLiteral("<td align=\"right\">%1</td><td align=\"right\">%2</td><td>%3</td></tr>")
                    .arg(week->daysWithoutAlcohol)
                    .arg(week->DaysNotRecorded())
                    .arg(escaped(VerdictWithParts(*week)));
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QByteArray ReportPdf(const History &history, const std::vector<Week> &weeks, Period period)
{
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    document.setDefaultFont(font);
    // Within the text's width: printing adds 2 cm of margin on each side to the writer's 1 cm, leaving 150 mm of
    // an A4 page, 567 pixels at the 96 dots per inch images are measured in.
    const QSize chartSize(560, 220);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("verres:chart")),
                         chartImage(weeks, chartSize));

    QString html = QStringLiteral("<html><body><h1>Bilan de consommation</h1>");
    if (history.IsEmpty()) {
        html += paragraph(QStringLiteral("Établi le %1.").arg(LongDate(history.Today())));
    } else {
        html += paragraph(QStringLiteral("Établi le %1, d'après les jours du %2 au %3.")
                              .arg(LongDate(history.Today()), LongDate(history.FirstDay()), LongDate(history.Today())));
    }
    if (!history.SkippedFiles().isEmpty()) {
        html += paragraph(SkippedFilesText(history.SkippedFiles()), QStringLiteral("color: #8a4b00;"));
    }
    html += paragraph(CaveatText(), QStringLiteral("color: #444444;"));
    if (history.IsEmpty()) {
        html += paragraph(NoHistoryText());
    } else {
        const SummaryLines summary = SummaryText(Summarise(history, period));
        html += QStringLiteral("<h2>Résumé : %1</h2>").arg(escaped(PeriodName(period)));
        for (const QString &line : {summary.range, summary.averagePerDay, summary.averagePerWeek, summary.weeksWithin,
                                    summary.daysWithout, summary.daysNotRecorded}) {
            html += paragraph(line, QStringLiteral("margin: 0;"));
        }
        html += QStringLiteral("<h2>Total par semaine, sur les %1 dernières semaines</h2>").arg(ChartWeeks);
        html += QStringLiteral("<p><img src=\"verres:chart\" width=\"%1\" height=\"%2\"></p>")
                    .arg(chartSize.width())
                    .arg(chartSize.height());
        html += paragraph(WeekChartDescription(weeks));
        html += QStringLiteral("<h2>Semaines, de la plus récente à la plus ancienne</h2>") + weeksTable(weeks);
    }
    html += QStringLiteral("</body></html>");
    document.setHtml(html);

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Bilan de consommation"));
        writer.setCreator(QStringLiteral("verres-bilan"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        // The writer finishes the file as the document's painter ends, before the buffer goes.
        document.print(&writer);
    }
    return bytes;
}
