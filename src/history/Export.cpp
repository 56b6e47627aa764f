#include "Export.h"

#include "Guideline.h"
#include "store/DurableFile.h"

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
constexpr char lineEnd[] = "\r\n";

QByteArray isoDate(QDate date)
{
    return date.toString(Qt::ISODate).toLatin1();
}

} // namespace

QByteArray DaysCsv(const History &history)
{
    QByteArray csv = byteOrderMark + QStringLiteral("date;bière;vin;alcool;total").toUtf8() + lineEnd;
    if (history.IsEmpty()) {
        return csv;
    }
    for (QDate date = history.FirstDay(); date <= history.Today(); date = date.addDays(1)) {
        csv += isoDate(date);
        if (const std::optional<DayCounts> day = history.Day(date)) {
            csv += ';' + QByteArray::number(day->beer) + ';' + QByteArray::number(day->wine) + ';' +
                   QByteArray::number(day->alcool) + ';' + QByteArray::number(day->Total());
        } else {
            csv += ";;;;";
        }
        csv += lineEnd;
    }
    return csv;
}

QByteArray WeeksCsv(const History &history)
{
    QByteArray csv = byteOrderMark +
                     QStringLiteral("semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;"
                                    "maximum d'un jour;repères")
                         .toUtf8() +
                     lineEnd;
    for (const Week &week : Weeks(history)) {
        csv += week.Label().toLatin1() + ';' + isoDate(week.monday) + ';' + QByteArray::number(week.total) + ';' +
               QByteArray::number(week.beer) + ';' + QByteArray::number(week.wine) + ';' +
               QByteArray::number(week.alcool) + ';' + QByteArray::number(week.recordedDays) + ';' +
               QByteArray::number(week.daysWithoutAlcohol) + ';' +
               (week.maximum ? QByteArray::number(*week.maximum) : QByteArray()) + ';' +
               VerdictText(week.verdict).toLatin1() + lineEnd;
    }
    return csv;
}

void WriteExport(const QString &fileName, const QByteArray &bytes)
{
    // The store's durable replacement: it writes beside the file and renames, and a refusal removes what it began.
    ReplaceFileContents(fileName, [&](const QByteArray &) { return bytes; });
}
