#pragma once

#include "TestSupport.h"
#include "history/History.h"

#include <QDir>
#include <QStringList>
#include <QTest>

#include <utility>

// Copies the files of a fixture folder under tests/fixtures into the program folder.
inline void CopyFixtureFolder(const ProgramFolder &folder, const QString &name)
{
    const QDir fixtures(FixturePath(name));
    const QStringList files = fixtures.entryList(QDir::Files);
    QVERIFY2(!files.isEmpty(), qPrintable(name));
    for (const QString &file : files) {
        folder.Write(file, Fixture(name + QLatin1Char('/') + file));
    }
}

// Measures that make each glass exactly one standard glass of 10 g: 25 cl of beer at 5 %, 10 cl of wine at 12.5 %,
// 2.5 cl of spirits at 50 %. With them a test of the guideline's rules reads in glasses; the defaults' own conversion
// is tested where it matters.
inline ReportSettings OneStandardGlassEach()
{
    ReportSettings settings;
    settings.measures = {{{2500, 500}, {1000, 1250}, {250, 5000}}};
    return settings;
}

// A history from (date, counts) pairs, read by settings; filledInOn marks days filled in afterwards.
inline History HistoryOf(QDate today, const QList<std::pair<QDate, DayCounts>> &days,
                         const ReportSettings &settings = ReportSettings(), const QMap<QDate, QDate> &filledInOn = {})
{
    QMap<QDate, DayCounts> recorded;
    for (const auto &[date, counts] : days) {
        recorded.insert(date, counts);
    }
    return History(today, recorded, settings, filledInOn);
}

// The history day by day from its first recorded day to today: "27/11 0/1/0" for a recorded day (beer, wine,
// spirits), "30/11 -" for a day not recorded and "11/10..19/11 -" for a run of them, so that a difference shows
// where it is.
inline QString DaysOf(const History &history)
{
    if (history.IsEmpty()) {
        return QStringLiteral("(no history)");
    }
    QStringList days;
    QDate runFrom;
    const auto endRun = [&](QDate last) {
        if (runFrom.isValid()) {
            days.append((runFrom == last ? runFrom.toString(u"dd/MM")
                                         : runFrom.toString(u"dd/MM") + QLatin1String("..") + last.toString(u"dd/MM")) +
                        QLatin1String(" -"));
            runFrom = QDate();
        }
    };
    for (QDate date = history.FirstDay(); date <= history.Today(); date = date.addDays(1)) {
        const std::optional<DayCounts> counts = history.Day(date);
        if (!counts) {
            if (!runFrom.isValid()) {
                runFrom = date;
            }
            continue;
        }
        endRun(date.addDays(-1));
        days.append(QStringLiteral("%1 %2/%3/%4")
                        .arg(date.toString(u"dd/MM"))
                        .arg(counts->beer)
                        .arg(counts->wine)
                        .arg(counts->alcool));
    }
    endRun(history.Today());
    return days.join(QLatin1String(", "));
}
