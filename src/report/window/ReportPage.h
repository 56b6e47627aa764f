#pragma once

#include <QSize>
#include <QWidget>

class QEvent;
class QLabel;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class TCalendarPane;
class TMonthsPane;
class TSummaryPane;
class TWeekChart;
class TWeeksPane;

// The summary and the chart, side by side: as high as they would like (the whole summary, the chart at its full
// height), or as the page allows them, but never lower than their least at their width, where the chart's legend
// wraps. The summary scrolls rather than be cut where the screen is
// short: its lines wrap, and with the AUDIT-C and the runs they may need more height than the chart.
class TTopRow : public QWidget
{
public:
    explicit TTopRow(QWidget *parent);

    TSummaryPane *Summary() const { return m_summaryPane; }
    TWeekChart *Chart() const { return m_chart; }
    // What the chart's lines, colours and marks mean, which a goal changes.
    void SetChartLegend(const QString &text);

    // The row's width, and the height the page allows it.
    void Fit(int width, int height);
    // The height at width that shows the summary's period figures and comparison whole, and the chart at its least.
    int Essential(int width) const;

    // Its height is the one it is given: the page would otherwise lay it out by its width alone.
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int Least() const;
    int SummaryWidth(int width) const;

    QScrollArea *m_summary = nullptr;
    TSummaryPane *m_summaryPane = nullptr;
    TWeekChart *m_chart = nullptr;
    QLabel *m_chartLegend = nullptr;
    int m_width = 0;
    int m_allowed = QWIDGETSIZE_MAX;
};

// The calendar, as wide as its days, and beside it the weeks and the months, one at a time, each reached by its tab's
// mnemonic.
class TBottomRow : public QWidget
{
public:
    explicit TBottomRow(QWidget *parent);

    TCalendarPane *Calendar() const { return m_calendar; }
    TWeeksPane *Weeks() const { return m_weeks; }
    TMonthsPane *Months() const { return m_months; }

    // The height the row would like: a month of the calendar.
    int Wanted() const;
    // The least it needs at width: two weeks of the calendar, its legend, its buttons and the weeks' table.
    int Least(int width) const;
    // The height the page gives it, what the row above leaves.
    void Fit(int height);
    // Its height is the one it is given, not what its legend's wrapped words would make of its width.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TCalendarPane *m_calendar = nullptr;
    QTabWidget *m_tabs = nullptr;
    TWeeksPane *m_weeks = nullptr;
    TMonthsPane *m_months = nullptr;
    bool m_passingShortcut = false;
    int m_fitted = 0;
};

// The report's page: the summary and the chart above, the calendar and the weeks below. The calendar keeps a month in
// view where the page has room for it besides the summary's period figures and comparison; where it has not, those
// come first and the calendar keeps what is left, two weeks at the least. The row above then grows to the height it
// would like, and the rest goes below. A layout alone would take as much from both rows on a short screen.
class TReportPage : public QWidget
{
public:
    explicit TReportPage(QWidget *parent);

    TTopRow *Top() const { return m_top; }
    TBottomRow *Bottom() const { return m_bottom; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *m_rows = nullptr;
    TTopRow *m_top = nullptr;
    TBottomRow *m_bottom = nullptr;
};
