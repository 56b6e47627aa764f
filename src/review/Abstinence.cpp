#include "Review.h"
#include "store/ConsoLog.h"
#include "window/MainUnit.h"

#include <QLineEdit>

void TMainForm::UpdateAbstinence()
{
    if (CountsSum() != 0) {
        AbstinenceDays = 0;
    } else {
        const TDateTime now = Clock();
        QByteArray stopDate = ConsoIni->ReadString(ParamSection, StopDateKey, {});
        if (stopDate.isEmpty()) {
            // No stop date yet (first run, or a new month's log): the count starts today.
            stopDate = DayKey(now);
            ConsoIni->WriteString(ParamSection, StopDateKey, stopDate);
        }
        const TDateTime stopMoment = StrToDateTime(stopDate + " 00:00:01");
        AbstinenceDays = qint32(WholeDaysBetween(now, stopMoment));
    }
    // Nothing typed yet the day after a day with drinks: the count is not known until today's glasses are.
    const bool nothingTyped =
        EditNbBeer->text().isEmpty() && EditNbWine->text().isEmpty() && EditNbAlcool->text().isEmpty();
    PanelAbstinence->setText(nothingTyped && AbstinenceDays == 1 ? QLatin1String(AbstinenceUnknown)
                                                                 : QString::number(AbstinenceDays));
}
