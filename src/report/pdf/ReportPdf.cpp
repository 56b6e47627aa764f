#include "ReportPdf.h"

#include "report/drawing/DayCell.h"
#include "report/drawing/ReportPalette.h"
#include "report/drawing/WeekChart.h"
#include "report/text/ReportText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>

namespace {

// The page is laid out in points: the writer's resolution is 72 dots per inch.
constexpr int pointsPerInch = 72;
constexpr qreal footerHeight = 22;
// The most a heading leaves at the foot of a page: below that, it goes to the next one with what it heads.
constexpr qreal keepWithHeading = 80;
constexpr qreal cellPadding = 2.5;

const QString family = QStringLiteral("Liberation Sans");

QFont printedFont(qreal points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

struct Cell
{
    QString text;
    QColor ink = ReportPalette::DayText();
    bool bold = false;
};

// A table that may run over several pages: its title and its head are repeated at the top of each, and a row is never
// cut between two.
struct PrintedTable
{
    QString title;
    QStringList captions;
    std::vector<qreal> widths; // shares of the page's width, adding up to 1
    std::vector<bool> right;   // numbers, aligned right
    std::vector<std::vector<Cell>> rows;
};

// The pages, laid out from the top down. Run twice: once without a painter, to count the pages, then with one, so
// that every page can say "page n / N".
class TPrintedPages
{
public:
    TPrintedPages(QPdfWriter &writer, QPainter *painter, int pageCount, QString footer)
        : m_writer(writer), m_painter(painter), m_pageCount(pageCount), m_footer(std::move(footer)),
          m_width(writer.width()), m_bottom(writer.height() - footerHeight)
    {
        paintFooter();
    }

    qreal Width() const { return m_width; }
    int Pages() const { return m_page; }

    void NewPage()
    {
        if (m_painter) {
            m_writer.newPage();
        }
        ++m_page;
        m_y = 0;
        paintFooter();
    }

    // Room for height from here down, on a new page if this one has not enough.
    QRectF Take(qreal height)
    {
        if (m_y > 0 && m_y + height > m_bottom) {
            NewPage();
        }
        const QRectF room(0, m_y, m_width, height);
        m_y += height;
        return room;
    }

    void Space(qreal height) { m_y = std::min(m_y + height, m_bottom); }

    void Paragraph(const QString &text, const QFont &font, QColor ink = ReportPalette::DayText(), qreal after = 2)
    {
        if (text.isEmpty()) {
            return;
        }
        const QRectF room = Take(heightOf(text, font, m_width));
        paintText(room, text, font, ink, Qt::AlignLeft);
        Space(after);
    }

    // following: the height of what must stay on the heading's page, such as a drawing, which a page never cuts.
    void Heading(const QString &text, qreal points = 12, qreal following = 0)
    {
        const QFont font = printedFont(points, true);
        const qreal own = 8 + heightOf(text, font, m_width) + 4;
        if (m_y > 0 && m_y + std::max(keepWithHeading, own + following) > m_bottom) {
            NewPage();
        }
        Space(m_y > 0 ? 8 : 0);
        Paragraph(text, font, ReportPalette::DayText(), 4);
    }

    void Table(const PrintedTable &table)
    {
        const QFont font = printedFont(7.5);
        const QFont headFont = printedFont(7.5, true);
        // Measured in each cell's own font: a bold verdict wraps sooner than its row's font would say, and a row too
        // low for it cuts its last line.
        const auto rowHeight = [&](const std::vector<QString> &texts, const QFont &rowFont,
                                   const std::vector<Cell> &cells) {
            qreal height = 0;
            for (std::size_t column = 0; column < texts.size(); ++column) {
                QFont cellFont = rowFont;
                if (column < cells.size()) {
                    cellFont.setBold(cells[column].bold);
                }
                height = std::max(height, heightOf(texts[column], cellFont, columnWidth(table, column)));
            }
            return height + 2 * cellPadding;
        };
        std::vector<QString> captions(table.captions.begin(), table.captions.end());
        const qreal headHeight = rowHeight(captions, headFont, {});
        const auto head = [&](const QString &title) {
            Heading(title);
            paintRow(table, Take(headHeight), captions, {}, headFont, true);
        };
        head(table.title);
        for (const std::vector<Cell> &row : table.rows) {
            std::vector<QString> texts;
            for (const Cell &cell : row) {
                texts.push_back(cell.text);
            }
            const qreal height = rowHeight(texts, font, row);
            if (m_y + height > m_bottom) {
                NewPage();
                head(table.title + QStringLiteral(" (suite)"));
            }
            paintRow(table, Take(height), texts, row, font, false);
        }
    }

    // Paragraphs in a frame, under a bold title, kept on one page.
    void Box(const QString &title, const QStringList &lines, const QFont &font)
    {
        const qreal padding = 5;
        const qreal inner = m_width - 2 * padding;
        const QFont bold = printedFont(font.pointSizeF(), true);
        qreal height = heightOf(title, bold, inner) + 2;
        for (const QString &line : lines) {
            height += heightOf(line, font, inner) + 2;
        }
        const QRectF room = Take(height + 2 * padding);
        if (m_painter) {
            m_painter->setPen(QPen(ReportPalette::PrintedRule(), 0.8));
            m_painter->setBrush(Qt::NoBrush);
            m_painter->drawRect(room);
        }
        qreal y = room.top() + padding;
        const auto paragraph = [&](const QString &text, const QFont &used) {
            const qreal lineHeight = heightOf(text, used, inner);
            paintText(QRectF(room.left() + padding, y, inner, lineHeight), text, used, ReportPalette::DayText(),
                      Qt::AlignLeft);
            y += lineHeight + 2;
        };
        paragraph(title, bold);
        for (const QString &line : lines) {
            paragraph(line, font);
        }
        Space(4);
    }

    // A drawing of its own: paint gets its room.
    void Drawing(qreal height, const std::function<void(QPainter &, const QRectF &)> &paint)
    {
        const QRectF room = Take(height);
        if (m_painter) {
            m_painter->save();
            paint(*m_painter, room);
            m_painter->restore();
        }
    }

private:
    qreal heightOf(const QString &text, const QFont &font, qreal width) const
    {
        const QFontMetricsF metrics(font, &m_writer);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    qreal columnWidth(const PrintedTable &table, std::size_t column) const
    {
        return table.widths[column] * m_width - 2 * cellPadding;
    }

    void paintText(const QRectF &room, const QString &text, const QFont &font, QColor ink, Qt::Alignment alignment)
    {
        if (!m_painter) {
            return;
        }
        m_painter->setFont(font);
        m_painter->setPen(ink);
        m_painter->drawText(room, int(alignment | Qt::AlignTop | Qt::TextWordWrap), text);
    }

    void paintRow(const PrintedTable &table, const QRectF &room, const std::vector<QString> &texts,
                  const std::vector<Cell> &cells, const QFont &font, bool head)
    {
        if (!m_painter) {
            return;
        }
        if (head) {
            m_painter->fillRect(room, ReportPalette::PrintedHeadGround());
        }
        qreal x = room.left();
        for (std::size_t column = 0; column < texts.size(); ++column) {
            const qreal width = table.widths[column] * room.width();
            const QRectF text = QRectF(x, room.top(), width, room.height())
                                    .adjusted(cellPadding, cellPadding, -cellPadding, -cellPadding);
            QFont cellFont = font;
            QColor ink = ReportPalette::DayText();
            if (column < cells.size()) {
                cellFont.setBold(cells[column].bold);
                ink = cells[column].ink;
            }
            paintText(text, texts[column], cellFont, ink, table.right[column] ? Qt::AlignRight : Qt::AlignLeft);
            x += width;
        }
        m_painter->setPen(QPen(ReportPalette::PrintedRule(), 0.5));
        m_painter->drawLine(QLineF(room.bottomLeft(), room.bottomRight()));
        if (head) {
            m_painter->drawLine(QLineF(room.topLeft(), room.topRight()));
        }
    }

    void paintFooter()
    {
        if (!m_painter) {
            return;
        }
        const QRectF room(0, m_bottom + 8, m_width, footerHeight - 8);
        const QFont font = printedFont(7.5);
        paintText(room, m_footer, font, ReportPalette::PrintedCaveat(), Qt::AlignLeft);
        paintText(room, QStringLiteral("page %1 / %2").arg(m_page).arg(m_pageCount), font,
                  ReportPalette::PrintedCaveat(), Qt::AlignRight);
    }

    QPdfWriter &m_writer;
    QPainter *m_painter = nullptr;
    int m_pageCount = 0;
    QString m_footer;
    qreal m_width = 0;
    qreal m_bottom = 0;
    qreal m_y = 0;
    int m_page = 1;
};

// How the page paints a day, with the window's painter: small, each cell edged, so that the page reads in black and
// white too.
DayCell::Look printedLook()
{
    DayCell::Look look;
    look.dateFont = printedFont(5);
    look.totalFont = printedFont(7.5);
    look.todayFrame = 1.5;
    look.edge = 0.4;
    look.text = QMarginsF(1.5, 0.5, 1.5, 0.5);
    return look;
}

// A day of the year calendar, as the window's calendar shows it; a day outside the history is white.
void paintDay(QPainter &painter, const QRectF &cell, QDate date, const History &history)
{
    const bool inside = !history.IsEmpty() && date >= history.FirstDay() && date <= history.Today();
    const std::optional<Alcohol> day = history.AlcoholOn(date);
    DayCell shown;
    if (inside) {
        shown.state = StateOf(day, history.Settings());
    }
    shown.aboveGuideline = StateOf(day) == DayState::Above;
    shown.date = QString::number(date.day());
    if (day) {
        shown.total = StandardGlassesNumber(*day);
    }
    shown.today = date == history.Today();
    shown.filledIn = history.FilledInAfterwards(date);
    shown.paint(&painter, cell, printedLook());
}

// The first day of each of the twelve months of the year calendar, the current month last.
std::vector<QDate> calendarMonths(QDate today)
{
    std::vector<QDate> months;
    const QDate current(today.year(), today.month(), 1);
    for (int back = 11; back >= 0; --back) {
        months.push_back(current.addMonths(-back));
    }
    return months;
}

// One month of the year calendar: its name, the days of the week, and a row of seven cells a week.
void paintMonth(QPainter &painter, const QRectF &room, QDate first, const History &history)
{
    const qreal titleHeight = 12;
    const qreal daysHeight = 9;
    const qreal side = room.width() / 7;
    const qreal rowHeight = (room.height() - titleHeight - daysHeight) / 6;
    painter.setPen(ReportPalette::DayText());
    painter.setFont(printedFont(8, true));
    painter.drawText(QRectF(room.left(), room.top(), room.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     MonthYear(first));
    painter.setFont(printedFont(5.5));
    for (int dayOfWeek = 1; dayOfWeek <= 7; ++dayOfWeek) {
        painter.drawText(QRectF(room.left() + (dayOfWeek - 1) * side, room.top() + titleHeight, side, daysHeight),
                         Qt::AlignCenter, ShortWeekDay(dayOfWeek));
    }
    const qreal top = room.top() + titleHeight + daysHeight;
    int row = 0;
    for (QDate date = first; date.month() == first.month(); date = date.addDays(1)) {
        const QRectF cell(room.left() + (date.dayOfWeek() - 1) * side, top + row * rowHeight, side, rowHeight);
        paintDay(painter, cell, date, history);
        if (date.dayOfWeek() == 7) {
            ++row;
        }
    }
}

// The legend of the calendar, square by square, each state in words.
void paintLegend(QPainter &painter, const QRectF &room, const ReportSettings &settings)
{
    struct Entry
    {
        std::optional<DayState> state;
        bool today = false;
        bool filledIn = false;
        QString words;
    };
    const std::vector<Entry> entries = {
        {DayState::NoAlcohol, false, false, LegendText(DayState::NoAlcohol, settings)},
        {DayState::Within, false, false, LegendText(DayState::Within, settings)},
        {DayState::Above, false, false, LegendText(DayState::Above, settings)},
        {DayState::NotRecorded, false, false, LegendText(DayState::NotRecorded, settings)},
        {std::nullopt, true, false, TodayLegend()},
        {std::nullopt, false, true, FilledInLegend()},
        {std::nullopt, false, false, QStringLiteral("Hors de l'historique")},
    };
    const qreal side = 10;
    const qreal slot = room.width() / 3;
    QFont font = printedFont(7.5);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRectF square(room.left() + qreal(i % 3) * slot, room.top() + qreal(i / 3) * (side + 5), side, side);
        const Entry &entry = entries[i];
        DayCell swatch;
        swatch.state = entry.state;
        swatch.today = entry.today;
        swatch.filledIn = entry.filledIn;
        swatch.paint(&painter, square, printedLook());
        painter.setPen(ReportPalette::DayText());
        painter.setFont(font);
        painter.drawText(QRectF(square.right() + 4, square.top() - 2, slot - side - 8, side + 4),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.words);
    }
}

// The months, newest first, as the window's months table shows them.
PrintedTable monthsTable(const std::vector<Month> &months, const Goal &goal)
{
    PrintedTable table;
    table.title = QStringLiteral("Mois, du plus récent au plus ancien");
    const int columns = MonthColumnsShown(goal);
    table.widths = goal.IsSet() ? std::vector<qreal>{0.19, 0.09, 0.09, 0.08, 0.1, 0.08, 0.08, 0.08, 0.11, 0.1}
                                : std::vector<qreal>{0.22, 0.09, 0.09, 0.08, 0.11, 0.09, 0.09, 0.09, 0.14};
    for (int column = 0; column < columns; ++column) {
        table.captions.append(MonthCaption(MonthColumn(column)));
        table.right.push_back(MonthColumnIsNumber(MonthColumn(column)));
    }
    for (auto month = months.rbegin(); month != months.rend(); ++month) {
        std::vector<Cell> row;
        for (int column = 0; column < columns; ++column) {
            row.push_back({MonthCell(*month, MonthColumn(column))});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The weeks, newest first, as the window's weeks table shows them, but for the guideline's verdict, which keeps every
// failing part in words, in the verdict's colour; the goal's review is its word in its colour.
PrintedTable weeksTable(const std::vector<Week> &weeks, const Goal &goal)
{
    PrintedTable table;
    table.title = QStringLiteral("Semaines, de la plus récente à la plus ancienne");
    const int columns = WeekColumnsShown(goal);
    table.widths = goal.IsSet()
                       ? std::vector<qreal>{0.17, 0.07, 0.06, 0.045, 0.045, 0.05, 0.075, 0.07, 0.09, 0.24, 0.085}
                       : std::vector<qreal>{0.18, 0.07, 0.06, 0.045, 0.045, 0.05, 0.075, 0.07, 0.09, 0.315};
    for (int column = 0; column < columns; ++column) {
        table.captions.append(WeekCaption(WeekColumn(column)));
        table.right.push_back(WeekColumnIsNumber(WeekColumn(column)));
    }
    for (auto week = weeks.rbegin(); week != weeks.rend(); ++week) {
        std::vector<Cell> cells;
        for (int column = 0; column < columns; ++column) {
            if (WeekColumn(column) == WeekColumn::Verdict) {
                cells.push_back({VerdictWithParts(*week), ReportPalette::VerdictColour(week->verdict), true});
            } else if (WeekColumn(column) == WeekColumn::Goal && week->goal) {
                // The word alone, in its colour: the guideline's parts take the room a doctor reads them in.
                cells.push_back(
                    {WeekCell(*week, WeekColumn::Goal), ReportPalette::GoalVerdictColour(week->goal->verdict), true});
            } else {
                cells.push_back({WeekCell(*week, WeekColumn(column))});
            }
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// The whole report, laid out on pages; painter is null when only counting them.
void layOut(TPrintedPages &pages, const History &history, const ReportFigures &figures)
{
    const QFont body = printedFont(9);
    const QFont small = printedFont(8);
    pages.Paragraph(ReportTitle(), printedFont(18, true), ReportPalette::DayText(), 6);
    pages.Paragraph(MadeOnText(history.Today(), history.IsEmpty() ? QDate() : history.FirstDay()), body);
    if (!history.SkippedFiles().isEmpty()) {
        pages.Paragraph(SkippedFilesText(history.SkippedFiles()), body, ReportPalette::PrintedWarning());
    }
    if (!history.UnlistedFolder().isEmpty()) {
        pages.Paragraph(UnlistedFolderText(history.UnlistedFolder()), body, ReportPalette::PrintedWarning());
    }
    if (history.IsEmpty()) {
        pages.Space(8);
        pages.Paragraph(NoHistoryText(), body);
        pages.Paragraph(CaveatText(history.Settings()), small, ReportPalette::PrintedCaveat());
        return;
    }

    const PeriodOverview &overview = figures.summary;
    const ReportSettings &settings = history.Settings();
    pages.Heading(SummaryHeading() + QStringLiteral(" : ") + PeriodName(overview.period));
    const SummaryLines summary = SummaryText(overview.chosen, settings);
    // The goal beside the guideline's verdicts: how many weeks reached it. Paragraph skips the empty lines a history
    // without a goal has.
    for (const QString &line :
         {summary.range, summary.perWeek, summary.grams, summary.daysWithout, summary.heavyDays, summary.highest,
          summary.weeksWithin, summary.goal, summary.weeksReached, summary.risk}) {
        pages.Paragraph(line, body, ReportPalette::DayText(), 1);
    }
    const TrendLines trend = TrendText(overview.comparison);
    if (!trend.heading.isEmpty()) {
        pages.Space(5);
        pages.Paragraph(trend.heading, printedFont(9, true), ReportPalette::DayText(), 1);
        for (const QString &line : trend.lines) {
            pages.Paragraph(line, body, ReportPalette::DayText(), 1);
        }
    }
    const AuditCLines audit = AuditCText(overview.auditC, settings);
    pages.Space(5);
    pages.Paragraph(audit.score, printedFont(9, true), ReportPalette::DayText(), 1);
    pages.Paragraph(audit.covers, body, ReportPalette::DayText(), 1);
    for (const QString &line : audit.answers) {
        pages.Paragraph(line, body, ReportPalette::DayText(), 1);
    }
    // What the person answered, beside what the diary answers: the gap is what a doctor talks about.
    pages.Paragraph(AnsweredAuditCPrinted(overview.answered), body, ReportPalette::DayText(), 1);
    pages.Paragraph(audit.reading, small, ReportPalette::DayText(), 1);
    pages.Paragraph(audit.caution, small, ReportPalette::PrintedCaveat());
    const RunLines runs = RunsText(overview.runs, settings.goal);
    pages.Space(5);
    pages.Paragraph(runs.daysWithout, body, ReportPalette::DayText(), 1);
    pages.Paragraph(runs.weeksWithin, body, ReportPalette::DayText(), 1);
    pages.Paragraph(runs.weeksReached, body, ReportPalette::DayText(), 1);
    pages.Paragraph(runs.note, small, ReportPalette::PrintedCaveat());
    pages.Space(6);
    // The guideline, the measures and the day convention are the method's first lines, the window's caveat in full.
    pages.Box(QStringLiteral("Méthode"), MethodText(settings, overview.chosen), small);

    // Drawn by the window's own painter on the page itself, so that it stays lines and letters at any zoom.
    const QSizeF chartSize(560, 190);
    const qreal scale = pages.Width() / chartSize.width();
    // The heading and the chart on one page, wherever the summary above ends.
    pages.Heading(ChartHeading(), 12, chartSize.height() * scale);
    pages.Drawing(chartSize.height() * scale, [&](QPainter &painter, const QRectF &room) {
        painter.translate(room.topLeft());
        painter.scale(scale, scale);
        QFont font(family);
        font.setPixelSize(11);
        painter.setFont(font);
        PaintWeekChart(painter, chartSize, figures.weeks);
    });
    pages.Space(4);
    pages.Paragraph(ChartLegend(settings.goal), small, ReportPalette::PrintedCaveat());

    pages.NewPage();
    const std::vector<QDate> months = calendarMonths(history.Today());
    pages.Heading(
        QStringLiteral("%1, de %2 à %3").arg(CalendarHeading(), MonthYear(months.front()), MonthYear(months.back())));
    const qreal gap = 14;
    const qreal monthWidth = (pages.Width() - 2 * gap) / 3;
    const qreal monthHeight = 12 + 9 + 6 * monthWidth / 7 * 0.8;
    pages.Drawing(4 * monthHeight + 3 * gap, [&](QPainter &painter, const QRectF &room) {
        for (std::size_t i = 0; i < months.size(); ++i) {
            const QRectF month(room.left() + qreal(i % 3) * (monthWidth + gap),
                               room.top() + qreal(i / 3) * (monthHeight + gap), monthWidth, monthHeight);
            paintMonth(painter, month, months[i], history);
        }
    });
    pages.Space(10);
    // Seven entries, three to a row.
    pages.Drawing(3 * 15, [&](QPainter &painter, const QRectF &room) { paintLegend(painter, room, settings); });
    pages.Space(4);
    // With GoalDay the colours follow it, and the bold figures still tell the days above the guideline.
    const QString bold = settings.goal.day
                             ? QStringLiteral("en gras au-delà des %1 verres standard des repères, les couleurs "
                                              "suivant l'objectif")
                                   .arg(DailyLimit)
                             : QStringLiteral("en gras pour « %1 »").arg(LegendText(DayState::Above));
    pages.Paragraph(
        QStringLiteral("Dans chaque case : le jour du mois en haut à gauche et les verres standard du jour en "
                       "bas à droite, %1. Une case hachurée est un jour non renseigné : ni sans alcool, ni "
                       "compté. Un coin noir en haut à droite marque un jour saisi après coup, depuis le "
                       "bilan, plutôt que le jour même.")
            .arg(bold),
        small);

    pages.NewPage();
    pages.Table(monthsTable(figures.months, settings.goal));
    pages.Table(weeksTable(figures.weeks, settings.goal));
}

} // namespace

QByteArray ReportPdf(const History &history, const ReportFigures &figures)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(ReportTitle());
    writer.setCreator(QStringLiteral("verres-bilan"));
    writer.setResolution(pointsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12),
                                     QPageLayout::Millimeter));
    const QString footer = ReportTitle() + QStringLiteral(", établi le ") + DayMonthYear(history.Today());

    // First without a painter, to know how many pages there are.
    TPrintedPages counting(writer, nullptr, 0, footer);
    layOut(counting, history, figures);

    QPainter painter(&writer);
    TPrintedPages pages(writer, &painter, counting.Pages(), footer);
    layOut(pages, history, figures);
    painter.end();
    return bytes;
}
