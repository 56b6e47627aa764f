#include "store/ConsoLog.h"
#include "window/MainUnit.h"

void TMainForm::RollOver(const QByteArray &storedDayKey, qint32 storedMonth, const TDateTime &now)
{
    // The archive is named after the month that has ended, in the year of the last day the log was opened.
    const int year = StrToDateTime(storedDayKey).date().year();
    const QString archiveName = ProgramFolder + ArchiveFileName(year, storedMonth);
    // The log is started afresh only once the archive holds all of it.
    ConsoIni->ArchiveAndRestart(archiveName, [&](const IniDocument &archive) {
        QList<IniWrite> fresh = {
            {ParamSection, DateKey, storedDayKey},
            {ParamSection, MonthKey, QByteArray::number(now.date().month())},
        };
        fresh += CarryOverLastDays(archive, now);
        return fresh;
    });
    // The new log has no stop date: the count of days without alcohol starts again today.
    UpdateAbstinence();
}

QList<IniWrite> TMainForm::CarryOverLastDays(const IniDocument &archive, const TDateTime &now) const
{
    QList<IniWrite> days;
    for (int i = 0; i < 10; ++i) {
        const QByteArray day = DayKey(now.addDays(i - 9));
        for (const char *drink : DrinkKeys) {
            const QByteArray value = archive.Value(day, drink).value_or(QByteArray());
            days.append({day, drink, value.isEmpty() ? QByteArray("0") : value});
        }
    }
    return days;
}
