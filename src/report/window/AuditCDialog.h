#pragma once

#include "history/Progress.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;

// "Questionnaire AUDIT-C…": the three questions with their five answers each, in the words of the French sources, and
// beside each the answer the diary gives; the score of the answers chosen, read by the Société française d'alcoologie's
// thresholds (by Sex when it is set), under the diary's own score. OK is offered once the three questions are answered.
// The dialog starts with nothing chosen, whatever was answered before: it asks afresh.
class TAuditCDialog : public QDialog
{
    Q_OBJECT

public:
    // overview: the summary the window shows, which holds the diary's AUDIT-C, the settings and the earlier answers.
    TAuditCDialog(const PeriodOverview &overview, QWidget *parent);

    // The answer chosen for each question, 0 to 4; meaningful once the dialog is accepted.
    std::array<int, AnsweredAuditC::Questions> Answers() const;

private:
    void UpdateScore();

    std::array<QButtonGroup *, AnsweredAuditC::Questions> m_choices{};
    ReportSettings m_settings;
    int m_textWidth = 0;
    QLabel *LabelScore = nullptr;
    QLabel *LabelReading = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
};
