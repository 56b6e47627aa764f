#include "Review.h"
#include "store/ConsoLog.h"
#include "window/MainUnit.h"

#include <QLineEdit>

qint32 DaysSinceStopDate(TIniFile &log, const TDateTime &now)
{
    QByteArray stopDate = log.ReadString(ParamSection, StopDateKey, {});
    if (stopDate.isEmpty()) {
        // No stop date yet (first run, or a new month's log): the count starts today.
        stopDate = DayKey(now);
        log.WriteString(ParamSection, StopDateKey, stopDate);
    }
    const TDateTime stopMoment = StrToDateTime(stopDate + " 00:00:01");
    return qint32(WholeDaysBetween(now, stopMoment));
}

void TMainForm::UpdateAbstinence()
{
    AbstinenceDays = CountsSum() != 0 ? 0 : DaysSinceStopDate(*ConsoIni, Clock());
    ShowAbstinence();
}

void TMainForm::ShowAbstinence()
{
    // Nothing typed yet the day after a day with drinks: the count is not known until today's glasses are.
    const bool nothingTyped =
        EditNbBeer->text().isEmpty() && EditNbWine->text().isEmpty() && EditNbAlcool->text().isEmpty();
    PanelAbstinence->setText(nothingTyped && AbstinenceDays == 1 ? QLatin1String(AbstinenceUnknown)
                                                                 : QString::number(AbstinenceDays));
}
