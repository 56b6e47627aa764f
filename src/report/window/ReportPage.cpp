#include "ReportPage.h"

#include "report/panes/CalendarPane.h"
#include "report/panes/MonthsPane.h"
#include "report/panes/PaneParts.h"
#include "report/panes/SummaryPane.h"
#include "report/panes/WeekChartView.h"
#include "report/panes/WeeksPane.h"
#include "report/text/ReportText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The summary takes the larger share of the row: its lines are long, and every line that wraps costs the height the
// period's figures need to show whole.
constexpr int summaryStretch = 3;
constexpr int chartStretch = 2;

} // namespace

TTopRow::TTopRow(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    m_summary = Named<QScrollArea>(this, "SummaryScroll");
    m_summary->setFrameShape(QFrame::NoFrame);
    m_summary->setWidgetResizable(true);
    m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summaryPane = new TSummaryPane(m_summary);
    m_summary->setWidget(m_summaryPane);
    // In the Tab order after the period it summarises, so that the keyboard reaches the trend and the runs where the
    // screen is too short for them: the arrows and Page Up and Down scroll it, as any scroll area does, Home and End
    // to its top and bottom. The focus shows as a frame around it, which takes no room from the text.
    m_summary->setFocusPolicy(Qt::StrongFocus);
    m_summary->setAccessibleName(SummaryHeading());
    setTabOrder(m_summaryPane->focusProxy(), m_summary);
    m_summary->installEventFilter(this);
    (new QFocusFrame(m_summary))->setWidget(m_summary);
    row->addWidget(m_summary, summaryStretch);
    auto *chart = new QVBoxLayout;
    chart->setSpacing(4);
    auto *heading = Heading(this, "LabelChart", ChartHeading());
    // It wraps rather than hold the chart's side wider than its share.
    heading->setWordWrap(true);
    chart->addWidget(heading);
    m_chart = Named<TWeekChart>(this, "WeekChart");
    m_chart->setAccessibleName(QStringLiteral("Graphique des totaux par semaine"));
    chart->addWidget(m_chart, 1);
    m_chartLegend = TextLine(this, "LabelChartLegend");
    m_chartLegend->setText(ChartLegend());
    chart->addWidget(m_chartLegend);
    row->addLayout(chart, chartStretch);
    // The shares are the stretches' whatever each side would like, the chart no narrower than its least.
    m_summary->setSizePolicy(QSizePolicy::Ignored, m_summary->sizePolicy().verticalPolicy());
    m_chart->setSizePolicy(QSizePolicy::Ignored, m_chart->sizePolicy().verticalPolicy());
    m_chart->setMinimumWidth(m_chart->minimumSizeHint().width());
}

bool TTopRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_summary && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        QScrollBar *bar = m_summary->verticalScrollBar();
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            bar->setValue(key->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTopRow::SetChartLegend(const QString &text)
{
    m_chartLegend->setText(text);
}

void TTopRow::Fit(int width, int height)
{
    if (width != m_width || height != m_allowed) {
        m_width = width;
        m_allowed = height;
        updateGeometry();
    }
}

QSize TTopRow::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    least.setHeight(Least());
    return least;
}

QSize TTopRow::sizeHint() const
{
    QSize wanted = QWidget::sizeHint();
    if (m_width > 0 && layout()->hasHeightForWidth()) {
        wanted.setHeight(layout()->heightForWidth(m_width));
    }
    // The summary's whole height: a scroll area asks for no more than a guess of its contents.
    if (m_width > 0 && m_summary->widget()) {
        const int frame = 2 * m_summary->frameWidth();
        wanted.setHeight(std::max(wanted.height(), m_summary->widget()->heightForWidth(SummaryWidth(m_width)) + frame));
    }
    const int least = Least();
    wanted.setHeight(std::clamp(m_allowed, least, std::max(least, wanted.height())));
    return wanted;
}

int TTopRow::SummaryWidth(int width) const
{
    // The summary's share of the row, less the scroll bar it may need.
    return (width - layout()->spacing()) * summaryStretch / (summaryStretch + chartStretch) -
           m_summary->verticalScrollBar()->sizeHint().width() - 2 * m_summary->frameWidth();
}

