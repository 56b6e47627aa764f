#pragma once

#include "history/History.h"
#include "report/text/ReportText.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QPixmap>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

// A legend's square for a state of the day, or for today's frame alone, painted as the calendar paints its cells.
QPixmap DaySwatch(std::optional<DayState> state, bool today, int side);

// The days from the first recorded day to today, month by month, oldest at the top: each month a band naming it
// ("Février 2009"), then its weeks, one row a week, Monday to Sunday. A week that runs across two months shows its
// days in both, each under its own month's band; the cells of the other month, before the first recorded day and
// after today are blank and cannot be chosen. It shares the history it is given, which nobody changes: a reload hands
// it another.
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
    // Whether a row is a month's band rather than a week.
    bool IsBand(int row) const;
    // The rows of the months' bands, oldest first.
    const std::vector<int> &BandRows() const { return m_bandRows; }
    // The first day a row shows (for a band, the first day its month shows), invalid for a row the calendar does not
    // have; the row of the week holding a date, -1 for a day it does not have.
    QDate FirstDateAt(int row) const;
    int RowOf(QDate date) const;
    // What a day's cell says to a screen reader after its name: why a command cannot be done for it. One day at a
    // time, the chosen one; an empty note says nothing.
    void SetNote(QDate day, const QString &note);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        QDate month;  // its 1st
        QDate monday; // invalid for the month's band
    };

    std::shared_ptr<const History> m_history;
    std::vector<Row> m_rows;
    std::vector<int> m_bandRows; // one a month, from the first recorded day's month
    QDate m_noteDay;
    QString m_note;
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

    // As wide as the seven days, the frame and the scroll bar; as high as a month, or two weeks where the screen is
    // short.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A right click on a cell, or the menu key or Shift+F10 on the chosen one: the cell, and where on the screen its
    // menu belongs.
    void MenuRequested(const QModelIndex &index, const QPoint &globalPos);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The months' bands span the seven columns and are lower than a week.
    void LayOutBands();
    int BandHeight() const;
    // Asks for the menu of a day's cell, at globalPos or on the cell; false for a blank cell.
    bool RequestMenu(const QModelIndex &index, std::optional<QPoint> globalPos);

    TCalendarModel *m_calendar = nullptr;
};
