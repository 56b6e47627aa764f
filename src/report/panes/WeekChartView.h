#pragma once

#include "history/Guideline.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

// The weekly chart in the window, painted as the PDF paints it: a picture to assistive technologies, named where it is
// placed, and described in words (WeekChartDescription); each bar tells its week in a tooltip, and a click on it
// chooses that week.
class TWeekChart : public QWidget
{
    Q_OBJECT

public:
    explicit TWeekChart(QWidget *parent);

    // The weeks oldest first, as Weeks() gives them.
    void SetWeeks(std::vector<Week> weeks);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click on a week's column, its bar or the room above it: its Monday.
    void WeekClicked(QDate monday);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The week whose column lies under pos, and that column; nothing between the columns and beside the plot.
    std::optional<std::pair<const Week *, QRect>> WeekAt(QPoint pos) const;

    std::vector<Week> m_weeks;
};
