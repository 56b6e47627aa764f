#pragma once

#include <QByteArrayView>

#include <optional>

// Every number the program reads (entry fields, log values, the tolerance) follows one rule, inherited from the
// Windows original: leading spaces, then either a signed decimal that fits 32 bits, or a hexadecimal pattern of at
// most eight significant digits after "$", "x" or "0x". Anything else is not a number and the caller picks a default.
std::optional<qint32> IntegerText(QByteArrayView text);

inline qint32 IntegerTextOr(QByteArrayView text, qint32 fallback)
{
    return IntegerText(text).value_or(fallback);
}
