#include "ReportForm.h"

#include "DayCommands.h"
#include "ExportCommand.h"
#include "HistoryWatch.h"
#include "QuestionnaireCommand.h"
#include "ReportDialogs.h"
#include "ReportPage.h"
#include "SettingsDialog.h"
#include "dialogs/MessageBox.h"
#include "report/drawing/ReportPalette.h"
#include "report/panes/CalendarPane.h"
#include "report/panes/MonthsPane.h"
#include "report/panes/PaneParts.h"
#include "report/panes/SummaryPane.h"
#include "report/panes/WeekChartView.h"
#include "report/panes/WeeksPane.h"
#include "report/text/ReportText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The glass drawn at each size the build made of it (src/report/window/CMakeLists.txt).
QIcon ReportIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/verres-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

TReportForm::TReportForm(TClock clock, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(ReportTitle());
    // The daily window's glass, for the window managers that show a window's own icon rather than its menu entry's
    // (Xfce's, Openbox's), and for the boxes and dialogs the report opens.
    setWindowIcon(ReportIcon());
    CreateControls();
    // Set before the files are first read, so that a change made meanwhile is shown too.
    m_watch = new THistoryWatch(m_programFolder, this);
    connect(m_watch, &THistoryWatch::Changed, this, &TReportForm::Reload);
    Reload();
    PageReport->Bottom()->Calendar()->setFocus();
}

TReportForm::~TReportForm() = default;

void TReportForm::CreateControls()
{
    auto *root = new QVBoxLayout(this);
    CreateWarning(*root);
    CreatePages(*root);
    CreateFooter(*root);
    m_dayCommands = new TDayCommands(m_clock, m_programFolder, this);
    m_export = new TExportCommand(m_programFolder, this);
    m_questionnaire = new TQuestionnaireCommand(m_clock, m_programFolder, this);
    ConnectPanes();
    ConnectCommands();
    FitScreen();
}

// The files that could not be read, or a folder that could not be listed, over everything: dark brown on light yellow.
void TReportForm::CreateWarning(QVBoxLayout &root)
{
    LabelSkipped = TextLine(this, "LabelSkipped");
    LabelSkipped->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    LabelSkipped->setMargin(6);
    LabelSkipped->setAutoFillBackground(true);
    QPalette warning = LabelSkipped->palette();
    warning.setColor(QPalette::Window, ReportPalette::WarningGround());
    warning.setColor(QPalette::WindowText, ReportPalette::WarningText());
    LabelSkipped->setPalette(warning);
    LabelSkipped->setAccessibleDescription(QStringLiteral("Avertissement"));
    root.addWidget(LabelSkipped);
}

// The report's page, or the sentence that stands for it while there is no history.
void TReportForm::CreatePages(QVBoxLayout &root)
{
    Pages = Named<QStackedWidget>(this, "Pages");
    root.addWidget(Pages, 1);
    PageReport = new TReportPage(Pages);
    Pages->addWidget(PageReport);

    auto *noHistory = TextLine(Pages, "LabelNoHistory");
    noHistory->setText(NoHistoryText());
    noHistory->setAlignment(Qt::AlignCenter);
    QFont larger = noHistory->font();
    if (larger.pointSizeF() > 0) {
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
    }
    noHistory->setFont(larger);
    Pages->addWidget(noHistory);
}

// Where the last export went, or why it was refused; then the guideline's caveat and the buttons, always in view.
void TReportForm::CreateFooter(QVBoxLayout &root)
{
    LabelExportStatus = TextLine(this, "LabelExportStatus");
    LabelExportStatus->hide();
    root.addWidget(LabelExportStatus);

    auto *footer = new QHBoxLayout;
    // The guideline, the glasses' measures and the day convention, which Setup.ini may change while the window is open.
    LabelCaveat = TextLine(this, "LabelCaveat");
    LabelCaveat->setText(CaveatText(ReportSettings()));
    LabelCaveat->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    LabelCaveat->setMargin(6);
    footer->addWidget(LabelCaveat, 1);
    BtnSettings = Named<QPushButton>(this, "BtnSettings", QStringLiteral("&Réglages…"));
    BtnExport = Named<QPushButton>(this, "BtnExport", QStringLiteral("E&xporter…"));
    BtnClose = Named<QPushButton>(this, "BtnClose", QStringLiteral("&Fermer"));
    for (QPushButton *button : {BtnSettings, BtnExport, BtnClose}) {
        button->setAutoDefault(false);
        footer->addWidget(button, 0, Qt::AlignBottom);
    }
    root.addLayout(footer);
}

