#include "WeekChart.h"

#include "ReportPalette.h"
#include "report/text/ReportText.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// A gridline every step, with at most six of them up to the top: 1, 2 or 5 times a power of ten.
qint64 stepFor(qint64 largest)
{
    for (qint64 power = 1;; power *= 10) {
        for (const qint64 factor : {1, 2, 5}) {
            const qint64 step = factor * power;
            if (largest <= 6 * step || power > qint64(1) << 56) {
                return step;
            }
        }
    }
}

// The guideline lies below the top, with room above it for its caption, whatever the weeks hold.
constexpr qint64 smallestTop = WeeklyLimit + WeeklyLimit / 5;

// An accessible picture rather than a "filler", which screen readers pass over.
QAccessibleInterface *chartAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TWeekChart") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    }
    return nullptr;
}

bool monthStartsIn(QDate monday, QDate &first)
{
    for (int day = 0; day < 7; ++day) {
        if (monday.addDays(day).day() == 1) {
            first = monday.addDays(day);
            return true;
        }
    }
    return false;
}

} // namespace

qreal WeekChartLayout::YOf(qint64 value) const
{
    return plot.bottom() - plot.height() * qreal(std::clamp<qint64>(value, 0, top)) / qreal(top);
}

WeekChartLayout LayOutWeekChart(QSizeF size, const std::vector<Week> &weeks, const QFontMetricsF &metrics)
{
    WeekChartLayout layout;
    const std::size_t first = weeks.size() > ChartWeeks ? weeks.size() - ChartWeeks : 0;
    const std::vector<std::optional<double>> averages = MovingAverages(weeks);
    qint64 largest = 0;
    for (std::size_t i = first; i < weeks.size(); ++i) {
        largest = std::max(largest, weeks[i].total);
        if (averages[i]) {
            largest = std::max(largest, qint64(std::ceil(*averages[i])));
        }
    }
    layout.step = stepFor(std::max(largest, smallestTop));
    layout.top = std::max(largest, smallestTop);
    layout.top = (layout.top + layout.step - 1) / layout.step * layout.step;

    const qreal line = metrics.height();
    const qreal left = metrics.horizontalAdvance(QString::number(layout.top)) + line;
    const qreal right = line / 2;
    const qreal above = line;
    const qreal below = 2 * line + 6; // the marks, then the months
    layout.plot = QRectF(left, above, std::max<qreal>(size.width() - left - right, ChartWeeks),
                         std::max<qreal>(size.height() - above - below, 1));
    layout.guidelineY = layout.YOf(WeeklyLimit);

    const qreal slot = layout.plot.width() / ChartWeeks;
    const qreal barWidth = std::max<qreal>(1, slot * 0.7);
    const qreal markSide = std::min(slot * 0.8, line * 0.8);
    const std::size_t shown = weeks.size() - first;
    for (std::size_t i = 0; i < shown; ++i) {
        const Week &week = weeks[first + i];
        WeekChartLayout::Bar bar;
        bar.monday = week.monday;
        bar.slot = QRectF(layout.plot.left() + slot * qreal(ChartWeeks - shown + i), layout.plot.top(), slot,
                          layout.plot.height());
        bar.recorded = week.recordedDays > 0;
        bar.verdict = week.verdict;
        bar.above = week.verdict == Verdict::Exceeded;
        if (const std::optional<double> average = averages[first + i]) {
            const qreal y = layout.plot.bottom() -
                            layout.plot.height() * std::clamp(*average, 0.0, double(layout.top)) / qreal(layout.top);
            bar.average = QPointF(bar.slot.center().x(), y);
        }
        if (bar.recorded && week.total > 0) {
            const qreal x = bar.slot.center().x() - barWidth / 2;
            const qreal y = layout.YOf(week.total);
            bar.bar = QRectF(x, y, barWidth, layout.plot.bottom() - y);
        }
        if (bar.above) {
            bar.mark = QRectF(bar.slot.center().x() - markSide / 2, layout.plot.bottom() + 3, markSide, markSide);
        }
        layout.bars.push_back(bar);
    }
    return layout;
}

