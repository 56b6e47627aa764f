#pragma once

#include "history/Guideline.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class QFontMetricsF;
class QPainter;

// The chart shows the last 52 weeks, one slot each, the current week on the right.
inline constexpr int ChartWeeks = 52;

// The last count weeks of weeks (oldest first), oldest first.
std::vector<Week> LastWeeks(const std::vector<Week> &weeks, int count = ChartWeeks);

// Where everything of the chart goes, in the painter's coordinates: a pure function of the size, the weeks and the
// font, so that tests can find each bar, the guideline and each mark without reading pixels blindly.
struct WeekChartLayout
{
    struct Bar
    {
        QDate monday;
        QRectF slot; // the week's column across the plot
        QRectF bar;  // empty when nothing is recorded or the total is 0 or less
        QRectF mark; // under the plot, for a week above the guideline; empty otherwise
        bool above = false;
        bool recorded = false;
    };

    QRectF plot;     // value 0 at its bottom, top at its top
    qint64 top = 0;  // the value at the top of the plot
    qint64 step = 0; // between two gridlines
    qreal guidelineY = 0;
    std::vector<Bar> bars; // one for each week, oldest first, the newest in the rightmost slot

    qreal YOf(qint64 value) const;
};

WeekChartLayout LayOutWeekChart(QSizeF size, const std::vector<Week> &weeks, const QFontMetricsF &metrics);

// The weekly totals as bars on a white ground, green up to the guideline of 10 glasses and red above it with a
// triangle under the bar; the guideline as a dark line across; a week with nothing recorded as a small empty box.
// Depends on its arguments and the painter's font alone.
void PaintWeekChart(QPainter &painter, QSizeF size, const std::vector<Week> &weeks);

// What the chart shows, for a screen reader and the PDF: the weeks it covers, the guideline, and each week above it
// by its date and total.
QString WeekChartDescription(const std::vector<Week> &weeks);
// A bar's tooltip: the week, its total and whether it is above the guideline.
QString WeekChartTip(const Week &week);

// The chart in the window: a picture to assistive technologies, named, and described by WeekChartDescription.
class TWeekChart : public QWidget
{
    Q_OBJECT

public:
    explicit TWeekChart(QWidget *parent);

    void SetWeeks(std::vector<Week> weeks);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::vector<Week> m_weeks;
};
