/*
 * Fills Captions and Tolerance from the setup file in ProgramFolder, matching each caption to its
 * setting by index.
 */
#include "Settings.h"

#include "AnsiText.h"
#include "ConsoLog.h"
#include "day/DayStart.h"

void TDayStart::LoadSettings()
{
    TIniFile setup(ProgramFolder + QLatin1String(SetupFile));
    for (std::size_t i = 0; i < CaptionSettings.size(); ++i) {
        const CaptionSetting &setting = CaptionSettings[i];
        QByteArray caption = setup.ReadString(ParamSection, setting.key, {});
        // An entry that is present but empty counts as missing, so its default overwrites it.
        if (caption.isEmpty()) {
            caption = setting.defaultText;
            setup.WriteString(ParamSection, setting.key, caption);
        }
        Captions[i] = DecodeAnsiText(caption);
    }
    Tolerance = setup.ReadInteger(ParamSection, ToleranceKey, DefaultTolerance);
}
