#include "CalendarPane.h"

#include "PaneParts.h"
#include "report/drawing/DayCell.h"
#include "report/drawing/ReportPalette.h"
#include "report/text/ReportText.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int todayFrame = 3;
constexpr int chosenFrame = 2;
// The text lies inside both frames, so that neither ever covers the day's number or its total.
constexpr int textInset = todayFrame + chosenFrame + 1;

// How the window paints a day, at the font of the view that shows it: a pixel of gap between two days.
DayCell::Look screenLook(const QFont &font)
{
    DayCell::Look look;
    look.dateFont = font;
    if (font.pointSizeF() > 0) {
        look.dateFont.setPointSizeF(font.pointSizeF() * 0.85);
    } else {
        look.dateFont.setPixelSize(std::max(1, font.pixelSize() * 85 / 100));
    }
    look.totalFont = font;
    look.todayFrame = todayFrame;
    look.chosenFrame = chosenFrame;
    look.gap = 1;
    look.text = QMarginsF(textInset, textInset - 1, textInset, textInset - 1);
    return look;
}

// A legend's square for a state of the day, for today's frame alone, or for the mark of a day filled in afterwards,
// painted as the calendar paints its cells. The cell painter leaves a pixel of gap around a cell, which the square's
// edge takes here.
QPixmap daySwatch(std::optional<DayState> state, bool today, bool filledIn, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(ReportPalette::SwatchEdge());
    QPainter painter(&pixmap);
    DayCell day;
    day.state = state;
    day.today = today;
    day.filledIn = filledIn;
    DayCell::Look look = screenLook(QFont());
    // A square is smaller than a day: its mark sits in the corner itself, no frame to leave room for.
    if (!today) {
        look.todayFrame = 0;
        look.chosenFrame = 0;
    }
    day.paint(&painter, pixmap.rect(), look);
    return pixmap;
}

// "Février 2009": a month's band heads its weeks.
QString monthTitle(QDate month)
{
    QString text = QLocale(QLocale::French, QLocale::France).monthName(month.month(), QLocale::LongFormat) +
                   QLatin1Char(' ') + QString::number(month.year());
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

// The calendar's model, its view and its delegate are this file's alone, as qcalendarwidget.cpp keeps its own: the
// pane is all the window and the tests see of them.

// The days from the first recorded day to today, month by month, oldest at the top: each month a band naming it
// ("Février 2009"), then its weeks, one row a week, Monday to Sunday. A week that runs across two months shows its
// days in both, each under its own month's band; the cells of the other month, before the first recorded day and
// after today are blank and cannot be chosen. It shares the history it is given, which nobody changes: a reload hands
// it another.
class TCalendarModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What the cell painter reads besides the text.
    enum Role
    {
        DateRole = Qt::UserRole,
        StateRole,
        TotalRole, // the day's standard glasses, as the cell writes them
        TodayRole,
        FilledInRole,
        AboveGuidelineRole, // the total in bold, whatever yardstick the colour follows
    };

    explicit TCalendarModel(QObject *parent);

    void SetHistory(std::shared_ptr<const History> history);

    QDate DateAt(const QModelIndex &index) const;
    QModelIndex IndexOf(QDate date) const;
    QDate FirstDay() const;
    QDate LastDay() const;
    // Whether a row is a month's band rather than a week.
    bool IsBand(int row) const;
    // The band of the month a row belongs to, -1 for a row the calendar does not have.
    int BandRowOf(int row) const;
    // The rows of the months' bands, oldest first.
    const std::vector<int> &BandRows() const { return m_bandRows; }
    // The first day a row shows (for a band, the first day its month shows), invalid for a row the calendar does not
    // have; the row of the week holding a date, -1 for a day it does not have.
    QDate FirstDateAt(int row) const;
    int RowOf(QDate date) const;
    // What a day's cell says to a screen reader after its name: why a command cannot be done for it. One day at a
    // time, the chosen one; an empty note says nothing.
    void SetNote(QDate day, const QString &note);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        QDate month;  // its 1st
        QDate monday; // invalid for the month's band
    };

    std::shared_ptr<const History> m_history;
    std::vector<Row> m_rows;
    std::vector<int> m_bandRows; // one a month, from the first recorded day's month
    QDate m_noteDay;
    QString m_note;
};

