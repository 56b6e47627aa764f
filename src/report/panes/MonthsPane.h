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

private:
    QTableView *MonthsTable = nullptr;
    TMonthsModel *m_model = nullptr;
};
