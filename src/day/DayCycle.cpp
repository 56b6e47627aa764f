#include "dialogs/MessageBox.h"
#include "store/ConsoLog.h"
#include "store/DurableFile.h"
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
    if (!OpenDay(now)) {
        RequestClose();
    }
}

bool TMainForm::OpenDay(const TDateTime &now)
{
    {
        // Autostart and the daily timer both start the program at login. Of two starts at once, one opens the day
        // and archives the month from the whole log, and the other finds both done: what a start reads to decide
        // what it writes is read under the hold its writes go under, and the other start waits for all of it.
        const LockHold hold(ConsoFileName);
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
            return false;
        }
        if (CanShowWindow()) {
            DayOpened = true;
            ConsoIni->WriteString(ParamSection, DateKey, today);
            UpdateAnalysis();
            UpdateAbstinence();
            return true;
        }
    }
    // The day stays unopened, so that the next start with a screen still asks its question. The box waits for
    // the user, so it comes after the hold, which the other starts are waiting for.
    ShowErrorBox(QStringLiteral("Aucun écran n'est disponible : les verres du jour seront demandés au prochain "
                                "lancement avec un écran"));
    return false;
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
