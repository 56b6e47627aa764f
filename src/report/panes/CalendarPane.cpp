#include "CalendarPane.h"

#include "Calendar.h"
#include "PaneParts.h"
#include "report/text/ReportText.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

TCalendarPane::TCalendarPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *labelCalendar = Heading(this, "LabelCalendar", QLatin1Char('&') + CalendarHeading());
    column->addWidget(labelCalendar);

    auto *legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    legend->setVerticalSpacing(3);
    struct LegendItem
    {
        const char *name;
        std::optional<DayState> state;
        bool today;
        QString text;
    };
    const LegendItem items[] = {
        {"LegendNoAlcohol", DayState::NoAlcohol, false, LegendText(DayState::NoAlcohol)},
        {"LegendWithin", DayState::Within, false, LegendText(DayState::Within)},
        {"LegendAbove", DayState::Above, false, LegendText(DayState::Above)},
        {"LegendNotRecorded", DayState::NotRecorded, false, LegendText(DayState::NotRecorded)},
        {"LegendToday", std::nullopt, true, TodayLegend()},
    };
    constexpr int legendColumns = 2;
    const int side = fontMetrics().height();
    for (int at = 0; at < int(std::size(items)); ++at) {
        auto *swatch = new QLabel(this);
        swatch->setPixmap(DaySwatch(items[at].state, items[at].today, side));
        swatch->setFixedSize(side, side);
        const int row = at / legendColumns;
        const int place = 3 * (at % legendColumns);
        legend->addWidget(swatch, row, place);
        legend->addWidget(Named<QLabel>(this, items[at].name, items[at].text), row, place + 1);
        legend->setColumnMinimumWidth(place + 2, 10);
    }
    legend->setColumnStretch(3 * legendColumns - 1, 1);
    column->addLayout(legend);

    Calendar = Named<TCalendarView>(this, "Calendar");
    Calendar->setAccessibleName(CalendarName());
    m_model = new TCalendarModel(this);
    Calendar->SetCalendarModel(m_model);
    labelCalendar->setBuddy(Calendar);
    column->addWidget(Calendar, 1);
    // The chosen day's entry (also Enter or a double click on a day) and its erasure, and its right-click menu.
    auto *buttons = new QHBoxLayout;
    BtnFillIn = Named<QPushButton>(this, "BtnFillIn", QStringLiteral("Saisir ce &jour…"));
    BtnErase = Named<QPushButton>(this, "BtnErase", QLatin1Char('&') + EraseCaption());
    for (QPushButton *button : {BtnFillIn, BtnErase}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Why the chosen day cannot be filled in, in view rather than in a tooltip only: said once more, to a screen
    // reader too, when the keyboard asks for it anyway.
    LabelDayStatus = TextLine(this, "LabelDayStatus");
    column->addWidget(LabelDayStatus);
    CalendarMenu = Named<QMenu>(this, "CalendarMenu");
    CalendarMenu->setToolTipsVisible(true);
    ActionFillIn = CalendarMenu->addAction(QLatin1Char('&') + FillInCaption());
    ActionFillIn->setObjectName(QStringLiteral("ActionFillIn"));
    ActionErase = CalendarMenu->addAction(QLatin1Char('&') + EraseCaption());
    ActionErase->setObjectName(QStringLiteral("ActionErase"));
    setFocusProxy(Calendar);

    connect(Calendar->selectionModel(), &QItemSelectionModel::currentChanged, this, &TCalendarPane::CurrentChanged);
    connect(Calendar, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (const QDate day = m_model->DateAt(index); day.isValid()) {
            emit DayActivated(day);
        }
    });
    connect(Calendar, &TCalendarView::MenuRequested, this, &TCalendarPane::MenuRequested);
    connect(BtnFillIn, &QPushButton::clicked, this, [this] { emit FillInRequested(m_selectedDay); });
    // The menu's day is the chosen one: the right click chose it.
    connect(ActionFillIn, &QAction::triggered, this, [this] { emit FillInRequested(m_selectedDay); });
    connect(BtnErase, &QPushButton::clicked, this, [this] { emit EraseRequested(m_selectedDay); });
    connect(ActionErase, &QAction::triggered, this, [this] { emit EraseRequested(m_selectedDay); });
}

void TCalendarPane::SetHistory(std::shared_ptr<const History> history)
{
    const int topRow = Calendar->rowAt(0);
    const QDate top = m_model->FirstDateAt(topRow);
    const bool topIsBand = m_model->IsBand(topRow);
    const QDate chosen = m_selectedDay;
    m_model->SetHistory(std::move(history));
    if (!m_model->FirstDay().isValid()) {
        m_selectedDay = QDate();
        return;
    }
    const bool kept = chosen.isValid() && chosen >= m_model->FirstDay() && chosen <= m_model->LastDay();
    SelectDay(kept ? chosen : m_model->LastDay());
    if (const int row = m_model->RowOf(top); row >= 0 && kept) {
        Calendar->scrollTo(m_model->index(topIsBand ? row - 1 : row, 0), QAbstractItemView::PositionAtTop);
    }
}

QDate TCalendarPane::SelectedDay() const
{
    return m_selectedDay;
}

bool TCalendarPane::SelectDay(QDate day)
{
    const QModelIndex index = m_model->IndexOf(day);
    if (!index.isValid()) {
        return false;
    }
    Calendar->setCurrentIndex(index);
    Calendar->scrollTo(index);
    return true;
}

void TCalendarPane::SetFillIn(bool enabled, const QString &what)
{
    BtnFillIn->setEnabled(enabled);
    BtnFillIn->setToolTip(what);
    BtnFillIn->setAccessibleDescription(what);
    ActionFillIn->setEnabled(enabled);
    ActionFillIn->setToolTip(what);
    ActionFillIn->setStatusTip(what);
}

void TCalendarPane::SetDayStatus(const QString &text, bool announce)
{
    LabelDayStatus->setText(text);
    // The chosen day's cell has the keyboard: a screen reader reads the reason as its description, with its name, when
    // it comes to the day and whenever the user asks it to read the cell again. Qt's Linux bridge drops alerts, and
    // sends a changed description without its text, so nothing is pushed to it; on Windows the alert is a sound.
    m_model->SetNote(m_selectedDay, text);
    if (announce && !text.isEmpty()) {
        QAccessibleEvent alert(LabelDayStatus, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void TCalendarPane::SetErase(bool enabled, const QString &what)
{
    BtnErase->setEnabled(enabled);
    BtnErase->setToolTip(what);
    BtnErase->setAccessibleDescription(what);
    ActionErase->setEnabled(enabled);
    ActionErase->setToolTip(what);
    ActionErase->setStatusTip(what);
}

void TCalendarPane::CurrentChanged(const QModelIndex &current)
{
    const QDate day = m_model->DateAt(current);
    if (day.isValid() && day != m_selectedDay) {
        m_selectedDay = day;
        emit SelectedDayChanged(day);
    }
}

void TCalendarPane::MenuRequested(const QModelIndex &index, const QPoint &globalPos)
{
    if (!SelectDay(m_model->DateAt(index))) {
        return;
    }
    emit MenuOpening(m_selectedDay);
    CalendarMenu->popup(globalPos);
}
