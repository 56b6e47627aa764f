#include "ReportSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// "Réglages…" in the report: one dialog for everything a user sets, through the real dialog. Setup.ini changes only
// where the user changed something, every other byte kept; autostart and the daily start are the files ./run writes.
class TestReportSettings : public QObject
{
    Q_OBJECT

private slots:
    void showsTheValuesAsTheyAre_data();
    void showsTheValuesAsTheyAre();
    void fieldsSayWhatTheyTake_data();
    void fieldsSayWhatTheyTake();
    void setupKeepsEveryOtherByte_data();
    void setupKeepsEveryOtherByte();
    void changesMadeMeanwhileAreKept();
    void reportShowsTheNewSettingsAtOnce();
    void goalSetHereChangesTheReport();
    void refusedSetupWriteChangesNothing();
    void startsTurnOnAndOff_data();
    void startsTurnOnAndOff();
    void refusedStartWriteIsSaid();
};

// What the user does in the dialog, one step each: "EditTolerance=4" types 4 over the field ("EditBeerCl=" empties
// it), "ComboSex=2" picks the third choice, "CheckDaily=1" ticks the box.
using Steps = QStringList;

namespace {

// The session the dialog's starts are written in: XDG folders of the test's own and a runtime folder where no user
// manager answers, for as long as it lives. The dialog reads them from the environment, as the report does.
class Session
{
public:
    Session()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        set("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")));
        set("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")));
        set("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("run")));
    }
    ~Session()
    {
        for (const auto &[name, value] : m_saved) {
            if (value) {
                qputenv(name.constData(), *value);
            } else {
                qunsetenv(name.constData());
            }
        }
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString ConfigHome() const { return m_dir.filePath(QStringLiteral("config")); }
    QString Autostart() const { return ConfigHome() + QStringLiteral("/autostart/verres.desktop"); }
    QString Service() const { return ConfigHome() + QStringLiteral("/systemd/user/verres.service"); }
    QString Timer() const { return ConfigHome() + QStringLiteral("/systemd/user/verres.timer"); }

private:
    void set(const char *name, const QString &value)
    {
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        qputenv(name, QFile::encodeName(value));
    }

    QTemporaryDir m_dir;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

template <typename Control> Control *controlOf(QWidget &dialog, const QString &name)
{
    auto *control = dialog.findChild<Control *>(name);
    if (!control) {
        qFatal("the settings have no %s", qPrintable(name));
    }
    return control;
}

// The dialog on the screen, once it has read what starts Verres.
void showDialog(QDialog &dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_VERIFY(controlOf<QGroupBox>(dialog, QStringLiteral("GroupStarts"))->isEnabled());
}

void doSteps(QDialog &dialog, const Steps &steps)
{
    for (const QString &step : steps) {
        const QString name = step.section(QLatin1Char('='), 0, 0);
        const QString value = step.section(QLatin1Char('='), 1);
        if (name.startsWith(QLatin1String("Edit"))) {
            auto *edit = controlOf<QLineEdit>(dialog, name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, value);
        } else if (name.startsWith(QLatin1String("Combo"))) {
            auto *combo = controlOf<QComboBox>(dialog, name);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
            for (int down = 0; down < value.toInt(); ++down) {
                QTest::keyClick(combo, Qt::Key_Down);
            }
        } else {
            auto *check = controlOf<QCheckBox>(dialog, name);
            if (check->isChecked() != (value == QLatin1String("1"))) {
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->height() / 2, check->height() / 2));
            }
        }
    }
}

// A change of the starts is made aside, the dialog busy meanwhile: until it has closed, or taken input again.
void waitWhileBusy(QDialog &dialog)
{
    auto *cancel = controlOf<QPushButton>(dialog, QStringLiteral("BtnCancel"));
    QTRY_VERIFY(!dialog.isVisible() || cancel->isEnabled());
}

