#pragma once

#include "store/DateText.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class IniDocument;

// The glasses of one recorded day. Each count follows the integer-text rule, as in the daily window: a value that is
// not integer text counts 0, and an empty or absent one adds nothing.
struct DayCounts
{
    qint32 beer = 0;
    qint32 wine = 0;
    qint32 alcool = 0;

    // In 64 bits: three 32-bit counts can add up past what 32 bits hold.
    qint64 Total() const { return qint64(beer) + wine + alcool; }
    // The daily window's own line: a day whose total is 1 or more moves the stop date, any other does not.
    bool WithoutAlcohol() const { return Total() <= 0; }

    bool operator==(const DayCounts &) const = default;
};

// Every day on record, merged from the log "Conso.ini" and its monthly archives "Conso<year>-<month>.ini" in the
// program's folder. Loading reads those files alone and writes nothing, anywhere: the daily window's settings, its
// tolerance among them, change nothing in the report, which judges by the guideline alone.
//
// A day is recorded when some file holds a record of it; the newest file that does gives its three counts: the log
// first, then the archives from the newest (year, month) back. The days a roll-over carried over into a new log are
// copies, not records, unless they were changed afterwards (History.cpp states the rule). Every day from the first
// recorded day to today that no file records is "non renseigné": it is never a day without alcohol.
class History
{
public:
    // Reads the files in programFolder; "today" is the clock's date. A file that cannot be used (not a regular file,
    // unreadable, or holding nothing a profile-file reader recognises: neither PARAM nor a day) is skipped and named
    // in SkippedFiles(), and the rest still loads. Never throws for what the files hold. Load again to follow changes.
    static History Load(const QString &programFolder, const TClock &clock = SystemClock());
    // Whether Load reads a file of that name (without its folder): the log or an archive named exactly as the
    // roll-over names one. Whoever follows the history's files follows these and no others.
    static bool ReadsFile(const QString &fileName);

    // A history from known days, for code that has them already (and for tests). Days after today are left out.
    explicit History(QDate today, const QMap<QDate, DayCounts> &recorded = {}, QStringList skippedFiles = {});

    // No day recorded up to today, whether or not there are files: there is no history to show.
    bool IsEmpty() const { return !m_firstDay.isValid(); }
    // The first recorded day, invalid when the history is empty.
    QDate FirstDay() const { return m_firstDay; }
    QDate Today() const { return m_today; }
    // The day's counts; nothing when the day is not recorded or lies outside FirstDay() to Today().
    std::optional<DayCounts> Day(QDate date) const;

    // The names ("Conso2009-3.ini") of the files skipped as unusable, the log first, then the archives from the
    // newest back, so that the report can warn.
    const QStringList &SkippedFiles() const { return m_skippedFiles; }
    // The program's folder, when it could be opened but not listed: its archives could not be found, so the history
    // holds at most what the log holds. Empty when the folder was listed.
    const QString &UnlistedFolder() const { return m_unlistedFolder; }
    // Whether the day's record is one the log holds with the mark of a day filled in afterwards: the one kind of
    // record that can be erased again.
    bool FilledIn(QDate date) const;

private:
    // Days from "from" to today, one entry a day.
    History(QDate today, QDate from, std::vector<std::optional<DayCounts>> days, QStringList skippedFiles);

    QDate m_today;
    QDate m_firstDay;
    std::vector<std::optional<DayCounts>> m_days; // FirstDay() to Today(), one entry a day
    QStringList m_skippedFiles;
    QString m_unlistedFolder;
    QSet<QDate> m_filledIn;
};

// What the roll-over that started log wrote for the day, when the day is one of the ten it carried over from the
// newest archive in programFolder: that archive's "Beer", "Wine" and "Alcool" texts, "0" where it held none. Nothing
// for any other day. An undone fill-in of such a day puts these back rather than removing the section, so that the
// roll-over's ten days stay in a row and the days around it still read as copies.
std::optional<std::array<QByteArray, 3>> CarriedOverTexts(const QString &programFolder, const IniDocument &log,
                                                          QDate day);
