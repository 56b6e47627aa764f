// Any text through the number rule, compared with a model that reads the rule differently: by cutting the text
// into its parts and comparing digit strings, where the program accumulates a value. Numbers written the way the
// program writes them read back.

#include "FuzzSupport.h"
#include "store/IntegerText.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view decimalDigits = "0123456789";
constexpr std::string_view hexDigits = "0123456789abcdefABCDEF";

// Empty text fails as well, so a bare "-", "$" or "0x" is refused as a number.
bool allOf(std::string_view text, std::string_view digits)
{
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// A run of zeros shrinks to a single "0", so the digit count that is left measures the number's
// size.
std::string_view withoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

std::optional<qint32> model(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    // Leaving here on empty or all-space text also guarantees that text[0] exists below.
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(start);

    std::optional<std::string_view> hex;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
        hex = text.substr(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = text.substr(2);
    }
    if (hex) {
        // Leading zeros don't count towards the eight digits that 32 bits can hold: "$0000000FF"
        // is 255, while "$100000000" is refused.
        if (!allOf(*hex, hexDigits) || withoutLeadingZeros(*hex).size() > 8) {
            return std::nullopt;
        }
        // Eight digits may set the top bit, and the cast then gives a negative number: "$FFFFFFFF"
        // reads as -1.
        return static_cast<qint32>(std::stoul(std::string(withoutLeadingZeros(*hex)), nullptr, 16));
    }

    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') {
        text = text.substr(1);
    }
    if (!allOf(text, decimalDigits)) {
        return std::nullopt;
    }
    const std::string_view digits = withoutLeadingZeros(text);
    // Ten digits compared as strings against the limits of 32 bits.
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    // Digit strings of equal length sort as their numbers do, so "2147483648" is refused without a
    // sign and accepted after "-".
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
        return std::nullopt;
    }
    // The wider type holds 2147483648, which must be negated before it fits in 32 bits.
    const long long magnitude = std::stoll(std::string(digits));
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

void checkReadsBack(qint32 value)
{
    FUZZ_CHECK(IntegerText(QByteArray::number(value)) == value);
    FUZZ_CHECK(IntegerText("   " + QByteArray::number(value)) == value);
    // Hexadecimal carries the 32-bit pattern rather than a sign: -1 is written "$ffffffff".
    FUZZ_CHECK(IntegerText("$" + QByteArray::number(quint32(value), 16)) == value);
    FUZZ_CHECK(IntegerText("0X" + QByteArray::number(quint32(value), 16).toUpper()) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(data, qsizetype(size));
    const auto value = IntegerText(text);
    FUZZ_CHECK(value == model(std::string_view(reinterpret_cast<const char *>(data), size)));
    FUZZ_CHECK(IntegerTextOr(text, 7) == value.value_or(7));
    if (value) {
        checkReadsBack(*value);
    }
    if (size >= 4) {
        // The first four bytes, highest first, also serve as a number, so this check runs even
        // when the text is refused.
        checkReadsBack(qint32(quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3]));
    }
    return 0;
}
