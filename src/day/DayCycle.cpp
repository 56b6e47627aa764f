#include "DayStart.h"
#include "store/AnsiText.h"
#include "store/ConsoLog.h"
#include "store/IntegerText.h"
#include "store/Settings.h"
#include "window/MainUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>

QString ProgramFolderOf(const QString &folder)
{
    const QString chosen = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(chosen).absolutePath() + QLatin1Char('/');
}

TDayStart::TDayStart(TClock clock, QString programFolder)
    : ConsoIni(std::make_unique<TIniFile>(programFolder + QLatin1String(ConsoFile))), Clock(std::move(clock)),
      ProgramFolder(std::move(programFolder))
{
    for (std::size_t i = 0; i < CaptionSettings.size(); ++i) {
        Captions[i] = DecodeAnsiText(CaptionSettings[i].defaultText);
    }
}

void TDayStart::Run()
{
    Now = Clock();
    LoadSettings();

    const QByteArray storedDayKey = ConsoIni->ReadString(ParamSection, DateKey, {});
    const qint32 storedMonth = ConsoIni->ReadInteger(ParamSection, MonthKey, -1);
    ConsoIni->WriteInteger(ParamSection, MonthKey, Now.date().month());
    if (storedMonth != -1 && storedMonth != Now.date().month()) {
        RollOver(storedDayKey, storedMonth);
    }

    DayHandled = !storedDayKey.isEmpty() && storedDayKey == DayKey(Now);
    Finished = true;
}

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

qint32 TMainForm::Count(const QLineEdit *field)
{
    return IntegerTextOr(field->text().toUtf8(), 0);
}

qint64 TMainForm::CountsSum() const
{
    return qint64(Count(EditNbBeer)) + Count(EditNbWine) + Count(EditNbAlcool);
}

void TMainForm::FormShow()
{
    EditNbWine->setFocus();
    if (!StartUp) {
        StartUp = std::make_unique<TDayStart>(Clock, ProgramFolder);
        // What the start-up read before a refused write shows all the same.
        const auto showRead = qScopeGuard([this] { ShowStartUp(); });
        StartUp->Run();
    } else {
        ShowStartUp();
    }
    if (!StartUp->Finished) {
        // The program ran it before building the window, and a write was refused: the error box has been shown.
        return;
    }
    if (StartUp->DayHandled) {
        Close();
        return;
    }
    DayOpened = true;
    ConsoIni->WriteString(ParamSection, DateKey, DayKey(StartUp->Now));
    UpdateAnalysis();
    UpdateAbstinence();
}

void TMainForm::ShowStartUp()
{
    // In the order of CaptionSettings.
    const std::array<TLabel *, 7> captioned = {Label1, Label5, Label2, Label6, Label3, Label4, Label7};
    for (std::size_t i = 0; i < captioned.size(); ++i) {
        captioned[i]->SetCaption(StartUp->Captions[i]);
    }
    Tolerance = StartUp->Tolerance;
    if (StartUp->ConsoIni) {
        ConsoIni = std::move(StartUp->ConsoIni);
    }
    if (StartUp->AbstinenceDays) {
        AbstinenceDays = *StartUp->AbstinenceDays;
        ShowAbstinence();
    }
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
