#include "store/ConsoLog.h"
#include "window/MainUnit.h"

void TMainForm::RollOver(const QByteArray &storedDayKey, qint32 storedMonth)
{
    // The archive is named after the month that has ended, in the year of the last day the log was opened.
    const int year = StrToDateTime(storedDayKey).date().year();
    const QString archiveName = ProgramFolder + ArchiveFileName(year, storedMonth);
    // The log is started afresh only once the archive holds all of it.
    const bool restarted = ConsoIni->ArchiveAndRestart(archiveName, [&](const IniDocument &archive) {
        QList<IniWrite> fresh = {
            {ParamSection, DateKey, storedDayKey},
            {ParamSection, MonthKey, QByteArray::number(Clock().date().month())},
        };
        fresh += CarryOverLastDays(archive);
        return fresh;
    });
    if (!restarted) {
        // The old log stays in use and loses nothing, the archive holding a copy of it. Its month has moved on
        // already, so no roll-over is tried again before the next change of month.
        return;
    }
    // The new log has no stop date: the count of days without alcohol starts again today.
    UpdateAbstinence();
}

QList<IniWrite> TMainForm::CarryOverLastDays(const IniDocument &archive) const
{
    const TDateTime now = Clock();
    QList<IniWrite> days;
    for (int i = 0; i < CarriedDays; ++i) {
        const QByteArray day = DayKey(now.addDays(i - (CarriedDays - 1)));
        for (const char *drink : DrinkKeys) {
            const QByteArray value = archive.Value(day, drink).value_or(QByteArray());
            days.append({day, drink, CarriedText(value)});
        }
    }
    return days;
}
