/*
 * Builds the table shared by the months and weeks panes and handles the captions above it.
 * TwoLines puts a line break into a caption, and CaptionWidth splits the model's header text at
 * such breaks, so a broken caption asks only for the width of its longer line.
 */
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
    // Tab leaves the table for the next control instead of walking through its cells; the arrow
    // keys move between rows.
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

QString TwoLines(const QString &caption)
{
    // Distances are counted from half the length, rounded down. "Jours sans alcool" has 17
    // characters, so the middle is 8; the spaces at 5 and 10 lie 3 and 2 away, and the break
    // replaces the one at 10. On a tie the earlier space stays, and a caption without a space
    // comes back unchanged.
    qsizetype best = -1;
    for (qsizetype at = caption.indexOf(QLatin1Char(' ')); at >= 0; at = caption.indexOf(QLatin1Char(' '), at + 1)) {
        if (best < 0 || qAbs(at - caption.size() / 2) < qAbs(best - caption.size() / 2)) {
            best = at;
        }
    }
    return best < 0 ? caption : caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

int CaptionWidth(const QAbstractItemModel &model, int column, const QFontMetrics &metrics)
{
    int widest = 0;
    for (const QString &line : model.headerData(column, Qt::Horizontal).toString().split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}
