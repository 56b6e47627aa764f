// Any text through the date reader, compared with a model that splits the text at its separators and checks the
// calendar by its own arithmetic. A day key of a date read back names the same day, and so does the key of any day
// from year 1 to 9999.

#include "FuzzSupport.h"
#include "store/DateText.h"
#include "store/Errors.h"

#include <optional>
#include <string_view>

namespace {

struct Moment
{
    int year, month, day, hour, minute, second;
};

// Gives nothing unless the text is least to most ASCII digits, so signs and blanks are refused
// too. The callers ask for four digits at most, which keeps value far from overflow.
std::optional<int> digitsOnly(std::string_view text, std::size_t least, std::size_t most)
{
    if (text.size() < least || text.size() > most || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// Cuts text at the first sep; nothing when there is none.
std::optional<std::string_view> cut(std::string_view &text, char sep)
{
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view head = text.substr(0, at);
    // The caller's view moves past the separator, so repeated cuts walk the text: 12/01/2019 gives
    // 12, then 01, and leaves 2019.
    text = text.substr(at + 1);
    return head;
}

// The month must already be 1 to 12, since it indexes the table. February has 28 days in 1900 and
// 29 in 2000.
int daysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<Moment> model(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);

    std::string_view time;
    if (const std::size_t blank = text.find_first_of(blanks); blank != std::string_view::npos) {
        // The ends are already trimmed, so a character that is not blank follows and this search
        // finds it. Any further blank stays in time and makes it fail below.
        time = text.substr(text.find_first_not_of(blanks, blank));
        text = text.substr(0, blank);
    }
    const auto day = cut(text, '/');
    const auto month = day ? cut(text, '/') : std::nullopt;
    if (!month) {
        return std::nullopt;
    }
    // Zeroed, so that a date without a time means midnight.
    Moment m{};
    const auto d = digitsOnly(*day, 1, 2);
    const auto mo = digitsOnly(*month, 1, 2);
    const auto y = digitsOnly(text, 4, 4);
    // The month's range is tested before daysInMonth uses it as an index.
    if (!d || !mo || !y || *y < 1 || *mo < 1 || *mo > 12 || *d < 1 || *d > daysInMonth(*y, *mo)) {
        return std::nullopt;
    }
    m.year = *y;
    m.month = *mo;
    m.day = *d;
    if (time.empty()) {
        return m;
    }

    const auto hour = cut(time, ':');
    if (!hour) {
        return std::nullopt;
    }
    const auto h = digitsOnly(*hour, 1, 2);
    std::optional<int> mi;
    // Stays 0 when there is no second colon, as in 8:05. With one, the seconds need two digits, so
    // 8:05: is refused.
    std::optional<int> s = 0;
    if (const auto minute = cut(time, ':')) {
        mi = digitsOnly(*minute, 2, 2);
        s = digitsOnly(time, 2, 2);
    } else {
        mi = digitsOnly(time, 2, 2);
    }
    if (!h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    m.hour = *h;
    m.minute = *mi;
    m.second = *s;
    return m;
}

// The key is made from a moment at 13:14:15 but must read back as midnight, which shows that it
// carries the date alone.
void checkDayKeyReadsBack(QDate date)
{
    const QByteArray key = DayKey(WallClock(date, QTime(13, 14, 15)));
    FUZZ_CHECK(key.size() == 10);
    FUZZ_CHECK(StrToDateTime(key) == WallClock(date));
    FUZZ_CHECK(StrToDateTime(key + " 00:00:01") == WallClock(date, QTime(0, 0, 1)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(data, qsizetype(size));
    const auto expected = model(std::string_view(reinterpret_cast<const char *>(data), size));
    try {
        const TDateTime moment = StrToDateTime(text);
        // Stops the run when the reader takes a text the model refuses, so expected holds a value
        // in the next check.
        FUZZ_CHECK(expected);
        FUZZ_CHECK(moment == WallClock(QDate(expected->year, expected->month, expected->day),
                                       QTime(expected->hour, expected->minute, expected->second)));
        // Still inside the try: a key that failed to read back would land in the handler, where
        // expected is set and the first check stops the run.
        checkDayKeyReadsBack(moment.date());
    } catch (const EConvertError &error) {
        FUZZ_CHECK(!expected);
        FUZZ_CHECK(error.Message().startsWith(QLatin1Char('\'')));
        FUZZ_CHECK(error.Message().endsWith(QStringLiteral("' ne correspond pas à une date et une heure correctes")));
    }
    if (size >= 3) {
        // Any day from 1 January of year 1 to 31 December 9999.
        constexpr qint64 firstDay = 1721426;
        constexpr qint64 lastDay = 5373484;
        const qint64 pick = qint64(data[0]) << 16 | qint64(data[1]) << 8 | data[2];
        // The remainder keeps the day within the range whatever the three bytes are: 0, 0, 1 make
        // pick 1 and give 4 January of year 1.
        const QDate day = QDate::fromJulianDay(firstDay + pick * 3 % (lastDay - firstDay + 1));
        FUZZ_CHECK(day.year() >= 1 && day.year() <= 9999);
        checkDayKeyReadsBack(day);
    }
    return 0;
}
