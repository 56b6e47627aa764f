#pragma once

#include "History.h"

#include <QDate>

#include <array>
#include <optional>

// The measures a doctor uses in a brief intervention, worked out from the diary: the WHO's risk level of the average
// grams of pure alcohol a day, and the AUDIT-C answered from the recorded days. Both are readings of a diary, not a
// diagnosis; the report says so wherever it shows them.

// The World Health Organization's levels of drinking risk, by the average grams of pure alcohol a day.
enum class WhoRisk
{
    Low,
    Medium,
    High,
    VeryHigh,
};

// The most grams a day of the low, medium and high levels: women 20, 40 and 60; men 40, 60 and 100. Above the last,
// the level is very high.
std::array<qint64, 3> WhoUpperBounds(Sex sex);

// The level of total over recordedDays days (1 or more), compared exactly: up to a bound is within it, anything
// above it is in the next level.
WhoRisk WhoRiskOf(Alcohol total, int recordedDays, Sex sex);

// The three questions of the AUDIT-C, answered from the diary rather than from memory, over the recorded days of the
// 365 days ending today, or of the whole history when it is shorter. Rates are per recorded day, a week being 7 days
// and a month 365.25 / 12. Each answer scores 0 to 4, each band from its lower bound:
//   1. How often a drink: 0 never; 1 less than twice a month; 2 twice a month or more; 3 twice a week or more;
//      4 four times a week or more.
//   2. Standard glasses on a typical drinking day, the median of the days with drinks (the mean of the two middle ones
//      for an even count): 0 below 3; 1 from 3; 2 from 5; 3 from 7; 4 from 10.
//   3. How often 6 standard glasses or more: 0 never; 1 less than once a month; 2 once a month or more; 3 once a week
//      or more; 4 five days a week or more.
struct DiaryAuditC
{
    // Fewer recorded days than this say too little of a year to answer from.
    static constexpr int LeastRecordedDays = 30;
    static constexpr int YearDays = 365;

    QDate from; // the first day covered: 364 days before today, or the first recorded day when later
    QDate to;   // today
    int countedDays = 0;
    int recordedDays = 0;
    int drinkingDays = 0;
    int heavyDays = 0;
    std::optional<Alcohol> typicalDay; // the median of the days with drinks; nothing when there is none
    // The three answers, each 0 to 4; all 0 while there are too few recorded days.
    int frequency = 0;
    int quantity = 0;
    int heavyFrequency = 0;

    // The history holds a whole year of days to answer from.
    bool WholeYear() const { return countedDays == YearDays; }
    bool Answered() const { return recordedDays >= LeastRecordedDays; }
    // Out of 12.
    int Score() const { return frequency + quantity + heavyFrequency; }
};

DiaryAuditC AuditCOf(const History &history);

// The Société française d'alcoologie's reading of an AUDIT-C score: from 3 for a woman, from 4 for a man, it suggests
// misuse; from 10, a probable dependence, for both.
inline constexpr int DependenceScore = 10;
int MisuseScore(Sex sex);
