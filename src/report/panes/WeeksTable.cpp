/*
 * Serves the weeks to a Qt view as a flat, read-only table, newest first. SetWeeks replaces the
 * whole vector, which stays oldest first in memory; weekOfRow alone turns a row into a position in
 * it, and the lookups and data() go through that. weekOfRow checks nothing, so its callers rule
 * out a bad row first. data() then picks the wording by role, as the screen, the tooltip and a
 * screen reader get different texts for some cells.
 */
#include "WeeksTable.h"

#include "report/drawing/ReportPalette.h"
#include "report/text/ReportText.h"

namespace {

const QString dash = QStringLiteral("—");

} // namespace

TWeeksModel::TWeeksModel(QObject *parent) : QAbstractTableModel(parent) {}

void TWeeksModel::SetWeeks(std::vector<Week> weeks)
{
    // The swap stays between the two reset calls: views drop their indexes and selection, which
    // would otherwise point at the old weeks.
    beginResetModel();
    m_weeks = std::move(weeks);
    endResetModel();
}

const Week &TWeeksModel::weekOfRow(int row) const
{
    // With 5 weeks, row 0 reads element 4 and row 4 element 0. A row past the end would wrap
    // round, the subtraction being unsigned.
    return m_weeks[m_weeks.size() - 1 - std::size_t(row)];
}

const Week *TWeeksModel::WeekAt(int row) const
{
    // The pointer leads into m_weeks, so it holds only until the next SetWeeks.
    return row >= 0 && row < rowCount() ? &weekOfRow(row) : nullptr;
}

QDate TWeeksModel::MondayAt(int row) const
{
    return row >= 0 && row < rowCount() ? weekOfRow(row).monday : QDate();
}

int TWeeksModel::RowOf(QDate date) const
{
    if (!date.isValid() || rowCount() == 0) {
        return -1;
    }
    // Counted, not searched, so it relies on the weeks following one another without a gap. A date
    // two weeks before the newest gives 14 / 7, row 2; one in the week after gives -1, and is
    // refused below.
    const qint64 fromNewest = MondayOf(date).daysTo(weekOfRow(0).monday) / 7;
    return fromNewest >= 0 && fromNewest < rowCount() ? int(fromNewest) : -1;
}

int TWeeksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_weeks.size());
}

int TWeeksModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TWeeksModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Week &week = weekOfRow(index.row());
    const bool nothingRecorded = week.recordedDays == 0;
    // Tells an unrecorded week from a true zero.
    const auto sum = [&](qint64 value) -> QVariant {
        if (nothingRecorded) {
            return role == Qt::DisplayRole ? dash : QStringLiteral("non renseigné");
        }
        return QString::number(value);
    };

    // Only the week and its verdict say more in a tooltip than the cell shows.
    if (role == Qt::ToolTipRole && index.column() != WeekColumn && index.column() != VerdictColumn) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        switch (Column(index.column())) {
        case WeekColumn:
            // A screen reader reads a row by its first cell: the whole week in a line.
            return role == Qt::DisplayRole ? WeekSpan(week.monday) : WeekRowName(week);
        case TotalColumn:
            return sum(week.total);
        case BeerColumn:
            return sum(week.beer);
        case WineColumn:
            return sum(week.wine);
        case AlcoolColumn:
            return sum(week.alcool);
        case MaximumColumn:
            // The 0 for a missing maximum is not seen in a week without a recorded day, where sum
            // gives the dash instead.
            return sum(week.maximum.value_or(0));
        case WithoutColumn:
            // The two day counts bypass sum: they stay numbers even when nothing was recorded.
            return QString::number(week.daysWithoutAlcohol);
        case NotRecordedColumn:
            return QString::number(week.DaysNotRecorded());
        case VerdictColumn:
            // The column holds the word; the failing parts, which would not fit, are in the tooltip, the detail line
            // under the table and what a screen reader reads.
            return role == Qt::DisplayRole ? VerdictText(week.verdict) : VerdictWithParts(week);
        case ColumnCount:
            break;
        }
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const bool text = index.column() == WeekColumn || index.column() == VerdictColumn;
        return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role == Qt::ForegroundRole && index.column() == VerdictColumn) {
        return ReportPalette::VerdictColour(week.verdict);
    }
    return {};
}

QVariant TWeeksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return {};
    }
    // On screen the long captions take two lines; a screen reader gets them in one.
    static const QStringList captions = {
        QStringLiteral("Semaine"),
        QStringLiteral("Total"),
        QStringLiteral("Bière"),
        QStringLiteral("Vin"),
        QStringLiteral("Alcool"),
        QStringLiteral("Maximum\nd'un jour"),
        QStringLiteral("Jours sans\nalcool"),
        QStringLiteral("Jours non\nrenseignés"),
        QStringLiteral("Dans les repères ?"),
    };
    // Captions are found by position, so their order must match Column.
    if (section < 0 || section >= captions.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return captions[section];
    }
    if (role == Qt::AccessibleTextRole) {
        return QString(captions[section]).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return {};
}

Qt::ItemFlags TWeeksModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