namespace {
class TPinnedBand;
} // namespace

// The calendar's grid. The arrow keys move by a day (left and right, across the end of a week) or a week (up and
// down), Page Up and Page Down by four weeks, Home and End to the first day and to today; none leaves the recorded
// range. Tab leaves the grid, as it leaves any other control.
class TCalendarView : public QTableView
{
    Q_OBJECT

public:
    explicit TCalendarView(QWidget *parent);

    void SetCalendarModel(TCalendarModel *model);

    // As wide as the seven days, the frame and the scroll bar; as high as a month, or two weeks where the screen is
    // short.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // As a table scrolls, and then, for a day brought into view, its month's band too, whole under the weekdays,
    // wherever the band and the day's week fit together: a move up or by a page would otherwise leave the day's week
    // at the top and its month unnamed above it.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // A right click on a cell, or the menu key or Shift+F10 on the chosen one: the cell, and where on the screen its
    // menu belongs.
    void MenuRequested(const QModelIndex &index, const QPoint &globalPos);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The months' bands span the seven columns and are lower than a week.
    void LayOutBands();
    // Pins the band of the month at the top over the days when its own row is above them, and hides it otherwise.
    void PinBand();
    int BandHeight() const;
    // Asks for the menu of a day's cell, at globalPos or on the cell; false for a blank cell.
    bool RequestMenu(const QModelIndex &index, std::optional<QPoint> globalPos);

    TCalendarModel *m_calendar = nullptr;
    TPinnedBand *m_pinnedBand = nullptr;
};

namespace {

// A month's band, in its row or pinned above the days: in the desktop's colours, bold, with a rule under it.
void PaintBand(QPainter *painter, const QRect &rect, const QPalette &palette, const QFont &font, const QString &band)
{
    if (band.isEmpty()) {
        return;
    }
    painter->save();
    QFont bold = font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Active, QPalette::Text));
    painter->drawText(rect.adjusted(4, 0, -4, -3), Qt::AlignLeft | Qt::AlignBottom, band);
    painter->setPen(QPen(palette.color(QPalette::Mid), 1));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

// The band of the month whose days stand at the top of the calendar, pinned there once its own row has scrolled
// above them: on a screen too short for a month, the days in view are still named by their month.
class TPinnedBand : public QWidget
{
public:
    explicit TPinnedBand(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CalendarPinnedBand"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        hide();
    }
    void SetBand(const QString &band)
    {
        if (band != m_band) {
            m_band = band;
            setAccessibleName(band);
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PaintBand(&painter, rect(), palette(), font(), m_band);
    }

private:
    QString m_band;
};

// Paints a day of the calendar from what its model says of it, and a month's band.
class TCalendarDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QDate date = index.data(TCalendarModel::DateRole).toDate();
        if (!date.isValid()) {
            PaintBand(painter, option.rect, option.palette, option.font, index.data(Qt::DisplayRole).toString());
            return;
        }
        DayCell day;
        day.state = DayState(index.data(TCalendarModel::StateRole).toInt());
        day.date = index.data(Qt::DisplayRole).toString();
        day.total = index.data(TCalendarModel::TotalRole).toString();
        day.today = index.data(TCalendarModel::TodayRole).toBool();
        day.filledIn = index.data(TCalendarModel::FilledInRole).toBool();
        day.aboveGuideline = index.data(TCalendarModel::AboveGuidelineRole).toBool();
        day.chosen = option.state & QStyle::State_Selected;
        day.paint(painter, option.rect, screenLook(option.font));
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int line = option.fontMetrics.height();
        return {std::max(36, 5 * line / 2), std::max(34, 2 * line + 2 * textInset)};
    }
};

} // namespace

TCalendarModel::TCalendarModel(QObject *parent) : QAbstractTableModel(parent) {}

void TCalendarModel::SetHistory(std::shared_ptr<const History> history)
{
    beginResetModel();
    m_history = std::move(history);
    m_rows.clear();
    m_bandRows.clear();
    if (m_history && !m_history->IsEmpty()) {
        const QDate firstDay = m_history->FirstDay();
        const QDate today = m_history->Today();
        for (QDate month(firstDay.year(), firstDay.month(), 1); month <= today; month = month.addMonths(1)) {
            m_bandRows.push_back(int(m_rows.size()));
            m_rows.push_back({month, QDate()});
            const QDate last = std::min(month.addMonths(1).addDays(-1), today);
            for (QDate monday = MondayOf(std::max(month, firstDay)); monday <= last; monday = monday.addDays(7)) {
                m_rows.push_back({month, monday});
            }
        }
    }
    endResetModel();
}

