#include "FillIn.h"

#include "store/ConsoLog.h"
#include "store/DurableFile.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"

#include <QDir>

#include <algorithm>

namespace {

QString frenchDate(QDate day)
{
    return day.toString(u"dd/MM/yyyy");
}

void checkCount(qint32 count, std::size_t drink)
{
    if (!IsFilledInCount(count)) {
        throw EFillInRefused(FilledInCountRefusal(drink, QString::number(count)));
    }
}

// The stop date as the daily window reads it, or nothing when it is absent or the daily window could not read it:
// that window then handles it in its own way, which a fill-in must not pre-empt.
std::optional<QDate> readableStopDate(const IniDocument &log)
{
    const QByteArray text = log.Value(ParamSection, StopDateKey).value_or(QByteArray());
    if (text.isEmpty()) {
        return std::nullopt;
    }
    try {
        return StrToDateTime(text + " 00:00:01").date();
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

// A real calendar day the daily window no longer records: before today, and with DayBefore before yesterday too, whose
// glasses the daily window records today. verb: "saisi" or "effacé".
void checkPastDay(QDate day, const TDateTime &now, const ReportSettings &settings, const char *verb)
{
    const QDate today = now.date();
    if (!day.isValid()) {
        throw EFillInRefused(QStringLiteral("Ce jour n'existe pas dans le calendrier."));
    }
    if (day == today && settings.dayBefore) {
        throw EFillInRefused(QStringLiteral("Le %1 est aujourd'hui : ses verres se notent demain dans la fenêtre du "
                                            "jour (réglage DayBefore=1), pas dans le bilan.")
                                 .arg(frenchDate(day)));
    }
    if (day == today) {
        throw EFillInRefused(
            QStringLiteral("Le %1 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, pas le bilan.")
                .arg(frenchDate(day)));
    }
    if (day == today.addDays(-1) && settings.dayBefore) {
        throw EFillInRefused(QStringLiteral("Le %1 est hier : ses verres sont ceux que la fenêtre du jour note "
                                            "aujourd'hui (réglage DayBefore=1), pas le bilan.")
                                 .arg(frenchDate(day)));
    }
    if (day > today) {
        throw EFillInRefused(QStringLiteral("Le %1 n'est pas encore passé : seul un jour passé peut être %2.")
                                 .arg(frenchDate(day), QString::fromUtf8(verb)));
    }
}

// The day of the log's section that holds the glasses of day: its own, or with DayBefore the next one, on which they
// are typed. The daily window's stop date speaks of sections too.
QDate sectionDay(QDate day, const ReportSettings &settings)
{
    return day.addDays(settings.dayBefore ? 1 : 0);
}

// Today's section, the daily window's, once it has opened today; throws otherwise.
QByteArray openedToday(const IniDocument &log, const TDateTime &now)
{
    if (!DayOpenedIn(log, now)) {
        throw EFillInRefused(QStringLiteral("La fenêtre du jour ne s'est pas encore ouverte aujourd'hui : c'est elle "
                                            "qui demande les verres du jour, et ils se corrigent ensuite ici."));
    }
    return DayKey(now);
}

void checkCounts(const DayCounts &counts)
{
    checkCount(counts.beer, 0);
    checkCount(counts.wine, 1);
    checkCount(counts.alcool, 2);
}

} // namespace

bool IsFilledInCount(qint32 count)
{
    return count >= 0 && count <= MaxFilledInCount;
}

std::optional<qint32> FilledInCountOf(QStringView text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 count = 0;
    for (const QChar digit : text) {
        if (digit < u'0' || digit > u'9') {
            return std::nullopt;
        }
        // Past the largest count, more digits cannot bring it back.
        count = std::min<qint64>(10 * count + (digit.unicode() - u'0'), qint64(MaxFilledInCount) + 1);
    }
    return IsFilledInCount(qint32(count)) ? std::optional<qint32>(qint32(count)) : std::nullopt;
}

QString FilledInCountRefusal(std::size_t drink, const QString &given)
{
    static const char *const drinks[] = {"de bière", "de vin", "d'alcool"};
    return QStringLiteral("Le nombre de verres %1 doit être un nombre entier de 0 à %2, et non %3.")
        .arg(QString::fromUtf8(drinks[std::min<std::size_t>(drink, 2)]))
        .arg(MaxFilledInCount)
        .arg(given);
}

QString NotFilledInRefusal(const QString &day)
{
    return QStringLiteral("Le %1 n'a pas été saisi après coup depuis le bilan : seul un jour saisi ainsi peut être "
                          "effacé.")
        .arg(day);
}

void CheckFillIn(QDate day, const DayCounts &counts, const TDateTime &now, const ReportSettings &settings)
{
    checkPastDay(day, now, settings, "saisi");
    checkCounts(counts);
}

void FillInDay(const QString &programFolder, QDate day, const DayCounts &counts, const TClock &clock)
{
    const TDateTime now = clock();
    // A count that cannot be is refused whatever the files hold, before the lock is even taken.
    checkCounts(counts);
    const QString logName = QDir(programFolder).filePath(QLatin1String(ConsoFile));
    // The first recorded day decides whether the day may be written, and the settings which section it goes to, so
    // both are read under the hold the write goes under: a roll-over, another fill-in or a change of DayBefore cannot
    // slip in between.
    const LockHold hold(logName);
    const History history = History::Load(programFolder, [now] { return now; });
    CheckFillIn(day, counts, now, history.Settings());
    const QDate first = history.FirstDay();
    if (day < (first.isValid() ? first : now.date()).addYears(-1)) {
        throw EFillInRefused(
            first.isValid()
                ? QStringLiteral("Le %1 est plus d'un an avant le premier jour enregistré, le %2 : vérifiez l'année.")
                      .arg(frenchDate(day), frenchDate(first))
                : QStringLiteral("Le %1 est plus d'un an avant aujourd'hui, et aucun jour n'est encore enregistré : "
                                 "vérifiez l'année.")
                      .arg(frenchDate(day)));
    }

    const QDate typedOn = sectionDay(day, history.Settings());
    const QByteArray section = DayKey(WallClock(typedOn));
    TIniFile log(logName);
    // The stop date is read and moved within the replacement, under the lock: a daily window closing meanwhile
    // writes its own, and neither write can undo the other.
    log.UpdateValues([&](const IniDocument &current) {
        QList<IniWrite> writes = {
            {section, BeerKey, QByteArray::number(counts.beer)},
            {section, WineKey, QByteArray::number(counts.wine)},
            {section, AlcoolKey, QByteArray::number(counts.alcool)},
            {section, FilledInKey, DayKey(now)},
        };
        if (counts.Total() >= 1) {
            if (const std::optional<QDate> stopDate = readableStopDate(current); stopDate && typedOn > *stopDate) {
                writes.append({ParamSection, StopDateKey, section});
            }
        }
        return writes;
    });
}

void EraseFilledInDay(const QString &programFolder, QDate day, const TClock &clock)
{
    const TDateTime now = clock();
    TIniFile log(QDir(programFolder).filePath(QLatin1String(ConsoFile)));
    // Decided on the log and the settings as they are under the lock: a day the daily window or an editor changed
    // meanwhile is judged by what it holds now, and the section is the one DayBefore names now.
    log.Update([&](IniDocument &current) {
        const ReportSettings settings = LoadReportSettings(programFolder);
        checkPastDay(day, now, settings, "effacé");
        const QDate typedOn = sectionDay(day, settings);
        const QByteArray section = DayKey(WallClock(typedOn));
        if (current.Value(section, FilledInKey).value_or(QByteArray()).isEmpty()) {
            throw EFillInRefused(NotFilledInRefusal(frenchDate(day)));
        }
        if (const auto carried = CarriedOverTexts(programFolder, current, typedOn)) {
            for (std::size_t i = 0; i < carried->size(); ++i) {
                current.SetValue(section, DrinkKeys[i], (*carried)[i]);
            }
            current.RemoveKey(section, FilledInKey);
        } else {
            current.RemoveSection(section);
        }
    });
}

TodaysRecord ReadTodaysRecord(const QString &programFolder, const TClock &clock)
{
    const TDateTime now = clock();
    const TIniFile log(QDir(programFolder).filePath(QLatin1String(ConsoFile)));
    const IniDocument &current = log.Contents();
    const QByteArray section = openedToday(current, now);
    TodaysRecord record{now.date().addDays(LoadReportSettings(programFolder).dayBefore ? -1 : 0), std::nullopt};
    // Each count as the daily window reads it back, an absent one as 0, as long as the section holds one.
    std::array<qint32, 3> counts{};
    bool any = false;
    for (std::size_t i = 0; i < DrinkKeys.size(); ++i) {
        const std::optional<QByteArray> text = current.Value(section, DrinkKeys[i]);
        any = any || text.has_value();
        counts[i] = IntegerTextOr(text.value_or(QByteArray()), 0);
    }
    if (any) {
        record.counts = DayCounts{counts[0], counts[1], counts[2]};
    }
    return record;
}

void CorrectToday(const QString &programFolder, const DayCounts &counts, const TClock &clock)
{
    const TDateTime now = clock();
    checkCounts(counts);
    TIniFile log(QDir(programFolder).filePath(QLatin1String(ConsoFile)));
    // Decided on the log as it is under the lock: a new day the daily window opened meanwhile is its own to ask for.
    log.Update([&](IniDocument &current) {
        const QByteArray section = openedToday(current, now);
        current.SetValue(section, BeerKey, QByteArray::number(counts.beer));
        current.SetValue(section, WineKey, QByteArray::number(counts.wine));
        current.SetValue(section, AlcoolKey, QByteArray::number(counts.alcool));
        current.RemoveKey(section, FilledInKey);
        if (counts.Total() >= 1) {
            current.SetValue(ParamSection, StopDateKey, section);
        }
    });
}
