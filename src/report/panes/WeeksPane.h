#pragma once

#include "history/Guideline.h"

#include <QDate>
#include <QWidget>

#include <vector>

class QLabel;
class QTableView;
class TWeeksModel;

// The weeks against the guideline, newest first, and the chosen week's verdict in a whole sentence below them. The
// chosen week follows the calendar's day without taking the keyboard. Across a reload the table shows the same weeks at
// its top, or the newest if it showed the newest, and keeps its chosen week.
class TWeeksPane : public QWidget
{
    Q_OBJECT

public:
    // The width its table needs with every column shown, its three kinds of drink included.
    int FullWidth() const;
    explicit TWeeksPane(QWidget *parent);

    // The weeks oldest first, as Weeks() gives them.
    void SetWeeks(std::vector<Week> weeks);
    // Chooses the week of a day and brings it into view, without taking the keyboard.
    void ShowWeekOf(QDate day);

signals:
    // Enter or a double click on a week: its Monday.
    void WeekActivated(QDate monday);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The row shown as chosen, -1 for none.
    int ChosenRow() const;
    // Chooses a row; as the current cell too when the table has the keyboard.
    void Choose(int row, bool asCurrent);
    void ShowDetail();
    // Hides the columns that give way where the table is too narrow for them, shows them where it is not.
    void FitColumns();

    QTableView *WeeksTable = nullptr;
    QLabel *LabelWeekDetail = nullptr;
    TWeeksModel *m_model = nullptr;
    int m_fullWidth = 0;     // with every column shown
    int m_withoutDrinks = 0; // without the three kinds of drink
    int m_leastWidth = 0;    // without the glasses as typed
    int m_goalWidth = 0;     // the goal's column, shown only with a goal
};
