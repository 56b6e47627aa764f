#pragma once

#include "history/Guideline.h"

#include <QFont>
#include <QMarginsF>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

// A day as the window's calendar, its legend and the PDF's calendar paint it: the day's colour, hatched when it is not
// recorded, its date at the top left, its total at the bottom right (in bold above the guideline, whatever the colours
// follow), a black corner at
// the top right for a day filled in afterwards (a shape, so that it shows in black and white), a frame for today and
// another inside it for the chosen day. It paints on the day's colour, never on the desktop's palette, so a dark
// theme changes nothing. A cell with no state has the chart's white ground: a day outside the history, whose date is
// then grey, or a legend's square that shows today's frame alone.
struct DayCell
{
    // The sizes the cell is painted at, which the screen and the printed page each choose.
    struct Look
    {
        QFont dateFont;
        QFont totalFont; // bold for a day above the guideline
        qreal todayFrame = 0;
        qreal chosenFrame = 0;
        qreal gap = 0;  // left unpainted around the cell, between it and the next
        qreal edge = 0; // a thin line around the cell, so that the palest colours show on white; 0 for none
        QMarginsF text; // from the cell's edge to its date and its total, inside both frames
    };

    std::optional<DayState> state;
    QString date;  // "20", "1er"; empty for none
    QString total; // the day's glasses; empty for none
    bool today = false;
    bool chosen = false;
    bool filledIn = false;
    bool aboveGuideline = false; // its total in bold

    void paint(QPainter *painter, const QRectF &rect, const Look &look) const;
};
