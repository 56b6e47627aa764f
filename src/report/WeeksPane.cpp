/*
 * Shows a heading, a table of weeks and a sentence about the current one, and keeps them in step.
 * The model holds the weeks; the table's current row picks the one whose verdict is spelled out,
 * through CurrentRowChanged. SetWeeks replaces the data and finds the chosen week and the scroll
 * position again by date, since row numbers shift. ShowWeekOf moves the current row on request,
 * and WeekActivated hands a week's Monday to whoever listens.
 */
#include "WeeksPane.h"

#include "PaneParts.h"
#include "ReportText.h"
#include "WeeksTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TWeeksPane::TWeeksPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *labelWeeks = Heading(this, "LabelWeeks", QLatin1Char('&') + WeeksHeading());
    column->addWidget(labelWeeks);
    WeeksTable = Named<QTableView>(this, "WeeksTable");
    WeeksTable->setAccessibleName(WeeksName());
    m_model = new TWeeksModel(this);
    // Comes before the connection to selectionModel() below: setModel gives the view a new
    // selection model, so a connection made earlier would listen to the old one.
    WeeksTable->setModel(m_model);
    WeeksTable->setSelectionMode(QAbstractItemView::SingleSelection);
    WeeksTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    WeeksTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next widget instead of walking through its cells.
    WeeksTable->setTabKeyNavigation(false);
    WeeksTable->setWordWrap(false);
    WeeksTable->setAlternatingRowColors(true);
    WeeksTable->setCornerButtonEnabled(false);
    WeeksTable->verticalHeader()->hide();
    // Sizes set once from the font, never measured row by row: ten years are five hundred rows.
    WeeksTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    WeeksTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    QHeaderView *columns = WeeksTable->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setHighlightSections(false);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    columns->resizeSection(TWeeksModel::WeekColumn,
                           fontMetrics().horizontalAdvance(QStringLiteral("29 sept. – 5 oct. 2009")) + 2 * digit);
    for (const int number :
         {TWeeksModel::TotalColumn, TWeeksModel::BeerColumn, TWeeksModel::WineColumn, TWeeksModel::AlcoolColumn}) {
        columns->resizeSection(number, fontMetrics().horizontalAdvance(QStringLiteral("Alcool")) + digit);
    }
    for (const int count : {TWeeksModel::MaximumColumn, TWeeksModel::WithoutColumn, TWeeksModel::NotRecordedColumn}) {
        columns->resizeSection(count, fontMetrics().horizontalAdvance(QStringLiteral("renseignés")) + digit);
    }
    columns->setStretchLastSection(true);
    labelWeeks->setBuddy(WeeksTable);
    column->addWidget(WeeksTable, 1);
    // The chosen week's verdict in a whole sentence, which a narrow column may have to cut short.
    LabelWeekDetail = TextLine(this, "LabelWeekDetail");
    column->addWidget(LabelWeekDetail);
    setFocusProxy(WeeksTable);

    connect(WeeksTable, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (const QDate monday = m_model->MondayAt(index.row()); monday.isValid()) {
            emit WeekActivated(monday);
        }
    });
    connect(WeeksTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TWeeksPane::CurrentRowChanged);
}

void TWeeksPane::SetWeeks(std::vector<Week> weeks)
{
    // A table that shows the newest week at its top keeps showing the newest, which a new week replaces.
    const int topRow = WeeksTable->rowAt(0);
    // Row 0 at the top, or -1 for an empty table, leaves the date null, which leads to scrollToTop
    // below; row 3 at the top has its Monday remembered. Both dates are read before the model
    // changes, while the row numbers still fit them.
    const QDate top = topRow > 0 ? m_model->MondayAt(topRow) : QDate();
    const QDate chosen = m_model->MondayAt(WeeksTable->currentIndex().row());
    m_model->SetWeeks(std::move(weeks));
    if (const int row = m_model->RowOf(chosen); row >= 0) {
        WeeksTable->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Scrolled after the choice is restored, because making a row current can itself scroll the
    // table.
    if (const int row = m_model->RowOf(top); row >= 0) {
        WeeksTable->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    } else {
        WeeksTable->scrollToTop();
    }
    // The week's figures may have changed with the files, and its sentence with them.
    CurrentRowChanged(WeeksTable->currentIndex());
}

void TWeeksPane::ShowWeekOf(QDate day)
{
    // A day without a row leaves the choice and the scroll position as they were.
    const int row = m_model->RowOf(day);
    if (row < 0) {
        return;
    }
    const QModelIndex week = m_model->index(row, 0);
    WeeksTable->selectionModel()->setCurrentIndex(week,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    WeeksTable->scrollTo(week);
}

void TWeeksPane::CurrentRowChanged(const QModelIndex &current)
{
    // With no current row the index is invalid and its row is -1; without a week the sentence is
    // emptied, so no old verdict lingers.
    const Week *week = m_model->WeekAt(current.row());
    LabelWeekDetail->setText(week ? WeekVerdictSentence(*week) : QString());
}
