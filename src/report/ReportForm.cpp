#include "ReportForm.h"

#include "Calendar.h"
#include "FillInDialog.h"
#include "HistoryWatch.h"
#include "ReportDialogs.h"
#include "ReportPdf.h"
#include "ReportText.h"
#include "WeekChart.h"
#include "WeeksTable.h"
#include "history/Export.h"
#include "history/FillIn.h"
#include "store/Errors.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

template <typename Widget, typename... Args> Widget *named(QWidget *parent, const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *heading(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named<QLabel>(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 1.15);
    }
    label->setFont(font);
    return label;
}

QLabel *line(QWidget *parent, const char *name)
{
    auto *label = named<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A screen reader and the keyboard can reach and copy what it says.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A legend's square: the state's colour, with the hatching of a day not recorded or the frame of today.
QLabel *swatch(QWidget *parent, QColor fill, bool hatched, bool framed)
{
    const int side = parent->fontMetrics().height();
    QPixmap pixmap(side, side);
    pixmap.fill(fill);
    QPainter painter(&pixmap);
    if (hatched) {
        painter.fillRect(pixmap.rect(), QBrush(NotRecordedHatchColour(), Qt::BDiagPattern));
    }
    if (framed) {
        painter.setPen(QPen(TodayColour(), 3));
        painter.drawRect(QRectF(1.5, 1.5, side - 3, side - 3));
    } else {
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawRect(0, 0, side - 1, side - 1);
    }
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(side, side);
    return label;
}

QDate clampToHistory(QDate day, const History &history)
{
    return std::clamp(day, history.FirstDay(), history.Today());
}

// Why a day cannot be filled in now, in French, or nothing when it can: today and the days after it, by the clock as
// it reads now rather than the day the history was loaded on, belong to the daily window.
std::optional<QString> refusalOf(QDate day, const TClock &clock)
{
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
    setWindowTitle(QStringLiteral("Bilan de consommation"));
    CreateControls();
    // Set before the files are first read, so that a change made meanwhile is shown too.
    m_watch = new THistoryWatch(m_programFolder, this);
    connect(m_watch, &THistoryWatch::Changed, this, &TReportForm::Reload);
    Reload();
    Calendar->setFocus();
}

TReportForm::~TReportForm() = default;

void TReportForm::CreateControls()
{
    auto *root = new QVBoxLayout(this);

    LabelSkipped = line(this, "LabelSkipped");
    LabelSkipped->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    LabelSkipped->setMargin(6);
    LabelSkipped->setAutoFillBackground(true);
    QPalette warning = LabelSkipped->palette();
    warning.setColor(QPalette::Window, QColor(0xff, 0xf2, 0xcc));
    warning.setColor(QPalette::WindowText, QColor(0x5c, 0x3a, 0x00));
    LabelSkipped->setPalette(warning);
    LabelSkipped->setAccessibleDescription(QStringLiteral("Avertissement"));
    root->addWidget(LabelSkipped);

    Pages = named<QStackedWidget>(this, "Pages");
    root->addWidget(Pages, 1);
    auto *report = named<QWidget>(Pages, "PageReport");
    Pages->addWidget(report);
    LabelNoHistory = line(Pages, "LabelNoHistory");
    LabelNoHistory->setText(NoHistoryText());
    LabelNoHistory->setAlignment(Qt::AlignCenter);
    QFont larger = LabelNoHistory->font();
    if (larger.pointSizeF() > 0) {
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
    }
    LabelNoHistory->setFont(larger);
    Pages->addWidget(LabelNoHistory);

    auto *grid = new QGridLayout(report);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);

    // The summary, top left.
    auto *summary = new QVBoxLayout;
    summary->setSpacing(4);
    summary->addWidget(heading(report, "LabelSummary", QStringLiteral("Résumé")));
    auto *periodRow = new QHBoxLayout;
    auto *labelPeriod = named<QLabel>(report, "LabelPeriod", QStringLiteral("&Période :"));
    ComboPeriod = named<QComboBox>(report, "ComboPeriod");
    for (const Period period : {Period::FourWeeks, Period::ThreeMonths, Period::TwelveMonths, Period::Everything}) {
        ComboPeriod->addItem(PeriodName(period), int(period));
    }
    labelPeriod->setBuddy(ComboPeriod);
    periodRow->addWidget(labelPeriod);
    periodRow->addWidget(ComboPeriod);
    periodRow->addStretch(1);
    summary->addLayout(periodRow);
    LabelRange = line(report, "LabelRange");
    LabelAveragePerDay = line(report, "LabelAveragePerDay");
    LabelAveragePerWeek = line(report, "LabelAveragePerWeek");
    LabelWeeksWithin = line(report, "LabelWeeksWithin");
    LabelDaysWithout = line(report, "LabelDaysWithout");
    LabelDaysNotRecorded = line(report, "LabelDaysNotRecorded");
    for (QLabel *label : {LabelRange, LabelAveragePerDay, LabelAveragePerWeek, LabelWeeksWithin, LabelDaysWithout,
                          LabelDaysNotRecorded}) {
        summary->addWidget(label);
    }
    summary->addStretch(1);
    grid->addLayout(summary, 0, 0);

    // The chart, top right.
    auto *chart = new QVBoxLayout;
    chart->setSpacing(4);
    chart->addWidget(heading(report, "LabelChart",
                             QStringLiteral("Total par semaine, sur les %1 dernières semaines").arg(ChartWeeks)));
    WeekChart = named<TWeekChart>(report, "WeekChart");
    WeekChart->setAccessibleName(QStringLiteral("Graphique des totaux par semaine"));
    chart->addWidget(WeekChart, 1);
    auto *chartLegend = line(report, "LabelChartLegend");
    chartLegend->setText(QStringLiteral("Trait noir : le repère de %1 verres par semaine. Barre rouge et ▲ : semaine "
                                        "au-dessus du repère. Petit carré vide : semaine sans jour renseigné.")
                             .arg(WeeklyLimit));
    chart->addWidget(chartLegend);
    grid->addLayout(chart, 0, 1);

    // The calendar, bottom left, with its legend.
    auto *calendar = new QVBoxLayout;
    calendar->setSpacing(4);
    auto *labelCalendar = heading(report, "LabelCalendar", QStringLiteral("&Calendrier"));
    calendar->addWidget(labelCalendar);
    auto *legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    legend->setVerticalSpacing(3);
    struct LegendItem
    {
        const char *name;
        QColor fill;
        bool hatched;
        bool framed;
        QString text;
    };
    const LegendItem items[] = {
        {"LegendNoAlcohol", StateColour(DayState::NoAlcohol), false, false, QStringLiteral("Sans alcool")},
        {"LegendWithin", StateColour(DayState::Within), false, false, QString()},
        {"LegendAbove", StateColour(DayState::Above), false, false, QString()},
        {"LegendNotRecorded", StateColour(DayState::NotRecorded), true, false, QStringLiteral("Non renseigné")},
        {"LegendToday", Qt::white, false, true, QStringLiteral("Aujourd'hui (cadre)")},
    };
    constexpr int legendColumns = 3;
    for (int at = 0; at < int(std::size(items)); ++at) {
        auto *text = named<QLabel>(report, items[at].name, items[at].text);
        const int row = at / legendColumns;
        const int column = 3 * (at % legendColumns);
        legend->addWidget(swatch(report, items[at].fill, items[at].hatched, items[at].framed), row, column);
        legend->addWidget(text, row, column + 1);
        legend->setColumnMinimumWidth(column + 2, 10);
    }
    LabelLegendWithin = report->findChild<QLabel *>(QStringLiteral("LegendWithin"));
    LabelLegendAbove = report->findChild<QLabel *>(QStringLiteral("LegendAbove"));
    legend->setColumnStretch(3 * legendColumns - 1, 1);
    calendar->addLayout(legend);
    Calendar = named<TCalendarView>(report, "Calendar");
    Calendar->setAccessibleName(QStringLiteral("Calendrier des jours"));
    m_calendarModel = new TCalendarModel(this);
    Calendar->SetCalendarModel(m_calendarModel);
    labelCalendar->setBuddy(Calendar);
    calendar->addWidget(Calendar, 1);
    // The chosen day's entry, also Enter or a double click on a day, and its right-click menu.
    BtnFillIn = named<QPushButton>(report, "BtnFillIn", QStringLiteral("Saisir ce &jour…"));
    BtnFillIn->setAutoDefault(false);
    calendar->addWidget(BtnFillIn, 0, Qt::AlignLeft);
    CalendarMenu = named<QMenu>(this, "CalendarMenu");
    CalendarMenu->setToolTipsVisible(true);
    ActionFillIn = CalendarMenu->addAction(QStringLiteral("&Saisir ce jour…"));
    ActionFillIn->setObjectName(QStringLiteral("ActionFillIn"));
    grid->addLayout(calendar, 1, 0);

    // The weeks, bottom right.
    auto *weeks = new QVBoxLayout;
    weeks->setSpacing(4);
    auto *labelWeeks =
        heading(report, "LabelWeeks", QStringLiteral("&Semaines, de la plus récente à la plus ancienne"));
    weeks->addWidget(labelWeeks);
    WeeksTable = named<QTableView>(report, "WeeksTable");
    WeeksTable->setAccessibleName(QStringLiteral("Semaines et repères"));
    m_weeksModel = new TWeeksModel(this);
    WeeksTable->setModel(m_weeksModel);
    WeeksTable->setSelectionMode(QAbstractItemView::SingleSelection);
    WeeksTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    WeeksTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    for (const int column :
         {TWeeksModel::TotalColumn, TWeeksModel::BeerColumn, TWeeksModel::WineColumn, TWeeksModel::AlcoolColumn}) {
        columns->resizeSection(column, fontMetrics().horizontalAdvance(QStringLiteral("Alcool")) + digit);
    }
    for (const int column : {TWeeksModel::MaximumColumn, TWeeksModel::WithoutColumn, TWeeksModel::NotRecordedColumn}) {
        columns->resizeSection(column, fontMetrics().horizontalAdvance(QStringLiteral("renseignés")) + digit);
    }
    columns->setStretchLastSection(true);
    labelWeeks->setBuddy(WeeksTable);
    weeks->addWidget(WeeksTable, 1);
    // The chosen week's verdict in a whole sentence, which a narrow column may have to cut short.
    LabelWeekDetail = line(report, "LabelWeekDetail");
    weeks->addWidget(LabelWeekDetail);
    grid->addLayout(weeks, 1, 1);

    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);
    // The left column is as wide as the calendar, its frame and its scroll bar.
    const int calendarWidth = Calendar->verticalHeader()->width() +
                              7 * Calendar->horizontalHeader()->defaultSectionSize() +
                              Calendar->verticalScrollBar()->sizeHint().width() + 2 * Calendar->frameWidth() + 2;
    Calendar->setFixedWidth(calendarWidth);
    grid->setColumnMinimumWidth(0, calendarWidth);

    // The guideline's caveat and the buttons, always in view.
    auto *footer = new QHBoxLayout;
    LabelCaveat = line(this, "LabelCaveat");
    LabelCaveat->setText(CaveatText());
    LabelCaveat->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    LabelCaveat->setMargin(6);
    footer->addWidget(LabelCaveat, 1);
    BtnExport = named<QPushButton>(this, "BtnExport", QStringLiteral("E&xporter…"));
    BtnClose = named<QPushButton>(this, "BtnClose", QStringLiteral("&Fermer"));
    for (QPushButton *button : {BtnExport, BtnClose}) {
        button->setAutoDefault(false);
        footer->addWidget(button, 0, Qt::AlignBottom);
    }
    root->addLayout(footer);

    setTabOrder(ComboPeriod, Calendar);
    setTabOrder(Calendar, BtnFillIn);
    setTabOrder(BtnFillIn, WeeksTable);
    setTabOrder(WeeksTable, BtnExport);
    setTabOrder(BtnExport, BtnClose);

    connect(ComboPeriod, &QComboBox::currentIndexChanged, this, &TReportForm::UpdateSummary);
    connect(Calendar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TReportForm::CalendarCurrentChanged);
    connect(Calendar, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (const QDate day = m_calendarModel->DateAt(index); day.isValid()) {
            emit DayActivated(day);
        }
    });
    connect(this, &TReportForm::DayActivated, this, &TReportForm::FillIn);
    connect(Calendar, &TCalendarView::MenuRequested, this, &TReportForm::CalendarMenuRequested);
    connect(BtnFillIn, &QPushButton::clicked, this, [this] { FillIn(m_selectedDay); });
    // The menu's day is the chosen one: the right click chose it.
    connect(ActionFillIn, &QAction::triggered, this, [this] { FillIn(m_selectedDay); });
    connect(WeeksTable, &QAbstractItemView::activated, this, &TReportForm::WeeksTableActivated);
    connect(WeeksTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                const Week *week = m_weeksModel->WeekOfRow(current.row());
                LabelWeekDetail->setText(week ? WeekVerdictSentence(*week) : QString());
            });
    connect(BtnExport, &QPushButton::clicked, this, &TReportForm::ExportClick);
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);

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
    // The weeks each view shows at its top, and how far into its top row the calendar is scrolled, so that a reload
    // shows the same weeks. A weeks table at its top, the newest week, stays there.
    QScrollBar *calendarScroll = Calendar->verticalScrollBar();
    const int calendarRow = Calendar->rowAt(0);
    const QDate calendarTop = m_calendarModel->MondayOf(calendarRow);
    const int calendarOffset =
        calendarRow >= 0 ? calendarScroll->value() - Calendar->verticalHeader()->sectionPosition(calendarRow) : 0;
    const int weeksRow = WeeksTable->rowAt(0);
    const QDate weeksTop = weeksRow > 0 ? m_weeksModel->MondayAt(weeksRow) : QDate();
    const QDate chosen = m_selectedDay;

    m_history = History::Load(m_programFolder, m_clock);
    m_weeks = Weeks(m_history);
    ShowHistory();

    if (m_history.IsEmpty()) {
        m_selectedDay = QDate();
        UpdateFillIn();
        return;
    }
    const bool kept = chosen.isValid() && chosen >= m_history.FirstDay() && chosen <= m_history.Today();
    SelectDay(kept ? chosen : m_history.Today());
    if (const int row = m_calendarModel->RowOfWeek(calendarTop); row >= 0 && kept) {
        calendarScroll->setValue(Calendar->verticalHeader()->sectionPosition(row) + calendarOffset);
    }
    if (kept && weeksRow == 0) {
        WeeksTable->verticalScrollBar()->setValue(0);
    } else if (const int row = m_weeksModel->RowOf(weeksTop); row >= 0 && kept) {
        WeeksTable->verticalScrollBar()->setValue(row);
    }
    // The clock may have passed midnight since: the chosen day may have become one that can be filled in.
    UpdateFillIn();
}

