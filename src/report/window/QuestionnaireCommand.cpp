#include "QuestionnaireCommand.h"

#include "AuditCDialog.h"
#include "ReportDialogs.h"
#include "dialogs/MessageBox.h"
#include "history/Questionnaire.h"
#include "store/Errors.h"

#include <QWidget>

#include <utility>

TQuestionnaireCommand::TQuestionnaireCommand(TClock clock, QString programFolder, QWidget *window)
    : QObject(window), m_clock(std::move(clock)), m_programFolder(std::move(programFolder)), m_window(window)
{}

void TQuestionnaireCommand::Ask(const PeriodOverview &overview)
{
    TAuditCDialog dialog(overview, m_window);
    if (RunReportDialog(dialog) != QDialog::Accepted) {
        return;
    }
    try {
        // The day the answers are given, by the clock as it reads now: the dialog may have stayed open past midnight.
        SaveAnsweredAuditC(m_programFolder, {m_clock().date(), dialog.Answers()});
    } catch (const Exception &error) {
        ShowErrorBox(error.Message(), m_window);
    }
    emit Written();
}
