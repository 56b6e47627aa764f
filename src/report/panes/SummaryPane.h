#pragma once

#include "history/Guideline.h"
#include "history/History.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;

// The summary of the period the user picks: the days it covers, the averages, the weeks within the guideline and the
// days without alcohol or not recorded; then the same figures against the period before it, and the runs of days
// without alcohol and of weeks within the guideline. The period stays as chosen across reloads.
class TSummaryPane : public QWidget
{
    Q_OBJECT

public:
    explicit TSummaryPane(QWidget *parent);

    void SetHistory(std::shared_ptr<const History> history);
    Period ChosenPeriod() const;

private:
    void Update();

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

    std::shared_ptr<const History> m_history;
};