// The user does the steps, then clicks OK; a dialog that stays open (a write refused) is then cancelled.
ReportBoxes::Hand setting(const Steps &steps, std::function<void()> meanwhile = {})
{
    return [steps, meanwhile](QDialog &dialog) {
        showDialog(dialog);
        doSteps(dialog, steps);
        if (meanwhile) {
            meanwhile();
        }
        auto *cancel = controlOf<QPushButton>(dialog, QStringLiteral("BtnCancel"));
        QTest::mouseClick(controlOf<QPushButton>(dialog, QStringLiteral("BtnOk")), Qt::LeftButton);
        waitWhileBusy(dialog);
        if (dialog.isVisible()) {
            dialog.setProperty("stayedOpen", true);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
        return dialog.result();
    };
}

void openSettings(ReportRun &run)
{
    QTest::mouseClick(run.Find<QPushButton>("BtnSettings"), Qt::LeftButton);
}

// The fixture's bytes with each line given replaced: {"old line", "new line"}, "" removing it.
QByteArray edited(const QList<std::pair<QByteArray, QByteArray>> &replacements)
{
    QByteArray bytes = Fixture(QStringLiteral("setup/edited.ini"));
    for (const auto &[old, now] : replacements) {
        const qsizetype at = bytes.indexOf(old + "\r\n");
        if (at < 0) {
            qFatal("the fixture has no line %s", old.constData());
        }
        bytes.replace(at, old.size() + 2, now.isEmpty() ? QByteArray() : now + "\r\n");
    }
    return bytes;
}

ino_t inodeOf(const QString &file)
{
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

void TestReportSettings::showsTheValuesAsTheyAre_data()
{
    QTest::addColumn<bool>("fixture");
    // Each field as "name: text | grey default", each choice as "name: text".
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no Setup.ini: every default") << false
                                                 << QStringList{"EditTolerance:  | 3",
                                                                "EditBeerCl:  | 33",
                                                                "EditBeerDegree:  | 5",
                                                                "EditWineCl:  | 12",
                                                                "EditWineDegree:  | 12",
                                                                "EditAlcoolCl:  | 5",
                                                                "EditAlcoolDegree:  | 40",
                                                                "EditGoalWeek:  | ",
                                                                "EditGoalDryDays:  | ",
                                                                "EditGoalDay:  | ",
                                                                "ComboDayBefore: de ce jour-là (par défaut)",
                                                                "ComboSex: ne pas préciser : les deux (par défaut)"};
    // As the file holds them, the daily window's 0x0A included; a key spelled in small letters is the key.
    QTest::newRow("a file edited by hand") << true
                                           << QStringList{"EditTolerance: 0x0A | 3",
                                                          "EditBeerCl: 25 | 33",
                                                          "EditBeerDegree:  | 5",
                                                          "EditWineCl:  | 12",
                                                          "EditWineDegree: 12,5 | 12",
                                                          "EditAlcoolCl:  | 5",
                                                          "EditAlcoolDegree:  | 40",
                                                          "EditGoalWeek:  | ",
                                                          "EditGoalDryDays:  | ",
                                                          "EditGoalDay:  | ",
                                                          "ComboDayBefore: de ce jour-là (par défaut)",
                                                          "ComboSex: une femme"};
}

void TestReportSettings::showsTheValuesAsTheyAre()
{
    QFETCH(bool, fixture);
    QFETCH(QStringList, shown);

    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    if (fixture) {
        run.folder.Write("Setup.ini", Fixture("setup/edited.ini"));
    }
    run.Start();
    QStringList seen;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        for (const QString &line : shown) {
            const QString name = line.section(QLatin1Char(':'), 0, 0);
            if (name.startsWith(QLatin1String("Edit"))) {
                auto *edit = controlOf<QLineEdit>(dialog, name);
                seen.append(name + ": " + edit->text() + " | " + edit->placeholderText());
            } else {
                seen.append(name + ": " + controlOf<QComboBox>(dialog, name)->currentText());
            }
        }
        return int(QDialog::Rejected);
    });
    QTest::keyClick(run.form.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(run.boxes.Dialogs(), QStringList{"Réglages"});
    QCOMPARE(seen, shown);
}

void TestReportSettings::fieldsSayWhatTheyTake_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // Empty when the text is taken.
    QTest::addColumn<QString>("error");

    const QString tolerance = QStringLiteral("Un nombre entier, comme 3.");
    const QString cl = QStringLiteral("Plus de 0 cl et au plus 1000, comme 33 ou 12,5.");
    const QString degree = QStringLiteral("Plus de 0 % et au plus 100, comme 5 ou 12,5.");
    const QString glasses = QStringLiteral("De 0 à 999,9, entier ou à une décimale, comme 10 ou 12,5.");
    const QString days = QStringLiteral("De 0 à 7 jours, entier ou à une décimale, comme 2.");
    const QString time = QStringLiteral("Une heure HH:MM, de 00:00 à 23:59, comme 20:00.");
    // The daily window's integer-text rule.
    QTest::newRow("tolerance, a number") << "EditTolerance"
                                         << "4" << QString();
    QTest::newRow("tolerance, hexadecimal") << "EditTolerance"
                                            << "$A" << QString();
    QTest::newRow("tolerance, a fraction") << "EditTolerance"
                                           << "2,5" << tolerance;
    QTest::newRow("tolerance, a word") << "EditTolerance"
                                       << "trois" << tolerance;
    QTest::newRow("tolerance, past 32 bits") << "EditTolerance"
                                             << "2147483648" << tolerance;
    QTest::newRow("size, a decimal comma") << "EditBeerCl"
                                           << "12,5" << QString();
    QTest::newRow("size, a decimal point") << "EditWineCl"
                                           << "12.5" << QString();
    QTest::newRow("size, the largest") << "EditAlcoolCl"
                                       << "1000" << QString();
    QTest::newRow("size, past the largest") << "EditAlcoolCl"
                                            << "1000,01" << cl;
    QTest::newRow("size, nothing once rounded") << "EditBeerCl"
                                                << "0,004" << cl;
    QTest::newRow("size, with its unit") << "EditBeerCl"
                                         << "33 cl" << cl;
    QTest::newRow("strength, the largest") << "EditAlcoolDegree"
                                           << "100" << QString();
    QTest::newRow("strength, past it") << "EditAlcoolDegree"
                                       << "101" << degree;
    QTest::newRow("goal, one decimal") << "EditGoalWeek"
                                       << "12,5" << QString();
    QTest::newRow("goal, two decimals") << "EditGoalWeek"
                                        << "12,25" << glasses;
    QTest::newRow("goal, none at all") << "EditGoalDay"
                                       << "0" << QString();
    QTest::newRow("dry days, a week") << "EditGoalDryDays"
                                      << "7" << QString();
    QTest::newRow("dry days, past a week") << "EditGoalDryDays"
                                           << "8" << days;
    QTest::newRow("daily time") << "EditDailyTime"
                                << "07:30" << QString();
    QTest::newRow("daily time, one digit for the hour") << "EditDailyTime"
                                                        << "7:30" << time;
    QTest::newRow("daily time, past midnight") << "EditDailyTime"
                                               << "24:00" << time;
    QTest::newRow("daily time, empty") << "EditDailyTime"
                                       << "" << time;
}

