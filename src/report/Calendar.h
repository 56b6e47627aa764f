#pragma once

#include "ReportText.h"
#include "history/History.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <optional>

// The calendar's colours, which its legend repeats. Each state also has its words, in every cell's tooltip and
// screen-reader name, and a day that was recorded shows its total: the colours are never the only sign.
QColor StateColour(DayState state);
// The frame around today's cell, whatever its state.
QColor TodayColour();
// The hatching over the grey of a day not recorded, so that it differs from the others in grey too.
QColor NotRecordedHatchColour();

// The days from the week of the first recorded day to the current week, one row a week, Monday to Sunday, oldest at
// the top. The cells before the first recorded day and after today are blank and cannot be chosen. Reads the history
// it is given, which must outlive it or be replaced.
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

    void SetHistory(const History *history);

    QDate DateAt(const QModelIndex &index) const;
    QModelIndex IndexOf(QDate date) const;
    QDate FirstDay() const;
    QDate LastDay() const;
    // The Monday of a row, and the row of the week holding a day: -1 for a week the calendar does not have.
    QDate MondayOf(int row) const;
    int RowOfWeek(QDate day) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const History *m_history = nullptr;
    QDate m_firstMonday;
};

// Paints a day: its colour, its date at the top left, its total in the middle, a frame for today and another for the
// chosen day.
class TCalendarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TCalendarDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The calendar's row captions: the month that begins in a row, as plain text beside it, without a button's look for
// the rows that have none.
class TMonthHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TMonthHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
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
