#include "Export.h"

#include "Guideline.h"
#include "Progress.h"
#include "store/ConsoLog.h"
#include "store/DurableFile.h"
#include "store/FileSystem.h"

#include <QDir>
#include <QList>

#include <algorithm>

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
constexpr char lineEnd[] = "\r\n";

QByteArray isoDate(QDate date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

// One line of the exports' CSV: the fields joined by ";", then Windows' line end, which spreadsheets expect.
QByteArray csvLine(const QList<QByteArray> &fields)
{
    return fields.join(';') + lineEnd;
}

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// Standard glasses with one decimal and a decimal comma, as the report shows them: "3,9".
QByteArray standardGlasses(Alcohol alcohol)
{
    return TenthsText(TenthsOfStandardGlasses(alcohol)).toLatin1();
}

// Verres's files in its folder but the archives: the log, the settings, the questionnaire's answers and the two
// programs, named with and without the ending Windows gives them.
constexpr const char *ownFiles[] = {ConsoFile,      SetupFile,    QuestionnaireFile, "verres",
                                    "verres-bilan", "verres.exe", "verres-bilan.exe"};

// The names of Verres's files in its folder, in any letter case: on a file system that ignores case (a USB stick's
// vfat, NTFS) "conso.ini" is the log.
bool isOwnName(const QString &name)
{
    for (const char *own : ownFiles) {
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    constexpr qsizetype prefix = 5; // "Conso"
    constexpr qsizetype suffix = 4; // ".ini"
    return name.size() > prefix + suffix && name.first(prefix).compare(u"Conso", Qt::CaseInsensitive) == 0 &&
           name.last(suffix).compare(u".ini", Qt::CaseInsensitive) == 0 &&
           ArchiveMonthOf(QStringLiteral("Conso") + name.sliced(prefix, name.size() - prefix - suffix) +
                          QStringLiteral(".ini"))
               .has_value();
}

// Whether name, which names no file yet, may still be the short 8.3 alias Windows gives one of Verres's files, as the
// user reads it. An archive's alias keeps at most six letters of its name, "CONSO" and the first digit of its year:
// one archive a leading digit stands for them all.
bool mayBeShortNameOfOwn(const QString &name)
{
    for (const char *own : ownFiles) {
        if (MayBeShortNameOf(name, QString::fromLatin1(own))) {
            return true;
        }
    }
    for (int leadingDigit = 1; leadingDigit <= 9; ++leadingDigit) {
        if (MayBeShortNameOf(name, ArchiveFileName(leadingDigit * 1000, 10))) {
            return true;
        }
    }
    return false;
}

// Whether the file that a write of replaced would replace is one of Verres's own.
bool isOwnFile(const QString &programFolder, const QString &replaced)
{
    const std::optional<FileIdentity> folder = IdentityOf(programFolder);
    if (!folder) {
        return false;
    }
    // Split by hand, as the write will: cleaning "link/.." away on paper would name another folder than the one the
    // system reaches through the link.
    const qsizetype slash = replaced.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : replaced.first(slash);
    const QString name = replaced.sliced(slash + 1);
    // An alias that exists was given in full already, and its file is judged below by what it is.
    if ((isOwnName(name) || (mayBeShortNameOfOwn(name) && !IdentityOf(replaced))) && IdentityOf(parent) == folder) {
        return true;
    }
    const std::optional<FileIdentity> target = IdentityOf(replaced);
    if (!target) {
        return false;
    }
    const QDir programDir(programFolder);
    // A folder that cannot be listed still opens its files by name; its archives are then out of reach of a write
    // elsewhere too, except through a hard link, which is too far-fetched to refuse blindly.
    QStringList byName;
    for (const char *own : ownFiles) {
        byName.append(QLatin1String(own));
    }
    const QStringList entries = FolderEntries(programFolder).value_or(byName);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &entry) {
        return isOwnName(entry) && IdentityOf(programDir.filePath(entry)) == target;
    });
}

} // namespace

QByteArray DaysCsv(const History &history)
{
    QByteArray csv = byteOrderMark +
                     QStringLiteral("date;bière;vin;alcool;total;verres standard;saisi après coup").toUtf8() + lineEnd;
    if (history.IsEmpty()) {
        return csv;
    }
    for (QDate date = history.FirstDay(); date <= history.Today(); date = date.addDays(1)) {
        const std::optional<DayCounts> day = history.Day(date);
        csv += day ? csvLine({isoDate(date), number(day->beer), number(day->wine), number(day->alcool),
                              number(day->Total()), standardGlasses(history.Settings().AlcoholOf(*day)),
                              history.FilledInAfterwards(date) ? QByteArray("oui") : QByteArray()})
                   : csvLine({isoDate(date), {}, {}, {}, {}, {}, {}});
    }
    return csv;
}