// A text the field's reader would not take says why beside the field, and OK waits; nothing is written meanwhile.
void TestReportSettings::fieldsSayWhatTheyTake()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, error);

    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    run.Start();
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    QString said;
    bool errorShown = false;
    QString spoken;
    bool okOffered = false;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        doSteps(dialog, field == QLatin1String("EditDailyTime") ? Steps{"CheckDaily=1", field + "=" + typed}
                                                                : Steps{field + "=" + typed});
        auto *label = controlOf<QLabel>(dialog, QStringLiteral("Error") + field.sliced(4));
        said = label->text();
        errorShown = label->isVisible();
        spoken = ReportRun::Spoken(controlOf<QLineEdit>(dialog, field), QAccessible::Description);
        okOffered = controlOf<QPushButton>(dialog, QStringLiteral("BtnOk"))->isEnabled();
        // Enter does not get past a refused text either.
        QTest::keyClick(controlOf<QLineEdit>(dialog, field), Qt::Key_Return);
        if (dialog.isVisible()) {
            QTest::mouseClick(controlOf<QPushButton>(dialog, QStringLiteral("BtnCancel")), Qt::LeftButton);
        }
        return dialog.result();
    });
    openSettings(run);

    QCOMPARE(said, error);
    QCOMPARE(errorShown, !error.isEmpty());
    // A screen reader hears the reason, or what an empty field means.
    if (error.isEmpty()) {
        QVERIFY2(spoken.startsWith("Vide : ") || spoken.startsWith("Une heure HH:MM, comme"), qPrintable(spoken));
    } else {
        QCOMPARE(spoken, error);
    }
    QCOMPARE(okOffered, error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(Snapshot(run.folder), before);
    }
}

