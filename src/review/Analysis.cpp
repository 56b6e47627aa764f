#include "Review.h"
#include "store/ConsoLog.h"
#include "store/IntegerText.h"
#include "window/MainUnit.h"

QString AverageText(qint64 tenDayTotal)
{
    const qint64 whole = tenDayTotal / 10;
    const qint64 tenths = tenDayTotal - 10 * whole;
    QString text = QString::number(whole);
    if (tenths > 0) {
        text += QLatin1Char('.') + QString::number(tenths);
    }
    return text;
}

void TMainForm::UpdateAnalysis()
{
    const TDateTime now = Clock();
    // One reading of the log for all thirty values: they come from one state of the file, and a keystroke costs
    // one access to it rather than thirty.
    const IniDocument &log = ConsoIni->Contents();
    qint64 tenDayTotal = 0;
    for (int i = 0; i < 10; ++i) {
        const QByteArray day = DayKey(now.addDays(i - 9));
        qint64 dayTotal = 0;
        for (const char *drink : DrinkKeys) {
            // Days without a section and values that are not numbers count as nothing.
            dayTotal += IntegerTextOr(log.Value(day, drink).value_or(QByteArray()), 0);
        }
        DayTotals[std::size_t(i)] = dayTotal;
        tenDayTotal += dayTotal;
    }
    Panel1->setText(AverageText(tenDayTotal) + QLatin1String(AverageUnit));
    DrawChart();
}
