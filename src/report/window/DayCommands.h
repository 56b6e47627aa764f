#pragma once

#include "history/History.h"
#include "store/DateText.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// "Saisir ce jour…" and "Effacer ce jour" for a day of the history: whether each can be done now, by the clock as it
// reads now rather than the day the history was loaded on, and doing it, through the fill-in's dialog or the question
// before an erasure, then the write. Today and the days after it belong to the daily window.
class TDayCommands : public QObject
{
    Q_OBJECT

public:
    // window: where the dialogs and the boxes open.
    TDayCommands(TClock clock, QString programFolder, QWidget *window);

    // The history shown, which the dialog starts from and which says what was filled in.
    void SetHistory(std::shared_ptr<const History> history);

    // Why the day cannot be filled in now, in French, or nothing when it can.
    std::optional<QString> FillInRefusal(QDate day) const;
    // Why it cannot be erased now: as for a fill-in, or a day that was not filled in.
    std::optional<QString> EraseRefusal(QDate day) const;

    // Asks for the day's counts and writes them; for a day that cannot be filled in, says why instead.
    void FillIn(QDate day);
    // Asks whether to erase the day, then erases it; nothing for a day that cannot be erased.
    void Erase(QDate day);

    // Why today's record cannot be corrected now (the daily window has not opened today), or nothing; read from the
    // files as they are now.
    std::optional<QString> CorrectTodayRefusal() const;
    // "Corriger aujourd'hui…": asks for today's counts, starting from what the daily window noted, and writes them;
    // says why instead when the daily window has not opened today.
    void CorrectToday();

signals:
    // A command asked for cannot be done for the day: why.
    void Refused(const QString &reason);
    // A write was made or tried: the files may have changed.
    void Written();

private:
    TClock m_clock;
    QString m_programFolder;
    QWidget *m_window = nullptr;
    std::shared_ptr<const History> m_history;
};