void TestReportSettings::setupKeepsEveryOtherByte_data()
{
    QTest::addColumn<bool>("fixture");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QByteArray>("after");
    // Whether the file was replaced at all.
    QTest::addColumn<bool>("written");

    const QByteArray untouched = Fixture(QStringLiteral("setup/edited.ini"));
    QTest::newRow("OK with nothing changed") << true << Steps{} << untouched << false;
    // What the readers read the same way is the same value: the file keeps the user's spelling of it.
    QTest::newRow("values that read as they did")
        << true << Steps{"EditTolerance=10", "EditWineDegree=12.50", "EditBeerCl=25,0", "ComboSex=1"} << untouched
        << false;
    QTest::newRow("a field typed over, then put back")
        << true << Steps{"EditTolerance=4", "EditTolerance=0x0A"} << untouched << false;
    // The value in its own line, after the key as the file spells it.
    QTest::newRow("the tolerance") << true << Steps{"EditTolerance=4"}
                                   << edited({{"Tolerance = 0x0A ", "Tolerance =4"}}) << true;
    QTest::newRow("a size in a key of small letters")
        << true << Steps{"EditBeerCl=33"} << edited({{"beercl =  25", "beercl =33"}}) << true;
    // Written with a decimal comma and no needless zero.
    QTest::newRow("a strength, new") << true << Steps{"EditAlcoolDegree=42.50"}
                                     << edited({{"Note=\xe0 garder", "Note=\xe0 garder\r\nAlcoolDegree=42,5"}}) << true;
    QTest::newRow("a size emptied: its key goes")
        << true << Steps{"EditBeerCl="} << edited({{"beercl =  25", ""}}) << true;
    QTest::newRow("the day before") << true << Steps{"ComboDayBefore=1"}
                                    << edited({{"Note=\xe0 garder", "Note=\xe0 garder\r\nDayBefore=1"}}) << true;
    QTest::newRow("sex not said: its key goes") << true << Steps{"ComboSex=0"} << edited({{"Sex = f", ""}}) << true;
    QTest::newRow("a man") << true << Steps{"ComboSex=2"} << edited({{"Sex = f", "Sex =M"}}) << true;
    QTest::newRow("the goal") << true << Steps{"EditGoalWeek=12.5", "EditGoalDryDays=3", "EditGoalDay=4,0"}
                              << edited({{"Note=\xe0 garder",
                                          "Note=\xe0 garder\r\nGoalWeek=12,5\r\nGoalDryDays=3\r\nGoalDay=4"}})
                              << true;
    QTest::newRow("everything at once") << true << Steps{"EditTolerance=", "EditBeerCl=",      "EditWineDegree=11",
                                                         "EditWineCl=15",  "ComboDayBefore=1", "ComboSex=0",
                                                         "EditGoalWeek=7"}
                                        << edited({{"Tolerance = 0x0A ", ""},
                                                   {"beercl =  25", ""},
                                                   {"WineDegree=12,5", "WineDegree=11"},
                                                   {"Sex = f", ""},
                                                   {"Note=\xe0 garder",
                                                    "Note=\xe0 garder\r\nWineCl=15\r\nGoalWeek=7\r\nDayBefore=1"}})
                                        << true;
    // No file yet: only what was changed, in a new file in Windows' line endings.
    QTest::newRow("no Setup.ini yet") << false << Steps{"EditGoalWeek=10", "EditTolerance=2"}
                                      << QByteArray("[PARAM]\r\nTolerance=2\r\n[BILAN]\r\nGoalWeek=10\r\n") << true;
    QTest::newRow("no Setup.ini, nothing changed")
        << false << Steps{"EditGoalWeek=10", "EditGoalWeek="} << QByteArray() << false;
}

