#include "SettingsDialog.h"

#include "ReportDialogs.h"
#include "dialogs/MessageBox.h"
#include "history/Drinks.h"
#include "report/drawing/ReportPalette.h"
#include "starts/StartFiles.h"
#include "store/ConsoLog.h"
#include "store/Errors.h"
#include "store/IniFile.h"
#include "store/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// Why a field's text gives its setting no value, in the words of what it takes.
QString errorOf(Setting setting)
{
    switch (setting) {
    case Setting::Tolerance:
        return QStringLiteral("Un nombre entier, comme 3.");
    case Setting::BeerCl:
    case Setting::WineCl:
    case Setting::AlcoolCl:
        return QStringLiteral("Plus de 0 cl et au plus 1000, comme 33 ou 12,5.");
    case Setting::BeerDegree:
    case Setting::WineDegree:
    case Setting::AlcoolDegree:
        return QStringLiteral("Plus de 0 % et au plus 100, comme 5 ou 12,5.");
    case Setting::GoalDryDays:
        return QStringLiteral("De 0 à 7 jours, entier ou à une décimale, comme 2.");
    case Setting::GoalWeek:
    case Setting::GoalDay:
        return QStringLiteral("De 0 à 999,9, entier ou à une décimale, comme 10 ou 12,5.");
    case Setting::DayBefore:
    case Setting::Sex:
        break;
    }
    return {};
}

const QString timeError = QStringLiteral("Une heure HH:MM, de 00:00 à 23:59, comme 20:00.");

QLabel *textLine(QWidget *parent, const char *name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The line under a field that says why its text is refused; hidden while it is taken. On one line, which the dialog
// widens for when it must: a wrapped line's height is not known before it is laid out, and would be cut.
QLabel *errorLine(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ReportPalette::VerdictColour(Verdict::Exceeded));
    label->setPalette(palette);
    label->hide();
    return label;
}

QString anotherProgram(const std::optional<QString> &program)
{
    return program && !program->isEmpty() ? QStringLiteral("une autre installation de Verres (%1)").arg(*program)
                                          : QStringLiteral("un autre programme");
}

} // namespace

template <typename Result> void TSettingsDialog::Aside(std::function<Result()> work, std::function<void(Result)> done)
{
    auto result = std::make_shared<Result>();
    QThread *thread = QThread::create([work = std::move(work), result] { *result = work(); });
    // The thread is nobody's child: it ends its work, then goes, even when the dialog has gone before it.
    connect(thread, &QThread::finished, this, [done = std::move(done), result] { done(std::move(*result)); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

TSettingsDialog::TSettingsDialog(const QString &programFolder, SessionPlaces places, QWidget *parent)
    : QDialog(parent), m_programFolder(programFolder), m_starts(programFolder, std::move(places))
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Réglages"));
    setModal(true);

    auto *root = new QVBoxLayout(this);
    root->addWidget(textLine(this, "LabelIntro",
                             QStringLiteral("Chaque réglage dit ce qu'il change. Un champ vide prend la valeur par "
                                            "défaut, écrite en gris.")));
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    const auto group = [this](QVBoxLayout *column, const char *name, const QString &title) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        column->addWidget(box);
        return box;
    };
    CreateWindowGroup(group(left, "GroupWindow", QStringLiteral("Fenêtre du jour")));
    GroupStarts = group(left, "GroupStarts", QStringLiteral("Lancement"));
    CreateStartsGroup(GroupStarts);
    left->addStretch(1);
    CreateMeasuresGroup(group(right, "GroupMeasures", QStringLiteral("Verres")));
    CreateReportGroup(group(right, "GroupReport", QStringLiteral("Bilan")));
    CreateGoalGroup(group(right, "GroupGoal", QStringLiteral("Objectif")));
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    root->addLayout(columns);

    const OkCancelButtons buttons = AddOkCancel(*this);
    BtnOk = buttons.ok;
    BtnCancel = buttons.cancel;
    root->addWidget(buttons.box);

    ReadSetup();
    ReadStarts();
    UpdateOk();
}

TSettingsDialog::~TSettingsDialog()
{
    if (m_busy) {
        QApplication::restoreOverrideCursor();
    }
}

QLineEdit *TSettingsDialog::AddField(Setting setting, QWidget *parent, const QString &spoken,
                                     const QString &placeholder)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit") + QLatin1String(KeyOf(setting)));
    edit->setAccessibleName(spoken);
    edit->setPlaceholderText(placeholder);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 2 * fontMetrics().height());
    QLabel *error = errorLine(parent, QStringLiteral("Error") + QLatin1String(KeyOf(setting)));
    const QString hint = placeholder.isEmpty() ? QStringLiteral("Vide : pas d'objectif pour cette partie.")
                                               : QStringLiteral("Vide : %1, la valeur par défaut.").arg(placeholder);
    m_fields.push_back({setting, edit, error, hint, {}});
    connect(edit, &QLineEdit::textChanged, this, &TSettingsDialog::UpdateOk);
    return edit;
}

