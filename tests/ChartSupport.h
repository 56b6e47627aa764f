#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>
#include <QTest>

using Bars = QList<QPair<QRect, QRgb>>;

inline const QRgb chartBlack = qRgb(0, 0, 0);
inline const QRgb chartRed = qRgb(255, 0, 0);
inline const QRgb chartGreen = qRgb(0, 128, 0);

// The bar of day i (0 the oldest) on the designed 151 x 103 chart, height pixels high.
inline QRect DayBar(int day, int height)
{
    return {1 + 15 * day, 103 - height, 14, height};
}

// Every pixel inside one of the bars has its colour; every other pixel is black.
inline void ExpectBars(const QImage &image, const Bars &bars)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb expected = chartBlack;
            for (const auto &[rect, colour] : bars) {
                if (rect.contains(x, y)) {
                    expected = colour;
                }
            }
            const QRgb actual = image.pixel(x, y) | 0xFF000000;
            if (actual != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(actual, 0, 16)
                                     .arg(expected, 0, 16)));
            }
        }
    }
}
