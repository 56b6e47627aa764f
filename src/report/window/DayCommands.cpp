#include "DayCommands.h"

#include "FillInDialog.h"
#include "ReportDialogs.h"
#include "dialogs/MessageBox.h"
#include "history/FillIn.h"
#include "report/text/ReportText.h"
#include "store/Errors.h"

#include <QWidget>

#include <utility>

TDayCommands::TDayCommands(TClock clock, QString programFolder, QWidget *window)
    : QObject(window), m_clock(std::move(clock)), m_programFolder(std::move(programFolder)), m_window(window)
{}

void TDayCommands::SetHistory(std::shared_ptr<const History> history)
{
    m_history = std::move(history);
}

std::optional<QString> TDayCommands::FillInRefusal(QDate day) const
{
    if (!day.isValid()) {
        return QStringLiteral("Aucun jour n'est choisi.");
    }
    try {
        // By the settings the history shown was read with; the write checks again by those of the moment.
        CheckFillIn(day, DayCounts{}, m_clock(), m_history ? m_history->Settings() : ReportSettings());
    } catch (const EFillInRefused &refusal) {
        return refusal.Message();
    }
    return std::nullopt;
}

std::optional<QString> TDayCommands::EraseRefusal(QDate day) const
{
    if (const std::optional<QString> refusal = FillInRefusal(day)) {
        return refusal;
    }
    if (m_history && !m_history->ErasableFillIn(day)) {
        return NotFilledInRefusal(LongDate(day));
    }
    return std::nullopt;
}

void TDayCommands::FillIn(QDate day)
{
    // Today and the days after it never open the dialog, however it was asked for.
    if (const std::optional<QString> refusal = FillInRefusal(day)) {
        emit Refused(*refusal);
        return;
    }
    TFillInDialog dialog(day, m_history ? m_history->Day(day) : std::nullopt, m_window);
    if (RunReportDialog(dialog) != QDialog::Accepted) {
        return;
    }
    try {
        FillInDay(m_programFolder, day, dialog.Counts(), m_clock);
    } catch (const Exception &error) {
        // A write the system refused, a day no longer past by a clock set back while the dialog was open, or one the
        // log, changed meanwhile, no longer allows: nothing was written, and the files show as they are.
        ShowErrorBox(error.Message(), m_window);
    }
    emit Written();
}

void TDayCommands::Erase(QDate day)
{
    if (EraseRefusal(day) || !AskQuestion(EraseQuestion(day), m_window)) {
        return;
    }
    try {
        EraseFilledInDay(m_programFolder, day, m_clock);
    } catch (const Exception &error) {
        // Refused (the log changed meanwhile, or the clock went back) or a write the system refused: the log is as it
        // was, and the files show as they are.
        ShowErrorBox(error.Message(), m_window);
    }
    emit Written();
}

std::optional<QString> TDayCommands::CorrectTodayRefusal() const
{
    try {
        ReadTodaysRecord(m_programFolder, m_clock);
    } catch (const EFillInRefused &refusal) {
        return refusal.Message();
    }
    return std::nullopt;
}

void TDayCommands::CorrectToday()
{
    TodaysRecord record;
    try {
        record = ReadTodaysRecord(m_programFolder, m_clock);
    } catch (const EFillInRefused &refusal) {
        emit Refused(refusal.Message());
        return;
    }
    TFillInDialog dialog(record.day, record.counts, m_window, TFillInDialog::Purpose::CorrectToday);
    if (RunReportDialog(dialog) != QDialog::Accepted) {
        return;
    }
    try {
        ::CorrectToday(m_programFolder, dialog.Counts(), m_clock);
    } catch (const Exception &error) {
        // A write the system refused, or a new day the daily window has not opened yet, past midnight while the
        // dialog was open: nothing was written.
        ShowErrorBox(error.Message(), m_window);
    }
    emit Written();
}
