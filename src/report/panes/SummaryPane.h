#pragma once

#include "history/Guideline.h"
#include "history/Progress.h"

#include <QWidget>

class QComboBox;
class QLabel;

// The summary of the period the user picks: the days it covers, the averages, the weeks within the guideline and the
// days without alcohol or not recorded; then the same figures against the period before it, and the runs of days
// without alcohol and of weeks within the guideline. The pane shows the figures it is handed; it only asks for those
// of another period when the user picks one. The period stays as chosen across reloads.
class TSummaryPane : public QWidget
{
    Q_OBJECT

public:
    explicit TSummaryPane(QWidget *parent);

    // The figures of the chosen period, worked out by whoever loads the history.
    void SetSummary(const PeriodOverview &summary);
    Period ChosenPeriod() const;

signals:
    // The user picked another period: its figures are wanted.
    void PeriodChosen(Period period);

private:
    QComboBox *ComboPeriod = nullptr;
    QLabel *LabelRange = nullptr;
    QLabel *LabelAveragePerDay = nullptr;
    QLabel *LabelAveragePerWeek = nullptr;
    QLabel *LabelWeeksWithin = nullptr;
    QLabel *LabelDaysWithout = nullptr;
    QLabel *LabelDaysNotRecorded = nullptr;
    QLabel *LabelTrendHeading = nullptr;
    QLabel *LabelTrend = nullptr;
    QLabel *LabelRunsDays = nullptr;
    QLabel *LabelRunsWeeks = nullptr;
    QLabel *LabelRunsNote = nullptr;
};