// Setup.ini, with comments, odd spacing, Windows' line endings and captions in Windows-1252, changes only in the lines
// of the keys the user changed; an unchanged value is not written again, nor is the file.
void TestReportSettings::setupKeepsEveryOtherByte()
{
    QFETCH(bool, fixture);
    QFETCH(Steps, steps);
    QFETCH(QByteArray, after);
    QFETCH(bool, written);

    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    if (fixture) {
        run.folder.Write("Setup.ini", Fixture("setup/edited.ini"));
    }
    const ino_t inode = inodeOf(run.folder.File("Setup.ini"));
    run.Start();
    run.boxes.AnswerDialogs(setting(steps));
    openSettings(run);

    QCOMPARE(run.boxes.Dialogs(), QStringList{"Réglages"});
    QCOMPARE(run.boxes.Errors(), QStringList());
    QCOMPARE(run.folder.Read("Setup.ini"), after);
    QCOMPARE(inodeOf(run.folder.File("Setup.ini")) != inode, written);
}

// What the daily window writes into Setup.ini while the dialog is open (its captions, at its start) is still there
// once OK has written: the dialog decides from the file as it is then, under the lock, not from what it read.
void TestReportSettings::changesMadeMeanwhileAreKept()
{
    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    run.folder.Write("Setup.ini", "[PARAM]\r\nTolerance=3\r\n");
    run.Start();
    run.boxes.AnswerDialogs(setting({"EditTolerance=5", "EditGoalWeek=14"}, [&] {
        run.folder.Write("Setup.ini", "[PARAM]\r\nTolerance=3\r\nBeerComment=Verres de bi\xe8re :\r\n[BILAN]\r\n"
                                      "GoalWeek=14,0\r\n");
    }));
    openSettings(run);

    QCOMPARE(run.folder.Read("Setup.ini"),
             QByteArray("[PARAM]\r\nTolerance=5\r\nBeerComment=Verres de bi\xe8re :\r\n[BILAN]\r\nGoalWeek=14,0\r\n"));
}

// The report reads the new settings at once: its caveat names the new glass and the new day convention.
void TestReportSettings::reportShowsTheNewSettingsAtOnce()
{
    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    run.Start();
    QVERIFY(run.Text("LabelCaveat").contains("bière 33 cl à 5"));
    run.boxes.AnswerDialogs(setting({"EditBeerCl=25", "ComboDayBefore=1"}));
    openSettings(run);

    QVERIFY2(run.Text("LabelCaveat").contains("bière 25 cl à 5"), qPrintable(run.Text("LabelCaveat")));
    QVERIFY2(run.Text("LabelCaveat").contains("ceux de la veille"), qPrintable(run.Text("LabelCaveat")));
}

// A goal set in the dialog: the weeks' review in its own column, the summary, the chart's line and the caveat; taken
// away again, the report is as it was without one, and so is Setup.ini.
void TestReportSettings::goalSetHereChangesTheReport()
{
    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    run.folder.Write("Setup.ini", Crlf("[PARAM]\nTolerance=3\n"));
    const QByteArray setupBefore = run.folder.Read("Setup.ini");
    run.Start();
    const auto everyText = [&run] {
        QStringList texts;
        for (const QLabel *label : run.form->findChildren<QLabel *>()) {
            texts.append(label->text());
        }
        return texts.join(QLatin1Char('\n'));
    };
    const QAbstractItemModel *weeks = run.Find<QTableView>("WeeksTable")->model();
    const auto lastCaption = [weeks] { return weeks->headerData(weeks->columnCount() - 1, Qt::Horizontal).toString(); };
    const QString withoutGoal = everyText();
    const int columnsWithout = weeks->columnCount();
    QVERIFY(!withoutGoal.contains(QStringLiteral("bjectif")));

    run.boxes.AnswerDialogs(setting({"EditGoalWeek=7", "EditGoalDryDays=2"}));
    openSettings(run);
    QCOMPARE(run.folder.Read("Setup.ini"), setupBefore + "[BILAN]\r\nGoalWeek=7\r\nGoalDryDays=2\r\n");
    QCOMPARE(weeks->columnCount(), columnsWithout + 1);
    QCOMPARE(lastCaption(), QStringLiteral("Objectif"));
    // 05/01 to 11/01: 6,5 standard glasses and 2 days without alcohol; 12/01 to 18/01 already 13,3 with a day not
    // recorded; this week not over.
    QCOMPARE(weeks->index(0, weeks->columnCount() - 1).data().toString(), QStringLiteral("en cours"));
    QCOMPARE(weeks->index(1, weeks->columnCount() - 1).data().toString(), QStringLiteral("manqué"));
    QCOMPARE(weeks->index(2, weeks->columnCount() - 1).data().toString(), QStringLiteral("atteint"));
    const QString withGoal = everyText();
    for (const QString &said :
         {QStringLiteral("Objectif atteint : 1 semaine sur 2"), QStringLiteral("Pointillés violets : objectif de 7."),
          QStringLiteral(
              "Objectif personnel : au plus 7 verres standard et au moins 2 jours sans alcool par semaine")}) {
        QVERIFY2(
            withGoal.contains(said),
            qPrintable(said + QStringLiteral(" is not in:\n") +
                       withGoal.split(QLatin1Char('\n')).filter(QStringLiteral("bjectif")).join(QLatin1Char('\n'))));
    }
    // The guideline stays beside it.
    QVERIFY(withGoal.contains(QStringLiteral("Trait noir : repère de 10 verres standard.")));

    run.boxes.AnswerDialogs(setting({"EditGoalWeek=", "EditGoalDryDays="}));
    openSettings(run);
    QCOMPARE(run.folder.Read("Setup.ini"), setupBefore + "[BILAN]\r\n");
    QCOMPARE(weeks->columnCount(), columnsWithout);
    QCOMPARE(everyText(), withoutGoal);
}

