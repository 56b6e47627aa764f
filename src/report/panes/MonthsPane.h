#pragma once

#include "history/Progress.h"

#include <QWidget>

#include <vector>

class QTableView;
class TMonthsModel;

// The months, newest first, one row a month: its total and its average per recorded day, the days recorded, without
// alcohol and above the guideline's 2, and the weeks within the guideline among those settled. Across a reload the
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
    // The month's column as wide as its longest cell, where the table has the room, the last column taking the rest.
    void FitMonthColumn();

    QTableView *MonthsTable = nullptr;
    TMonthsModel *m_model = nullptr;
    int m_leastMonthWidth = 0; // a month's longest name
    int m_monthWidth = 0;      // its longest cell, with the day the first and the current month start or end at
};