QByteArray WeeksCsv(const History &history)
{
    // The goal's column only with a goal: without one, the file is what it always was.
    const bool goal = history.Settings().goal.IsSet();
    QByteArray csv = byteOrderMark +
                     QStringLiteral("semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;"
                                    "maximum d'un jour;repères;verres standard;jours à 6 verres standard ou plus")
                         .toUtf8() +
                     (goal ? QByteArray(";objectif") : QByteArray()) + lineEnd;
    for (const Week &week : Weeks(history)) {
        // A week with no recorded day holds no count: empty fields, never zeros a spreadsheet would chart as a week
        // without alcohol.
        const bool recorded = week.recordedDays > 0;
        const auto count = [&](qint64 value) { return recorded ? number(value) : QByteArray(); };
        QList<QByteArray> fields = {week.Label().toLatin1(),
                                    isoDate(week.monday),
                                    count(week.total),
                                    count(week.beer),
                                    count(week.wine),
                                    count(week.alcool),
                                    number(week.recordedDays),
                                    count(week.daysWithoutAlcohol),
                                    week.maximum ? number(*week.maximum) : QByteArray(),
                                    VerdictText(week.verdict).toLatin1(),
                                    recorded ? standardGlasses(week.alcohol) : QByteArray(),
                                    count(week.heavyDays)};
        if (week.goal) {
            fields.append(GoalVerdictText(week.goal->verdict).toUtf8());
        }
        csv += csvLine(fields);
    }
    return csv;
}

QByteArray MonthsCsv(const History &history)
{
    QByteArray csv = byteOrderMark +
                     QStringLiteral("mois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;"
                                    "moyenne par jour renseigné;verres standard;verres standard par jour renseigné;"
                                    "jours à 6 verres standard ou plus")
                         .toUtf8() +
                     lineEnd;
    for (const Month &month : Months(history)) {
        // As for a week: a month with no recorded day has its days counted (none) and nothing else.
        const bool recorded = month.recordedDays > 0;
        const auto count = [&](qint64 value) { return recorded ? number(value) : QByteArray(); };
        csv += csvLine({month.Label().toLatin1(), count(month.total), count(month.beer), count(month.wine),
                        count(month.alcool), number(month.recordedDays), count(month.daysWithoutAlcohol),
                        count(month.daysAboveDailyLimit), month.AveragePerRecordedDay().toLatin1(),
                        recorded ? standardGlasses(month.alcohol) : QByteArray(),
                        month.StandardGlassesPerRecordedDay().toLatin1(), count(month.heavyDays)});
    }
    return csv;
}

namespace {

// Throws EExportRefused when a write of fileName would replace one of Verres's files; otherwise answers the name the
// system gives the file the write reaches.
QString checkedTarget(const QString &programFolder, const QString &fileName)
{
    const QString given = QDir::toNativeSeparators(fileName);
    const std::optional<QString> systemName = SystemFileName(fileName);
    if (!systemName) {
        throw EExportRefused(QStringLiteral("Écriture refusée : %1 nomme un flux de données caché d'un fichier (ce qui "
                                            "suit « : »), où un export ne s'écrit jamais. Choisissez un autre nom.")
                                 .arg(given));
    }
    // The file the write really reaches: named as the system names it (on Windows "Setup.ini." is Setup.ini), then
    // through its links.
    const QString replaced = ReplacedFile(*systemName).value_or(*systemName);
    if (!isOwnFile(programFolder, replaced)) {
        return *systemName;
    }
    const QString reached = QDir::toNativeSeparators(replaced);
    const QString which =
        reached == given ? QStringLiteral("%1 est").arg(given) : QStringLiteral("%1 mène à %2,").arg(given, reached);
    throw EExportRefused(
        QStringLiteral("Écriture refusée : %1 un fichier de Verres (historique, réglages, questionnaire, "
                       "archive ou programme), qu'un export ne remplace jamais. Choisissez un autre nom.")
            .arg(which));
}

} // namespace

void CheckExportTarget(const QString &programFolder, const QString &fileName)
{
    checkedTarget(programFolder, fileName);
}

void WriteExport(const QString &programFolder, const QString &fileName, const QByteArray &bytes)
{
    // The file written is the one judged, by the name the system gives it, and the user is told of the name given.
    const QString target = checkedTarget(programFolder, fileName);
    try {
        // The store's durable replacement: it writes beside the file and renames, and a refusal removes what it
        // began. An export is the user's drinking record, which the program's folder keeps private, going where
        // others may look: a new one is the user's alone, and one replaced keeps the bits its owner gave it.
        ReplaceFileContents(
            target, [&](const QByteArray &) { return bytes; }, NewFileAccess::OwnerOnly);
    } catch (const EIniFileException &) {
        throw EIniFileException(fileName);
    }
}
