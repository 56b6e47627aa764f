/*
 * Turns the texts of settings into edits of an INI document and writes them under a lock.
 * SettingValue is the one rule for what a text means: edit applies it to the new text and to the
 * text already held, and compares the results. WriteSettings tries the edits on a copy first and
 * updates the file only when that copy changed.
 */
#include "SettingsFile.h"

#include "Drinks.h"
#include "store/ConsoLog.h"
#include "store/DurableFile.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"
#include "store/Settings.h"

#include <QDir>

#include <stdexcept>

namespace {

struct MeasureKey
{
    Setting setting;
    const char *key;
    // The largest value accepted, itself included, in hundredths: 5,5 is 550.
    qint64 most;
};

const MeasureKey measureKeys[] = {
    {Setting::BeerCl, BeerMeasure.clKey, MostClHundredths},
    {Setting::BeerDegree, BeerMeasure.degreeKey, MostDegreeHundredths},
    {Setting::WineCl, WineMeasure.clKey, MostClHundredths},
    {Setting::WineDegree, WineMeasure.degreeKey, MostDegreeHundredths},
    {Setting::AlcoolCl, AlcoolMeasure.clKey, MostClHundredths},
    {Setting::AlcoolDegree, AlcoolMeasure.degreeKey, MostDegreeHundredths},
};

// Null for a setting that is neither a size nor a strength; KeyOf and SettingValue then go on to
// the next kind.
const MeasureKey *measureOf(Setting setting)
{
    for (const MeasureKey &measure : measureKeys) {
        if (measure.setting == setting) {
            return &measure;
        }
    }
    return nullptr;
}

std::optional<GoalPart> goalPartOf(Setting setting)
{
    switch (setting) {
    case Setting::GoalWeek:
        return GoalPart::Week;
    case Setting::GoalDryDays:
        return GoalPart::DryDays;
    case Setting::GoalDay:
        return GoalPart::Day;
    default:
        return std::nullopt;
    }
}

// The edits the texts ask of setup as it is now; none when every text gives what the file holds already.
bool edit(IniDocument &setup, const QList<std::pair<Setting, QByteArray>> &texts)
{
    bool changed = false;
    for (const auto &[setting, text] : texts) {
        if (text.trimmed().isEmpty()) {
            changed |= setup.RemoveKey(SectionOf(setting), KeyOf(setting));
            continue;
        }
        const std::optional<QByteArray> wanted = SettingValue(setting, text);
        if (!wanted) {
            // Thrown while WriteSettings is still editing its copy, so no earlier text of the list
            // has reached the file.
            throw std::invalid_argument("a setting's text gives no value");
        }
        const std::optional<QByteArray> current = setup.Value(SectionOf(setting), KeyOf(setting));
        // Compared as values, not as bytes: a held "5.50" stays when the new text is "5,5". A held
        // text that gives no value never equals wanted, and is overwritten.
        if (current && SettingValue(setting, *current) == wanted) {
            continue;
        }
        setup.SetValue(SectionOf(setting), KeyOf(setting), *wanted);
        changed = true;
    }
    return changed;
}

} // namespace

const char *SectionOf(Setting setting)
{
    return setting == Setting::Tolerance ? ParamSection : BilanSection;
}

const char *KeyOf(Setting setting)
{
    if (const MeasureKey *measure = measureOf(setting)) {
        return measure->key;
    }
    if (const std::optional<GoalPart> part = goalPartOf(setting)) {
        return GoalKey(*part);
    }
    switch (setting) {
    case Setting::Tolerance:
        return ToleranceKey;
    case Setting::DayBefore:
        return DayBeforeKey;
    default:
        break;
    }
    // Only Sex is left here; a new Setting without a case of its own above would take its key.
    return SexKey;
}

QByteArray SettingText(const IniDocument &setup, Setting setting)
{
    return setup.Value(SectionOf(setting), KeyOf(setting)).value_or(QByteArray());
}

std::optional<QByteArray> SettingValue(Setting setting, QByteArrayView text)
{
    if (const MeasureKey *measure = measureOf(setting)) {
        const std::optional<qint64> hundredths = PositiveHundredths(text);
        return hundredths && *hundredths <= measure->most ? std::optional(HundredthsText(*hundredths)) : std::nullopt;
    }
    if (const std::optional<GoalPart> part = goalPartOf(setting)) {
        const std::optional<qint64> tenths = GoalTenthsOf(*part, text);
        return tenths ? std::optional(GoalValueText(*tenths)) : std::nullopt;
    }
    switch (setting) {
    case Setting::Tolerance:
        if (const std::optional<qint32> tolerance = IntegerText(text)) {
            return QByteArray::number(*tolerance);
        }
        return std::nullopt;
    case Setting::DayBefore:
        // An empty optional never equals 1, so a text that is no integer gives nothing, like any
        // other number.
        return IntegerText(text) == 1 ? std::optional(QByteArray("1")) : std::nullopt;
    default:
        break;
    }
    // Case is forgiven, blanks are not: "f" gives "F", " f" gives nothing.
    const QByteArray sex = text.toByteArray().toUpper();
    return sex == "F" || sex == "M" ? std::optional(sex) : std::nullopt;
}

bool WriteSettings(const QString &programFolder, const QList<std::pair<Setting, QByteArray>> &texts)
{
    const QString fileName = QDir(programFolder).filePath(QLatin1String(SetupFile));
    // Decided from the file as it is under the hold the write goes under: the daily window writes its captions into
    // the same file at its start, and an editor may have saved it since the dialog opened.
    const LockHold hold(fileName);
    TIniFile setup(fileName);
    IniDocument wanted = setup.Contents();
    if (!edit(wanted, texts)) {
        return false;
    }
    // The same edits run again on the document Update passes, since the first run changed only the
    // copy.
    setup.Update([&](IniDocument &current) { edit(current, texts); });
    return true;
}
