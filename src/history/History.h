#pragma once

#include "Drinks.h"
#include "Questionnaire.h"
#include "store/DateText.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class IniDocument;

// Every day on record, merged from the log "Conso.ini" and its monthly archives "Conso<year>-<month>.ini" in the
// program's folder, read by the report's settings (Setup.ini's section BILAN: the glasses' measures and the day they
// belong to). Loading writes nothing, anywhere; the daily window's own settings, its tolerance among them, change
// nothing in the report, which judges by the guideline alone.
//
// A day is recorded when some file holds a record of it; the newest file that does gives its three counts: the log
// first, then the archives from the newest (year, month) back. The days a roll-over carried over into a new log are
// copies, not records, unless they were changed afterwards (History.cpp states the rule). Every day from the first
// recorded day to today that no file records is "non renseigné": it is never a day without alcohol.
//
// With the setting DayBefore, the glasses typed on a day are those of the day before: a section's counts belong to the
// day before its key, and every date the history gives is the day the glasses belong to. Today is then never
// recorded (its glasses come tomorrow), and yesterday is the daily window's to record.
//
// Beside the days, it holds what the person answered to the AUDIT-C questionnaire ("Questionnaire.ini"), which the
// report sets beside the diary's own answers.
class History
{
public:
    // Reads the files in programFolder, Setup.ini's settings and Questionnaire.ini among them; "today" is the clock's
    // date. A file that cannot be used (not a regular file, unreadable, or holding nothing a profile-file reader
    // recognises: neither PARAM nor a day) is skipped and named in SkippedFiles(), and the rest still loads. Never
    // throws for what the files hold. Load again to follow changes.
    static History Load(const QString &programFolder, const TClock &clock = SystemClock());
    // Whether Load reads a file of that name (without its folder): the log, an archive named exactly as the roll-over
    // names one, or the settings. Whoever follows the history's files follows these and no others.
    static bool ReadsFile(const QString &fileName);

    // A history from known days, each under the day its glasses belong to, for code that has them already (and for
    // tests); filledInOn gives the days filled in afterwards, each with the day it was filled in on (invalid when
    // unknown). Days after today are left out. answered: the questionnaire's answers, oldest first.
    explicit History(QDate today, const QMap<QDate, DayCounts> &recorded = {}, ReportSettings settings = {},
                     const QMap<QDate, QDate> &filledInOn = {}, std::vector<AnsweredAuditC> answered = {});

    // No day recorded up to today, whether or not there are files: there is no history to show.
    bool IsEmpty() const { return !m_firstDay.isValid(); }
    // The first recorded day, invalid when the history is empty.
    QDate FirstDay() const { return m_firstDay; }
    QDate Today() const { return m_today; }
    // The day's counts; nothing when the day is not recorded or lies outside FirstDay() to Today().
    std::optional<DayCounts> Day(QDate date) const;
    // The pure alcohol of the day's counts, by the settings' measures; nothing when the day is not recorded.
    std::optional<Alcohol> AlcoholOn(QDate date) const;
    const ReportSettings &Settings() const { return m_settings; }
    // Whether the daily window may still record the day: today, and with DayBefore yesterday too, whose glasses it
    // records today. Such a day not recorded yet is not known to be missed: it neither ends a run nor makes one.
    bool StillOpen(QDate date) const;
    // Whether the daily window has opened today, by the log's PARAM "Date": today's record can then be corrected.
    bool DailyWindowOpenedToday() const { return m_dailyWindowOpenedToday; }

    // The names ("Conso2009-3.ini") of the files skipped as unusable, the log first, then the archives from the
    // newest back, so that the report can warn.
    const QStringList &SkippedFiles() const { return m_skippedFiles; }
    // The program's folder, when it could be opened but not listed: its archives could not be found, so the history
    // holds at most what the log holds. Empty when the folder was listed.
    const QString &UnlistedFolder() const { return m_unlistedFolder; }
    // Whether the day's record is one the log holds with the mark of a day filled in afterwards: the one kind of
    // record that can be erased again.
    bool ErasableFillIn(QDate date) const;
    // Whether the day's record, in whichever file holds it, carries the mark of a day filled in afterwards ("FilledIn",
    // which holds the day it was filled in on): a recollection rather than a diary's entry.
    bool FilledInAfterwards(QDate date) const { return m_filledInOn.contains(date); }
    // The day it was filled in on; invalid when it was not, or when the mark does not say.
    QDate FilledInOn(QDate date) const { return m_filledInOn.value(date); }
    // Every set of answers the person gave to the AUDIT-C questionnaire, oldest first, whether or not a day is
    // recorded.
    const std::vector<AnsweredAuditC> &AnsweredAuditCs() const { return m_answered; }

private:
    // Days from "from" to today, one entry a day.
    History(QDate today, QDate from, std::vector<std::optional<DayCounts>> days, ReportSettings settings);

    QDate m_today;
    bool m_dailyWindowOpenedToday = false;
    QDate m_firstDay;
    std::vector<std::optional<DayCounts>> m_days; // FirstDay() to Today(), one entry a day
    ReportSettings m_settings;
    QStringList m_skippedFiles;
    QString m_unlistedFolder;
    QSet<QDate> m_erasable;
    QHash<QDate, QDate> m_filledInOn;
    std::vector<AnsweredAuditC> m_answered;
};

// What the roll-over that started log wrote for the day (named by its section's key), when the day is one of the ten it
// carried over from the newest archive in programFolder: that archive's "Beer", "Wine" and "Alcool" texts, "0" where it
// held none. Nothing for any other day. An undone fill-in of such a day puts these back rather than removing the
// section, so that the roll-over's ten days stay in a row and the days around it still read as copies.
std::optional<std::array<QByteArray, 3>> CarriedOverTexts(const QString &programFolder, const IniDocument &log,
                                                          QDate day);
