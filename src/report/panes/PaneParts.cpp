#include "PaneParts.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

QTableView *RowTable(QWidget *parent, const char *name, const QString &accessibleName, QAbstractItemModel *model)
{
    auto *table = Named<QTableView>(parent, name);
    table->setAccessibleName(accessibleName);
    table->setModel(model);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->setCornerButtonEnabled(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(parent->fontMetrics().height() + 8);
    QHeaderView *columns = table->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setHighlightSections(false);
    return table;
}

int CaptionWidth(const QAbstractItemModel &model, int column, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const QString &line : model.headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}
