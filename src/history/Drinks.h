#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <compare>
#include <optional>

class IniDocument;

// The glasses of one recorded day, as they were typed. Each count follows the integer-text rule, as in the daily
// window: a value that is not integer text counts 0, and an empty or absent one adds nothing.
struct DayCounts
{
    qint32 beer = 0;
    qint32 wine = 0;
    qint32 alcool = 0;

    // In 64 bits: three 32-bit counts can add up past what 32 bits hold.
    qint64 Total() const { return qint64(beer) + wine + alcool; }

    bool operator==(const DayCounts &) const = default;
};

// An amount of pure alcohol. It is held exactly, as a whole number of micrograms: a count times a glass's size and
// strength, each read to the hundredth, is always one, so that a day of exactly 2 standard glasses is never taken for
// more by a rounding, and sums and comparisons stay exact. A double holds such numbers exactly up to 2^53 micrograms,
// nine hundred million standard glasses; past that (counts typed by hand in the billions) it stays close, and never
// overflows.
class Alcohol
{
public:
    static constexpr double MicrogramsPerGram = 1e6;
    // The French guideline's standard glass: 10 g of pure alcohol.
    static constexpr double MicrogramsPerStandardGlass = 1e7;

    constexpr Alcohol() = default;
    static constexpr Alcohol OfMicrograms(double micrograms) { return Alcohol(micrograms); }
    // A whole number of standard glasses or of grams: the thresholds the report compares with.
    static constexpr Alcohol OfStandardGlasses(qint64 glasses)
    {
        return Alcohol(double(glasses) * MicrogramsPerStandardGlass);
    }
    static constexpr Alcohol OfGrams(qint64 grams) { return Alcohol(double(grams) * MicrogramsPerGram); }
    // Tenths of a standard glass, as a goal is set ("12,5"): whole micrograms too, so compared exactly.
    static constexpr Alcohol OfTenthsOfStandardGlasses(qint64 tenths)
    {
        return Alcohol(double(tenths) * (MicrogramsPerStandardGlass / 10));
    }

    constexpr double Micrograms() const { return m_micrograms; }
    constexpr double Grams() const { return m_micrograms / MicrogramsPerGram; }
    constexpr double StandardGlasses() const { return m_micrograms / MicrogramsPerStandardGlass; }
    // None at all, or less: the day's own line for a day without alcohol.
    constexpr bool IsNone() const { return m_micrograms <= 0; }

    constexpr Alcohol &operator+=(Alcohol other)
    {
        m_micrograms += other.m_micrograms;
        return *this;
    }
    constexpr friend Alcohol operator+(Alcohol a, Alcohol b) { return a += b; }
    // n times as much: an average over n days compares with a threshold as the total does with n thresholds.
    constexpr friend Alcohol operator*(Alcohol a, qint64 n) { return Alcohol(a.m_micrograms * double(n)); }
    constexpr auto operator<=>(const Alcohol &) const = default;

private:
    constexpr explicit Alcohol(double micrograms) : m_micrograms(micrograms) {}

    double m_micrograms = 0;
};

// The number of tenths of a standard glass that total over days gives, rounded half up, exactly: what "2,9 verres
// standard" shows. days is 1 or more.
qint64 TenthsOfStandardGlasses(Alcohol total, qint64 days = 1);
// The number of tenths of a gram a day, rounded half up, exactly: "14,3 g".
qint64 TenthsOfGrams(Alcohol total, qint64 days = 1);
// A number of tenths with one decimal and a decimal comma: "2,9", "0,0", "-0,3".
QString TenthsText(qint64 tenths);

// What one glass of a kind holds: its size in centilitres and its strength in degrees (percent of alcohol by
// volume), each to the hundredth, kept as whole hundredths so that what they give stays exact.
struct DrinkMeasure
{
    qint64 clHundredths = 0;
    qint64 degreeHundredths = 0;

    double Cl() const { return double(clHundredths) / 100; }
    double Degree() const { return double(degreeHundredths) / 100; }
    // Grams = cl x 10 x degree / 100 x 0.8 (the density of alcohol), for one glass.
    Alcohol OfOne() const;

    bool operator==(const DrinkMeasure &) const = default;
};

enum class Sex
{
    Female,
    Male,
};

