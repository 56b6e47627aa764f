#pragma once

#include "history/History.h"
#include "history/Progress.h"
#include "store/DateText.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QVBoxLayout;
class TDayCommands;
class TExportCommand;
class THistoryWatch;
class TQuestionnaireCommand;
class TReportPage;

// The report of the whole history: every recorded day, week by week, against the French guideline. It reads the
// files of the program's folder and shows them, and follows them while it is open: a change made by the daily
// window, the command line or an editor shows within a second. It writes only a past day the user fills in, with
// "Saisir ce jour…", erases such a day again with "Effacer ce jour", today's record corrected with "Corriger
// aujourd'hui…", the answers to "Questionnaire AUDIT-C…", what
// the user sets in "Réglages…" (Setup.ini, autostart and the daily start), and the exports the user asks for.
//
// The window wires and lays out: its page is made of panes (the summary, the chart, the calendar, the weeks and the
// months), which it hands the figures of each load of the history, worked out once; the day's commands and the export
// do their work, which the window asks for. Its controls keep their object names, which is how tests and assistive
// technologies find them; everything else it keeps to itself.
class TReportForm : public QWidget
{
    Q_OBJECT

public:
    // The clock and the folder of the program's files default to the system clock and the executable's folder.
    explicit TReportForm(TClock clock = SystemClock(), const QString &programFolder = QString(),
                         QWidget *parent = nullptr);
    ~TReportForm() override;

    // Reads the files again and refreshes every view. The chosen day, the period and what each view had scrolled to
    // stay as they were; a chosen day the history no longer holds gives way to today. The window does it by itself
    // whenever the files change.
    void Reload();

    // The day chosen in the calendar (today at first); invalid while there is no history.
    QDate SelectedDay() const;
    // Chooses a day of the history in the calendar and brings it into view; answers false, and changes nothing, for
    // a day before the first recorded day or after today.
    bool SelectDay(QDate day);

signals:
    // Enter or a double click on a day of the calendar; a past day then opens "Saisir ce jour…".
    void DayActivated(QDate day);

private:
    void CreateControls();
    void CreateWarning(QVBoxLayout &root);
    void CreatePages(QVBoxLayout &root);
    void CreateFooter(QVBoxLayout &root);
    void ConnectPanes();
    void ConnectCommands();
    void FitScreen();

    void ShowWarnings();
    void ChoosePeriod(Period period);
    // "Réglages…", then what the user is to know of it, then the files as they are now.
    void OpenSettings();
    void UpdateDayCommands();
    // Says under the calendar why a command asked for cannot be done for the chosen day, when it cannot.
    void SayRefusal(const std::optional<QString> &refusal);

    QLabel *LabelSkipped = nullptr;
    QStackedWidget *Pages = nullptr;
    TReportPage *PageReport = nullptr;
    QLabel *LabelExportStatus = nullptr;
    QLabel *LabelCaveat = nullptr;
    QPushButton *BtnSettings = nullptr;
    QPushButton *BtnExport = nullptr;
    QPushButton *BtnClose = nullptr;
    // Alt+J and Alt+E while their buttons are not offered: they say why instead of doing nothing.
    QShortcut *m_fillInRefused = nullptr;
    QShortcut *m_eraseRefused = nullptr;
    // Alt+O while "Corriger aujourd'hui…" is not in view.
    QShortcut *m_correctToday = nullptr;

    THistoryWatch *m_watch = nullptr;
    TDayCommands *m_dayCommands = nullptr;
    TExportCommand *m_export = nullptr;
    TQuestionnaireCommand *m_questionnaire = nullptr;

    TClock m_clock;
    QString m_programFolder;
    std::shared_ptr<const History> m_history;
    ReportFigures m_figures;
};
