#include "WeekChart.h"

#include "ReportPalette.h"
#include "report/text/ReportText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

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

// The goal the weeks were reviewed against, when they were.
const Goal *goalOf(const std::vector<Week> &weeks)
{
    const auto reviewed = std::find_if(weeks.begin(), weeks.end(), [](const Week &week) { return week.goal; });
    return reviewed == weeks.end() ? nullptr : &reviewed->goal->goal;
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

qreal WeekChartLayout::YOf(double value) const
{
    return plot.bottom() - plot.height() * std::clamp(value, 0.0, double(top)) / qreal(top);
}

WeekChartLayout LayOutWeekChart(QSizeF size, const std::vector<Week> &weeks, const QFontMetricsF &metrics)
{
    WeekChartLayout layout;
    layout.size = size;
    const std::size_t first = weeks.size() > ChartWeeks ? weeks.size() - ChartWeeks : 0;
    const std::vector<std::optional<double>> averages = MovingAverages(weeks);
    // Whole standard glasses at the top, above the largest bar and the average's highest point.
    qint64 largest = 0;
    for (std::size_t i = first; i < weeks.size(); ++i) {
        largest = std::max(largest, qint64(std::ceil(std::min(weeks[i].alcohol.StandardGlasses(), 1e15))));
        if (averages[i]) {
            largest = std::max(largest, qint64(std::ceil(std::min(*averages[i], 1e15))));
        }
    }
    const Goal *goal = goalOf(weeks);
    if (goal && goal->week) {
        // The goal's line lies below the top too, with room for its label.
        largest = std::max(largest, (*goal->week * 6 / 5 + 9) / 10);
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
    layout.guidelineY = layout.YOf(double(WeeklyLimit));
    if (goal && goal->week) {
        const double value = double(*goal->week) / 10;
        layout.goalY = layout.YOf(value);
        const QString label = GoalChartLabel(*goal->week);
        const QSizeF labelSize(metrics.horizontalAdvance(label) + 4, line);
        // Above the goal's line when it lies above the guideline, below it otherwise, so that neither line's words
        // sit on the other.
        const qreal y = value >= double(WeeklyLimit) ? *layout.goalY - labelSize.height() - 1 : *layout.goalY + 2;
        layout.goalLabel = QRectF(QPointF(layout.plot.left() + 4, y), labelSize);
    }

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
        if (week.goal) {
            bar.goal = week.goal->verdict;
            bar.hollowMark = week.goal->verdict == GoalVerdict::Near;
        }
        if (const std::optional<double> average = averages[first + i]) {
            bar.average = QPointF(bar.slot.center().x(), layout.YOf(*average));
        }
        if (bar.recorded && !week.alcohol.IsNone()) {
            const qreal x = bar.slot.center().x() - barWidth / 2;
            const qreal y = layout.YOf(week.alcohol.StandardGlasses());
            bar.bar = QRectF(x, y, barWidth, layout.plot.bottom() - y);
        }
        // Under a week out of the guideline, or with a goal, under a week that missed it or came near.
        if (bar.goal ? bar.goal == GoalVerdict::Missed || bar.hollowMark : bar.above) {
            bar.mark = QRectF(bar.slot.center().x() - markSide / 2, layout.plot.bottom() + 3, markSide, markSide);
        }
        layout.bars.push_back(bar);
    }
    return layout;
}

namespace {

// Gridlines and their values, light, behind everything.
void paintGrid(QPainter &painter, const WeekChartLayout &layout, const QFontMetricsF &metrics)
{
    const QRectF &plot = layout.plot;
    for (qint64 value = 0; value <= layout.top; value += layout.step) {
        const qreal y = layout.YOf(double(value));
        painter.setPen(QPen(ReportPalette::ChartGrid(), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ReportPalette::ChartText());
        painter.drawText(QRectF(0, y - metrics.height() / 2, plot.left() - metrics.height() / 2, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
}

// Each week's bar by its verdict, the box of a week with nothing recorded, and the mark under a week out of the
// guideline.
void paintBars(QPainter &painter, const WeekChartLayout &layout, const QFontMetricsF &metrics)
{
    for (const WeekChartLayout::Bar &bar : layout.bars) {
        const bool settled = bar.goal ? bar.goal != GoalVerdict::InProgress && bar.goal != GoalVerdict::Incomplete
                                      : bar.verdict != Verdict::Incomplete;
        if (!bar.bar.isEmpty() && settled) {
            painter.fillRect(bar.bar, !bar.goal ? ReportPalette::ChartBar(bar.above)
                                      : bar.goal == GoalVerdict::Near
                                          ? ReportPalette::ChartBarNear()
                                          : ReportPalette::ChartBar(bar.goal == GoalVerdict::Missed));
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
            painter.drawRect(QRectF(bar.slot.center().x() - side / 2, layout.plot.bottom() - side - 1, side, side));
        }
        if (!bar.mark.isEmpty()) {
            QPainterPath triangle;
            triangle.moveTo(bar.mark.center().x(), bar.mark.top());
            triangle.lineTo(bar.mark.bottomRight());
            triangle.lineTo(bar.mark.bottomLeft());
            triangle.closeSubpath();
            painter.setRenderHint(QPainter::Antialiasing, true);
            if (bar.hollowMark) {
                painter.strokePath(triangle, QPen(ReportPalette::ChartMark(), 1.2));
            } else {
                painter.fillPath(triangle, ReportPalette::ChartMark());
            }
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
}

// The months along the foot, at the week each begins in, the year with January and with the first.
void paintMonths(QPainter &painter, const WeekChartLayout &layout, const QFontMetricsF &metrics)
{
    QDate lastLabelled;
    qreal labelEnd = -1;
    for (const WeekChartLayout::Bar &bar : layout.bars) {
        QDate first;
        if (!monthStartsIn(bar.monday, first) && lastLabelled.isValid()) {
            continue;
        }
        if (!first.isValid()) {
            first = bar.monday;
        }
        QString label = ShortMonth(first.month());
        if (first.month() == 1 || !lastLabelled.isValid()) {
            label += QLatin1Char(' ') + QString::number(first.year());
        }
        // A label that would run past the right edge moves left, if the one before leaves it room.
        const qreal width = metrics.horizontalAdvance(label);
        const qreal x = std::min(bar.slot.left(), layout.size.width() - width - 2);
        if (x > labelEnd) {
            painter.setPen(ReportPalette::ChartText());
            painter.drawText(QRectF(x, layout.plot.bottom() + metrics.height() + 6, width + 2, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop, label);
            labelEnd = x + width + 2 * metrics.averageCharWidth();
        }
        lastLabelled = first;
    }
}

// The guideline over the bars, so that a red bar shows how far it goes past it, its value in bold on the axis.
void paintGuideline(QPainter &painter, const WeekChartLayout &layout, const QFontMetricsF &metrics)
{
    const QRectF &plot = layout.plot;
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
}

// The goal's line over the bars, as the guideline's is, dotted over a white casing, and its label on a white ground.
void paintGoal(QPainter &painter, const WeekChartLayout &layout, const Goal &goal)
{
    if (!layout.goalY || !goal.week) {
        return;
    }
    const QRectF &plot = layout.plot;
    const QLineF line(QPointF(plot.left(), *layout.goalY), QPointF(plot.right(), *layout.goalY));
    painter.save();
    painter.setPen(QPen(ReportPalette::ChartAverageCasing(), 4));
    painter.drawLine(line);
    QPen dotted(ReportPalette::ChartGoal(), 2);
    dotted.setDashPattern({1, 1.5});
    painter.setPen(dotted);
    painter.drawLine(line);
    painter.fillRect(layout.goalLabel, ReportPalette::ChartGround());
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ReportPalette::ChartGoal());
    painter.drawText(layout.goalLabel, Qt::AlignCenter, GoalChartLabel(*goal.week));
    painter.restore();
}

// The axis, last: an average of 0 runs along it, and its casing would cut it.
void paintAxis(QPainter &painter, const WeekChartLayout &layout)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ReportPalette::ChartAxis());
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.bottomRight());
}

// The moving average over everything, broken where it has no recorded day to stand on: dashes over a white casing, so
// that printed in black and white it still reads apart from the bars it crosses, whose edges are straight and whole.
void paintAverage(QPainter &painter, const WeekChartLayout &layout)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen casing(ReportPalette::ChartAverageCasing(), 5);
    casing.setCapStyle(Qt::RoundCap);
    casing.setJoinStyle(Qt::RoundJoin);
    QPen average(ReportPalette::ChartAverage(), 2.5);
    average.setCapStyle(Qt::FlatCap);
    average.setJoinStyle(Qt::RoundJoin);
    // In widths of the pen: dashes of 7.5 units and gaps of 5.
    average.setDashPattern({3, 2});
    QPolygonF line;
    const auto flush = [&] {
        for (const QPen &pen : {casing, average}) {
            painter.setPen(pen);
            if (line.size() == 1) {
                // A lone point: a dot, which a dash pattern would not draw.
                QPen dot = pen;
                dot.setStyle(Qt::SolidLine);
                dot.setCapStyle(Qt::RoundCap);
                painter.setPen(dot);
                painter.drawPoint(line.constFirst());
            } else if (line.size() > 1) {
                painter.drawPolyline(line);
            }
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
}

} // namespace

void PaintWeekChart(QPainter &painter, QSizeF size, const std::vector<Week> &weeks)
{
    const QFontMetricsF metrics(painter.font());
    const WeekChartLayout layout = LayOutWeekChart(size, weeks, metrics);
    painter.save();
    // Crisp bars and lines; only the marks' slanted sides and the average are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(QPointF(0, 0), size), ReportPalette::ChartGround());
    paintGrid(painter, layout, metrics);
    paintBars(painter, layout, metrics);
    paintMonths(painter, layout, metrics);
    paintGuideline(painter, layout, metrics);
    if (const Goal *goal = goalOf(weeks)) {
        paintGoal(painter, layout, *goal);
    }
    paintAverage(painter, layout);
    paintAxis(painter, layout);
    painter.restore();
}
