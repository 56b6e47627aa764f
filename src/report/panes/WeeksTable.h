#pragma once

#include "history/Guideline.h"

#include <QAbstractTableModel>
#include <QDate>

#include <vector>

// The weeks against the guideline, newest first, one row a week: its days, the total and the three kinds of drink,
// the most in one day, the days without alcohol, the days not recorded and the verdict with each failing part in
// words. A week with no recorded day shows a dash, which a screen reader reads as "non renseigné".
class TWeeksModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        WeekColumn,
        TotalColumn,
        BeerColumn,
        WineColumn,
        AlcoolColumn,
        MaximumColumn,
        WithoutColumn,
        NotRecordedColumn,
        VerdictColumn,
        ColumnCount,
    };

    explicit TWeeksModel(QObject *parent);

    // The weeks oldest first, as Weeks() gives them; the model keeps them.
    void SetWeeks(std::vector<Week> weeks);

    // The Monday of a row, invalid for a row the table does not have; the row of the week holding a date, -1 for a
    // week it does not have.
    QDate MondayAt(int row) const;
    int RowOf(QDate date) const;
    // The week of a row, or nothing for a row the table does not have.
    const Week *WeekAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const Week &weekOfRow(int row) const;

    std::vector<Week> m_weeks;
};
