/*
 * Fills seven labels and the tolerance from the settings file. A caption that is missing or empty
 * takes its default text, which is also written back to the file; the tolerance is only read.
 */
#include "store/Settings.h"

#include "MainUnit.h"
#include "store/AnsiText.h"
#include "store/ConsoLog.h"

namespace {

// Pairs a setting with a pointer to member, so that one static table serves whichever form runs
// LoadSettings.
struct CaptionTarget
{
    CaptionSetting setting;
    TLabel *TMainForm::*label;
};

} // namespace

void TMainForm::LoadSettings()
{
    // In the order the settings file lists them.
    static constexpr CaptionTarget captionTargets[] = {
        {BeerComment, &TMainForm::Label1},    {BeerCc, &TMainForm::Label5},        {WineComment, &TMainForm::Label2},
        {WineCc, &TMainForm::Label6},         {AlcoolComment, &TMainForm::Label3}, {AlcoolCc, &TMainForm::Label4},
        {AnalyzeComment, &TMainForm::Label7},
    };
    TIniFile setup(SetupFileName);
    for (const CaptionTarget &target : captionTargets) {
        QByteArray caption = setup.ReadString(ParamSection, target.setting.key, {});
        if (caption.isEmpty()) {
            caption = target.setting.defaultText;
            setup.WriteString(ParamSection, target.setting.key, caption);
        }
        (this->*target.label)->SetCaption(DecodeAnsiText(caption));
    }
    Tolerance = setup.ReadInteger(ParamSection, ToleranceKey, DefaultTolerance);
}