void TSettingsDialog::CreateWindowGroup(QGroupBox *group)
{
    auto *column = new QVBoxLayout(group);
    column->addWidget(textLine(group, "LabelWindowWhat",
                               QStringLiteral("La fenêtre du jour lit ce seuil à son prochain lancement : dans son "
                                              "graphique, un jour au-delà est en rouge.")));
    auto *row = new QHBoxLayout;
    QLineEdit *tolerance = AddField(Setting::Tolerance, group, QStringLiteral("Seuil de tolérance, en verres par jour"),
                                    QString::number(DefaultTolerance));
    auto *caption = new QLabel(QStringLiteral("Seuil de &tolérance :"), group);
    caption->setBuddy(tolerance);
    row->addWidget(caption);
    row->addWidget(tolerance);
    row->addWidget(new QLabel(QStringLiteral("verres par jour"), group));
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(m_fields.back().error);
}

void TSettingsDialog::CreateMeasuresGroup(QGroupBox *group)
{
    auto *column = new QVBoxLayout(group);
    column->addWidget(textLine(group, "LabelMeasuresWhat",
                               QStringLiteral("Ce que contient un verre de chaque sorte : le bilan en compte les "
                                              "verres standard de 10 g d'alcool pur.")));
    auto *grid = new QGridLayout;
    struct Kind
    {
        const char *caption;
        const char *spoken;
        Setting cl;
        Setting degree;
        const MeasureSetting &defaults;
    };
    const Kind kinds[] = {
        {"&Bière :", "Bière", Setting::BeerCl, Setting::BeerDegree, BeerMeasure},
        {"&Vin :", "Vin", Setting::WineCl, Setting::WineDegree, WineMeasure},
        {"&Alcool :", "Alcool", Setting::AlcoolCl, Setting::AlcoolDegree, AlcoolMeasure},
    };
    int row = 0;
    for (const Kind &kind : kinds) {
        const QString spoken = QString::fromUtf8(kind.spoken);
        QLineEdit *cl = AddField(kind.cl, group, spoken + QStringLiteral(", centilitres par verre"),
                                 QString::number(kind.defaults.defaultCl));
        QLabel *clError = m_fields.back().error;
        QLineEdit *degree = AddField(kind.degree, group, spoken + QStringLiteral(", degré d'alcool"),
                                     QString::number(kind.defaults.defaultDegree));
        QLabel *degreeError = m_fields.back().error;
        auto *caption = new QLabel(QString::fromUtf8(kind.caption), group);
        caption->setBuddy(cl);
        grid->addWidget(caption, row, 0);
        grid->addWidget(cl, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("cl à"), group), row, 2);
        grid->addWidget(degree, row, 3);
        grid->addWidget(new QLabel(QStringLiteral("%"), group), row, 4);
        grid->addWidget(clError, row + 1, 1, 1, 5);
        grid->addWidget(degreeError, row + 2, 1, 1, 5);
        row += 3;
    }
    grid->setColumnStretch(5, 1);
    column->addLayout(grid);
}

void TSettingsDialog::CreateReportGroup(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    ComboDayBefore = new QComboBox(group);
    ComboDayBefore->setObjectName(QStringLiteral("ComboDayBefore"));
    ComboDayBefore->addItems({QStringLiteral("de ce jour-là (par défaut)"),
                              QStringLiteral("de la veille, comme le demande l'aide de la fenêtre du jour")});
    auto *dayCaption = new QLabel(QStringLiteral("Les verres &notés un jour sont ceux :"), group);
    dayCaption->setBuddy(ComboDayBefore);
    grid->addWidget(dayCaption, 0, 0);
    grid->addWidget(ComboDayBefore, 1, 0);
    ComboSex = new QComboBox(group);
    ComboSex->setObjectName(QStringLiteral("ComboSex"));
    ComboSex->addItems({QStringLiteral("ne pas préciser : les deux (par défaut)"), QStringLiteral("une femme"),
                        QStringLiteral("un homme")});
    auto *sexCaption = new QLabel(QStringLiteral("Se&xe, pour les seuils de l'OMS et de l'AUDIT-C :"), group);
    sexCaption->setBuddy(ComboSex);
    grid->addWidget(sexCaption, 2, 0);
    grid->addWidget(ComboSex, 3, 0, Qt::AlignLeft);
    for (QComboBox *combo : {ComboDayBefore, ComboSex}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TSettingsDialog::UpdateOk);
    }
}