QDate TCalendarModel::FirstDay() const
{
    return m_history && !m_history->IsEmpty() ? m_history->FirstDay() : QDate();
}

QDate TCalendarModel::LastDay() const
{
    return m_history && !m_history->IsEmpty() ? m_history->Today() : QDate();
}

bool TCalendarModel::IsBand(int row) const
{
    return row >= 0 && row < rowCount() && !m_rows[std::size_t(row)].monday.isValid();
}

int TCalendarModel::BandRowOf(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    return *(std::upper_bound(m_bandRows.begin(), m_bandRows.end(), row) - 1);
}

QDate TCalendarModel::FirstDateAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    const Row &at = m_rows[std::size_t(row)];
    if (!at.monday.isValid()) {
        return std::max(at.month, FirstDay());
    }
    for (int column = 0; column < 7; ++column) {
        if (const QDate date = DateAt(index(row, column)); date.isValid()) {
            return date;
        }
    }
    return {};
}

int TCalendarModel::RowOf(QDate date) const
{
    return IndexOf(date).row();
}

QDate TCalendarModel::DateAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row &row = m_rows[std::size_t(index.row())];
    if (!row.monday.isValid()) {
        return {};
    }
    const QDate date = row.monday.addDays(index.column());
    const bool inMonth = date.year() == row.month.year() && date.month() == row.month.month();
    return inMonth && date >= FirstDay() && date <= LastDay() ? date : QDate();
}

QModelIndex TCalendarModel::IndexOf(QDate date) const
{
    if (!date.isValid() || m_rows.empty() || date < FirstDay() || date > LastDay()) {
        return {};
    }
    const QDate first = m_rows.front().month;
    const int months = (date.year() - first.year()) * 12 + date.month() - first.month();
    const int band = m_bandRows[std::size_t(months)];
    const qint64 weeks = m_rows[std::size_t(band) + 1].monday.daysTo(MondayOf(date)) / 7;
    return index(band + 1 + int(weeks), date.dayOfWeek() - 1);
}

int TCalendarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TCalendarModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

void TCalendarModel::SetNote(QDate day, const QString &note)
{
    if (day == m_noteDay && note == m_note) {
        return;
    }
    const QModelIndex before = IndexOf(m_noteDay);
    m_noteDay = day;
    m_note = note;
    for (const QModelIndex &changed : {before, IndexOf(day)}) {
        if (changed.isValid()) {
            emit dataChanged(changed, changed, {Qt::AccessibleDescriptionRole});
        }
    }
}

QVariant TCalendarModel::data(const QModelIndex &index, int role) const
{
    const QDate date = DateAt(index);
    if (!date.isValid()) {
        if (IsBand(index.row()) && index.column() == 0 && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
            return monthTitle(m_rows[std::size_t(index.row())].month);
        }
        return {};
    }
    const std::optional<Alcohol> day = m_history->AlcoholOn(date);
    const bool today = date == m_history->Today();
    switch (role) {
    case Qt::DisplayRole:
        return DayOfMonth(date);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return DayDescription(date, *m_history);
    case Qt::BackgroundRole:
        return ReportPalette::DayColour(StateOf(day, m_history->Settings()));
    case DateRole:
        return date;
    case StateRole:
        return int(StateOf(day, m_history->Settings()));
    case AboveGuidelineRole:
        return StateOf(day) == DayState::Above;
    case TotalRole:
        return day ? StandardGlassesNumber(*day) : QString();
    case TodayRole:
        return today;
    case FilledInRole:
        return m_history->FilledInAfterwards(date);
    case Qt::AccessibleDescriptionRole:
        return date == m_noteDay ? m_note : QString();
    default:
        break;
    }
    return {};
}

QVariant TCalendarModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 7) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return ShortWeekDay(section + 1);
    }
    if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        return LongWeekDay(section + 1);
    }
    return {};
}

