#include "ReportForm.h"

#include "CalendarPane.h"
#include "FillInDialog.h"
#include "HistoryWatch.h"
#include "PaneParts.h"
#include "ReportDialogs.h"
#include "ReportPalette.h"
#include "ReportPdf.h"
#include "ReportText.h"
#include "SummaryPane.h"
#include "WeekChart.h"
#include "WeeksPane.h"
#include "dialogs/MessageBox.h"
#include "history/Export.h"
#include "history/FillIn.h"
#include "store/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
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
    auto *report = Named<QWidget>(Pages, "PageReport");
    Pages->addWidget(report);
    auto *noHistory = TextLine(Pages, "LabelNoHistory");
    noHistory->setText(NoHistoryText());
    noHistory->setAlignment(Qt::AlignCenter);
    QFont larger = noHistory->font();
    if (larger.pointSizeF() > 0) {
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
    }
    noHistory->setFont(larger);
    Pages->addWidget(noHistory);

    // The summary and the chart above, the calendar and the weeks below; the calendar is as wide as its days.
    auto *grid = new QGridLayout(report);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    SummaryPane = new TSummaryPane(report);
    grid->addWidget(SummaryPane, 0, 0);
    auto *chart = new QVBoxLayout;
    chart->setSpacing(4);
    chart->addWidget(Heading(report, "LabelChart", ChartHeading()));
    WeekChart = Named<TWeekChart>(report, "WeekChart");
    WeekChart->setAccessibleName(ChartName());
    chart->addWidget(WeekChart, 1);
    auto *chartLegend = TextLine(report, "LabelChartLegend");
    chartLegend->setText(ChartLegend());
    chart->addWidget(chartLegend);
    grid->addLayout(chart, 0, 1);
    CalendarPane = new TCalendarPane(report);
    grid->addWidget(CalendarPane, 1, 0);
    WeeksPane = new TWeeksPane(report);
    grid->addWidget(WeeksPane, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);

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
    const std::optional<QString> eraseRefusal = EraseRefusal(day);
    CalendarPane->SetErase(!eraseRefusal, eraseRefusal ? *eraseRefusal : EraseWhat(day));
}

std::optional<QString> TReportForm::EraseRefusal(QDate day) const
{
    if (const std::optional<QString> refusal = refusalOf(day, m_clock)) {
        return refusal;
    }
    if (!m_history->FilledIn(day)) {
        return NotFilledInText(day);
    }
    return std::nullopt;
}

void TReportForm::FillIn(QDate day)
{
    // Today and the days after it never open the dialog, however it was asked for.
    if (refusalOf(day, m_clock)) {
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
    try {
        // Checked before the PDF is drawn, which takes a moment, and again by the write itself.
        CheckExportTarget(m_programFolder, target->fileName);
        WriteExport(m_programFolder, target->fileName,
                    target->format == ExportFormat::DaysCsv
                        ? DaysCsv(*m_history)
                        : ReportPdf(*m_history, m_weeks, SummaryPane->ChosenPeriod()));
    } catch (const Exception &error) {
        // One of Verres's own files, or a write the system refused: nothing was written, and Exporter… again lets
        // the user pick another name.
        ShowErrorBox(error.Message(), this);
    }
}