void TSettingsDialog::CreateGoalGroup(QGroupBox *group)
{
    auto *column = new QVBoxLayout(group);
    column->addWidget(textLine(group, "LabelGoalWhat",
                               QStringLiteral("Un objectif à vous, à côté des repères : le bilan dit de chaque semaine "
                                              "s'il est atteint. Vide : pas d'objectif pour cette partie.")));
    auto *grid = new QGridLayout;
    struct Part
    {
        Setting setting;
        const char *before;
        const char *after;
        const char *spoken;
    };
    const Part parts[] = {
        {Setting::GoalWeek, "Au &plus", "verres standard par semaine",
         "Objectif : au plus tant de verres standard par semaine"},
        {Setting::GoalDryDays, "Au mo&ins", "jours sans alcool par semaine",
         "Objectif : au moins tant de jours sans alcool par semaine"},
        {Setting::GoalDay, "A&u plus", "verres standard en un jour",
         "Objectif : au plus tant de verres standard en un jour"},
    };
    int row = 0;
    for (const Part &part : parts) {
        QLineEdit *edit = AddField(part.setting, group, QString::fromUtf8(part.spoken), QString());
        auto *before = new QLabel(QString::fromUtf8(part.before), group);
        before->setBuddy(edit);
        grid->addWidget(before, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(part.after), group), row, 2);
        grid->addWidget(m_fields.back().error, row + 1, 1, 1, 3);
        row += 2;
    }
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
}

void TSettingsDialog::CreateStartsGroup(QGroupBox *group)
{
    auto *column = new QVBoxLayout(group);
    CheckAutostart = new QCheckBox(QStringLiteral("Lancer la fenêtre du jour à l'ouverture de la &session"), group);
    CheckAutostart->setObjectName(QStringLiteral("CheckAutostart"));
    column->addWidget(CheckAutostart);
    auto *dailyRow = new QHBoxLayout;
    CheckDaily = new QCheckBox(QStringLiteral("La lancer chaque &jour à"), group);
    CheckDaily->setObjectName(QStringLiteral("CheckDaily"));
    EditDailyTime = new QLineEdit(group);
    EditDailyTime->setObjectName(QStringLiteral("EditDailyTime"));
    EditDailyTime->setAccessibleName(QStringLiteral("Heure du lancement de chaque jour, HH:MM"));
    EditDailyTime->setPlaceholderText(QStringLiteral("HH:MM"));
    EditDailyTime->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:000")) +
                                 2 * fontMetrics().height());
    dailyRow->addWidget(CheckDaily);
    dailyRow->addWidget(EditDailyTime);
    dailyRow->addStretch(1);
    column->addLayout(dailyRow);
    ErrorDailyTime = errorLine(group, QStringLiteral("ErrorDailyTime"));
    column->addWidget(ErrorDailyTime);
    LabelStarts = textLine(group, "LabelStarts", QStringLiteral("Recherche de ce qui lance Verres…"));
    column->addWidget(LabelStarts);
    LabelStartsFiles = textLine(group, "LabelStartsFiles");
    column->addWidget(LabelStartsFiles);
    connect(CheckAutostart, &QCheckBox::toggled, this, &TSettingsDialog::UpdateOk);
    connect(CheckDaily, &QCheckBox::toggled, this, &TSettingsDialog::UpdateOk);
    connect(EditDailyTime, &QLineEdit::textChanged, this, &TSettingsDialog::UpdateOk);
    // Nothing to change until what is there is known.
    group->setEnabled(false);
}

