#pragma once

#include "ReportText.h"
#include "history/History.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QPixmap>
#include <QTableView>

#include <memory>
#include <optional>

// A legend's square for a state of the day, or for today's frame alone, painted as the calendar paints its cells.
QPixmap DaySwatch(std::optional<DayState> state, bool today, int side);

// The days from the week of the first recorded day to the current week, one row a week, Monday to Sunday, oldest at
// the top. The cells before the first recorded day and after today are blank and cannot be chosen. It shares the
// history it is given, which nobody changes: a reload hands it another.
class TCalendarModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What the cell painter reads besides the text.
    enum Role
    {
        DateRole = Qt::UserRole,
        StateRole,
        TotalRole,
        TodayRole,
    };

    explicit TCalendarModel(QObject *parent);

    void SetHistory(std::shared_ptr<const History> history);

    QDate DateAt(const QModelIndex &index) const;
    QModelIndex IndexOf(QDate date) const;
    QDate FirstDay() const;
    QDate LastDay() const;
    // The Monday of a row, invalid for a row the calendar does not have; the row of the week holding a date, -1 for a
    // week it does not have.
    QDate MondayAt(int row) const;
    int RowOf(QDate date) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::shared_ptr<const History> m_history;
    QDate m_firstMonday;
};

// The calendar's grid. The arrow keys move by a day (left and right, across the end of a week) or a week (up and
// down), Page Up and Page Down by four weeks, Home and End to the first day and to today; none leaves the recorded
// range. Tab leaves the grid, as it leaves any other control.
class TCalendarView : public QTableView
{
    Q_OBJECT

public:
    explicit TCalendarView(QWidget *parent);

    void SetCalendarModel(TCalendarModel *model);

    // As wide as the seven days, the months' captions, the frame and the scroll bar; rows as the space allows.
    QSize sizeHint() const override;

signals:
    // A right click on a cell, or the menu key or Shift+F10 on the chosen one: the cell, and where on the screen its
    // menu belongs.
    void MenuRequested(const QModelIndex &index, const QPoint &globalPos);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Asks for the menu of a day's cell, at globalPos or on the cell; false for a blank cell.
    bool RequestMenu(const QModelIndex &index, std::optional<QPoint> globalPos);

    TCalendarModel *m_calendar = nullptr;
};
