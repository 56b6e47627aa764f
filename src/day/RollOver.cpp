#include "day/DayStart.h"
#include "review/Review.h"
#include "store/ConsoLog.h"

void TDayStart::RollOver(const QByteArray &storedDayKey, qint32 storedMonth)
{
    // The archive is named after the month that has ended, in the year of the last day the log was opened.
    const int year = StrToDateTime(storedDayKey).date().year();
    const QString archiveName = ProgramFolder + ArchiveFileName(year, storedMonth);
    // The log is started afresh only once the archive holds all of it.
    ConsoIni->ArchiveAndRestart(archiveName, [&](const IniDocument &archive) {
        QList<IniWrite> fresh = {
            {ParamSection, DateKey, storedDayKey},
            {ParamSection, MonthKey, QByteArray::number(Now.date().month())},
        };
        fresh += CarryOverLastDays(archive);
        return fresh;
    });
    // The new log has no stop date: the count of days without alcohol starts again today.
    AbstinenceDays = DaysSinceStopDate(*ConsoIni, Clock());
}

QList<IniWrite> TDayStart::CarryOverLastDays(const IniDocument &archive) const
{
    QList<IniWrite> days;
    for (int i = 0; i < 10; ++i) {
        const QByteArray day = DayKey(Now.addDays(i - 9));
        for (const char *drink : DrinkKeys) {
            const QByteArray value = archive.Value(day, drink).value_or(QByteArray());
            days.append({day, drink, value.isEmpty() ? QByteArray("0") : value});
        }
    }
    return days;
}
