#include "Drinks.h"

#include "store/ConsoLog.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"
#include "store/Settings.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Floor division, so that rounding half up also holds below zero (a count typed as "-1" is a count like another).
qint64 floorDivided(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

// floor(micrograms / (unit x days) + 1/2), exactly while the numbers are whole in a double; beyond, as near as a
// double goes, which only counts typed in the billions reach.
qint64 roundedHalfUp(double micrograms, double unit, qint64 days)
{
    const double numerator = 2 * micrograms + unit * double(days);
    const double denominator = 2 * unit * double(days);
    constexpr double exactUpTo = 9007199254740992.0; // 2^53
    if (std::abs(numerator) < exactUpTo && denominator < exactUpTo) {
        return floorDivided(qint64(numerator), qint64(denominator));
    }
    return qint64(std::floor(numerator / denominator));
}

DrinkMeasure measureOf(const IniDocument &setup, const MeasureSetting &setting)
{
    DrinkMeasure measure{qint64(std::llround(setting.defaultCl * 100)),
                         qint64(std::llround(setting.defaultDegree * 100))};
    const auto read = [&](const char *key, qint64 most, qint64 &into) {
        const std::optional<QByteArray> text = setup.Value(BilanSection, key);
        if (const std::optional<qint64> hundredths = text ? PositiveHundredths(*text) : std::nullopt;
            hundredths && *hundredths <= most) {
            into = *hundredths;
        }
    };
    read(setting.clKey, MostClHundredths, measure.clHundredths);
    read(setting.degreeKey, MostDegreeHundredths, measure.degreeHundredths);
    return measure;
}

} // namespace

qint64 TenthsOfStandardGlasses(Alcohol total, qint64 days)
{
    return roundedHalfUp(total.Micrograms(), Alcohol::MicrogramsPerStandardGlass / 10, days);
}

qint64 TenthsOfGrams(Alcohol total, qint64 days)
{
    return roundedHalfUp(total.Micrograms(), Alcohol::MicrogramsPerGram / 10, days);
}

QString TenthsText(qint64 tenths)
{
    const qint64 whole = floorDivided(tenths, 10);
    const qint64 tenth = tenths - 10 * whole;
    if (tenths < 0 && tenth != 0) {
        // -0,3 is -1 + 0,7 in floor terms; written the way people read it.
        return QStringLiteral("-%1,%2").arg(-(whole + 1)).arg(10 - tenth);
    }
    return QStringLiteral("%1,%2").arg(whole).arg(tenth);
}

Alcohol DrinkMeasure::OfOne() const
{
    // count x cl x 10 x degree / 100 x 0.8 grams = cl in hundredths x degree in hundredths x 8 micrograms.
    return Alcohol::OfMicrograms(double(clHundredths * degreeHundredths * 8));
}

Alcohol ReportSettings::AlcoholOf(const DayCounts &counts) const
{
    return Alcohol::OfMicrograms(double(counts.beer) * measures[0].OfOne().Micrograms() +
                                 double(counts.wine) * measures[1].OfOne().Micrograms() +
                                 double(counts.alcool) * measures[2].OfOne().Micrograms());
}

std::optional<qint64> PositiveHundredths(QByteArrayView text)
{
    qint64 whole = 0;
    qsizetype at = 0;
    // Seven digits are far past any measure and still far from what 64 bits hold.
    constexpr qsizetype mostDigits = 7;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (at == mostDigits) {
            return std::nullopt;
        }
        whole = 10 * whole + (text[at] - '0');
        ++at;
    }
    if (at == 0) {
        return std::nullopt;
    }
    qint64 hundredths = 100 * whole;
    if (at < text.size()) {
        if (text[at] != '.' && text[at] != ',') {
            return std::nullopt;
        }
        ++at;
        const qsizetype decimals = at;
        if (at == text.size()) {
            return std::nullopt;
        }
        for (; at < text.size(); ++at) {
            if (text[at] < '0' || text[at] > '9') {
                return std::nullopt;
            }
            const int digit = text[at] - '0';
            switch (at - decimals) {
            case 0:
                hundredths += 10 * digit;
                break;
            case 1:
                hundredths += digit;
                break;
            case 2:
                hundredths += digit >= 5 ? 1 : 0;
                break;
            default:
                break;
            }
        }
    }
    return hundredths > 0 ? std::optional<qint64>(hundredths) : std::nullopt;
}

