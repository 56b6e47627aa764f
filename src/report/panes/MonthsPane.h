#pragma once

#include "history/Progress.h"
#include "report/text/ReportText.h"

#include <QWidget>

#include <array>
#include <vector>

class QTableView;
class TMonthsModel;

// The months, newest first, one row a month: its standard glasses and their average per recorded day, the glasses as
// typed, the days recorded, without alcohol, above the guideline's 2 and of 6 or more, and the weeks within the
// guideline among those settled. Across a reload the
// table keeps its chosen month and the months it shows at its top.
class TMonthsPane : public QWidget
{
    Q_OBJECT

public:
    explicit TMonthsPane(QWidget *parent);

    // The months oldest first, as Months() gives them.
    void SetMonths(std::vector<Month> months);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Hides the columns that give way where the table is too narrow for them, shows them where it is not, and gives
    // the month's column the room left, up to its longest cell.
    void FitColumns();
    // The goal's column, 0 while the table has none.
    int GoalWidth() const;

    QTableView *MonthsTable = nullptr;
    TMonthsModel *m_model = nullptr;
    std::array<int, std::size_t(MonthColumn::Count)> m_widths{}; // each column's, hidden or not, the month's least
    int m_fullWidth = 0;                                         // with every column shown, the goal's apart
    int m_leastWidth = 0;                                        // with those that give way hidden
    int m_monthWidth = 0; // the month's longest cell, with the day the first and the current month start or end at
};
