#include "WeeksPane.h"

#include "PaneParts.h"
#include "report/drawing/ReportPalette.h"
#include "report/text/ReportText.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The widest of the weeks' spans, measured over seven years of Mondays: each month's end falls on every day of the
// week there, with its "1er" and its longer names, so no week of any year is cut.
int widestSpan(const QFontMetrics &metrics)
{
    int widest = 0;
    for (QDate monday(2024, 1, 1); monday.year() < 2031; monday = monday.addDays(7)) {
        widest = std::max(widest, metrics.horizontalAdvance(WeekSpan(monday)));
    }
    return widest;
}

// The glasses as typed give way where the table has too little room: the three kinds of drink first, then their total.
// The standard glasses the verdict is judged on stay, and the week's first cell names the glasses typed to a tooltip
// and a screen reader.
constexpr WeekColumn drinkColumns[] = {WeekColumn::Beer, WeekColumn::Wine, WeekColumn::Alcool};
constexpr WeekColumn typedColumns[] = {WeekColumn::Beer, WeekColumn::Wine, WeekColumn::Alcool, WeekColumn::Total};

int widthOf(const QHeaderView &columns, const WeekColumn *from, const WeekColumn *to)
{
    int width = 0;
    for (; from != to; ++from) {
        width += columns.sectionSize(int(*from));
    }
    return width;
}

} // namespace