QByteArray HundredthsText(qint64 hundredths)
{
    QByteArray text = QByteArray::number(hundredths / 100);
    const qint64 decimals = hundredths % 100;
    if (decimals != 0) {
        text += ',' + QByteArray::number(decimals / 10);
        if (decimals % 10 != 0) {
            text += QByteArray::number(decimals % 10);
        }
    }
    return text;
}

const char *GoalKey(GoalPart part)
{
    switch (part) {
    case GoalPart::Week:
        return GoalWeekKey;
    case GoalPart::DryDays:
        return GoalDryDaysKey;
    case GoalPart::Day:
        break;
    }
    return GoalDayKey;
}

qint64 GoalMostTenths(GoalPart part)
{
    // A goal is at most what a week can hold: seven days without alcohol. Glasses have no such bound; 999,9 is far past
    // any week anyone survives, and keeps a typo of a digit too many from passing for a goal.
    return part == GoalPart::DryDays ? 70 : 9999;
}

std::optional<qint64> GoalTenthsOf(GoalPart part, QByteArrayView text)
{
    const auto digit = [&](qsizetype at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    qint64 tenths = 0;
    qsizetype at = 0;
    // Leading zeros are digits like others; a value past the most stops the reading, so no length can overflow.
    for (; digit(at); ++at) {
        tenths = std::min(10 * tenths + 10 * (text[at] - '0'), GoalMostTenths(part) + 1);
    }
    if (at == 0) {
        return std::nullopt;
    }
    if (at < text.size()) {
        // One decimal, after a point or a comma, and nothing more.
        if ((text[at] != '.' && text[at] != ',') || !digit(at + 1) || at + 2 != text.size()) {
            return std::nullopt;
        }
        tenths += text[at + 1] - '0';
    }
    return tenths <= GoalMostTenths(part) ? std::optional<qint64>(tenths) : std::nullopt;
}

QByteArray GoalValueText(qint64 tenths)
{
    const QByteArray whole = QByteArray::number(tenths / 10);
    return tenths % 10 == 0 ? whole : whole + ',' + QByteArray::number(tenths % 10);
}

std::optional<qint64> Goal::Of(GoalPart part) const
{
    switch (part) {
    case GoalPart::Week:
        return week;
    case GoalPart::DryDays:
        return dryDays;
    case GoalPart::Day:
        break;
    }
    return day;
}

ReportSettings ReadReportSettings(const IniDocument &setup)
{
    ReportSettings settings;
    settings.measures = {measureOf(setup, BeerMeasure), measureOf(setup, WineMeasure), measureOf(setup, AlcoolMeasure)};
    settings.dayBefore = IntegerText(setup.Value(BilanSection, DayBeforeKey).value_or(QByteArray())) == 1;
    const QByteArray sex = setup.Value(BilanSection, SexKey).value_or(QByteArray()).toUpper();
    if (sex == "F") {
        settings.sex = Sex::Female;
    } else if (sex == "M") {
        settings.sex = Sex::Male;
    }
    const auto goal = [&](GoalPart part) {
        const std::optional<QByteArray> text = setup.Value(BilanSection, GoalKey(part));
        return text ? GoalTenthsOf(part, *text) : std::nullopt;
    };
    settings.goal = {goal(GoalPart::Week), goal(GoalPart::DryDays), goal(GoalPart::Day)};
    return settings;
}

ReportSettings LoadReportSettings(const QString &programFolder)
{
    const TIniFile setup(QDir(programFolder).filePath(QLatin1String(SetupFile)));
    return ReadReportSettings(setup.Contents());
}
