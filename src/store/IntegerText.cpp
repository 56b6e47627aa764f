/*
 * Each reader here returns an empty optional for text it refuses. IntegerText skips leading
 * spaces, picks hexadecimal or decimal by prefix and hands the rest to a helper that must consume
 * it whole; both PlainDigits overloads end in one digit loop.
 */
#include "IntegerText.h"

#include <algorithm>
#include <limits>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<qint32> hexPattern(QByteArrayView digits)
{
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    quint32 value = 0;
    int significant = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        // Leading zeros are not counted, so 0000000001 passes, while a ninth significant digit is
        // refused before the shift could push out high bits.
        if ((significant > 0 || digit != 0) && ++significant > 8) {
            return std::nullopt;
        }
        value = (value << 4) | quint32(digit);
    }
    // A 32-bit two's-complement pattern: FFFFFFFF is -1.
    return static_cast<qint32>(value);
}

std::optional<qint32> signedDecimal(QByteArrayView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text = text.sliced(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // One above the largest qint32, so that -2147483648 survives the loop; the check after it
    // refuses the same digits without a minus. Testing at each digit also keeps value far from
    // overflowing 64 bits.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

} // namespace

std::optional<qint32> IntegerText(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    text = text.sliced(i);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') {
        return hexPattern(text.sliced(1));
    }
    // A bare 0x leaves hexPattern nothing to read and is refused; a lone 0 goes on to the decimal
    // reader.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return hexPattern(text.sliced(2));
    }
    return signedDecimal(text);
}

std::optional<int> PlainDigits(QByteArrayView text, qsizetype maxDigits)
{
    // Nine digits at most, whatever maxDigits allows: 999999999 still fits an int.
    if (text.isEmpty() || text.size() > std::min<qsizetype>(maxDigits, 9)) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> PlainDigits(QStringView text, qsizetype maxDigits)
{
    // Only ASCII digits are digits here: toLatin1 turns anything else into a byte the reader refuses.
    for (QChar c : text) {
        if (c.unicode() > 0x7f) {
            return std::nullopt;
        }
    }
    // The temporary byte array lives until the call returns, so the view stays valid.
    return PlainDigits(QByteArrayView(text.toLatin1()), maxDigits);
}
