#pragma once

#include <QSize>
#include <QString>

#include <array>

class QPainter;

// The average caption: the ten-day total as glasses per day, with one decimal shown only when it is above zero.
QString AverageText(qint64 tenDayTotal);

// The ten-day chart: one bar per day on a black ground, oldest on the left, red above the tolerance and green
// otherwise, scaled so that even the tallest bar stops short of the top. Depends on its arguments alone.
void PaintChart(QPainter &painter, QSize size, const std::array<qint64, 10> &dayTotals, qint32 tolerance);

// What the chart shows, for a screen reader: the ten day totals, oldest first, each one drawn red marked as an
// excess, and the tolerance that makes one. Depends on its arguments alone.
QString ChartDescription(const std::array<qint64, 10> &dayTotals, qint32 tolerance);

inline constexpr char AverageUnit[] = " verres/jours";
inline constexpr char AbstinenceUnknown[] = "?";
