#pragma once

#include "history/Guideline.h"

#include <QWidget>

#include <vector>

// The weekly chart in the window, painted as the PDF paints it: a picture to assistive technologies, named where it is
// placed, and described in words (WeekChartDescription); each bar tells its week in a tooltip.
class TWeekChart : public QWidget
{
    Q_OBJECT

public:
    explicit TWeekChart(QWidget *parent);

    // The weeks oldest first, as Weeks() gives them.
    void SetWeeks(std::vector<Week> weeks);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::vector<Week> m_weeks;
};
