#pragma once

#include "ReportDialogs.h"
#include "history/Guideline.h"
#include "history/History.h"
#include "store/DateText.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QTabWidget;
class TCalendarPane;
class THistoryWatch;
class TMonthsPane;
class TSummaryPane;
class TWeekChart;
class TWeeksPane;

// The report of the whole history: every recorded day, week by week, against the French guideline. It reads the
// files of the program's folder and shows them, and follows them while it is open: a change made by the daily
// window, the command line or an editor shows within a second. It writes only a past day the user fills in, with
// "Saisir ce jour…", erases such a day again with "Effacer ce jour", and writes the exports the user asks for. It is
// made of panes, the summary, the chart, the calendar and the weeks, which it hands each load of the history; it keeps
// the fill-in and the export. Its controls keep their object names, which is how tests and assistive technologies find
// them; everything else it keeps to itself.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void SelectedDayChanged(QDate day);
    void UpdateDayCommands();
    void FillIn(QDate day);
    void Erase(QDate day);
    std::optional<QString> EraseRefusal(QDate day) const;
    void ExportClick();
    QByteArray ExportBytes(ExportFormat format) const;
    // Says under the calendar why a command asked for cannot be done for the chosen day.
    void SayRefusal(const QString &reason);

    QLabel *LabelSkipped = nullptr;
    QStackedWidget *Pages = nullptr;
    TSummaryPane *SummaryPane = nullptr;
    TWeekChart *WeekChart = nullptr;
    TCalendarPane *CalendarPane = nullptr;
    QTabWidget *ViewTabs = nullptr;
    TWeeksPane *WeeksPane = nullptr;
    TMonthsPane *MonthsPane = nullptr;
    QLabel *LabelExportStatus = nullptr;
    QPushButton *BtnExport = nullptr;
    // Alt+J and Alt+E while their buttons are not offered: they say why instead of doing nothing.
    QShortcut *m_fillInRefused = nullptr;
    QShortcut *m_eraseRefused = nullptr;
    bool m_passingShortcut = false;

    THistoryWatch *m_watch = nullptr;

    TClock m_clock;
    QString m_programFolder;
    std::shared_ptr<const History> m_history;
    std::vector<Week> m_weeks;
    QString m_exportFolder;
};