Qt::ItemFlags TCalendarModel::flags(const QModelIndex &index) const
{
    if (!DateAt(index).isValid()) {
        return Qt::ItemNeverHasChildren;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

TCalendarView::TCalendarView(QWidget *parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new TCalendarDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_pinnedBand = new TPinnedBand(viewport());
    // Its width is its days', whatever room the window has; its height takes what there is.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Every row and column the same size, set once: nothing is measured cell by cell, however long the history.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    QStyleOptionViewItem option;
    option.initFrom(this);
    const QSize cell = itemDelegate()->sizeHint(option, QModelIndex());
    horizontalHeader()->setDefaultSectionSize(cell.width());
    horizontalHeader()->setMinimumSectionSize(cell.width());
    verticalHeader()->setDefaultSectionSize(cell.height());
    // No higher than a month's band, which is a line of text: a day's height would leave a blank row at each month.
    verticalHeader()->setMinimumSectionSize(std::min(cell.height(), BandHeight()));
}

void TCalendarView::SetCalendarModel(TCalendarModel *model)
{
    m_calendar = model;
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &TCalendarView::LayOutBands);
    LayOutBands();
}

void TCalendarView::LayOutBands()
{
    clearSpans();
    for (const int row : m_calendar->BandRows()) {
        setSpan(row, 0, 1, 7);
        verticalHeader()->resizeSection(row, BandHeight());
    }
    PinBand();
}

void TCalendarView::PinBand()
{
    const int top = rowAt(0);
    const int band = m_calendar ? m_calendar->BandRowOf(top) : -1;
    const bool pinned = band >= 0 && rowViewportPosition(band) < 0;
    if (pinned) {
        // The next month's band, coming up, pushes it out rather than slide under it.
        const auto next = std::upper_bound(m_calendar->BandRows().begin(), m_calendar->BandRows().end(), band);
        const int nextTop = next != m_calendar->BandRows().end() ? rowViewportPosition(*next) : viewport()->height();
        m_pinnedBand->SetBand(m_calendar->index(band, 0).data(Qt::DisplayRole).toString());
        m_pinnedBand->setGeometry(0, std::min(0, nextTop - BandHeight()), viewport()->width(), BandHeight());
        m_pinnedBand->raise();
    }
    m_pinnedBand->setVisible(pinned);
}

void TCalendarView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    PinBand();
}

int TCalendarView::BandHeight() const
{
    return fontMetrics().height() + 10;
}

QSize TCalendarView::sizeHint() const
{
    const int width =
        7 * horizontalHeader()->defaultSectionSize() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 2;
    // Tall enough for a whole month under its band: the most weeks a month touches.
    const int frame = 2 * frameWidth();
    const int month =
        horizontalHeader()->sizeHint().height() + BandHeight() + 6 * verticalHeader()->defaultSectionSize();
    return {width, month + frame};
}

QSize TCalendarView::minimumSizeHint() const
{
    // Two weeks at the least, so that a day and the week around it stay in view on the shortest screen.
    return {sizeHint().width(),
            horizontalHeader()->sizeHint().height() + 2 * verticalHeader()->defaultSectionSize() + 2 * frameWidth()};
}

void TCalendarView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!m_calendar || hint != EnsureVisible || !index.isValid() || m_calendar->IsBand(index.row())) {
        return;
    }
    const int band = m_calendar->BandRowOf(index.row());
    const int bandTop = rowViewportPosition(band);
    const int weekTop = rowViewportPosition(index.row());
    const int weekBottom = weekTop + rowHeight(index.row());
    if (band >= 0 && bandTop < 0 && weekBottom - bandTop <= viewport()->height()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + bandTop);
    } else if (band >= 0 && bandTop < 0 && weekTop < BandHeight()) {
        // The month is taller than the view: its band is pinned above the days, and the week goes under it.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (BandHeight() - weekTop));
    }
    PinBand();
}

void TCalendarView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    PinBand();
    // The window settles its rows after it shows, and the user may make it shorter: the chosen day stays in view.
    if (currentIndex().isValid()) {
        scrollTo(currentIndex());
    }
}

