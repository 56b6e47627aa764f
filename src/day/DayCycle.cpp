#include "dialogs/MessageBox.h"
#include "store/ConsoLog.h"
#include "window/MainUnit.h"

#include <QLineEdit>

void TMainForm::FormCreate()
{
    DayOpened = false;
    ConsoFileName = ProgramFolder + QLatin1String(ConsoFile);
    ConsoIni = std::make_unique<TIniFile>(ConsoFileName);
    SetupFileName = ProgramFolder + QLatin1String(SetupFile);
    DayTotals.fill(0);
    AbstinenceDays = 0;
}

void TMainForm::FormDestroy()
{
    ConsoIni.reset();
}

void TMainForm::FormShow()
{
    // One reading of the clock for the month and the day key, so that they cannot disagree at midnight. The
    // roll-over, the analysis and the abstinence count read the clock for themselves.
    const TDateTime now = Clock();
    EditNbWine->setFocus();
    LoadSettings();

    const QByteArray storedDayKey = ConsoIni->ReadString(ParamSection, DateKey, {});
    const qint32 storedMonth = ConsoIni->ReadInteger(ParamSection, MonthKey, -1);
    ConsoIni->WriteInteger(ParamSection, MonthKey, now.date().month());
    if (storedMonth != -1 && storedMonth != now.date().month()) {
        RollOver(storedDayKey, storedMonth);
    }

    const QByteArray today = DayKey(now);
    if (!storedDayKey.isEmpty() && storedDayKey == today) {
        // Today has been handled already.
        RequestClose();
        return;
    }
    if (!CanShowWindow()) {
        // The day stays unopened, so that the next start with a screen still asks its question.
        ShowErrorBox(QStringLiteral("Aucun écran n'est disponible : les verres du jour seront demandés au prochain "
                                    "lancement avec un écran"));
        RequestClose();
        return;
    }
    DayOpened = true;
    ConsoIni->WriteString(ParamSection, DateKey, today);
    UpdateAnalysis();
    UpdateAbstinence();
}

void TMainForm::SaveToday()
{
    const QByteArray day = DayKey(Clock());
    // The three counts land in one replacement of the file, so a crash can never leave the day half written.
    ConsoIni->WriteValues({
        {day, BeerKey, QByteArray::number(Count(EditNbBeer))},
        {day, WineKey, QByteArray::number(Count(EditNbWine))},
        {day, AlcoolKey, QByteArray::number(Count(EditNbAlcool))},
    });
    UpdateAbstinence();
}

void TMainForm::FormClose()
{
    if (!DayOpened) {
        return;
    }
    SaveToday();
    if (CountsSum() >= 1) {
        ConsoIni->WriteString(ParamSection, StopDateKey, DayKey(Clock()));
    }
}