// A Setup.ini the system will not replace: the store's French error, the dialog still open, nothing written, and not
// the autostart entry asked for with it either.
void TestReportSettings::refusedSetupWriteChangesNothing()
{
    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    run.folder.Write("Setup.ini", Fixture("setup/edited.ini"));
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    ActAsOrdinaryUser user(run.folder.Path());
    const QByteArray folder = QFile::encodeName(run.folder.Path());
    QCOMPARE(::chmod(folder.constData(), 0555), 0);
    const auto writable = qScopeGuard([&] { ::chmod(folder.constData(), 0755); });
    run.Start();
    bool stayedOpen = false;
    const ReportBoxes::Hand hand = setting({"EditTolerance=4", "CheckAutostart=1"});
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        const int result = hand(dialog);
        stayedOpen = dialog.property("stayedOpen").toBool();
        return result;
    });
    openSettings(run);

    QCOMPARE(run.boxes.Errors(), QStringList{"Impossible d'écrire dans " + run.folder.Path() + "Setup.ini."});
    QVERIFY(stayedOpen);
    QCOMPARE(Snapshot(run.folder), before);
    QVERIFY(!QFile::exists(session.Autostart()));
}

void TestReportSettings::startsTurnOnAndOff_data()
{
    QTest::addColumn<bool>("startedBefore");
    QTest::addColumn<Steps>("steps");
    // What the dialog showed first: the two boxes and the time.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("autostart");
    QTest::addColumn<QString>("dailyAt"); // empty: no daily start
    // What the user is told once the dialog has closed.
    QTest::addColumn<QString>("told");

    const QString notEnabled = QStringLiteral("Le lancement de chaque jour à %1 est écrit (%2), mais pas encore "
                                              "activé : aucun gestionnaire systemd de l'utilisateur ne répond ici. "
                                              "Depuis votre session de bureau, lancez « systemctl --user enable --now "
                                              "verres.timer », ou refaites ce réglage.");
    QTest::newRow("both on") << false << Steps{"CheckAutostart=1", "CheckDaily=1", "EditDailyTime=20:30"} << "0 0 "
                             << true << "20:30" << notEnabled.arg("20:30");
    QTest::newRow("autostart alone") << false << Steps{"CheckAutostart=1"} << "0 0 " << true << QString() << QString();
    QTest::newRow("both off") << true << Steps{"CheckAutostart=0", "CheckDaily=0"} << "1 1 07:15" << false << QString()
                              << QString();
    QTest::newRow("another time") << true << Steps{"EditDailyTime=21:00"} << "1 1 07:15" << true << "21:00"
                                  << notEnabled.arg("21:00");
    QTest::newRow("nothing changed") << true << Steps{} << "1 1 07:15" << true << "07:15" << QString();
}