QModelIndex TCalendarView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    if (!m_calendar || !m_calendar->FirstDay().isValid()) {
        return {};
    }
    QDate day = m_calendar->DateAt(currentIndex());
    if (!day.isValid()) {
        day = m_calendar->LastDay();
    }
    // A step by a day or a week that would leave the recorded range stays where it is; a page goes as far as it can.
    const auto step = [&](qint64 days) {
        const QDate next = day.addDays(days);
        return next >= m_calendar->FirstDay() && next <= m_calendar->LastDay() ? next : day;
    };
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
        day = step(-1);
        break;
    case MoveRight:
    case MoveNext:
        day = step(1);
        break;
    case MoveUp:
        day = step(-7);
        break;
    case MoveDown:
        day = step(7);
        break;
    case MovePageUp:
        day = day.addDays(-28);
        break;
    case MovePageDown:
        day = day.addDays(28);
        break;
    case MoveHome:
        day = m_calendar->FirstDay();
        break;
    case MoveEnd:
        day = m_calendar->LastDay();
        break;
    }
    return m_calendar->IndexOf(std::clamp(day, m_calendar->FirstDay(), m_calendar->LastDay()));
}

void TCalendarView::contextMenuEvent(QContextMenuEvent *event)
{
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    event->setAccepted(RequestMenu(fromKeyboard ? currentIndex() : indexAt(event->pos()),
                                   fromKeyboard ? std::nullopt : std::optional<QPoint>(event->globalPos())));
}

void TCalendarView::keyPressEvent(QKeyEvent *event)
{
    // The menu key, and Shift+F10 for keyboards without one, as most desktops have it. Qt turns neither into a
    // context menu by itself on every platform.
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if ((menuKey || shiftF10) && RequestMenu(currentIndex(), std::nullopt)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TCalendarView::RequestMenu(const QModelIndex &index, std::optional<QPoint> globalPos)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsSelectable)) {
        return false;
    }
    // From the keyboard the menu is the chosen day's, on its cell, wherever the mouse happens to be.
    emit MenuRequested(index, globalPos.value_or(viewport()->mapToGlobal(visualRect(index).center())));
    return true;
}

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
        bool filledIn;
        QString text;
    };
    const LegendItem items[] = {
        {"LegendNoAlcohol", DayState::NoAlcohol, false, false, LegendText(DayState::NoAlcohol)},
        {"LegendWithin", DayState::Within, false, false, LegendText(DayState::Within)},
        {"LegendAbove", DayState::Above, false, false, LegendText(DayState::Above)},
        {"LegendNotRecorded", DayState::NotRecorded, false, false, LegendText(DayState::NotRecorded)},
        {"LegendToday", std::nullopt, true, false, TodayLegend()},
        {"LegendFilledIn", std::nullopt, false, true, FilledInLegend()},
    };
    constexpr int legendColumns = 2;
    const int side = fontMetrics().height();
    std::array<int, legendColumns> widest{};
    for (int at = 0; at < int(std::size(items)); ++at) {
        widest[std::size_t(at % legendColumns)] =
            std::max(widest[std::size_t(at % legendColumns)], fontMetrics().horizontalAdvance(items[at].text));
        auto *swatch = new QLabel(this);
        swatch->setPixmap(daySwatch(items[at].state, items[at].today, items[at].filledIn, side));
        swatch->setFixedSize(side, side);
        const int row = at / legendColumns;
        const int place = 3 * (at % legendColumns);
        legend->addWidget(swatch, row, place);
        // A legend that wraps rather than widen the pane past its days where the window is narrow.
        auto *words = Named<QLabel>(this, items[at].name, items[at].text);
        words->setWordWrap(true);
        if (items[at].state == DayState::Within || items[at].state == DayState::Above) {
            m_yardstickLegends.push_back({*items[at].state, words});
        }
        legend->addWidget(words, row, place + 1);
        legend->setColumnMinimumWidth(place + 2, 10);
    }
    // The words take the room the pane has, so that they wrap only where it has too little.
    for (int place = 0; place < legendColumns; ++place) {
        legend->setColumnStretch(3 * place + 1, widest[std::size_t(place)]);
    }
    column->addLayout(legend);
    // Where the window has the room, the pane is as wide as its legend on one line a word.
    // Six columns: a swatch, its words and a gap, twice, with the grid's spacing between them, and some slack, for
    // the stretches share the room by the words' widths rather than to the pixel.
    m_legendWidth = legendColumns * (side + 10) + widest[0] + widest[1] + 5 * legend->horizontalSpacing() + side;

    Calendar = Named<TCalendarView>(this, "Calendar");
    Calendar->setAccessibleName(QStringLiteral("Calendrier des jours"));
    m_model = new TCalendarModel(this);
    Calendar->SetCalendarModel(m_model);
    labelCalendar->setBuddy(Calendar);
    column->addWidget(Calendar, 1);
    // The chosen day's entry (also Enter or a double click on a day) and its erasure, and its right-click menu.
    auto *buttons = new QHBoxLayout;
    BtnFillIn = Named<QPushButton>(this, "BtnFillIn", QStringLiteral("Saisir ce &jour…"));
    BtnErase = Named<QPushButton>(this, "BtnErase", QStringLiteral("&Effacer ce jour"));
    // Today's record is the daily window's and is never filled in nor erased, only corrected once that window has
    // asked for it: the button shows in the erasure's place while that day is chosen.
    BtnCorrectToday = Named<QPushButton>(this, "BtnCorrectToday", QStringLiteral("C&orriger aujourd'hui…"));
    BtnCorrectToday->hide();
    for (QPushButton *button : {BtnFillIn, BtnErase, BtnCorrectToday}) {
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
    ActionFillIn = CalendarMenu->addAction(QStringLiteral("&Saisir ce jour…"));
    ActionFillIn->setObjectName(QStringLiteral("ActionFillIn"));
    ActionErase = CalendarMenu->addAction(QStringLiteral("&Effacer ce jour"));
    ActionErase->setObjectName(QStringLiteral("ActionErase"));
    ActionCorrectToday = CalendarMenu->addAction(QStringLiteral("C&orriger aujourd'hui…"));
    ActionCorrectToday->setObjectName(QStringLiteral("ActionCorrectToday"));
    ActionCorrectToday->setVisible(false);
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
    connect(BtnCorrectToday, &QPushButton::clicked, this, &TCalendarPane::CorrectTodayRequested);
    connect(ActionCorrectToday, &QAction::triggered, this, &TCalendarPane::CorrectTodayRequested);
}