// A goal of one's own, beside the guideline: Setup.ini's BILAN keys GoalWeek (at most that many standard glasses a
// week), GoalDryDays (at least that many days without alcohol a week) and GoalDay (at most that many standard glasses
// in a day). Each part is optional; a week is reviewed against the parts that are set (Guideline.h, GoalReview).
enum class GoalPart
{
    Week,
    DryDays,
    Day,
};

inline constexpr std::array<GoalPart, 3> GoalParts = {GoalPart::Week, GoalPart::DryDays, GoalPart::Day};

// The part's key in section BILAN: "GoalWeek", "GoalDryDays", "GoalDay".
const char *GoalKey(GoalPart part);
// The largest value the part takes, in tenths: 7 days a week for GoalDryDays, 999,9 standard glasses for the others.
qint64 GoalMostTenths(GoalPart part);
// The one rule for a goal's value, which the report's reading and the settings dialog share: a whole number, or one
// with one decimal after a point or a comma ("12", "12,5", "0.5"), from 0 to the part's most, in tenths (125 for
// "12,5"). Nothing for any other text, an empty one included: the part is then not set. A value read from Setup.ini has
// the blanks and quotes around it removed first, as every value is.
std::optional<qint64> GoalTenthsOf(GoalPart part, QByteArrayView text);
inline bool IsGoalValue(GoalPart part, QByteArrayView text)
{
    return GoalTenthsOf(part, text).has_value();
}
// How a value is written in Setup.ini, and read by GoalTenthsOf again: "12", "12,5".
QByteArray GoalValueText(qint64 tenths);

struct Goal
{
    // In tenths of a standard glass (week, day) or of a day (dryDays); nothing for a part not set.
    std::optional<qint64> week;
    std::optional<qint64> dryDays;
    std::optional<qint64> day;

    std::optional<qint64> Of(GoalPart part) const;
    // Whether any part is set: without one, the guideline is the report's only yardstick.
    bool IsSet() const { return week || dryDays || day; }

    bool operator==(const Goal &) const = default;
};

// How the report reads the log, from Setup.ini's section BILAN, which the daily window never reads nor writes and the
// report only reads.
struct ReportSettings
{
    // Beer, wine, spirits, in the order of the log's keys. The defaults are the daily window's captions: 33 cl of
    // beer at 5 %, 12 cl of wine at 12 %, 5 cl of spirits at 40 %.
    std::array<DrinkMeasure, 3> measures = {{{3300, 500}, {1200, 1200}, {500, 4000}}};
    // The glasses typed on a day are those of the day before, as the daily window's help box asks ("votre
    // consommation d'alcool de la veille"): a log section's counts belong to the day before its key.
    bool dayBefore = false;
    // Nothing when unset: the report then gives the readings for women and for men.
    std::optional<Sex> sex;
    // Unset unless one of the goal's keys holds a value by GoalTenthsOf.
    Goal goal;

    // The pure alcohol of a day's glasses, by the glasses' measures.
    Alcohol AlcoholOf(const DayCounts &counts) const;

    bool operator==(const ReportSettings &) const = default;
};

// The settings a Setup.ini holds; the defaults for what it lacks. A size or a strength that is absent or not a
// positive number keeps its default, and so does one no glass can have (more than 1000 cl, more than 100 degrees).
// DayBefore is set by 1, by the integer-text rule; Sex by F or M, in either case; each part of the goal by
// GoalTenthsOf.
ReportSettings ReadReportSettings(const IniDocument &setup);
// Those of programFolder's Setup.ini, read as it is now. No file gives the defaults; nothing is written.
ReportSettings LoadReportSettings(const QString &programFolder);

// The largest size and strength a glass can have, in hundredths: more is a typo or a unit mistaken, not a glass.
inline constexpr qint64 MostClHundredths = 1000 * 100;
inline constexpr qint64 MostDegreeHundredths = 100 * 100;

// A positive decimal number as a size or a strength is written, in hundredths: digits, then optionally a decimal
// point or comma and more digits ("33", "5,5", "12.5"), rounded half up to the hundredth. Nothing for any other text
// or for a number that is 0 once rounded.
std::optional<qint64> PositiveHundredths(QByteArrayView text);
// A number of hundredths as Setup.ini is given one by the settings dialog, and read by PositiveHundredths again: a
// decimal comma, and no needless zero: "33", "5,5", "12,25".
QByteArray HundredthsText(qint64 hundredths);