void TSettingsDialog::ReadSetup()
{
    const TIniFile setup(QDir(m_programFolder).filePath(QLatin1String(SetupFile)));
    const IniDocument &contents = setup.Contents();
    for (Field &field : m_fields) {
        // The file's text as it is, so that one no reader takes is shown and mended rather than hidden.
        field.shown = QString::fromUtf8(SettingText(contents, field.setting));
        field.edit->setText(field.shown);
    }
    const ReportSettings settings = ReadReportSettings(contents);
    m_shownDayBefore = settings.dayBefore ? 1 : 0;
    m_shownSex = !settings.sex ? 0 : *settings.sex == Sex::Female ? 1 : 2;
    ComboDayBefore->setCurrentIndex(m_shownDayBefore);
    ComboSex->setCurrentIndex(m_shownSex);
}

void TSettingsDialog::ReadStarts()
{
    Aside<StartsState>([starts = m_starts] { return starts.State(); },
                       [this](StartsState state) { ShowStarts(state); });
}

void TSettingsDialog::ShowStarts(const StartsState &state)
{
    m_startsShown = state;
    CheckAutostart->setChecked(state.autostart);
    CheckDaily->setChecked(state.daily);
    EditDailyTime->setText(state.dailyTime.value_or(QString()));
    for (QWidget *daily : {static_cast<QWidget *>(CheckDaily), static_cast<QWidget *>(EditDailyTime)}) {
        daily->setVisible(state.dailyAvailable);
    }
    QStringList said;
    if (state.autostartOther) {
        said.append(QStringLiteral("L'entrée de démarrage automatique lance %1 : cocher la case lui fait lancer "
                                   "celle-ci.")
                        .arg(anotherProgram(state.autostartOther)));
    }
    if (state.dailyOther) {
        said.append(QStringLiteral("Le lancement de chaque jour lance %1 : cocher la case lui fait lancer celle-ci.")
                        .arg(anotherProgram(state.dailyOther)));
    }
    if (state.daily && !state.dailyTime) {
        said.append(QStringLiteral("Le minuteur %1 a été modifié à la main : il reste tel quel tant qu'aucune heure "
                                   "n'est écrite ici.")
                        .arg(QDir::toNativeSeparators(m_starts.DailyTimerFile())));
    } else if (state.daily && !state.dailyEnabled) {
        said.append(state.userManager ? QStringLiteral("Le lancement de chaque jour est écrit mais pas activé : OK "
                                                       "l'active.")
                                      : QStringLiteral("Le lancement de chaque jour est écrit mais pas activé."));
    }
    if (state.dailyAvailable && !state.userManager) {
        said.append(QStringLiteral("Aucun gestionnaire systemd de l'utilisateur ne répond ici : un lancement de "
                                   "chaque jour y est écrit, mais ne s'active que depuis votre session de bureau."));
    }
    LabelStarts->setText(said.join(QLatin1Char('\n')));
    LabelStarts->setVisible(!said.isEmpty());
    LabelStartsFiles->setText(state.dailyAvailable
                                  ? QStringLiteral("Les mêmes fichiers que ./run --autostart et --daily HH:MM : ./run "
                                                   "--no-autostart et --no-daily retirent ceux d'ici, et ce réglage "
                                                   "ceux de ./run.")
                                  : QStringLiteral("Le raccourci Verres du dossier Démarrage, celui que pose "
                                                   "l'installation."));
    GroupStarts->setEnabled(true);
    UpdateOk();
    emit StartsShown();
}

void TSettingsDialog::UpdateOk()
{
    bool valid = true;
    for (const Field &field : m_fields) {
        const QString text = field.edit->text().trimmed();
        const bool taken = text.isEmpty() || SettingValue(field.setting, text.toUtf8());
        field.error->setText(taken ? QString() : errorOf(field.setting));
        field.error->setVisible(!taken);
        field.edit->setAccessibleDescription(taken ? field.hint : field.error->text());
        valid = valid && taken;
    }
    const QString time = EditDailyTime->text().trimmed();
    // A timer changed by hand has no time to show: left empty, it stays as it is.
    const bool handMade = m_startsShown && m_startsShown->daily && !m_startsShown->dailyTime && time.isEmpty();
    const bool timeTaken = !CheckDaily->isChecked() || !m_startsShown || DailyTimeValid(time) || handMade;
    ErrorDailyTime->setText(timeTaken ? QString() : timeError);
    ErrorDailyTime->setVisible(!timeTaken);
    EditDailyTime->setAccessibleDescription(timeTaken ? QStringLiteral("Une heure HH:MM, comme 20:00.") : timeError);
    BtnOk->setEnabled(valid && timeTaken && !m_busy);
}

