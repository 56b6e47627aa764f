#include "ReportForm.h"

#include "FillInDialog.h"
#include "HistoryWatch.h"
#include "ReportDialogs.h"
#include "dialogs/MessageBox.h"
#include "history/Export.h"
#include "history/FillIn.h"
#include "history/Progress.h"
#include "report/drawing/ReportPalette.h"
#include "report/drawing/WeekChart.h"
#include "report/panes/CalendarPane.h"
#include "report/panes/MonthsPane.h"
#include "report/panes/PaneParts.h"
#include "report/panes/SummaryPane.h"
#include "report/panes/WeeksPane.h"
#include "report/pdf/ReportPdf.h"
#include "report/text/ReportText.h"
#include "store/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Why a day cannot be filled in now, in French, or nothing when it can: today and the days after it, by the clock as
// it reads now rather than the day the history was loaded on, belong to the daily window.
std::optional<QString> refusalOf(QDate day, const TClock &clock)
{
    if (!day.isValid()) {
        return NoDayChosenText();
    }
    try {
        CheckFillIn(day, DayCounts{}, clock());
    } catch (const EFillInRefused &refusal) {
        return refusal.Message();
    }
    return std::nullopt;
}

// The summary and the chart: as high as they would like (the whole summary, the chart at its full height), or as the
// page allows them, but never lower than their least at their width, where the chart's legend wraps.
class TTopRow : public QWidget
{
public:
    using QWidget::QWidget;

    void Fit(int width, int height)
    {
        if (width != m_width || height != m_allowed) {
            m_width = width;
            m_allowed = height;
            updateGeometry();
        }
    }

    // Its height is the one it is given: the page would otherwise lay it out by its width alone.
    bool hasHeightForWidth() const override { return false; }

    QSize minimumSizeHint() const override
    {
        QSize least = QWidget::minimumSizeHint();
        least.setHeight(Least());
        return least;
    }

    // The summary, whose whole height it would like: a scroll area asks for no more than a guess of its contents.
    void SetSummary(QScrollArea *summary) { m_summary = summary; }

    QSize sizeHint() const override
    {
        QSize wanted = QWidget::sizeHint();
        if (m_width > 0 && layout()->hasHeightForWidth()) {
            wanted.setHeight(layout()->heightForWidth(m_width));
        }
        if (m_width > 0 && m_summary && m_summary->widget()) {
            // Half the row, as the summary and the chart share it, less the scroll bar it may need.
            const int frame = 2 * m_summary->frameWidth();
            const int share =
                (m_width - layout()->spacing()) / 2 - m_summary->verticalScrollBar()->sizeHint().width() - frame;
            wanted.setHeight(std::max(wanted.height(), m_summary->widget()->heightForWidth(share) + frame));
        }
        const int least = Least();
        wanted.setHeight(std::clamp(m_allowed, least, std::max(least, wanted.height())));
        return wanted;
    }

private:
    int Least() const
    {
        const int least = QWidget::minimumSizeHint().height();
        if (m_width > 0 && layout()->hasHeightForWidth()) {
            return std::max(least, layout()->minimumHeightForWidth(m_width));
        }
        return least;
    }

    QScrollArea *m_summary = nullptr;
    int m_width = 0;
    int m_allowed = QWIDGETSIZE_MAX;
};

// The report's page: the summary and the chart above, the calendar and the weeks below. The calendar keeps a month in
// view first, the row above then grows to the height it would like, and the rest goes below. A layout alone would take
// as much from both rows on a short screen, and leave the calendar two weeks.
class TReportPage : public QWidget
{
public:
    TReportPage(QWidget *parent, TTopRow *top, QLayout *bottom)
        : QWidget(parent), m_rows(new QVBoxLayout(this)), m_top(top), m_bottom(bottom)
    {
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(14);
        top->setParent(this);
        m_rows->addWidget(top);
        m_rows->addLayout(bottom, 1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_top->Fit(width(), height() - m_rows->spacing() - m_bottom->sizeHint().height());
    }

private:
    QVBoxLayout *m_rows;
    TTopRow *m_top;
    QLayout *m_bottom;
};

} // namespace

TReportForm::TReportForm(TClock clock, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(ReportTitle());
    CreateControls();
    // Set before the files are first read, so that a change made meanwhile is shown too.
    m_watch = new THistoryWatch(m_programFolder, this);
    connect(m_watch, &THistoryWatch::Changed, this, &TReportForm::Reload);
    Reload();
    CalendarPane->setFocus();
}

