#include "WeeksPane.h"

#include "PaneParts.h"
#include "WeeksTable.h"
#include "report/text/ReportText.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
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

} // namespace

TWeeksPane::TWeeksPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_model = new TWeeksModel(this);
    WeeksTable = RowTable(this, "WeeksTable", WeeksName(), m_model);
    QHeaderView *columns = WeeksTable->horizontalHeader();
    // Each column as wide as the longest line of its caption and a margin, the week's as its longest span, the
    // verdict's as its longest word: the whole table fits without a horizontal scroll bar.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int width = 0;
    for (int number = 0; number < TWeeksModel::ColumnCount; ++number) {
        int widest = CaptionWidth(*m_model, number, fontMetrics());
        if (number == TWeeksModel::WeekColumn) {
            widest = widestSpan(fontMetrics());
        }
        if (number == TWeeksModel::VerdictColumn) {
            widest = std::max(widest, fontMetrics().horizontalAdvance(VerdictText(Verdict::Incomplete)));
        }
        columns->resizeSection(number, widest + digit + 6);
        width += widest + digit + 6;
    }
    columns->setStretchLastSection(true);
    // Where even that is too wide (large fonts on a small screen), the three kinds of drink give way first: the days'
    // tooltips and the CSV still have them, and the verdict stays in view.
    const int chrome = WeeksTable->verticalScrollBar()->sizeHint().width() + 2 * WeeksTable->frameWidth();
    m_fullWidth = width + chrome;
    int drinks = 0;
    for (const int number : {TWeeksModel::BeerColumn, TWeeksModel::WineColumn, TWeeksModel::AlcoolColumn}) {
        drinks += columns->sectionSize(number);
    }
    WeeksTable->setMinimumWidth(m_fullWidth - drinks);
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
        const bool room = WeeksTable->width() >= m_fullWidth;
        for (const int number : {TWeeksModel::BeerColumn, TWeeksModel::WineColumn, TWeeksModel::AlcoolColumn}) {
            WeeksTable->setColumnHidden(number, !room);
        }
    }
    if (watched == WeeksTable && event->type() == QEvent::FocusIn && !WeeksTable->currentIndex().isValid()) {
        if (const int row = ChosenRow(); row >= 0) {
            WeeksTable->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
        }
    }
    return QWidget::eventFilter(watched, event);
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
