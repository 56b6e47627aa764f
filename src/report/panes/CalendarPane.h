#pragma once

#include "history/Guideline.h"
#include "history/History.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QPoint;
class QPushButton;
class TCalendarModel;
class TCalendarView;

// The calendar of every day, with its legend, the chosen day's button and its menu. Across a reload it keeps the
// chosen day and shows the same weeks at its top; a chosen day the history no longer holds gives way to today. The
// form says what the chosen day's commands may do; the pane only asks for them.
class TCalendarPane : public QWidget
{
    Q_OBJECT

public:
    explicit TCalendarPane(QWidget *parent);

    // As wide as the legend on one line a word, which wraps where the window is narrower.
    QSize sizeHint() const override;

    void SetHistory(std::shared_ptr<const History> history);

    // The day chosen in the calendar; invalid while there is no history.
    QDate SelectedDay() const;
    // Chooses a day of the history and brings it into view; false, and nothing changes, for a day the calendar does
    // not have.
    bool SelectDay(QDate day);

    // Whether "Saisir ce jour…" can fill in the chosen day, and what it would do or why it cannot, which its button
    // and its menu's entry show.
    void SetFillIn(bool enabled, const QString &what);
    // The same for "Effacer ce jour".
    void SetErase(bool enabled, const QString &what);
    // Whether "Corriger aujourd'hui…" can correct today's record, whose glasses are those of day (today, or yesterday
    // with DayBefore), and what it would do: offered, it takes the place of "Effacer ce jour" while that day is chosen.
    void SetCorrectToday(bool offered, QDate day, const QString &what);
    bool CorrectTodayInView() const;
    // The line under the calendar that says why a command cannot be done for the chosen day, which the day's cell
    // also gives a screen reader as its description; announce sounds the alert too, for a command just asked for.
    void SetDayStatus(const QString &text, bool announce);

signals:
    void SelectedDayChanged(QDate day);
    // Enter or a double click on a day.
    void DayActivated(QDate day);
    // The button or the menu's entry for the chosen day.
    void FillInRequested(QDate day);
    void EraseRequested(QDate day);
    void CorrectTodayRequested();
    // The chosen day's menu is about to open: what its entries can do may have changed with the clock.
    void MenuOpening(QDate day);

private:
    void CurrentChanged(const QModelIndex &current);
    void MenuRequested(const QModelIndex &index, const QPoint &globalPos);
    void ShowDayButtons();

    TCalendarView *Calendar = nullptr;
    QPushButton *BtnFillIn = nullptr;
    QPushButton *BtnErase = nullptr;
    QPushButton *BtnCorrectToday = nullptr;
    QLabel *LabelDayStatus = nullptr;
    QMenu *CalendarMenu = nullptr;
    QAction *ActionFillIn = nullptr;
    QAction *ActionErase = nullptr;
    QAction *ActionCorrectToday = nullptr;

    TCalendarModel *m_model = nullptr;
    QDate m_selectedDay;
    QDate m_correctDay; // today's record's day while "Corriger aujourd'hui…" is offered, invalid otherwise
    int m_legendWidth = 0;
    // The legend's words for the days within and above the day's yardstick, the guideline's or the goal's.
    std::vector<std::pair<DayState, QLabel *>> m_yardstickLegends;
};
