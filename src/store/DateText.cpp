/*
 * Converts between day/month/year texts and moments, and measures whole days between moments.
 * Local clock readings and parsed dates both pass through WallClock, which labels them UTC without
 * shifting them, so they compare directly. Parsing moves one position through the text, each
 * helper advancing it past what it accepts.
 */
#include "DateText.h"

#include "AnsiText.h"
#include "Blanks.h"
#include "Errors.h"

#include <QTimeZone>

#include <cstdio>
#include <optional>

namespace {

// Reads between minDigits and maxDigits decimal digits at pos, moving pos past them.
std::optional<int> number(QByteArrayView text, qsizetype &pos, int minDigits, int maxDigits)
{
    int value = 0;
    int digits = 0;
    // Stops at maxDigits even if more digits follow; the caller's next check then meets the extra
    // digit and refuses the text. pos moves even when too few digits are found.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) {
        return std::nullopt;
    }
    return value;
}

bool separator(QByteArrayView text, qsizetype &pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::optional<TDateTime> parse(QByteArrayView text)
{
    // With the ends trimmed, a date followed only by blanks counts as a date alone, at WallClock's
    // default time.
    text = TrimBlanks(text);

    qsizetype pos = 0;
    const auto day = number(text, pos, 1, 2);
    if (!day || !separator(text, pos, '/')) {
        return std::nullopt;
    }
    const auto month = number(text, pos, 1, 2);
    if (!month || !separator(text, pos, '/')) {
        return std::nullopt;
    }
    const auto year = number(text, pos, 4, 4);
    if (!year) {
        return std::nullopt;
    }
    const QDate date(*year, *month, *day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    if (pos == text.size()) {
        return WallClock(date);
    }

    // Text remains here, so reading at pos is within bounds. At least one blank must part date and
    // time.
    if (!IsBlank(text[pos])) {
        return std::nullopt;
    }
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    const auto hour = number(text, pos, 1, 2);
    if (!hour || !separator(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minute = number(text, pos, 2, 2);
    if (!minute) {
        return std::nullopt;
    }
    int second = 0;
    if (separator(text, pos, ':')) {
        const auto seconds = number(text, pos, 2, 2);
        if (!seconds) {
            return std::nullopt;
        }
        second = *seconds;
    }
    const QTime time(*hour, *minute, second);
    // Leftover characters fail the whole text, as does a time such as 24:00.
    if (pos != text.size() || !time.isValid()) {
        return std::nullopt;
    }
    return WallClock(date, time);
}

} // namespace

TClock SystemClock()
{
    // The clock is read at each call of the returned function, not once here.
    return [] {
        const QDateTime local = QDateTime::currentDateTime();
        return WallClock(local.date(), local.time());
    };
}

TDateTime WallClock(QDate date, QTime time)
{
    // UTC has no daylight saving changes, so every day lasts the 24 hours WholeDaysBetween divides
    // by.
    return QDateTime(date, time, QTimeZone::utc());
}

QByteArray DayKey(const TDateTime &moment)
{
    // Built by hand: the review names thirty days on every keystroke, and a format string is slow to interpret.
    const QDate date = moment.date();
    char key[16];
    const int length = std::snprintf(key, sizeof key, "%02d/%02d/%04d", date.day(), date.month(), date.year());
    return QByteArray(key, length);
}

TDateTime StrToDateTime(QByteArrayView text)
{
    if (auto moment = parse(text)) {
        return *moment;
    }
    throw EConvertError(
        QStringLiteral("'%1' ne correspond pas à une date et une heure correctes").arg(DecodeAnsiText(text)));
}

qint64 WholeDaysBetween(const TDateTime &a, const TDateTime &b)
{
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    // The order of the two does not matter, and a part of a day is dropped: from the 1st at
    // 00:00:01 to the 4th at 00:00:00 is 2 days.
    return qAbs(a.msecsTo(b)) / msecsPerDay;
}
