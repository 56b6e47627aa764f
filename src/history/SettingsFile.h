#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

class IniDocument;

// Setup.ini as the report's settings dialog edits it: the daily window's tolerance (PARAM) and the report's own keys
// (BILAN), each with the rule its reader applies. The file is the user's: the dialog changes only the keys the user
// changed, and every other byte, captions included, stays as it was. A key the user empties is removed: absent is the
// default, for every one of them.
enum class Setting
{
    Tolerance,
    BeerCl,
    BeerDegree,
    WineCl,
    WineDegree,
    AlcoolCl,
    AlcoolDegree,
    DayBefore,
    Sex,
    GoalWeek,
    GoalDryDays,
    GoalDay,
};

inline constexpr std::array<Setting, 12> AllSettings = {
    Setting::Tolerance,  Setting::BeerCl,   Setting::BeerDegree,   Setting::WineCl,
    Setting::WineDegree, Setting::AlcoolCl, Setting::AlcoolDegree, Setting::DayBefore,
    Setting::Sex,        Setting::GoalWeek, Setting::GoalDryDays,  Setting::GoalDay,
};

// "PARAM" for the tolerance, "BILAN" for the rest.
const char *SectionOf(Setting setting);
// "Tolerance", "BeerCl" …
const char *KeyOf(Setting setting);

// The text the file holds for the setting, as every value is read (blanks and quotes around it removed); empty when the
// key is absent.
QByteArray SettingText(const IniDocument &setup, Setting setting);

// The value a text gives the setting, by the rule its reader applies, written as the dialog writes it: the tolerance
// by the daily window's integer-text rule, as a decimal number ("0x0A" is "10"); a size or a strength as a positive
// number to the hundredth, within what a glass can hold, with a decimal comma and no needless zero ("5.50" is "5,5");
// a goal's part by its one rule ("12.5" is "12,5"); DayBefore "1"; Sex "F" or "M" ("f" is "F"). Nothing for a text
// that gives no value, an empty one included: the key's default then holds, as when it is absent.
std::optional<QByteArray> SettingValue(Setting setting, QByteArrayView text);

// Writes the texts given for the settings the user changed into programFolder's Setup.ini, in one durable replacement
// under the folder's lock, decided from the file as it is then: an empty text removes the key; any other is written as
// SettingValue writes it, unless the file already holds a text that gives the same value, which then stays as it is.
// Nothing else in the file changes, a change made meanwhile by the daily window or an editor included, and when
// nothing needs changing the file is not written at all. Every text but the empty one must give a value. Throws
// EIniFileException naming the file when the system refuses, and then nothing has changed. Answers whether it wrote.
bool WriteSettings(const QString &programFolder, const QList<std::pair<Setting, QByteArray>> &texts);
