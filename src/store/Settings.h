#pragma once

// "Setup.ini" lets the user reword the window's questions and set the tolerance. Every caption missing from it is
// written back with its default, so after the first run the file lists them all, ready for editing.

struct CaptionSetting
{
    const char *key;
    const char *defaultText; // Windows-1252, as the file has always held it
};

inline constexpr CaptionSetting BeerComment{"BeerComment", "Nombre de verres de bi\xE8re :"};
inline constexpr CaptionSetting BeerCc{"BeerCc", "(33cl = 1 verre)"};
inline constexpr CaptionSetting WineComment{"WineComment", "Nombre de verres de vin :"};
inline constexpr CaptionSetting WineCc{"WineCc", "(12cl = 1 verre)"};
inline constexpr CaptionSetting AlcoolComment{"AlcoolComment", "Nombre de verres d'alcool :"};
inline constexpr CaptionSetting AlcoolCc{"AlcoolCc", "(5cl = 1 verre)"};
inline constexpr CaptionSetting AnalyzeComment{"AnalyzeComment", "Analyse sur les 10 derniers jours"};

inline constexpr char ToleranceKey[] = "Tolerance";
inline constexpr int DefaultTolerance = 3;

// Section "BILAN" is the report's alone: the daily window reads only PARAM and never writes BILAN, and the report only
// reads it. What one glass of each kind holds, in centilitres and in degrees (percent of alcohol by volume), decides
// how many standard glasses of 10 g of pure alcohol a count is; DayBefore says which day the glasses typed on a day
// belong to; Sex chooses the thresholds that differ for women and men.
inline constexpr char BilanSection[] = "BILAN";

struct MeasureSetting
{
    const char *clKey;
    const char *degreeKey;
    double defaultCl;
    double defaultDegree;
};

// In the order of the log's drinks: beer, wine, spirits. The defaults are the daily window's captions' sizes.
inline constexpr MeasureSetting BeerMeasure{"BeerCl", "BeerDegree", 33, 5};
inline constexpr MeasureSetting WineMeasure{"WineCl", "WineDegree", 12, 12};
inline constexpr MeasureSetting AlcoolMeasure{"AlcoolCl", "AlcoolDegree", 5, 40};

inline constexpr char DayBeforeKey[] = "DayBefore";
inline constexpr char SexKey[] = "Sex";

// A goal of one's own beside the guideline, each part optional: at most GoalWeek standard glasses a week, at least
// GoalDryDays days without alcohol a week, at most GoalDay standard glasses in a day. The report reads them and its
// settings dialog writes them, both by the one rule of history/Drinks.h (GoalTenthsOf).
inline constexpr char GoalWeekKey[] = "GoalWeek";
inline constexpr char GoalDryDaysKey[] = "GoalDryDays";
inline constexpr char GoalDayKey[] = "GoalDay";
