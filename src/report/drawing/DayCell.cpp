/*
 * Paints one day in layers, each over the last: ground and hatching, edge, date and total, corner
 * triangle, then the frames. The optional parts depend on the cell's fields, the measures on the
 * Look. The painter's state is saved first and restored last, so the caller's pen, brush and font
 * survive.
 */
#include "DayCell.h"

#include "ReportPalette.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>

void DayCell::paint(QPainter *painter, const QRectF &rect, const Look &look) const
{
    const QRectF cell = rect.adjusted(look.gap, look.gap, -look.gap, -look.gap);
    painter->save();
    painter->fillRect(cell, state ? ReportPalette::DayColour(*state) : ReportPalette::ChartGround());
    // An empty state equals no DayState, so a cell without one is never hatched.
    if (state == DayState::NotRecorded) {
        painter->fillRect(cell, QBrush(ReportPalette::NotRecordedHatch(), Qt::BDiagPattern));
    }
    // Qt draws a pen of width 0 as a one-pixel line, hence the test.
    if (look.edge > 0) {
        painter->setPen(QPen(ReportPalette::SwatchEdge(), look.edge));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell);
    }

    const QRectF inside = cell.marginsRemoved(look.text);
    if (!date.isEmpty()) {
        painter->setFont(look.dateFont);
        painter->setPen(state ? ReportPalette::DayText() : ReportPalette::ChartNotRecorded());
        painter->drawText(inside, Qt::AlignLeft | Qt::AlignTop, date);
    }
    if (!total.isEmpty()) {
        // A day above the guideline stands out in bold, besides its colour, which a goal may set otherwise.
        QFont font = look.totalFont;
        font.setBold(aboveGuideline);
        painter->setFont(font);
        painter->setPen(ReportPalette::DayText());
        painter->drawText(inside, Qt::AlignRight | Qt::AlignBottom, total);
    }

    if (filledIn) {
        // A triangle in the corner, inside the frames, clear of the date and the total.
        const qreal inset = look.todayFrame + look.chosenFrame;
        // A 40 by 30 cell gets a side of 9; an 8 by 8 one would get 2.4 and is raised to 3.
        const qreal side = std::max<qreal>(3, std::min(cell.width(), cell.height()) * 0.3);
        const QPointF corner = cell.topRight() + QPointF(-inset, inset);
        const QPointF triangle[] = {corner, corner - QPointF(side, 0), corner + QPointF(0, side)};
        painter->setPen(Qt::NoPen);
        painter->setBrush(ReportPalette::FilledInMark());
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawPolygon(triangle, 3);
    }

    // Without this, the triangle's brush would fill the frames' rectangles and hide the day.
    painter->setBrush(Qt::NoBrush);
    if (today) {
        QPen frame(ReportPalette::TodayFrame(), look.todayFrame);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        // A pen strokes half inside its line: the frame lies wholly inside the cell's colour.
        const qreal half = look.todayFrame / 2;
        painter->drawRect(cell.adjusted(half, half, -half, -half));
    }
    if (chosen) {
        QPen frame(ReportPalette::ChosenFrame(), look.chosenFrame);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        // Today's width is kept free even on other days: with both frames 2 wide, the inset is 3
        // and the stroke covers 2 to 4.
        const qreal inset = look.todayFrame + look.chosenFrame / 2;
        painter->drawRect(cell.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}
