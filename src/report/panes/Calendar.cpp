#include "Calendar.h"

#include "report/drawing/ReportPalette.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int todayFrame = 3;
constexpr int chosenFrame = 2;
// The text lies inside both frames, so that neither ever covers the day's number or its total.
constexpr int textInset = todayFrame + chosenFrame + 1;

// What a cell shows, for the calendar's days and the legend's squares alike.
struct DayCell
{
    std::optional<DayState> state; // none: the plain ground of a square that shows today's frame alone
    QString dayOfMonth;
    QString total;
    bool today = false;
    bool chosen = false;
};

// The one painter of a day's cell: its colour, its date at the top left, its total at the bottom right, a frame for
// today and another inside it for the chosen day. It paints on the day's colour, never on the desktop's palette, so a
// dark theme changes nothing.
void paintDayCell(QPainter &painter, const QRect &rect, const QFont &font, const DayCell &day)
{
    const QRect cell = rect.adjusted(1, 1, -1, -1);
    painter.save();
    painter.fillRect(cell, day.state ? ReportPalette::DayColour(*day.state) : ReportPalette::ChartGround());
    if (day.state == DayState::NotRecorded) {
        painter.fillRect(cell, QBrush(ReportPalette::NotRecordedHatch(), Qt::BDiagPattern));
    }

    const QRect inside = cell.adjusted(textInset, textInset - 1, -textInset, -textInset + 1);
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
        // A day above the guideline stands out in bold, besides its colour.
        QFont total = font;
        total.setBold(day.state == DayState::Above);
        painter.setFont(total);
        painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom, day.total);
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

// "Février 2009": a month's band heads its weeks.
QString monthTitle(QDate month)
{
    QString text = QLocale(QLocale::French, QLocale::France).monthName(month.month(), QLocale::LongFormat) +
                   QLatin1Char(' ') + QString::number(month.year());
    text[0] = text[0].toUpper();
    return text;
}

// Paints a day of the calendar from what its model says of it, and a month's band.
class TCalendarDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QDate date = index.data(TCalendarModel::DateRole).toDate();
        if (!date.isValid()) {
            const QString band = index.data(Qt::DisplayRole).toString();
            if (!band.isEmpty()) {
                // Not a day: in the desktop's colours, bold, with a rule under it.
                painter->save();
                QFont bold = option.font;
                bold.setBold(true);
                painter->setFont(bold);
                painter->setPen(option.palette.color(QPalette::Active, QPalette::Text));
                painter->drawText(option.rect.adjusted(4, 0, -4, -3), Qt::AlignLeft | Qt::AlignBottom, band);
                painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
                painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
                painter->restore();
            }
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
        paintDayCell(*painter, option.rect, option.font, day);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int line = option.fontMetrics.height();
        return {std::max(36, 5 * line / 2), std::max(34, 2 * line + 2 * textInset)};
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
    const std::optional<DayCounts> day = m_history->Day(date);
    const bool today = date == m_history->Today();
    switch (role) {
    case Qt::DisplayRole:
        return DayOfMonth(date);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return DayDescription(date, day, today);
    case Qt::BackgroundRole:
        return ReportPalette::DayColour(StateOf(day));
    case DateRole:
        return date;
    case StateRole:
        return int(StateOf(day));
    case TotalRole:
        return day ? QVariant(day->Total()) : QVariant();
    case TodayRole:
        return today;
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

void TCalendarView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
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
