#pragma once

#include "history/Guideline.h"
#include "history/Progress.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The summary of the period the user picks, in the words of the PDF's first page: the days it covers, the standard
// glasses a week and the grams a day, the days without alcohol, the heavy days, the highest day, the weeks within the
// guideline (and with a goal, the weeks that reached it) and the WHO's risk level; then the comparison
// with an earlier period, the AUDIT-C answered from the diary with the person's own last answers and the questionnaire
// that asks for them, and the runs of days without alcohol and of weeks within the guideline. The pane shows the
// figures it is handed; it only asks for those of another period when the user picks one. The period stays as chosen
// across reloads.
class TSummaryPane : public QWidget
{
    Q_OBJECT

public:
    explicit TSummaryPane(QWidget *parent);

    // The figures of the chosen period, worked out by whoever loads the history.
    void SetSummary(const PeriodOverview &summary);
    Period ChosenPeriod() const;
    // How high the pane must be at width for the period's figures and the comparison to show whole: what the window
    // keeps in view first. The AUDIT-C and the runs may sit below.
    int EssentialHeight(int width) const;

signals:
    // The user picked another period: its figures are wanted.
    void PeriodChosen(Period period);
    // "Questionnaire AUDIT-C…" was pressed.
    void QuestionnaireRequested();

private:
    QComboBox *ComboPeriod = nullptr;
    QLabel *LabelRange = nullptr;
    QLabel *LabelPerWeek = nullptr;
    QLabel *LabelGrams = nullptr;
    QLabel *LabelDaysWithout = nullptr;
    QLabel *LabelHeavyDays = nullptr;
    QLabel *LabelHighestDay = nullptr;
    QLabel *LabelWeeksWithin = nullptr;
    QLabel *LabelWeeksReached = nullptr;
    QLabel *LabelRisk = nullptr;
    QLabel *LabelTrendHeading = nullptr;
    QLabel *LabelTrend = nullptr;
    QLabel *LabelAuditC = nullptr;
    QLabel *LabelAuditCDetail = nullptr;
    QLabel *LabelAuditCAnswered = nullptr;
    QPushButton *BtnQuestionnaire = nullptr;
    QLabel *LabelRunsDays = nullptr;
    QLabel *LabelRunsWeeks = nullptr;
    QLabel *LabelRunsReached = nullptr;
    QLabel *LabelRunsNote = nullptr;
};