// The dialog shows what starts Verres and turns it on and off through the files ./run writes; a daily start written
// while no user manager answers is said.
void TestReportSettings::startsTurnOnAndOff()
{
    QFETCH(bool, startedBefore);
    QFETCH(Steps, steps);
    QFETCH(QString, shown);
    QFETCH(bool, autostart);
    QFETCH(QString, dailyAt);
    QFETCH(QString, told);

    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    const QString program = QDir::cleanPath(run.folder.Path() + QStringLiteral("verres"));
    const auto writeFile = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    if (startedBefore) {
        // As ./run --autostart --daily 07:15 leaves them, for this folder.
        writeFile(session.Autostart(),
                  "[Desktop Entry]\nType=Application\nName=Verres\nExec=\"" + QFile::encodeName(program) + "\"\n");
        writeFile(session.Service(), "[Service]\nType=exec\nExecStart=:\"" + QFile::encodeName(program) + "\"\n");
        writeFile(session.Timer(), "[Unit]\nDescription=Verres\n\n[Timer]\nOnCalendar=*-*-* 07:15:00\n");
    }
    run.Start();
    QString seen;
    const ReportBoxes::Hand hand = setting(steps);
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        seen = QStringLiteral("%1 %2 %3")
                   .arg(int(controlOf<QCheckBox>(dialog, QStringLiteral("CheckAutostart"))->isChecked()))
                   .arg(int(controlOf<QCheckBox>(dialog, QStringLiteral("CheckDaily"))->isChecked()))
                   .arg(controlOf<QLineEdit>(dialog, QStringLiteral("EditDailyTime"))->text());
        return hand(dialog);
    });
    openSettings(run);

    QCOMPARE(seen, shown);
    QCOMPARE(run.boxes.Errors(), told.isEmpty() ? QStringList() : QStringList{told.arg(session.Timer())});
    QCOMPARE(QFile::exists(session.Autostart()), autostart);
    if (autostart) {
        QFile entry(session.Autostart());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("\nExec=\"" + QFile::encodeName(program) + "\"\n"));
    }
    QCOMPARE(QFile::exists(session.Service()), !dailyAt.isEmpty());
    QCOMPARE(QFile::exists(session.Timer()), !dailyAt.isEmpty());
    if (!dailyAt.isEmpty()) {
        QFile timer(session.Timer());
        QVERIFY(timer.open(QIODevice::ReadOnly));
        QVERIFY(timer.readAll().contains("\nOnCalendar=*-*-* " + dailyAt.toLatin1() + ":00\n"));
    }
}

// An autostart folder the system will not write in: its French error, the dialog still open, no entry.
void TestReportSettings::refusedStartWriteIsSaid()
{
    Session session;
    ReportRun run;
    run.folder.Write("Conso.ini", ThreeWeeksLog());
    const QString autostartFolder = QFileInfo(session.Autostart()).absolutePath();
    QVERIFY(QDir().mkpath(autostartFolder));
    // Both the program's folder and the session's are the ordinary user's.
    {
        const ActAsOrdinaryUser owner(run.folder.Path());
    }
    ActAsOrdinaryUser user(QFileInfo(session.ConfigHome()).absolutePath());
    QVERIFY(QFile::setPermissions(autostartFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(autostartFolder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    run.Start();
    bool stayedOpen = false;
    const ReportBoxes::Hand hand = setting({"CheckAutostart=1", "EditGoalWeek=10"});
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        const int result = hand(dialog);
        stayedOpen = dialog.property("stayedOpen").toBool();
        return result;
    });
    openSettings(run);

    QCOMPARE(run.boxes.Errors(), QStringList{"Impossible d'écrire dans " + session.Autostart() + "."});
    QVERIFY(stayedOpen);
    QVERIFY(!QFile::exists(session.Autostart()));
    // Setup.ini was written before: its change stands, and is not written again.
    QCOMPARE(run.folder.Read("Setup.ini"), QByteArray("[BILAN]\r\nGoalWeek=10\r\n"));
}

QTEST_MAIN(TestReportSettings)
#include "tst_reportsettings.moc"