void TReportForm::ShowHistory()
{
    LabelSkipped->setText(SkippedFilesText(m_history.SkippedFiles()));
    LabelSkipped->setVisible(!m_history.SkippedFiles().isEmpty());
    Pages->setCurrentIndex(m_history.IsEmpty() ? 1 : 0);
    BtnExport->setEnabled(!m_history.IsEmpty());

    const qint32 tolerance = m_history.Tolerance();
    LabelLegendWithin->setText(WithinLegend(tolerance));
    LabelLegendAbove->setText(AboveLegend(tolerance));
    m_calendarModel->SetHistory(&m_history);
    m_weeksModel->SetWeeks(&m_weeks);
    WeekChart->SetWeeks(m_weeks);
    UpdateSummary();
}

void TReportForm::UpdateSummary()
{
    const SummaryLines lines = SummaryText(Summarise(m_history, ChosenPeriod()));
    LabelRange->setText(lines.range);
    LabelAveragePerDay->setText(lines.averagePerDay);
    LabelAveragePerWeek->setText(lines.averagePerWeek);
    LabelWeeksWithin->setText(lines.weeksWithin);
    LabelDaysWithout->setText(lines.daysWithout);
    LabelDaysNotRecorded->setText(lines.daysNotRecorded);
}

Period TReportForm::ChosenPeriod() const
{
    return Period(ComboPeriod->currentData().toInt());
}

