#include "WeekChartView.h"

#include "history/Progress.h"
#include "report/drawing/WeekChart.h"
#include "report/text/ReportText.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// An accessible picture rather than a "filler", which screen readers pass over.
QAccessibleInterface *chartAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TWeekChart") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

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
    // Low enough to leave the summary's figures room on a short screen, high enough to read a bar against the
    // guideline.
    return {ChartWeeks * 6, 7 * fontMetrics().height()};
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
    if (const auto week = WeekAt(help->pos())) {
        QToolTip::showText(help->globalPos(), WeekChartTip(*week->first), this, week->second);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void TWeekChart::mousePressEvent(QMouseEvent *event)
{
    const auto week = event->button() == Qt::LeftButton ? WeekAt(event->position().toPoint()) : std::nullopt;
    if (!week) {
        QWidget::mousePressEvent(event);
        return;
    }
    emit WeekClicked(week->first->monday);
}

std::optional<std::pair<const Week *, QRect>> TWeekChart::WeekAt(QPoint pos) const
{
    const WeekChartLayout layout = LayOutWeekChart(size(), m_weeks, QFontMetricsF(font()));
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const WeekChartLayout::Bar &bar = layout.bars[i];
        const QRectF column(bar.slot.left(), 0, bar.slot.width(), height());
        if (column.contains(pos)) {
            return std::pair{&m_weeks[m_weeks.size() - layout.bars.size() + i], column.toAlignedRect()};
        }
    }
    return std::nullopt;
}