int TTopRow::Least() const
{
    int least = QWidget::minimumSizeHint().height();
    if (m_width > 0 && layout()->hasHeightForWidth()) {
        least = std::max(least, layout()->minimumHeightForWidth(m_width));
    }
    return least;
}

int TTopRow::Essential(int width) const
{
    int least = QWidget::minimumSizeHint().height();
    if (layout()->hasHeightForWidth()) {
        least = std::max(least, layout()->minimumHeightForWidth(width));
    }
    return std::max(least, m_summaryPane->EssentialHeight(SummaryWidth(width)) + 2 * m_summary->frameWidth());
}

TBottomRow::TBottomRow(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    m_calendar = new TCalendarPane(this);
    row->addWidget(m_calendar);
    m_tabs = Named<QTabWidget>(this, "ViewTabs");
    m_tabs->setDocumentMode(true);
    m_weeks = new TWeeksPane(m_tabs);
    m_tabs->addTab(m_weeks, QStringLiteral("&Semaines"));
    m_months = new TMonthsPane(m_tabs);
    m_tabs->addTab(m_months, QStringLiteral("&Mois"));
    m_tabs->tabBar()->setObjectName(QStringLiteral("ViewTabBar"));
    m_tabs->tabBar()->installEventFilter(this);
    row->addWidget(m_tabs, 1);
}

int TBottomRow::Wanted() const
{
    return QWidget::sizeHint().height();
}

int TBottomRow::Least(int width) const
{
    // At the width it has: its legend's words wrap, which a least height at any width would not count.
    const int least = QWidget::minimumSizeHint().height();
    return layout()->hasHeightForWidth() ? std::max(least, layout()->minimumHeightForWidth(width)) : least;
}

void TBottomRow::Fit(int height)
{
    if (height != m_fitted) {
        m_fitted = height;
        updateGeometry();
    }
}

QSize TBottomRow::sizeHint() const
{
    QSize wanted = QWidget::sizeHint();
    if (m_fitted > 0) {
        wanted.setHeight(std::max(m_fitted, minimumSizeHint().height()));
    }
    return wanted;
}

void TBottomRow::resizeEvent(QResizeEvent *event)
{
    // The weeks' table has the room for all its columns first, its three kinds of drink included, where the row has
    // it: the calendar's legend then wraps its words rather than take that room, and the calendar keeps its days.
    const int room = event->size().width() - layout()->spacing() - m_weeks->FullWidth();
    m_calendar->setMaximumWidth(std::max(m_calendar->minimumSizeHint().width(), room));
    QWidget::resizeEvent(event);
}

bool TBottomRow::eventFilter(QObject *watched, QEvent *event)
{
    // A tab's mnemonic shows its page, as the tab bar does, and takes the keyboard there, as a label's does.
    if (watched == m_tabs->tabBar() && event->type() == QEvent::Shortcut && !m_passingShortcut) {
        m_passingShortcut = true;
        QCoreApplication::sendEvent(watched, event);
        m_passingShortcut = false;
        m_tabs->currentWidget()->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TReportPage::TReportPage(QWidget *parent)
    : QWidget(parent), m_rows(new QVBoxLayout(this)), m_top(new TTopRow(this)), m_bottom(new TBottomRow(this))
{
    setObjectName(QStringLiteral("PageReport"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(14);
    m_rows->addWidget(m_top);
    m_rows->addWidget(m_bottom, 1);
}

void TReportPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The calendar's month where there is room for it; where there is not, the period's figures and the comparison
    // whole first, down to the least the calendar and the weeks need.
    const int room = height() - m_rows->spacing();
    // Half of the page at the most: on a short screen with a large font, the calendar keeps some weeks too.
    const int kept = std::min({m_top->Essential(width()), room - m_bottom->Least(width()), room / 2});
    m_top->Fit(width(), std::max(room - m_bottom->Wanted(), kept));
    // The row below takes the rest, so that the layout has nothing to take back from either.
    m_bottom->Fit(room - m_top->sizeHint().height());
}
