#pragma once

#include "history/Guideline.h"

#include <QColor>

// Every colour the report paints with, in the window and in its PDF. The calendar, the chart and the legend paint on
// grounds of their own (the days' pastel colours, the chart's white) rather than the desktop's, so that a colour means
// the same in a light and a dark theme; what is drawn over those grounds is dark accordingly, never the theme's text
// colour, which a dark theme makes light. Each colour also has its words somewhere: no state is told by colour alone.
namespace ReportPalette {

// A day of the calendar, and its square in the legend.
inline QColor DayColour(DayState state)
{
    switch (state) {
    case DayState::NoAlcohol:
        return {0xc9, 0xdf, 0xf2};
    case DayState::Within:
        return {0x8f, 0xc9, 0x7b};
    case DayState::Above:
        return {0xe3, 0x6b, 0x6b};
    case DayState::NotRecorded:
        break;
    }
    return {0xee, 0xee, 0xee};
}

// The hatching over the grey of a day not recorded, so that it differs from the others in grey too.
inline QColor NotRecordedHatch()
{
    return {0xc4, 0xc4, 0xc4};
}

// The frame around today's cell, whatever its state.
inline QColor TodayFrame()
{
    return {0x6a, 0x3d, 0x9a};
}

// The frame of the chosen day, inside today's: dark on every day's colour, in any theme.
inline QColor ChosenFrame()
{
    return {0x10, 0x10, 0x10};
}

// The corner of a day filled in afterwards: black, which reads on every day's colour and in black and white.
inline QColor FilledInMark()
{
    return {0x00, 0x00, 0x00};
}

// A day's date and total.
inline QColor DayText()
{
    return {0x20, 0x20, 0x20};
}

// The thin edge of a legend's square, so that the palest colours show against the window.
inline QColor SwatchEdge()
{
    return {0x90, 0x90, 0x90};
}

// The weekly chart: its ground, its text and gridlines, the bars of the weeks within the guideline ("oui") and out of
// it ("non"), the guideline, the mark under a week out of it, the box of a week with nothing recorded and the axis.
inline QColor ChartGround()
{
    return {0xff, 0xff, 0xff};
}

inline QColor ChartText()
{
    return {0x40, 0x40, 0x40};
}

inline QColor ChartGrid()
{
    return {0xe2, 0xe2, 0xe2};
}

inline QColor ChartBar(bool aboveGuideline)
{
    return aboveGuideline ? QColor(0xc8, 0x3c, 0x2c) : QColor(0x5a, 0xa0, 0x46);
}

inline QColor ChartGuideline()
{
    return {0x24, 0x24, 0x24};
}

// With a goal, the bars follow its review: a week near it is orange, between the green and the red, with a hollow
// triangle under it where a week that missed it has the full one.
inline QColor ChartBarNear()
{
    return {0xe8, 0x9a, 0x2e};
}

// The goal's line: dark violet and dotted over a white casing, apart from the guideline's solid black, the average's
// blue dashes and every bar, in black and white too.
inline QColor ChartGoal()
{
    return {0x6a, 0x1b, 0x9a};
}

// A week not settled yet: an outline over a light hatching, never a plain bar that would pass for a good week.
inline QColor ChartIncompleteEdge()
{
    return {0x60, 0x60, 0x60};
}

inline QColor ChartIncompleteHatch()
{
    return {0xb0, 0xb0, 0xb0};
}

// The 4-week moving average, over the bars: dark blue, apart from every bar's colour, dashed over a white casing so
// that it stays apart from the bars in black and white too.
inline QColor ChartAverage()
{
    return {0x1f, 0x4e, 0x9c};
}

inline QColor ChartAverageCasing()
{
    return {0xff, 0xff, 0xff};
}

inline QColor ChartMark()
{
    return {0x9c, 0x1c, 0x1c};
}

inline QColor ChartNotRecorded()
{
    return {0xa0, 0xa0, 0xa0};
}

inline QColor ChartAxis()
{
    return {0x90, 0x90, 0x90};
}

// A week's verdict in the weeks table: dark enough to read on the table's light rows.
inline QColor VerdictColour(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Within:
        return {0x27, 0x6a, 0x27};
    case Verdict::Exceeded:
        return {0xa3, 0x1f, 0x1f};
    case Verdict::Incomplete:
        break;
    }
    return {0x55, 0x55, 0x55};
}

// A week's review against the goal in the weeks table, as dark as the verdict's: green reached, brown near, red missed,
// grey not reviewed to the end.
inline QColor GoalVerdictColour(GoalVerdict verdict)
{
    switch (verdict) {
    case GoalVerdict::Reached:
        return {0x27, 0x6a, 0x27};
    case GoalVerdict::Near:
        return {0x8a, 0x4b, 0x00};
    case GoalVerdict::Missed:
        return {0xa3, 0x1f, 0x1f};
    case GoalVerdict::InProgress:
    case GoalVerdict::Incomplete:
        break;
    }
    return {0x55, 0x55, 0x55};
}

// The warning about files skipped or a folder that could not be listed: dark brown on light yellow.
inline QColor WarningGround()
{
    return {0xff, 0xf2, 0xcc};
}

inline QColor WarningText()
{
    return {0x5c, 0x3a, 0x00};
}

// The PDF, printed on white: the warning, the caveat, the table's head and its rules.
inline QColor PrintedWarning()
{
    return {0x8a, 0x4b, 0x00};
}

inline QColor PrintedCaveat()
{
    return {0x44, 0x44, 0x44};
}

inline QColor PrintedHeadGround()
{
    return {0xee, 0xee, 0xee};
}

inline QColor PrintedRule()
{
    return {0x99, 0x99, 0x99};
}

} // namespace ReportPalette
