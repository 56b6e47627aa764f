/*
 * Takes archive names apart to find their month, and compares the log's stored date with a given
 * day.
 */
#include "ConsoLog.h"

#include "DateText.h"
#include "IniDocument.h"
#include "IntegerText.h"

namespace {

// As QString::number writes it: no leading zero.
std::optional<int> numberOf(QStringView text, qsizetype maxDigits)
{
    // Refuses "0" itself too, so the month needs only an upper limit below.
    if (text.startsWith(u'0')) {
        return std::nullopt;
    }
    return PlainDigits(text, maxDigits);
}

} // namespace

std::optional<ArchiveMonth> ArchiveMonthOf(QStringView fileName)
{
    if (!fileName.startsWith(u"Conso") || !fileName.endsWith(u".ini")) {
        return std::nullopt;
    }
    // Prefix and suffix cannot overlap, so the length is never negative: "Conso2009-1.ini" leaves
    // "2009-1".
    const QStringView middle = fileName.sliced(5, fileName.size() - 9);
    const qsizetype dash = middle.indexOf(u'-');
    if (dash < 0) {
        return std::nullopt;
    }
    const auto year = numberOf(middle.first(dash), 4);
    const auto month = numberOf(middle.sliced(dash + 1), 2);
    if (!year || !month || *month > 12) {
        return std::nullopt;
    }
    return ArchiveMonth{*year, *month};
}

bool DayOpenedIn(const IniDocument &log, const TDateTime &now)
{
    // A missing date becomes empty text, which matches no day key.
    return log.Value(ParamSection, DateKey).value_or(QByteArray()) == DayKey(now);
}
