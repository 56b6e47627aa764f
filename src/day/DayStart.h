#pragma once

#include "store/DateText.h"
#include "store/IniFile.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// The folder of the program's files, ending with its separator: the given one, or the executable's when empty.
QString ProgramFolderOf(const QString &folder);

// The start-up's work on the files, in its order: the settings, the month (and its roll-over), then the
// once-a-day test. None of it needs the window, so the program runs it before building one: a second start of the
// day then ends having loaded no font and built no control, as quick and as small as a program can be that shows
// an empty window.
class TDayStart
{
public:
    // The folder of the program's files ends with its separator.
    TDayStart(TClock clock, QString programFolder);

    // Runs the steps in order. A refused write throws EIniFileException; what came before it stays done, and what
    // was read stays here for the window to show.
    void Run();

    // Every step has run.
    bool Finished = false;
    // Today has been handled already: the program ends.
    bool DayHandled = false;

    // The clock's one reading for the whole start-up, so that the month and the day cannot disagree at midnight.
    TDateTime Now;
    // The window's captions in the order of CaptionSettings, decoded; the defaults until the settings are read.
    std::array<QString, 7> Captions;
    qint32 Tolerance = 0;
    // Counted again by a roll-over, which restarts the count of days without alcohol.
    std::optional<qint32> AbstinenceDays;

    // The log, which the window goes on using.
    std::unique_ptr<TIniFile> ConsoIni;

private:
    void LoadSettings();
    void RollOver(const QByteArray &storedDayKey, qint32 storedMonth);
    QList<IniWrite> CarryOverLastDays(const IniDocument &archive) const;

    TClock Clock;
    QString ProgramFolder;
};