// The weeks against the guideline, newest first, one row a week, in the words of the weeks table the PDF prints too.
// A week with no recorded day shows a dash, which a screen reader reads as "non renseigné".
class TWeeksModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The weeks oldest first, as Weeks() gives them; the model keeps them.
    void SetWeeks(std::vector<Week> weeks)
    {
        beginResetModel();
        m_weeks = std::move(weeks);
        // The goal's column only with a goal, against which every week then has its review: without one, the table
        // and what a screen reader reads of it are what they always were.
        m_columns = !m_weeks.empty() && m_weeks.front().goal ? int(WeekColumn::Count) : int(WeekColumn::Goal);
        endResetModel();
    }

    // The Monday of a row, invalid for a row the table does not have; the row of the week holding a date, -1 for a
    // week it does not have.
    QDate MondayAt(int row) const { return row >= 0 && row < rowCount() ? weekOfRow(row).monday : QDate(); }
    int RowOf(QDate date) const
    {
        if (!date.isValid() || rowCount() == 0) {
            return -1;
        }
        const qint64 fromNewest = MondayOf(date).daysTo(weekOfRow(0).monday) / 7;
        return fromNewest >= 0 && fromNewest < rowCount() ? int(fromNewest) : -1;
    }
    // The week of a row, or nothing for a row the table does not have.
    const Week *WeekAt(int row) const { return row >= 0 && row < rowCount() ? &weekOfRow(row) : nullptr; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_weeks.size());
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
        const Week &week = weekOfRow(index.row());
        const auto column = WeekColumn(index.column());
        switch (role) {
        case Qt::DisplayRole:
            return WeekCell(week, column);
        case Qt::AccessibleTextRole:
            return SpokenWeekCell(week, column);
        case Qt::ToolTipRole:
            // Only the week and its verdicts say more in a tooltip than the cell shows.
            if (column == WeekColumn::Week || column == WeekColumn::Verdict || column == WeekColumn::Goal) {
                return SpokenWeekCell(week, column);
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (WeekColumnIsNumber(column) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::ForegroundRole:
            if (column == WeekColumn::Verdict) {
                return ReportPalette::VerdictColour(week.verdict);
            }
            if (column == WeekColumn::Goal && week.goal) {
                return ReportPalette::GoalVerdictColour(week.goal->verdict);
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(WeekColumn::Count)) {
            return {};
        }
        // On screen the long captions take two lines, the verdict's too, so that its column is only as wide as its
        // words ("incomplet"); a screen reader gets them in one.
        if (role == Qt::DisplayRole) {
            const QString caption = WeekCaption(WeekColumn(section));
            return WeekColumn(section) == WeekColumn::Verdict && !caption.contains(QLatin1Char('\n'))
                       ? TwoLines(caption)
                       : caption;
        }
        if (role == Qt::AccessibleTextRole) {
            return WeekCaption(WeekColumn(section)).replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

private:
    const Week &weekOfRow(int row) const { return m_weeks[m_weeks.size() - 1 - std::size_t(row)]; }

    std::vector<Week> m_weeks;
    int m_columns = int(WeekColumn::Goal);
};

TWeeksPane::TWeeksPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_model = new TWeeksModel(this);
    WeeksTable = RowTable(this, "WeeksTable", QStringLiteral("Semaines et repères"), m_model);
    QHeaderView *columns = WeeksTable->horizontalHeader();
    // Each column as wide as what it shows needs, and no wider: the longest line of its caption within the header's
    // margins, and its longest text within a cell's (the week's longest span, the verdict's longest word, a total of
    // three digits). The whole table then fits without a horizontal scroll bar, its three kinds of drink included, at
    // 1024 x 768 with GNOME's font.
    const QStyle *style = WeeksTable->style();
    // The header's margins and its line between two sections; the delegate's margins around a cell's text, the grid's
    // line, and a pixel for the text's fractional width, which the view rounds up.
    const int captionMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, columns) + 1;
    const int cellMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, WeeksTable) + 1) + 1 + 1;
    int width = 0;
    for (int number = 0; number < int(WeekColumn::Goal); ++number) {
        int text = fontMetrics().horizontalAdvance(QStringLiteral("000"));
        if (number == int(WeekColumn::Week)) {
            text = widestSpan(fontMetrics());
        }
        if (number == int(WeekColumn::Verdict)) {
            for (const Verdict verdict : {Verdict::Within, Verdict::Exceeded, Verdict::Incomplete}) {
                text = std::max(text, fontMetrics().horizontalAdvance(VerdictText(verdict)));
            }
        }
        const int needed = std::max(CaptionWidth(*m_model, number, fontMetrics()) + captionMargins, text + cellMargins);
        columns->resizeSection(number, needed);
        width += needed;
    }
    // The goal's column, there only with a goal, as wide as its caption and its longest word.
    int goalWord = 0;
    for (const GoalVerdict verdict : {GoalVerdict::Reached, GoalVerdict::Near, GoalVerdict::Missed,
                                      GoalVerdict::InProgress, GoalVerdict::Incomplete}) {
        goalWord = std::max(goalWord, fontMetrics().horizontalAdvance(GoalVerdictText(verdict)));
    }
    m_goalWidth = std::max(fontMetrics().horizontalAdvance(WeekCaption(WeekColumn::Goal)) + captionMargins,
                           goalWord + cellMargins);
    columns->setStretchLastSection(true);
    // Where even that is too wide (large fonts on a small screen), the glasses as typed give way: the days' tooltips,
    // the week's and the CSV still have them, and the standard glasses and the verdict stay in view.
    const int chrome = WeeksTable->verticalScrollBar()->sizeHint().width() + 2 * WeeksTable->frameWidth();
    m_fullWidth = width + chrome;
    m_withoutDrinks = m_fullWidth - widthOf(*columns, std::begin(drinkColumns), std::end(drinkColumns));
    m_leastWidth = m_fullWidth - widthOf(*columns, std::begin(typedColumns), std::end(typedColumns));
    WeeksTable->setMinimumWidth(m_leastWidth);
    column->addWidget(WeeksTable, 1);
    // The chosen week's verdict in a whole sentence, with the parts that fail.
    LabelWeekDetail = TextLine(this, "LabelWeekDetail");
    column->addWidget(LabelWeekDetail);
    setFocusProxy(WeeksTable);
    // The table follows the calendar by its selection alone, so that the calendar's cell is the one focused; the
    // keyboard, on coming in, starts from the week shown as chosen.
    WeeksTable->installEventFilter(this);

    connect(WeeksTable, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (const QDate monday = m_model->MondayAt(index.row()); monday.isValid()) {
            emit WeekActivated(monday);
        }
    });
    connect(WeeksTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TWeeksPane::ShowDetail);
}