void PaintWeekChart(QPainter &painter, QSizeF size, const std::vector<Week> &weeks)
{
    const QFontMetricsF metrics(painter.font());
    const WeekChartLayout layout = LayOutWeekChart(size, weeks, metrics);
    const QRectF &plot = layout.plot;
    painter.save();
    // Crisp bars and lines; only the marks' slanted sides are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(QPointF(0, 0), size), ReportPalette::ChartGround());

    // Gridlines and their values, light, behind everything.
    const QColor text = ReportPalette::ChartText();
    for (qint64 value = 0; value <= layout.top; value += layout.step) {
        const qreal y = layout.YOf(value);
        painter.setPen(QPen(ReportPalette::ChartGrid(), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(0, y - metrics.height() / 2, plot.left() - metrics.height() / 2, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }

    QDate lastLabelled;
    qreal labelEnd = -1;
    for (const WeekChartLayout::Bar &bar : layout.bars) {
        if (!bar.bar.isEmpty() && bar.verdict != Verdict::Incomplete) {
            painter.fillRect(bar.bar, ReportPalette::ChartBar(bar.above));
        } else if (!bar.bar.isEmpty()) {
            painter.fillRect(bar.bar, QBrush(ReportPalette::ChartIncompleteHatch(), Qt::BDiagPattern));
            painter.setPen(QPen(ReportPalette::ChartIncompleteEdge(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(bar.bar.adjusted(0, 0, -1, 0));
        } else if (!bar.recorded) {
            // Nothing to measure: an empty box at the foot of the slot.
            const qreal side = std::min(bar.slot.width() * 0.5, metrics.height() / 2);
            painter.setPen(QPen(ReportPalette::ChartNotRecorded(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(bar.slot.center().x() - side / 2, plot.bottom() - side - 1, side, side));
        }
        if (!bar.mark.isEmpty()) {
            QPainterPath triangle;
            triangle.moveTo(bar.mark.center().x(), bar.mark.top());
            triangle.lineTo(bar.mark.bottomRight());
            triangle.lineTo(bar.mark.bottomLeft());
            triangle.closeSubpath();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(triangle, ReportPalette::ChartMark());
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        // The months along the foot, at the week each begins in, the year with January and with the first.
        QDate first;
        if (monthStartsIn(bar.monday, first) || !lastLabelled.isValid()) {
            if (!first.isValid()) {
                first = bar.monday;
            }
            QString label = ShortMonth(first.month());
            if (first.month() == 1 || !lastLabelled.isValid()) {
                label += QLatin1Char(' ') + QString::number(first.year());
            }
            // A label that would run past the right edge moves left, if the one before leaves it room.
            const qreal width = metrics.horizontalAdvance(label);
            const qreal x = std::min(bar.slot.left(), size.width() - width - 2);
            if (x > labelEnd) {
                painter.setPen(text);
                painter.drawText(QRectF(x, plot.bottom() + metrics.height() + 6, width + 2, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop, label);
                labelEnd = x + width + 2 * metrics.averageCharWidth();
            }
            lastLabelled = first;
        }
    }

    // The guideline over the bars, so that a red bar shows how far it goes past it, its value in bold on the axis.
    painter.setPen(QPen(ReportPalette::ChartGuideline(), 2));
    painter.drawLine(QPointF(plot.left(), layout.guidelineY), QPointF(plot.right(), layout.guidelineY));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.fillRect(QRectF(0, layout.guidelineY - metrics.height() / 2, plot.left() - 1, metrics.height()),
                     ReportPalette::ChartGround());
    painter.drawText(
        QRectF(0, layout.guidelineY - metrics.height() / 2, plot.left() - metrics.height() / 2, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, QString::number(WeeklyLimit));

    painter.setPen(ReportPalette::ChartAxis());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // The moving average over everything, broken where it has no recorded day to stand on.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen average(ReportPalette::ChartAverage(), 2.5);
    average.setCapStyle(Qt::RoundCap);
    average.setJoinStyle(Qt::RoundJoin);
    painter.setPen(average);
    QPolygonF line;
    const auto flush = [&] {
        if (line.size() == 1) {
            painter.drawPoint(line.constFirst());
        } else if (line.size() > 1) {
            painter.drawPolyline(line);
        }
        line.clear();
    };
    for (const WeekChartLayout::Bar &bar : layout.bars) {
        if (bar.average) {
            line.append(*bar.average);
        } else {
            flush();
        }
    }
    flush();
    painter.restore();
}

QString WeekChartDescription(const std::vector<Week> &weeks)
{
    const std::vector<Week> shown = LastWeeks(weeks);
    if (shown.empty()) {
        return QStringLiteral("Aucune semaine à montrer.");
    }
    const QString weeksShown =
        shown.size() == 1 ? QStringLiteral("pour la seule semaine du %1").arg(DayMonthYear(shown.front().monday))
                          : QStringLiteral("de la semaine du %1 à celle du %2")
                                .arg(DayMonthYear(shown.front().monday), DayMonthYear(shown.back().monday));
    QString text = QStringLiteral("Verres par semaine, %1, avec le repère de %2 verres par semaine.")
                       .arg(weeksShown)
                       .arg(WeeklyLimit);
    QStringList above;
    int notRecorded = 0;
    for (const Week &week : shown) {
        if (week.verdict == Verdict::Exceeded) {
            above.append(QStringLiteral("semaine du %1, %2").arg(DayMonthYear(week.monday), Glasses(week.total)));
        }
        if (week.recordedDays == 0) {
            ++notRecorded;
        }
    }
    if (above.isEmpty()) {
        text += QStringLiteral(" Aucune semaine hors des repères.");
    } else {
        text += QStringLiteral(" Hors des repères : ") + above.join(QStringLiteral(" ; ")) + QLatin1Char('.');
    }
    if (notRecorded > 0) {
        text += QStringLiteral(" Semaines sans aucun jour renseigné : %1.").arg(notRecorded);
    }
    return text;
}

QString WeekChartTip(const Week &week)
{
    QString text =
        QStringLiteral("Semaine du %1 au %2 : ").arg(DayMonthYear(week.monday), DayMonthYear(week.monday.addDays(6)));
    if (week.recordedDays == 0) {
        return text + QStringLiteral("aucun jour renseigné");
    }
    text += Glasses(week.total);
    if (week.recordedDays < week.countedDays) {
        text += QStringLiteral(" (%1 sur %2)")
                    .arg(week.recordedDays == 1 ? QStringLiteral("1 jour renseigné")
                                                : QStringLiteral("%1 jours renseignés").arg(week.recordedDays))
                    .arg(week.countedDays);
    }
    return text + QStringLiteral(", dans les repères : ") + VerdictWithParts(week);
}

TWeekChart::TWeekChart(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TWeekChart::SetWeeks(std::vector<Week> weeks)
{
    // The weeks shown and the three before them, which the first week's average stands on.
    m_weeks = LastWeeks(weeks, ChartWeeks + AverageWeeks - 1);
    // The colours say nothing to a screen reader: the description says it in words.
    setAccessibleDescription(WeekChartDescription(m_weeks));
    update();
}

QSize TWeekChart::sizeHint() const
{
    return {ChartWeeks * 14, 15 * fontMetrics().height()};
}

QSize TWeekChart::minimumSizeHint() const
{
    return {ChartWeeks * 6, 9 * fontMetrics().height()};
}

void TWeekChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintWeekChart(painter, size(), m_weeks);
}

bool TWeekChart::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto *help = static_cast<QHelpEvent *>(event);
    const WeekChartLayout layout = LayOutWeekChart(size(), m_weeks, QFontMetricsF(font()));
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const WeekChartLayout::Bar &bar = layout.bars[i];
        const QRectF column(bar.slot.left(), 0, bar.slot.width(), height());
        if (column.contains(help->pos())) {
            const Week &week = m_weeks[m_weeks.size() - layout.bars.size() + i];
            QToolTip::showText(help->globalPos(), WeekChartTip(week), this, column.toAlignedRect());
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
