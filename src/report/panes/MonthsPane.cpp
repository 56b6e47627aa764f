#include "MonthsPane.h"

#include "PaneParts.h"
#include "report/text/ReportText.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int columnCount = int(MonthColumn::Count);

// Where the table has too little room for every column (large fonts on a small screen), these give way, in this order:
// the glasses as typed, then the days above 2 standard glasses. The month's first cell still names every figure to a
// tooltip and a screen reader, and the CSV and the PDF have them all.
constexpr MonthColumn givingWay[] = {MonthColumn::Total, MonthColumn::DaysAbove};

} // namespace

// The months, newest first; the words of each cell are those the PDF prints.
class TMonthsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetMonths(std::vector<Month> months)
    {
        beginResetModel();
        m_months = std::move(months);
        std::reverse(m_months.begin(), m_months.end());
        // The goal's column only with a goal, as the weeks table has it.
        m_columns = !m_months.empty() && m_months.front().goal ? ::columnCount : int(MonthColumn::GoalWeeks);
        endResetModel();
    }

    QDate FirstAt(int row) const { return row >= 0 && row < rowCount() ? m_months[std::size_t(row)].first : QDate(); }

    int RowOf(QDate first) const
    {
        const auto found = std::find_if(m_months.begin(), m_months.end(), [&](const Month &month) {
            return first.isValid() && month.first.year() == first.year() && month.first.month() == first.month();
        });
        return found == m_months.end() ? -1 : int(found - m_months.begin());
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_months.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const Month &month = m_months[std::size_t(index.row())];
        const auto column = MonthColumn(index.column());
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (MonthColumnIsNumber(column) ? Qt::AlignRight : Qt::AlignLeft));
        }
        if (role == Qt::DisplayRole) {
            return MonthCell(month, column);
        }
        if ((role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) && column == MonthColumn::Month) {
            // A screen reader reads a row by its first cell: the whole month in a line, each figure named.
            return MonthRowName(month);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= ::columnCount) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return TwoLines(MonthCaption(MonthColumn(section)));
        }
        if (role == Qt::AccessibleTextRole) {
            return MonthCaption(MonthColumn(section));
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    std::vector<Month> m_months; // newest first
    int m_columns = int(MonthColumn::GoalWeeks);
};

TMonthsPane::TMonthsPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_model = new TMonthsModel(this);
    MonthsTable = RowTable(this, "MonthsTable", QStringLiteral("Mois et repères"), m_model);
    QHeaderView *columns = MonthsTable->horizontalHeader();
    // Each column as wide as the longest line of its caption, the month's as the longest month's name: the first and
    // the current month's note of the day they start or end at may be cut short, and their tooltip and what a screen
    // reader reads say it whole. The table as wide as its columns, so that none hides behind a horizontal scroll bar.
    const int widest = fontMetrics().horizontalAdvance(QStringLiteral("septembre 2009"));
    m_fullWidth = MonthsTable->verticalScrollBar()->sizeHint().width() + 2 * MonthsTable->frameWidth();
    for (int number = 0; number < columnCount; ++number) {
        const int width =
            number == int(MonthColumn::Month) ? widest + 8 : CaptionWidth(*m_model, number, fontMetrics()) + 8;
        columns->resizeSection(number, width);
        m_widths[std::size_t(number)] = width;
        // The goal's column is there only with a goal, and only then takes room.
        m_fullWidth += number == int(MonthColumn::GoalWeeks) ? 0 : width;
    }
    columns->setStretchLastSection(true);
    m_leastWidth = m_fullWidth;
    for (const MonthColumn giving : givingWay) {
        m_leastWidth -= m_widths[std::size_t(giving)];
    }
    MonthsTable->setMinimumWidth(m_leastWidth);
    column->addWidget(MonthsTable);
    setFocusProxy(MonthsTable);
    // The viewport's own size, which a vertical scroll bar coming or going changes too.
    MonthsTable->viewport()->installEventFilter(this);
}

bool TMonthsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MonthsTable->viewport() && event->type() == QEvent::Resize) {
        FitColumns();
    }
    return QWidget::eventFilter(watched, event);
}

int TMonthsPane::GoalWidth() const
{
    return m_model->columnCount() > int(MonthColumn::GoalWeeks) ? m_widths[std::size_t(MonthColumn::GoalWeeks)] : 0;
}

void TMonthsPane::FitColumns()
{
    // Each column that gives way hides once the table is narrower than the columns still shown.
    int needed = m_fullWidth + GoalWidth();
    for (const MonthColumn column : givingWay) {
        MonthsTable->setColumnHidden(int(column), MonthsTable->width() < needed);
        needed -= m_widths[std::size_t(column)];
    }
    // The month's column then takes the room the others leave, up to its longest cell, the last column taking the
    // rest.
    const int shown = m_model->columnCount();
    int others = 0;
    for (int number = 1; number < shown; ++number) {
        if (!MonthsTable->isColumnHidden(number)) {
            others += number == shown - 1 ? m_widths[std::size_t(number)]
                                          : MonthsTable->horizontalHeader()->sectionSize(number);
        }
    }
    const int room = MonthsTable->viewport()->width() - others;
    MonthsTable->horizontalHeader()->resizeSection(int(MonthColumn::Month),
                                                   std::clamp(room, m_widths[0], std::max(m_widths[0], m_monthWidth)));
}

void TMonthsPane::SetMonths(std::vector<Month> months)
{
    const QDate top = m_model->FirstAt(MonthsTable->rowAt(0) > 0 ? MonthsTable->rowAt(0) : -1);
    const QDate chosen = m_model->FirstAt(MonthsTable->currentIndex().row());
    m_model->SetMonths(std::move(months));
    // The month's column is as wide as the longest month's name, and as its longest cell where the table has room:
    // the first and the current month's note of the day they start or end at ("janvier 2027 (jusqu'au 20)") is cut
    // short only on a screen too narrow for it, and their tooltip and what a screen reader reads say it whole.
    m_monthWidth = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        m_monthWidth =
            std::max(m_monthWidth, fontMetrics().horizontalAdvance(m_model->index(row, 0).data().toString()) + 8);
    }
    if (const int goal = GoalWidth(); goal > 0) {
        MonthsTable->horizontalHeader()->resizeSection(int(MonthColumn::GoalWeeks), goal);
    }
    MonthsTable->setMinimumWidth(m_leastWidth + GoalWidth());
    if (const int row = m_model->RowOf(chosen); row >= 0) {
        MonthsTable->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (const int row = m_model->RowOf(top); row >= 0) {
        MonthsTable->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    }
    FitColumns();
}
