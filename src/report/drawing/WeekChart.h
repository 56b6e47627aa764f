#pragma once

#include "history/Guideline.h"
#include "history/Progress.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

// Where everything of the chart goes, in the painter's coordinates: a pure function of the size, the weeks and the
// font, so that tests can find each bar, the guideline and each mark without reading pixels blindly.
struct WeekChartLayout
{
    struct Bar
    {
        QDate monday;
        QRectF slot; // the week's column across the plot
        QRectF bar;  // empty when nothing is recorded or the total is 0 or less
        QRectF mark; // under the plot, for a week out of the guideline; empty otherwise
        Verdict verdict = Verdict::Incomplete;
        bool above = false; // "non"
        // With a goal, the week's review, which the bar's colour and its mark then follow: the mark is full for a week
        // that missed the goal, hollow for one near it.
        std::optional<GoalVerdict> goal;
        bool hollowMark = false;
        bool recorded = false;
        std::optional<QPointF> average; // the moving average's point at the slot's centre
    };

    QSizeF size;     // the whole chart's
    QRectF plot;     // value 0 at its bottom, top at its top
    qint64 top = 0;  // the value at the top of the plot, in standard glasses
    qint64 step = 0; // between two gridlines
    qreal guidelineY = 0;
    std::optional<qreal> goalY; // the goal's line, with GoalWeek
    QRectF goalLabel;           // its label, "objectif 12", inside the plot on the side away from the guideline
    std::vector<Bar> bars;      // one for each of the last 52 weeks, oldest first, the newest in the rightmost slot

    qreal YOf(double value) const;
};

WeekChartLayout LayOutWeekChart(QSizeF size, const std::vector<Week> &weeks, const QFontMetricsF &metrics);

// The weekly standard glasses as bars on a white ground, by the week's verdict: green within the guideline ("oui"), red
// out of it ("non") with a triangle under the bar, outlined over a hatching while incomplete; the guideline of 10
// standard glasses as a dark line across; a week with nothing recorded as a small empty box; the 4-week moving average
// as a dashed blue line over a white casing, distinct from the bars in black and white too. With a goal (the weeks'
// reviews say it), the bars follow its review instead: green reached, orange near with a hollow triangle, red missed
// with a full one, outlined over a hatching in progress or incomplete; the guideline's line stays, and GoalWeek is a
// second line, dotted violet, labelled "objectif".
// weeks may reach further back than the 52 shown, for the average's first points. Depends on its arguments and the
// painter's font alone: the window and the PDF paint the same chart.
void PaintWeekChart(QPainter &painter, QSizeF size, const std::vector<Week> &weeks);
