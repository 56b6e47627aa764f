/*
 * Shows the months in a read-only table, one row a month, newest first. The pane sets the table up
 * once and passes each new list to TMonthsModel, which keeps it reversed and answers the view by
 * role: short text on screen, fuller words for tooltips and screen readers. A new list resets the
 * model, which loses the chosen row and the place scrolled to. The pane therefore notes both as
 * dates beforehand and looks them up again afterwards.
 */
#include "MonthsPane.h"

#include "PaneParts.h"
#include "ReportText.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shown where a figure would mislead or does not exist; the spoken roles get words instead.
const QString dash = QStringLiteral("—");

// The order must match captions(), which is indexed by these values. ColumnCount stays last, since
// its value is the number of columns.
enum Column
{
    MonthColumn,
    TotalColumn,
    AverageColumn,
    RecordedColumn,
    WithoutColumn,
    AboveColumn,
    WeeksColumn,
    ColumnCount,
};

// On screen the long captions take two lines; a screen reader gets them in one.
const QStringList &captions()
{
    static const QStringList captions = {
        QStringLiteral("Mois"),
        QStringLiteral("Total"),
        QStringLiteral("Par jour\nrenseigné"),
        QStringLiteral("Jours\nrenseignés"),
        QStringLiteral("Jours sans\nalcool"),
        QStringLiteral("Jours au-\ndelà de 2"),
        QStringLiteral("Semaines dans\nles repères"),
    };
    return captions;
}

// "janvier 2009".
QString monthName(const Month &month)
{
    // French whatever the system's language, like the rest of the table's text.
    return QLocale(QLocale::French, QLocale::France).monthName(month.first.month(), QLocale::LongFormat) +
           QLatin1Char(' ') + QString::number(month.first.year());
}

// "3 sur 4", or nothing when no week of the month is settled yet.
QString weeksWithin(const Month &month)
{
    // Weeks within and weeks exceeded make up the settled ones: 3 and 1 give "3 sur 4", 0 and 2
    // give "0 sur 2". The empty text is thus kept for a month with neither.
    const int settled = month.weeksWithin + month.weeksExceeded;
    return settled == 0 ? QString() : QStringLiteral("%1 sur %2").arg(month.weeksWithin).arg(settled);
}

} // namespace

// Rows are positions in m_months, so a row number holds until the next SetMonths; a month is
// followed across a change by its date.
class TMonthsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetMonths(std::vector<Month> months)
    {
        beginResetModel();
        m_months = std::move(months);
        // The list comes oldest first. Reversing it inside the reset keeps the view from reading
        // rows in the wrong order.
        std::reverse(m_months.begin(), m_months.end());
        endResetModel();
    }

    // Any row outside the table gives an invalid date, so the -1 that Qt uses for "no row" can be
    // passed without a test.
    QDate FirstAt(int row) const { return row >= 0 && row < rowCount() ? m_months[std::size_t(row)].first : QDate(); }

    // Compares year and month, not the day. An invalid date finds nothing and gives -1, which
    // makes it the counterpart of FirstAt.
    int RowOf(QDate first) const
    {
        const auto found = std::find_if(m_months.begin(), m_months.end(), [&](const Month &month) {
            return first.isValid() && month.first.year() == first.year() && month.first.month() == first.month();
        });
        return found == m_months.end() ? -1 : int(found - m_months.begin());
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat table: a valid parent is a cell, and cells have no rows under them.
        return parent.isValid() ? 0 : int(m_months.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const Month &month = m_months[std::size_t(index.row())];
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (index.column() == MonthColumn ? Qt::AlignLeft : Qt::AlignRight));
        }
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) {
            return {};
        }
        // Tooltips and screen readers share the same wording.
        const bool spoken = role != Qt::DisplayRole;
        const bool nothingRecorded = month.recordedDays == 0;
        switch (Column(index.column())) {
        case MonthColumn:
            // The spoken plural starts at two, as French has it: "1 jour renseigné", "2 jours
            // renseignés". The mark %2 stands twice so that both words agree.
            if (role == Qt::DisplayRole) {
                return monthName(month);
            }
            // The row in one line, as the weeks' rows are read.
            return QStringLiteral("%1, %2 sur %3")
                .arg(monthName(month), nothingRecorded ? QStringLiteral("aucun jour renseigné") : Glasses(month.total),
                     QStringLiteral("%1 jour%2 renseigné%2")
                         .arg(month.recordedDays)
                         .arg(month.recordedDays >= 2 ? QStringLiteral("s") : QString()));
        case TotalColumn:
            // Without this test a month with no recorded day would show a total of 0, as if it had
            // been a month without a drink.
            return nothingRecorded ? (spoken ? QStringLiteral("non renseigné") : dash) : QString::number(month.total);
        case AverageColumn:
            return nothingRecorded ? (spoken ? QStringLiteral("non renseigné") : dash) : month.AveragePerRecordedDay();
        case RecordedColumn:
            return QString::number(month.recordedDays);
        case WithoutColumn:
            return QString::number(month.daysWithoutAlcohol);
        case AboveColumn:
            return QString::number(month.daysAboveDailyLimit);
        case WeeksColumn: {
            const QString weeks = weeksWithin(month);
            return weeks.isEmpty() ? (spoken ? QStringLiteral("aucune semaine entière") : dash) : weeks;
        }
        case ColumnCount:
            break;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= captions().size()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return captions()[section];
        }
        if (role == Qt::AccessibleTextRole) {
            // The hyphenated break goes first: "Jours au-\ndelà de 2" becomes "Jours au-delà de
            // 2". Replacing all line breaks by spaces first would leave "au- delà". The copy keeps
            // the shared captions unchanged.
            return QString(captions()[section]).replace(QStringLiteral("-\n"), QStringLiteral("-")).replace('\n', ' ');
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    std::vector<Month> m_months; // newest first
};