QDate TReportForm::SelectedDay() const
{
    return m_selectedDay;
}

bool TReportForm::SelectDay(QDate day)
{
    const QModelIndex index = m_calendarModel->IndexOf(day);
    if (!index.isValid()) {
        return false;
    }
    Calendar->setCurrentIndex(index);
    Calendar->scrollTo(index);
    return true;
}

void TReportForm::CalendarCurrentChanged(const QModelIndex &current)
{
    const QDate day = m_calendarModel->DateAt(current);
    if (!day.isValid()) {
        return;
    }
    // The weeks table follows the chosen day without taking the keyboard.
    if (const int row = m_weeksModel->RowOf(day); row >= 0) {
        const QModelIndex week = m_weeksModel->index(row, 0);
        WeeksTable->selectionModel()->setCurrentIndex(week,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        WeeksTable->scrollTo(week);
    }
    if (day != m_selectedDay) {
        m_selectedDay = day;
        UpdateFillIn();
        emit SelectedDayChanged(day);
    }
}

void TReportForm::WeeksTableActivated(const QModelIndex &index)
{
    const QDate monday = m_weeksModel->MondayAt(index.row());
    if (!monday.isValid()) {
        return;
    }
    SelectDay(clampToHistory(monday, m_history));
    Calendar->setFocus(Qt::OtherFocusReason);
}

void TReportForm::CalendarMenuRequested(const QModelIndex &index, const QPoint &globalPos)
{
    if (!SelectDay(m_calendarModel->DateAt(index))) {
        return;
    }
    UpdateFillIn();
    CalendarMenu->popup(globalPos);
}

void TReportForm::UpdateFillIn()
{
    const std::optional<QString> refusal =
        m_selectedDay.isValid() ? refusalOf(m_selectedDay, m_clock) : QStringLiteral("Aucun jour n'est choisi.");
    const QString what = refusal ? *refusal
                                 : QStringLiteral("Saisir ou corriger les verres du %1 (Entrée ou double clic sur un "
                                                  "jour du calendrier).")
                                       .arg(LongDate(m_selectedDay));
    BtnFillIn->setEnabled(!refusal);
    BtnFillIn->setToolTip(what);
    BtnFillIn->setAccessibleDescription(what);
    ActionFillIn->setEnabled(!refusal);
    ActionFillIn->setToolTip(what);
    ActionFillIn->setStatusTip(what);
}

void TReportForm::FillIn(QDate day)
{
    // Today and the days after it never open the dialog, however it was asked for.
    if (refusalOf(day, m_clock)) {
        return;
    }
    TFillInDialog dialog(day, m_history.Day(day), this);
    if (RunReportDialog(dialog) != QDialog::Accepted) {
        return;
    }
    try {
        FillInDay(m_programFolder, day, dialog.Counts(), m_clock);
    } catch (const Exception &error) {
        // A write the system refused, or a day no longer past by a clock set back while the dialog was open: nothing
        // was written.
        ShowReportError(this, error.Message());
        return;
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
    const QString baseName = QStringLiteral("bilan-") + m_history.Today().toString(Qt::ISODate);
    const std::optional<ExportTarget> target = ChooseExport(this, m_exportFolder, baseName);
    if (!target) {
        return;
    }
    m_exportFolder = QFileInfo(target->fileName).absolutePath();
    try {
        // Checked before the PDF is drawn, which takes a moment, and again by the write itself.
        CheckExportTarget(m_programFolder, target->fileName);
        WriteExport(m_programFolder, target->fileName,
                    target->format == ExportFormat::DaysCsv ? DaysCsv(m_history)
                                                            : ReportPdf(m_history, m_weeks, ChosenPeriod()));
    } catch (const Exception &error) {
        // One of Verres's own files, or a write the system refused: nothing was written, and Exporter… again lets
        // the user pick another name.
        ShowReportError(this, error.Message());
    }
}