QSize TCalendarPane::sizeHint() const
{
    const QSize wanted = QWidget::sizeHint();
    return {std::max(wanted.width(), m_legendWidth), wanted.height()};
}

void TCalendarPane::SetHistory(std::shared_ptr<const History> history)
{
    const int topRow = Calendar->rowAt(0);
    const QDate top = m_model->FirstDateAt(topRow);
    const bool topIsBand = m_model->IsBand(topRow);
    const QDate chosen = m_selectedDay;
    // The words of the colours GoalDay sets, which Setup.ini may change while the window is open.
    for (const auto &[state, words] : m_yardstickLegends) {
        words->setText(LegendText(state, history ? history->Settings() : ReportSettings()));
    }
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

void TCalendarPane::SetCorrectToday(bool offered, QDate day, const QString &what)
{
    m_correctDay = offered ? day : QDate();
    BtnCorrectToday->setToolTip(what);
    BtnCorrectToday->setAccessibleDescription(what);
    ActionCorrectToday->setToolTip(what);
    ActionCorrectToday->setStatusTip(what);
    ShowDayButtons();
}

bool TCalendarPane::CorrectTodayInView() const
{
    return !BtnCorrectToday->isHidden();
}

void TCalendarPane::ShowDayButtons()
{
    const bool correcting = m_correctDay.isValid() && m_selectedDay == m_correctDay;
    // The button keeps the keyboard as one replaces the other.
    const bool focused = (BtnErase->hasFocus() && correcting) || (BtnCorrectToday->hasFocus() && !correcting);
    BtnErase->setVisible(!correcting);
    BtnCorrectToday->setVisible(correcting);
    ActionErase->setVisible(!correcting);
    ActionCorrectToday->setVisible(correcting);
    if (focused) {
        (correcting ? BtnCorrectToday : BtnErase)->setFocus();
    }
}

void TCalendarPane::CurrentChanged(const QModelIndex &current)
{
    const QDate day = m_model->DateAt(current);
    if (day.isValid() && day != m_selectedDay) {
        m_selectedDay = day;
        ShowDayButtons();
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

#include "CalendarPane.moc"