// The panes follow one another: the weeks the calendar's day, the calendar a week chosen in the table, the summary its
// period.
void TReportForm::ConnectPanes()
{
    TCalendarPane *calendar = PageReport->Bottom()->Calendar();
    TWeeksPane *weeks = PageReport->Bottom()->Weeks();
    connect(calendar, &TCalendarPane::SelectedDayChanged, this, [this, weeks](QDate day) {
        // The weeks table follows the chosen day without taking the keyboard.
        weeks->ShowWeekOf(day);
        UpdateDayCommands();
    });
    connect(calendar, &TCalendarPane::DayActivated, this, &TReportForm::DayActivated);
    // A week's row, or its bar in the chart, leads to its Monday in the calendar, which the weeks table then follows.
    const auto showWeek = [this, calendar](QDate monday) {
        if (m_history && !m_history->IsEmpty()) {
            SelectDay(std::clamp(monday, m_history->FirstDay(), m_history->Today()));
            calendar->setFocus(Qt::OtherFocusReason);
        }
    };
    connect(weeks, &TWeeksPane::WeekActivated, this, showWeek);
    connect(PageReport->Top()->Chart(), &TWeekChart::WeekClicked, this, showWeek);
    connect(PageReport->Top()->Summary(), &TSummaryPane::PeriodChosen, this, &TReportForm::ChoosePeriod);
}

// The commands the calendar, the buttons and the shortcuts ask for, and what they say back.
void TReportForm::ConnectCommands()
{
    TCalendarPane *calendar = PageReport->Bottom()->Calendar();
    connect(calendar, &TCalendarPane::DayActivated, m_dayCommands, &TDayCommands::FillIn);
    connect(calendar, &TCalendarPane::FillInRequested, m_dayCommands, &TDayCommands::FillIn);
    connect(calendar, &TCalendarPane::EraseRequested, m_dayCommands, &TDayCommands::Erase);
    connect(calendar, &TCalendarPane::MenuOpening, this, &TReportForm::UpdateDayCommands);
    connect(m_dayCommands, &TDayCommands::Refused, this, [this](const QString &reason) { SayRefusal(reason); });
    // At once, rather than when the folder's watch tells of the write.
    connect(m_dayCommands, &TDayCommands::Written, this, &TReportForm::Reload);
    m_fillInRefused = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_J), this);
    connect(m_fillInRefused, &QShortcut::activated, this,
            [this] { SayRefusal(m_dayCommands->FillInRefusal(SelectedDay())); });
    m_eraseRefused = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    connect(m_eraseRefused, &QShortcut::activated, this,
            [this] { SayRefusal(m_dayCommands->EraseRefusal(SelectedDay())); });

    connect(calendar, &TCalendarPane::CorrectTodayRequested, m_dayCommands, &TDayCommands::CorrectToday);
    // Alt+O whatever day is chosen: the button's own mnemonic while it is in view, this otherwise, which corrects today
    // or says why it cannot be.
    m_correctToday = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_O), this);
    connect(m_correctToday, &QShortcut::activated, this, [this] {
        if (const std::optional<QString> refusal = m_dayCommands->CorrectTodayRefusal()) {
            SayRefusal(refusal);
        } else {
            m_dayCommands->CorrectToday();
        }
    });

    connect(PageReport->Top()->Summary(), &TSummaryPane::QuestionnaireRequested, this,
            [this] { m_questionnaire->Ask(m_figures.summary); });
    connect(m_questionnaire, &TQuestionnaireCommand::Written, this, &TReportForm::Reload);

    connect(BtnSettings, &QPushButton::clicked, this, &TReportForm::OpenSettings);
    connect(BtnExport, &QPushButton::clicked, this, [this] { m_export->Export(*m_history, m_figures); });
    connect(m_export, &TExportCommand::Said, this, [this](const QString &status) {
        LabelExportStatus->show();
        LabelExportStatus->setText(status);
    });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape, Ctrl+W and Ctrl+Q close the report, as they close a document's window on every desktop; the report
    // keeps nothing unsaved. A menu or a list that is open takes Escape for itself first.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
}