bool TWeeksPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == WeeksTable && event->type() == QEvent::Resize) {
        FitColumns();
    }
    if (watched == WeeksTable && event->type() == QEvent::FocusIn && !WeeksTable->currentIndex().isValid()) {
        if (const int row = ChosenRow(); row >= 0) {
            WeeksTable->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TWeeksPane::FitColumns()
{
    // With a goal its column takes room too, and once the glasses as typed have given way, the days not recorded give
    // way to it: the week's tooltip and the chart's still say them.
    const bool goal = m_model->columnCount() > int(WeekColumn::Goal);
    const int extra = goal ? m_goalWidth : 0;
    const bool room = WeeksTable->width() >= m_fullWidth + extra;
    for (const WeekColumn drink : drinkColumns) {
        WeeksTable->setColumnHidden(int(drink), !room);
    }
    WeeksTable->setColumnHidden(int(WeekColumn::Total), WeeksTable->width() < m_withoutDrinks + extra);
    WeeksTable->setColumnHidden(int(WeekColumn::NotRecorded), goal && WeeksTable->width() < m_leastWidth + extra);
}

int TWeeksPane::FullWidth() const
{
    return m_fullWidth + (m_model->columnCount() > int(WeekColumn::Goal) ? m_goalWidth : 0);
}

int TWeeksPane::ChosenRow() const
{
    const QModelIndexList rows = WeeksTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TWeeksPane::SetWeeks(std::vector<Week> weeks)
{
    // A table that shows the newest week at its top keeps showing the newest, which a new week replaces.
    const int topRow = WeeksTable->rowAt(0);
    const QDate top = topRow > 0 ? m_model->MondayAt(topRow) : QDate();
    const QDate chosen = m_model->MondayAt(ChosenRow());
    const bool focused = WeeksTable->hasFocus();
    m_model->SetWeeks(std::move(weeks));
    if (m_model->columnCount() > int(WeekColumn::Goal)) {
        WeeksTable->horizontalHeader()->resizeSection(int(WeekColumn::Goal), m_goalWidth);
        const int notRecorded = WeeksTable->horizontalHeader()->sectionSize(int(WeekColumn::NotRecorded));
        WeeksTable->setMinimumWidth(std::max(m_leastWidth, m_leastWidth - notRecorded + m_goalWidth));
    } else {
        WeeksTable->setMinimumWidth(m_leastWidth);
    }
    FitColumns();
    if (const int row = m_model->RowOf(chosen); row >= 0) {
        Choose(row, focused);
    }
    if (const int row = m_model->RowOf(top); row >= 0) {
        WeeksTable->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    } else {
        WeeksTable->scrollToTop();
    }
    // The week's figures may have changed with the files, and its sentence with them.
    ShowDetail();
}

void TWeeksPane::ShowWeekOf(QDate day)
{
    const int row = m_model->RowOf(day);
    if (row < 0) {
        return;
    }
    Choose(row, WeeksTable->hasFocus());
    WeeksTable->scrollTo(m_model->index(row, 0));
}

void TWeeksPane::Choose(int row, bool asCurrent)
{
    const QModelIndex week = m_model->index(row, 0);
    const auto rows = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (asCurrent) {
        WeeksTable->selectionModel()->setCurrentIndex(week, rows);
        return;
    }
    // No current cell while the keyboard is elsewhere: a screen reader would take it for a second focus.
    WeeksTable->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    WeeksTable->selectionModel()->select(week, rows);
}

void TWeeksPane::ShowDetail()
{
    const Week *week = m_model->WeekAt(ChosenRow());
    LabelWeekDetail->setText(week ? WeekVerdictSentence(*week) : QString());
}
