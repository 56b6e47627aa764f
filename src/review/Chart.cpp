#include "Review.h"
#include "window/MainUnit.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

void PaintChart(QPainter &painter, QSize size, const std::array<qint64, 10> &dayTotals, qint32 tolerance)
{
    const int width = size.width();
    const qint64 height = size.height();
    const int slot = width / 10;
    painter.fillRect(QRect(0, 0, width, size.height()), QColor(0, 0, 0));

    // One more than the largest total, so the tallest bar never reaches the top. Totals are 64-bit: a product with
    // the height in 32 bits would overflow long before a total could.
    qint64 scale = 0;
    for (qint64 total : dayTotals) {
        scale = std::max(scale, total + 1);
    }
    if (scale == 0) {
        return;
    }
    int x = 1;
    for (qint64 total : dayTotals) {
        const QColor colour = total > tolerance ? QColor(255, 0, 0) : QColor(0, 128, 0);
        const qint64 top = height - (height * total) / scale;
        // A negative total puts the top below the bottom: nothing to draw.
        if (top < height && slot > 1) {
            painter.fillRect(QRect(x, int(top), slot - 1, int(height - top)), colour);
        }
        x += slot;
    }
}

QString ChartDescription(const std::array<qint64, 10> &dayTotals, qint32 tolerance)
{
    QStringList days;
    for (qint64 total : dayTotals) {
        days.append(total > tolerance ? QStringLiteral("%1 (excès)").arg(total) : QString::number(total));
    }
    const QLatin1String glasses(tolerance >= 2 || tolerance <= -2 ? "verres" : "verre");
    return QStringLiteral("Verres par jour, du plus ancien à aujourd'hui : %1. Un excès dépasse %2 %3.")
        .arg(days.join(QLatin1String(", ")), QString::number(tolerance), glasses);
}

void TMainForm::DrawChart()
{
    // The colours say nothing to a screen reader: the chart's description says it in words.
    PaintBox1->setAccessibleDescription(ChartDescription(DayTotals, Tolerance));
    // Qt draws only from a paint event: ask for one, and PaintBox1Paint draws what DayTotals holds.
    PaintBox1->update();
}

void TMainForm::PaintBox1Paint(QPainter &painter)
{
    // The chart's arithmetic runs on the pixels the box really has: on a screen scaled by two, a box of 151 x 103 is
    // 302 x 206 pixels, with bars 29 pixels wide, rather than the 1x chart enlarged.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = (QSizeF(PaintBox1->size()) * ratio).toSize();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    PaintChart(painter, pixels, DayTotals, Tolerance);
    painter.restore();
}