// Room for everything on a 1280 x 1024 screen, the summary's AUDIT-C and runs included. A smaller screen, once its
// panels and the window manager's frame are taken off, opens the window maximised, which every window manager fits to
// the room it has; the frame is not known before the window is shown, so it is allowed for generously (GNOME's title
// bar in Cantarell 11 is the tallest). The normal size fits that room too, for a desktop that does not maximise.
void TReportForm::FitScreen()
{
    const QSize designed(1240, 960);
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
    m_figures = FiguresOf(*m_history, PageReport->Top()->Summary()->ChosenPeriod());
    m_dayCommands->SetHistory(m_history);

    ShowWarnings();
    LabelCaveat->setText(CaveatText(m_history->Settings()));
    Pages->setCurrentIndex(m_history->IsEmpty() ? 1 : 0);
    BtnExport->setEnabled(!m_history->IsEmpty());
    PageReport->Top()->Summary()->SetSummary(m_figures.summary);
    PageReport->Top()->Chart()->SetWeeks(m_figures.weeks);
    PageReport->Top()->SetChartLegend(ChartLegend(m_history->Settings().goal));
    PageReport->Bottom()->Months()->SetMonths(m_figures.months);
    // The weeks first: the calendar may give way to today, which the weeks then follow.
    PageReport->Bottom()->Weeks()->SetWeeks(m_figures.weeks);
    PageReport->Bottom()->Calendar()->SetHistory(m_history);
    // The daily window writes PARAM "Date" when it opens the day, which the folder's watch brings here.
    const bool dayBefore = m_history->Settings().dayBefore;
    PageReport->Bottom()->Calendar()->SetCorrectToday(m_history->DailyWindowOpenedToday(),
                                                      m_history->Today().addDays(dayBefore ? -1 : 0),
                                                      CorrectTodayWhat(dayBefore));
    // The clock may have passed midnight since: the chosen day may have become one that can be filled in.
    UpdateDayCommands();
}

void TReportForm::ShowWarnings()
{
    QStringList warnings;
    if (!m_history->UnlistedFolder().isEmpty()) {
        warnings.append(UnlistedFolderText(m_history->UnlistedFolder()));
    }
    if (!m_history->SkippedFiles().isEmpty()) {
        warnings.append(SkippedFilesText(m_history->SkippedFiles()));
    }
    LabelSkipped->setText(warnings.join(QLatin1Char('\n')));
    LabelSkipped->setVisible(!warnings.isEmpty());
}

void TReportForm::OpenSettings()
{
    TSettingsDialog dialog(m_programFolder, SessionPlaces(), this);
    if (RunReportDialog(dialog) == QDialog::Accepted && !dialog.Notes().isEmpty()) {
        ShowInformationBox(dialog.Notes().join(QStringLiteral("\n\n")), this);
    }
    // At once, rather than when the folder's watch tells of the write; Setup.ini may have been written even when the
    // dialog was cancelled afterwards, a start having been refused.
    Reload();
}

void TReportForm::ChoosePeriod(Period period)
{
    if (!m_history) {
        return;
    }
    m_figures.summary = OverviewOf(*m_history, period);
    PageReport->Top()->Summary()->SetSummary(m_figures.summary);
}

QDate TReportForm::SelectedDay() const
{
    return PageReport->Bottom()->Calendar()->SelectedDay();
}

bool TReportForm::SelectDay(QDate day)
{
    return PageReport->Bottom()->Calendar()->SelectDay(day);
}

void TReportForm::UpdateDayCommands()
{
    TCalendarPane *calendar = PageReport->Bottom()->Calendar();
    const QDate day = calendar->SelectedDay();
    const std::optional<QString> refusal = m_dayCommands->FillInRefusal(day);
    calendar->SetFillIn(!refusal, refusal ? *refusal : FillInWhat(day));
    const std::optional<QString> eraseRefusal = m_dayCommands->EraseRefusal(day);
    calendar->SetErase(!eraseRefusal, eraseRefusal ? *eraseRefusal : EraseWhat(day));
    // A day that can be filled in needs no word under the calendar; today and the days after it say why not.
    calendar->SetDayStatus(refusal && day.isValid() ? *refusal : QString(), false);
    // The buttons' own mnemonics while they are offered, these otherwise.
    m_fillInRefused->setEnabled(refusal.has_value());
    m_eraseRefused->setEnabled(eraseRefusal.has_value());
    m_correctToday->setEnabled(!calendar->CorrectTodayInView());
}

void TReportForm::SayRefusal(const std::optional<QString> &refusal)
{
    if (refusal) {
        PageReport->Bottom()->Calendar()->SetDayStatus(*refusal, true);
    }
}