TReportForm::~TReportForm() = default;

void TReportForm::CreateControls()
{
    auto *root = new QVBoxLayout(this);

    LabelSkipped = TextLine(this, "LabelSkipped");
    LabelSkipped->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    LabelSkipped->setMargin(6);
    LabelSkipped->setAutoFillBackground(true);
    QPalette warning = LabelSkipped->palette();
    warning.setColor(QPalette::Window, ReportPalette::WarningGround());
    warning.setColor(QPalette::WindowText, ReportPalette::WarningText());
    LabelSkipped->setPalette(warning);
    LabelSkipped->setAccessibleDescription(WarningName());
    root->addWidget(LabelSkipped);

    Pages = Named<QStackedWidget>(this, "Pages");
    root->addWidget(Pages, 1);

    // The summary and the chart above, side by side; the calendar, as wide as its days, and the weeks below.
    auto *topRow = new TTopRow;
    auto *top = new QHBoxLayout(topRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(18);
    // The summary scrolls rather than be cut where the screen is short: its lines wrap, and with the period before it
    // and the runs they may need more height than the chart.
    auto *summaryScroll = Named<QScrollArea>(topRow, "SummaryScroll");
    summaryScroll->setFrameShape(QFrame::NoFrame);
    summaryScroll->setWidgetResizable(true);
    summaryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryScroll->setFocusPolicy(Qt::NoFocus);
    SummaryPane = new TSummaryPane(summaryScroll);
    summaryScroll->setWidget(SummaryPane);
    topRow->SetSummary(summaryScroll);
    top->addWidget(summaryScroll, 1);
    auto *chart = new QVBoxLayout;
    chart->setSpacing(4);
    chart->addWidget(Heading(topRow, "LabelChart", ChartHeading()));
    WeekChart = Named<TWeekChart>(topRow, "WeekChart");
    WeekChart->setAccessibleName(ChartName());
    chart->addWidget(WeekChart, 1);
    auto *chartLegend = TextLine(topRow, "LabelChartLegend");
    chartLegend->setText(ChartLegend());
    chart->addWidget(chartLegend);
    top->addLayout(chart, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(18);
    auto *report = new TReportPage(Pages, topRow, bottom);
    report->setObjectName(QStringLiteral("PageReport"));
    Pages->addWidget(report);
    CalendarPane = new TCalendarPane(report);
    bottom->addWidget(CalendarPane);
    // The weeks and the months, one at a time, each reached by its tab's mnemonic.
    ViewTabs = Named<QTabWidget>(report, "ViewTabs");
    ViewTabs->setDocumentMode(true);
    WeeksPane = new TWeeksPane(ViewTabs);
    ViewTabs->addTab(WeeksPane, QLatin1Char('&') + WeeksTab());
    MonthsPane = new TMonthsPane(ViewTabs);
    ViewTabs->addTab(MonthsPane, QLatin1Char('&') + MonthsTab());
    ViewTabs->tabBar()->setObjectName(QStringLiteral("ViewTabBar"));
    ViewTabs->tabBar()->installEventFilter(this);
    bottom->addWidget(ViewTabs, 1);

    auto *noHistory = TextLine(Pages, "LabelNoHistory");
    noHistory->setText(NoHistoryText());
    noHistory->setAlignment(Qt::AlignCenter);
    QFont larger = noHistory->font();
    if (larger.pointSizeF() > 0) {
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
    }
    noHistory->setFont(larger);
    Pages->addWidget(noHistory);

    // Where the last export went, or why it was refused.
    LabelExportStatus = TextLine(this, "LabelExportStatus");
    LabelExportStatus->hide();
    root->addWidget(LabelExportStatus);

    // The guideline's caveat and the buttons, always in view.
    auto *footer = new QHBoxLayout;
    auto *caveat = TextLine(this, "LabelCaveat");
    caveat->setText(CaveatText());
    caveat->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    caveat->setMargin(6);
    footer->addWidget(caveat, 1);
    BtnExport = Named<QPushButton>(this, "BtnExport", QStringLiteral("E&xporter…"));
    auto *close = Named<QPushButton>(this, "BtnClose", QStringLiteral("&Fermer"));
    for (QPushButton *button : {BtnExport, close}) {
        button->setAutoDefault(false);
        footer->addWidget(button, 0, Qt::AlignBottom);
    }
    root->addLayout(footer);

    connect(CalendarPane, &TCalendarPane::SelectedDayChanged, this, &TReportForm::SelectedDayChanged);
    connect(CalendarPane, &TCalendarPane::DayActivated, this, &TReportForm::DayActivated);
    connect(CalendarPane, &TCalendarPane::DayActivated, this, &TReportForm::FillIn);
    connect(CalendarPane, &TCalendarPane::FillInRequested, this, &TReportForm::FillIn);
    connect(CalendarPane, &TCalendarPane::EraseRequested, this, &TReportForm::Erase);
    connect(CalendarPane, &TCalendarPane::MenuOpening, this, &TReportForm::UpdateDayCommands);
    connect(WeeksPane, &TWeeksPane::WeekActivated, this, [this](QDate monday) {
        if (m_history && !m_history->IsEmpty()) {
            SelectDay(std::clamp(monday, m_history->FirstDay(), m_history->Today()));
            CalendarPane->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(BtnExport, &QPushButton::clicked, this, &TReportForm::ExportClick);
    m_fillInRefused = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_J), this);
    connect(m_fillInRefused, &QShortcut::activated, this, [this] {
        if (const std::optional<QString> refusal = refusalOf(CalendarPane->SelectedDay(), m_clock)) {
            SayRefusal(*refusal);
        }
    });
    m_eraseRefused = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    connect(m_eraseRefused, &QShortcut::activated, this, [this] {
        if (const std::optional<QString> refusal = EraseRefusal(CalendarPane->SelectedDay())) {
            SayRefusal(*refusal);
        }
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Room for everything on a 1280 x 1024 screen. A smaller screen, once its panels and the window manager's frame
    // are taken off, opens the window maximised, which every window manager fits to the room it has; the frame is
    // not known before the window is shown, so it is allowed for generously (GNOME's title bar in Cantarell 11 is
    // the tallest). The normal size fits that room too, for a desktop that does not maximise.
    const QSize designed(1240, 900);
    const QMargins frameAllowance(10, 50, 10, 10);
    const QScreen *shownOn = QGuiApplication::primaryScreen();
    const QRect room = shownOn ? shownOn->availableGeometry().marginsRemoved(frameAllowance) : QRect();
    if (!shownOn || (designed.width() <= room.width() && designed.height() <= room.height())) {
        resize(designed);
    } else {
        setGeometry(room);
        setWindowState(Qt::WindowMaximized);
    }
}

void TReportForm::Reload()
{
    m_history = std::make_shared<const History>(History::Load(m_programFolder, m_clock));
    m_weeks = Weeks(*m_history);

    QStringList warnings;
    if (!m_history->UnlistedFolder().isEmpty()) {
        warnings.append(UnlistedFolderText(m_history->UnlistedFolder()));
    }
    if (!m_history->SkippedFiles().isEmpty()) {
        warnings.append(SkippedFilesText(m_history->SkippedFiles()));
    }
    LabelSkipped->setText(warnings.join(QLatin1Char('\n')));
    LabelSkipped->setVisible(!warnings.isEmpty());
    Pages->setCurrentIndex(m_history->IsEmpty() ? 1 : 0);
    BtnExport->setEnabled(!m_history->IsEmpty());
    SummaryPane->SetHistory(m_history);
    WeekChart->SetWeeks(m_weeks);
    MonthsPane->SetMonths(Months(*m_history));
    // The weeks first: the calendar may give way to today, which the weeks then follow.
    WeeksPane->SetWeeks(m_weeks);
    CalendarPane->SetHistory(m_history);
    // The clock may have passed midnight since: the chosen day may have become one that can be filled in.
    UpdateDayCommands();
}

QDate TReportForm::SelectedDay() const
{
    return CalendarPane->SelectedDay();
}

bool TReportForm::SelectDay(QDate day)
{
    return CalendarPane->SelectDay(day);
}

void TReportForm::SelectedDayChanged(QDate day)
{
    // The weeks table follows the chosen day without taking the keyboard.
    WeeksPane->ShowWeekOf(day);
    UpdateDayCommands();
}

void TReportForm::UpdateDayCommands()
{
    const QDate day = CalendarPane->SelectedDay();
    const std::optional<QString> refusal = refusalOf(day, m_clock);
    CalendarPane->SetFillIn(!refusal, refusal ? *refusal : FillInWhat(day));
    const std::optional<QString> eraseRefusal = m_history ? EraseRefusal(day) : refusal;
    CalendarPane->SetErase(!eraseRefusal, eraseRefusal ? *eraseRefusal : EraseWhat(day));
    // A day that can be filled in needs no word under the calendar; today and the days after it say why not.
    CalendarPane->SetDayStatus(refusal && day.isValid() ? *refusal : QString(), false);
    // The buttons' own mnemonics while they are offered, these otherwise.
    m_fillInRefused->setEnabled(refusal.has_value());
    m_eraseRefused->setEnabled(eraseRefusal.has_value());
}

void TReportForm::SayRefusal(const QString &reason)
{
    CalendarPane->SetDayStatus(reason, true);
}

bool TReportForm::eventFilter(QObject *watched, QEvent *event)
{
    // A tab's mnemonic shows its page, as the tab bar does, and takes the keyboard there, as a label's does.
    if (watched == ViewTabs->tabBar() && event->type() == QEvent::Shortcut && !m_passingShortcut) {
        m_passingShortcut = true;
        QCoreApplication::sendEvent(watched, event);
        m_passingShortcut = false;
        ViewTabs->currentWidget()->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> TReportForm::EraseRefusal(QDate day) const
{
    if (const std::optional<QString> refusal = refusalOf(day, m_clock)) {
        return refusal;
    }
    if (!m_history->FilledIn(day)) {
        return NotFilledInRefusal(LongDate(day));
    }
    return std::nullopt;
}

void TReportForm::FillIn(QDate day)
{
    // Today and the days after it never open the dialog, however it was asked for: the line under the calendar says
    // why.
    if (const std::optional<QString> refusal = refusalOf(day, m_clock)) {
        SayRefusal(*refusal);
        return;
    }
    TFillInDialog dialog(day, m_history->Day(day), this);
    if (RunReportDialog(dialog) != QDialog::Accepted) {
        return;
    }
    try {
        FillInDay(m_programFolder, day, dialog.Counts(), m_clock);
    } catch (const Exception &error) {
        // A write the system refused, a day no longer past by a clock set back while the dialog was open, or one the
        // log, changed meanwhile, no longer allows: nothing was written, and the reload below shows the files as they
        // are.
        ShowErrorBox(error.Message(), this);
    }
    // At once, rather than when the folder's watch tells of the write.
    Reload();
}

void TReportForm::Erase(QDate day)
{
    if (EraseRefusal(day) || !AskQuestion(EraseQuestion(day), this)) {
        return;
    }
    try {
        EraseFilledInDay(m_programFolder, day, m_clock);
    } catch (const Exception &error) {
        // Refused (the log changed meanwhile, or the clock went back) or a write the system refused: the log is as it
        // was, and the reload below shows it as it is.
        ShowErrorBox(error.Message(), this);
    }
    // At once, rather than when the folder's watch tells of the write.
    Reload();
}

void TReportForm::ExportClick()
{
    if (m_exportFolder.isEmpty()) {
        m_exportFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (m_exportFolder.isEmpty() || !QDir(m_exportFolder).exists()) {
            m_exportFolder = QDir::homePath();
        }
    }
    const QString baseName = QStringLiteral("bilan-") + m_history->Today().toString(Qt::ISODate);
    const std::optional<ExportTarget> target = ChooseExport(this, m_exportFolder, baseName);
    if (!target) {
        return;
    }
    m_exportFolder = QFileInfo(target->fileName).absolutePath();
    LabelExportStatus->show();
    try {
        // Checked before the PDF is drawn, which takes a moment, and again by the write itself.
        CheckExportTarget(m_programFolder, target->fileName);
        WriteExport(m_programFolder, target->fileName, ExportBytes(target->format));
        LabelExportStatus->setText(ExportedText(target->format, QFileInfo(target->fileName).absoluteFilePath()));
    } catch (const Exception &error) {
        // One of Verres's own files, or a write the system refused: nothing was written, and Exporter… again lets
        // the user pick another name.
        LabelExportStatus->setText(NotExportedText(error.Message()));
        ShowErrorBox(error.Message(), this);
    }
}

QByteArray TReportForm::ExportBytes(ExportFormat format) const
{
    switch (format) {
    case ExportFormat::DaysCsv:
        return DaysCsv(*m_history);
    case ExportFormat::WeeksCsv:
        return WeeksCsv(*m_history);
    case ExportFormat::MonthsCsv:
        return MonthsCsv(*m_history);
    case ExportFormat::ReportPdf:
        break;
    }
    return ReportPdf(*m_history, m_weeks, SummaryPane->ChosenPeriod());
}