TMonthsPane::TMonthsPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    MonthsTable = Named<QTableView>(this, "MonthsTable");
    MonthsTable->setAccessibleName(MonthsName());
    m_model = new TMonthsModel(this);
    MonthsTable->setModel(m_model);
    MonthsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    MonthsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    MonthsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking through the cells.
    MonthsTable->setTabKeyNavigation(false);
    MonthsTable->setWordWrap(false);
    MonthsTable->setAlternatingRowColors(true);
    MonthsTable->setCornerButtonEnabled(false);
    MonthsTable->verticalHeader()->hide();
    MonthsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MonthsTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    QHeaderView *columns = MonthsTable->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setHighlightSections(false);
    // Each column as wide as the longest line of its caption, the month's as its longest name.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A caption on two lines needs the width of its longer line; two digits' width is added as a
    // margin.
    for (int number = 0; number < ColumnCount; ++number) {
        int widest = 0;
        for (const QString &line : captions()[number].split(QLatin1Char('\n'))) {
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        }
        columns->resizeSection(number, widest + 2 * digit);
    }
    // Has to follow the loop, which sized this column for "Mois", much narrower than the names
    // below it.
    columns->resizeSection(MonthColumn, fontMetrics().horizontalAdvance(QStringLiteral("septembre 2009")) + 2 * digit);
    columns->setStretchLastSection(true);
    column->addWidget(MonthsTable);
    setFocusProxy(MonthsTable);
}

// Keeps the chosen month and the scrolled place when the list changes. If a newer month arrives,
// the one chosen in row 2 is found again in row 3; a month no longer listed is simply not chosen.
void TMonthsPane::SetMonths(std::vector<Month> months)
{
    // Noted only when the table is scrolled down. At the top, rowAt gives 0 and no place is
    // restored, so a new month comes into sight; an empty table gives -1.
    const QDate top = m_model->FirstAt(MonthsTable->rowAt(0) > 0 ? MonthsTable->rowAt(0) : -1);
    const QDate chosen = m_model->FirstAt(MonthsTable->currentIndex().row());
    m_model->SetMonths(std::move(months));
    if (const int row = m_model->RowOf(chosen); row >= 0) {
        MonthsTable->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Comes after the choice is restored, because setting the current cell can itself scroll the
    // view.
    if (const int row = m_model->RowOf(top); row >= 0) {
        MonthsTable->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    }
}
