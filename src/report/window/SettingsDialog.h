#pragma once

#include "history/SettingsFile.h"
#include "starts/Starts.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Réglages…": everything a user sets, in one dialog, each field saying what it changes: the daily window's tolerance,
// the glasses' sizes and strengths, the day the glasses belong to, Sex, the goal, autostart and the daily start. It
// shows the values as they are, a default in grey in its empty field. A field that holds no value its reader takes says
// why beside it, and OK waits until it does.
//
// OK writes what the user changed, and only that: Setup.ini's changes in one durable replacement under the folder's
// lock (an emptied field removes its key), then autostart and the daily start through the files ./run writes. What
// starts Verres is read, and changed, off the window's thread, for the user manager may take seconds to answer; the
// dialog shows a busy cursor and takes no input while a change is made. A write the system refuses shows its French
// error and the dialog stays open, with nothing of that write changed.
class TSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    TSettingsDialog(const QString &programFolder, SessionPlaces places, QWidget *parent);
    ~TSettingsDialog() override;

    // What the user is to be told once the dialog has closed: a change that was not done as asked, or done only in
    // part (a daily start written while no user manager answers, an entry of another installation left alone).
    const QStringList &Notes() const { return m_notes; }

    void accept() override;
    void reject() override;

signals:
    // What starts Verres has been read, and its part of the dialog can be used.
    void StartsShown();

private:
    struct Field
    {
        Setting setting;
        QLineEdit *edit = nullptr;
        QLabel *error = nullptr;
        QString hint;  // what an empty field means, for a screen reader while the text is taken
        QString shown; // the text the file held when the dialog read it, or last wrote
    };

    void CreateWindowGroup(QGroupBox *group);
    void CreateMeasuresGroup(QGroupBox *group);
    void CreateReportGroup(QGroupBox *group);
    void CreateGoalGroup(QGroupBox *group);
    void CreateStartsGroup(QGroupBox *group);
    // A field for the setting, its default in grey (none for a part of the goal, which is then not set).
    QLineEdit *AddField(Setting setting, QWidget *parent, const QString &spoken, const QString &placeholder);
    void ReadSetup();
    void ReadStarts();
    void ShowStarts(const StartsState &state);

    void UpdateOk();
    bool WriteSetup();
    // The changes of autostart and the daily start the dialog asks for, each a call of Starts.
    std::vector<std::function<StartOutcome(const Starts &)>> StartChanges() const;
    void ApplyStarts();
    void SetBusy(bool busy);
    // Runs work off the window's thread, then done(its result) on it, unless the dialog is gone by then.
    template <typename Result> void Aside(std::function<Result()> work, std::function<void(Result)> done);

    QString m_programFolder;
    Starts m_starts;
    std::vector<Field> m_fields;
    QComboBox *ComboDayBefore = nullptr;
    QComboBox *ComboSex = nullptr;
    int m_shownDayBefore = 0;
    int m_shownSex = 0;
    QGroupBox *GroupStarts = nullptr;
    QCheckBox *CheckAutostart = nullptr;
    QCheckBox *CheckDaily = nullptr;
    QLineEdit *EditDailyTime = nullptr;
    QLabel *ErrorDailyTime = nullptr;
    QLabel *LabelStarts = nullptr;
    QLabel *LabelStartsFiles = nullptr;
    std::optional<StartsState> m_startsShown;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    bool m_busy = false;
    QStringList m_notes;
};
