#include "Calendar.h"

#include "ReportPalette.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int todayFrame = 3;
constexpr int chosenFrame = 2;

// What a cell shows, for the calendar's days and the legend's squares alike.
struct DayCell
{
    std::optional<DayState> state; // none: the plain ground of a square that shows today's frame alone
    QString dayOfMonth;
    QString total;
    bool today = false;
    bool chosen = false;
    bool monthAbove = false; // a month begins in this row: a line over the cell
    bool monthLeft = false;  // a month begins on this day, after the week's Monday: a line before it
};

// The one painter of a day's cell: its colour, its date at the top left, its total at the bottom right, a line where a
// month begins, a frame for today and another inside it for the chosen day. It paints on the day's colour, never on
// the desktop's palette, so a dark theme changes nothing.
void paintDayCell(QPainter &painter, const QRect &rect, const QFont &font, const DayCell &day)
{
    const QRect cell = rect.adjusted(1, 1, -1, -1);
    painter.save();
    painter.fillRect(cell, day.state ? ReportPalette::DayColour(*day.state) : ReportPalette::ChartGround());
    if (day.state == DayState::NotRecorded) {
        painter.fillRect(cell, QBrush(ReportPalette::NotRecordedHatch(), Qt::BDiagPattern));
    }

    const QRect inside = cell.adjusted(todayFrame + 1, todayFrame, -todayFrame - 1, -todayFrame);
    painter.setPen(ReportPalette::DayText());
    if (!day.dayOfMonth.isEmpty()) {
        QFont small = font;
        if (small.pointSizeF() > 0) {
            small.setPointSizeF(small.pointSizeF() * 0.85);
        } else {
            small.setPixelSize(std::max(1, small.pixelSize() * 85 / 100));
        }
        painter.setFont(small);
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, day.dayOfMonth);
    }
    if (!day.total.isEmpty()) {
        // An excess stands out in bold, besides its colour.
        QFont total = font;
        total.setBold(day.state == DayState::Above);
        painter.setFont(total);
        painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom, day.total);
    }

    painter.setPen(QPen(ReportPalette::MonthBoundary(), 2));
    if (day.monthAbove) {
        painter.drawLine(QLineF(rect.left(), rect.top() + 1, rect.right() + 1, rect.top() + 1));
    }
    if (day.monthLeft) {
        painter.drawLine(QLineF(rect.left() + 1, rect.top(), rect.left() + 1, rect.bottom() + 1));
    }

    painter.setBrush(Qt::NoBrush);
    if (day.today) {
        QPen frame(ReportPalette::TodayFrame(), todayFrame);
        frame.setJoinStyle(Qt::MiterJoin);
        painter.setPen(frame);
        // A pen strokes half inside its line: the frame lies wholly inside the cell's colour.
        painter.drawRect(
            QRectF(cell).adjusted(todayFrame / 2.0, todayFrame / 2.0, -todayFrame / 2.0, -todayFrame / 2.0));
    }
    if (day.chosen) {
        QPen frame(ReportPalette::ChosenFrame(), chosenFrame);
        frame.setJoinStyle(Qt::MiterJoin);
        painter.setPen(frame);
        const qreal inset = todayFrame + chosenFrame / 2.0;
        painter.drawRect(QRectF(cell).adjusted(inset, inset, -inset, -inset));
    }
    painter.restore();
}

// Paints a day of the calendar from what its model says of it.
class TCalendarDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QDate date = index.data(TCalendarModel::DateRole).toDate();
        if (!date.isValid()) {
            return;
        }
        DayCell day;
        day.state = DayState(index.data(TCalendarModel::StateRole).toInt());
        day.dayOfMonth = index.data(Qt::DisplayRole).toString();
        if (const QVariant total = index.data(TCalendarModel::TotalRole); total.isValid()) {
            day.total = QString::number(total.toLongLong());
        }
        day.today = index.data(TCalendarModel::TodayRole).toBool();
        day.chosen = option.state & QStyle::State_Selected;
        // A month begins below the line over its first seven days, and right of the line before its first day.
        day.monthAbove = date.day() <= 7;
        day.monthLeft = date.day() == 1 && date.dayOfWeek() != 1;
        paintDayCell(*painter, option.rect, option.font, day);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int line = option.fontMetrics.height();
        return {std::max(38, 3 * line), std::max(34, 2 * line + 2 * todayFrame + 2)};
    }
};

// The calendar's row captions: the month that begins in a row, as plain text beside it, without a button's look for
// the rows that have none.
class TMonthHeader : public QHeaderView
{
public:
    explicit TMonthHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->fillRect(rect, palette().window());
        const QString caption = model() ? model()->headerData(logicalIndex, Qt::Vertical).toString() : QString();
        if (caption.isEmpty()) {
            return;
        }
        painter->setPen(palette().color(QPalette::WindowText));
        painter->drawText(rect.adjusted(2, 3, -6, 0), Qt::AlignRight | Qt::AlignTop, caption);
    }
};

} // namespace