void TSettingsDialog::accept()
{
    UpdateOk();
    if (m_busy || !BtnOk->isEnabled() || !WriteSetup()) {
        return;
    }
    if (StartChanges().empty()) {
        QDialog::accept();
        return;
    }
    ApplyStarts();
}

void TSettingsDialog::reject()
{
    // A change under way ends first: the files are then as it leaves them.
    if (!m_busy) {
        QDialog::reject();
    }
}

bool TSettingsDialog::WriteSetup()
{
    QList<std::pair<Setting, QByteArray>> texts;
    for (const Field &field : m_fields) {
        const QString text = field.edit->text().trimmed();
        if (text != field.shown.trimmed()) {
            texts.append({field.setting, text.toUtf8()});
        }
    }
    if (ComboDayBefore->currentIndex() != m_shownDayBefore) {
        texts.append({Setting::DayBefore, ComboDayBefore->currentIndex() == 1 ? "1" : ""});
    }
    static const char *const sexes[] = {"", "F", "M"};
    if (ComboSex->currentIndex() != m_shownSex) {
        texts.append({Setting::Sex, sexes[ComboSex->currentIndex()]});
    }
    if (texts.isEmpty()) {
        return true;
    }
    try {
        WriteSettings(m_programFolder, texts);
    } catch (const Exception &error) {
        ShowErrorBox(error.Message(), this);
        return false;
    }
    // Written: should a start then be refused, OK writes only what is still to change.
    for (Field &field : m_fields) {
        field.shown = field.edit->text().trimmed();
    }
    m_shownDayBefore = ComboDayBefore->currentIndex();
    m_shownSex = ComboSex->currentIndex();
    return true;
}

std::vector<std::function<StartOutcome(const Starts &)>> TSettingsDialog::StartChanges() const
{
    std::vector<std::function<StartOutcome(const Starts &)>> changes;
    if (!m_startsShown) {
        return changes;
    }
    const StartsState &shown = *m_startsShown;
    if (CheckAutostart->isChecked() != shown.autostart) {
        changes.push_back([on = CheckAutostart->isChecked()](const Starts &starts) { return starts.SetAutostart(on); });
    }
    if (!shown.dailyAvailable) {
        return changes;
    }
    const QString time = EditDailyTime->text().trimmed();
    if (CheckDaily->isChecked()) {
        const bool newTime = !shown.daily || time != shown.dailyTime.value_or(QString());
        const bool toEnable = shown.daily && !shown.dailyEnabled && shown.userManager;
        if (!time.isEmpty() && (newTime || toEnable)) {
            changes.push_back([time](const Starts &starts) { return starts.SetDailyTime(time); });
        }
    } else if (shown.daily) {
        changes.push_back([](const Starts &starts) { return starts.RemoveDaily(); });
    }
    return changes;
}

void TSettingsDialog::ApplyStarts()
{
    struct Applied
    {
        QList<StartOutcome> outcomes;
        std::optional<QString> refused;
    };
    SetBusy(true);
    Aside<Applied>(
        [starts = m_starts, changes = StartChanges()] {
            Applied applied;
            for (const auto &change : changes) {
                try {
                    applied.outcomes.append(change(starts));
                } catch (const Exception &error) {
                    // This file is as it was; the changes before it are made.
                    applied.refused = error.Message();
                    break;
                }
            }
            return applied;
        },
        [this](Applied applied) {
            if (applied.refused) {
                ShowErrorBox(*applied.refused, this);
                // What the changes made is what OK starts from next time; the fields keep what the user asked for.
                Aside<StartsState>([starts = m_starts] { return starts.State(); },
                                   [this](StartsState state) {
                                       m_startsShown = state;
                                       SetBusy(false);
                                   });
                return;
            }
            for (const StartOutcome &outcome : applied.outcomes) {
                if (outcome.change != StartChange::Done) {
                    m_notes.append(outcome.message);
                }
            }
            SetBusy(false);
            QDialog::accept();
        });
}

void TSettingsDialog::SetBusy(bool busy)
{
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    for (QGroupBox *group : findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly)) {
        group->setEnabled(!busy && (group != GroupStarts || m_startsShown));
    }
    BtnCancel->setEnabled(!busy);
    UpdateOk();
}
