#pragma once

#include "history/Guideline.h"
#include "history/History.h"
#include "store/DateText.h"

#include <QDate>
#include <QWidget>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QModelIndex;
class QPoint;
class QPushButton;
class QStackedWidget;
class QTableView;
class TCalendarModel;
class TCalendarView;
class THistoryWatch;
class TWeekChart;
class TWeeksModel;

// The report of the whole history: every recorded day, week by week, against the French guideline. It reads the
// files of the program's folder and shows them, and follows them while it is open: a change made by the daily
// window, the command line or an editor shows within a second. It writes only a past day the user fills in, with
// "Saisir ce jour…". Its controls keep their object names, which is how tests and assistive technologies find them;
// everything else it keeps to itself.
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
    // The history the window shows, as last loaded.
    const History &ShownHistory() const { return m_history; }

signals:
    void SelectedDayChanged(QDate day);
    // Enter or a double click on a day of the calendar; a past day then opens "Saisir ce jour…".
    void DayActivated(QDate day);

private:
    void CreateControls();
    void ShowHistory();
    void UpdateSummary();
    void CalendarCurrentChanged(const QModelIndex &current);
    void WeeksTableActivated(const QModelIndex &index);
    void CalendarMenuRequested(const QModelIndex &index, const QPoint &globalPos);
    void UpdateFillIn();
    void FillIn(QDate day);
    void ExportClick();
    Period ChosenPeriod() const;

    QLabel *LabelSkipped = nullptr;
    QStackedWidget *Pages = nullptr;
    QLabel *LabelNoHistory = nullptr;
    QComboBox *ComboPeriod = nullptr;
    QLabel *LabelRange = nullptr;
    QLabel *LabelAveragePerDay = nullptr;
    QLabel *LabelAveragePerWeek = nullptr;
    QLabel *LabelWeeksWithin = nullptr;
    QLabel *LabelDaysWithout = nullptr;
    QLabel *LabelDaysNotRecorded = nullptr;
    TWeekChart *WeekChart = nullptr;
    QLabel *LabelLegendWithin = nullptr;
    QLabel *LabelLegendAbove = nullptr;
    TCalendarView *Calendar = nullptr;
    QPushButton *BtnFillIn = nullptr;
    QMenu *CalendarMenu = nullptr;
    QAction *ActionFillIn = nullptr;
    QTableView *WeeksTable = nullptr;
    QLabel *LabelWeekDetail = nullptr;
    QLabel *LabelCaveat = nullptr;
    QPushButton *BtnExport = nullptr;
    QPushButton *BtnClose = nullptr;

    TCalendarModel *m_calendarModel = nullptr;
    TWeeksModel *m_weeksModel = nullptr;
    THistoryWatch *m_watch = nullptr;

    TClock m_clock;
    QString m_programFolder;
    History m_history{QDate()};
    std::vector<Week> m_weeks;
    QDate m_selectedDay;
    QString m_exportFolder;
};
