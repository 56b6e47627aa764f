#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <optional>

// Every number the program reads (entry fields, log values, the tolerance) follows one rule, inherited from the
// Windows original: leading spaces, then either a signed decimal that fits 32 bits, or a hexadecimal pattern of at
// most eight significant digits after "$", "x" or "0x". Anything else is not a number and the caller picks a default.
std::optional<qint32> IntegerText(QByteArrayView text);

inline qint32 IntegerTextOr(QByteArrayView text, qint32 fallback)
{
    return IntegerText(text).value_or(fallback);
}

// The names the program gives its own files and sections hold plain numbers: decimal digits alone, no sign, no blank,
// at most maxDigits of them (so that the value fits). Nothing for any other text, an empty one included.
std::optional<int> PlainDigits(QByteArrayView text, qsizetype maxDigits);
std::optional<int> PlainDigits(QStringView text, qsizetype maxDigits);