QPixmap DaySwatch(std::optional<DayState> state, bool today, int side)
{
    // The cell painter leaves a pixel of gap around a cell, which the square's edge takes here.
    QPixmap pixmap(side, side);
    pixmap.fill(ReportPalette::SwatchEdge());
    QPainter painter(&pixmap);
    DayCell day;
    day.state = state;
    day.today = today;
    paintDayCell(painter, pixmap.rect(), QFont(), day);
    return pixmap;
}

TCalendarModel::TCalendarModel(QObject *parent) : QAbstractTableModel(parent) {}

void TCalendarModel::SetHistory(std::shared_ptr<const History> history)
{
    beginResetModel();
    m_history = std::move(history);
    m_firstMonday = m_history && !m_history->IsEmpty() ? MondayOf(m_history->FirstDay()) : QDate();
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

QDate TCalendarModel::MondayAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_firstMonday.addDays(7 * qint64(row)) : QDate();
}

int TCalendarModel::RowOf(QDate date) const
{
    if (!date.isValid() || !m_firstMonday.isValid()) {
        return -1;
    }
    const qint64 weeks = m_firstMonday.daysTo(MondayOf(date));
    return weeks >= 0 && weeks / 7 < rowCount() ? int(weeks / 7) : -1;
}

QDate TCalendarModel::DateAt(const QModelIndex &index) const
{
    if (!index.isValid() || !m_firstMonday.isValid()) {
        return {};
    }
    const QDate date = MondayAt(index.row()).addDays(index.column());
    return date >= FirstDay() && date <= LastDay() ? date : QDate();
}

QModelIndex TCalendarModel::IndexOf(QDate date) const
{
    if (!date.isValid() || !m_firstMonday.isValid() || date < FirstDay() || date > LastDay()) {
        return {};
    }
    const qint64 days = m_firstMonday.daysTo(date);
    return index(int(days / 7), int(days % 7));
}

int TCalendarModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_firstMonday.isValid()) {
        return 0;
    }
    return int(m_firstMonday.daysTo(MondayOf(LastDay())) / 7 + 1);
}

int TCalendarModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant TCalendarModel::data(const QModelIndex &index, int role) const
{
    const QDate date = DateAt(index);
    if (!date.isValid()) {
        return {};
    }
    const std::optional<DayCounts> day = m_history->Day(date);
    const bool today = date == m_history->Today();
    switch (role) {
    case Qt::DisplayRole:
        return DayOfMonth(date);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return DayDescription(date, day, m_history->Tolerance(), today);
    case Qt::BackgroundRole:
        return ReportPalette::DayColour(StateOf(day, m_history->Tolerance()));
    case DateRole:
        return date;
    case StateRole:
        return int(StateOf(day, m_history->Tolerance()));
    case TotalRole:
        return day ? QVariant(day->Total()) : QVariant();
    case TodayRole:
        return today;
    default:
        break;
    }
    return {};
}

QVariant TCalendarModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= 7) {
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
    if (role != Qt::DisplayRole || !m_firstMonday.isValid() || section < 0 || section >= rowCount()) {
        return {};
    }
    // A row names the month that begins in it; the first row names the month of the first day.
    const auto month = [](QDate date) {
        return ShortMonth(date.month()) + QLatin1Char(' ') + QString::number(date.year());
    };
    if (section == 0) {
        return month(FirstDay());
    }
    const QDate monday = MondayAt(section);
    for (QDate date = monday; date <= monday.addDays(6); date = date.addDays(1)) {
        if (date.day() == 1) {
            return month(date);
        }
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
    setVerticalHeader(new TMonthHeader(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new TCalendarDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Its width is its days', whatever room the window has; its height takes what there is.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Every row and column the same size, set once: nothing is measured cell by cell, however long the history.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignTop);
    QStyleOptionViewItem option;
    option.initFrom(this);
    const QSize cell = itemDelegate()->sizeHint(option, QModelIndex());
    horizontalHeader()->setDefaultSectionSize(cell.width());
    horizontalHeader()->setMinimumSectionSize(cell.width());
    verticalHeader()->setDefaultSectionSize(cell.height());
    verticalHeader()->setMinimumSectionSize(cell.height());
    // Wide enough for the longest month name and its year, so that the width never follows what is scrolled in.
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(ShortMonth(month) + QStringLiteral(" 2000")));
    }
    verticalHeader()->setFixedWidth(widest + 8);
}

void TCalendarView::SetCalendarModel(TCalendarModel *model)
{
    m_calendar = model;
    setModel(model);
}

QSize TCalendarView::sizeHint() const
{
    const int width = verticalHeader()->width() + 7 * horizontalHeader()->defaultSectionSize() +
                      verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 2;
    return {width, QTableView::sizeHint().height()};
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
