// What loading the whole history costs: ten years of use, as 120 monthly archives with the days each roll-over
// carried over plus the current log, merged into one record a day. Beside it, in the same run, the same ten years
// as one log of 3650 days: loaded as a history, and only read through the profile-file reader.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVERRES_BENCHMARKS=ON -DVERRES_TESTS=OFF
//   cmake --build build-bench --target bench_history && build-bench/bench/bench_history

#include "history/History.h"
#include "history/Progress.h"
#include "history/Screening.h"
#include "store/ConsoLog.h"
#include "store/DateText.h"
#include "store/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate today(2019, 1, 12);

// Every day opened, with counts that vary: the most sections ten years can leave.
QByteArray daySection(QDate day)
{
    const int beer = day.day() % 3;
    const int wine = day.dayOfWeek() >= 6 ? 2 : 0;
    const int alcool = day.day() % 10 == 0 ? 1 : 0;
    return '[' + DayKey(WallClock(day)) + "]\r\nBeer=" + QByteArray::number(beer) +
           "\r\nWine=" + QByteArray::number(wine) + "\r\nAlcool=" + QByteArray::number(alcool) + "\r\n";
}

QByteArray param(QByteArray first, QByteArray second, QDate lastOpened)
{
    return "[PARAM]\r\n" + first + "\r\n" + second + "\r\nStop Date=" + DayKey(WallClock(lastOpened)) + "\r\n";
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// Ten years up to today, every day opened, as the daily window leaves them, written by the one writer of such
// histories that the tests use too.
struct TenYears
{
    TenYears()
    {
        const int status =
            QProcess::execute(QStringLiteral("python3"), {QStringLiteral(VERRES_SOURCE_DIR "/scripts/write_history.py"),
                                                          QStringLiteral("--every-day"), dir.path(),
                                                          QStringLiteral("2009-01-01"), today.toString(Qt::ISODate)});
        if (status != 0) {
            qFatal("write_history.py failed");
        }
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
            archives += ArchiveMonthOf(name).has_value() ? 1 : 0;
        }
    }
    QTemporaryDir dir{QDir::currentPath() + "/bench-XXXXXX"};
    int archives = 0;
};

struct OneLog
{
    OneLog()
    {
        QByteArray log = param("Month=1", "Date=" + DayKey(WallClock(today)), today);
        for (QDate day = today.addDays(-3649); day <= today; day = day.addDays(1)) {
            log += daySection(day);
        }
        write(dir.filePath(ConsoFile), log);
    }
    QTemporaryDir dir{QDir::currentPath() + "/bench-XXXXXX"};
};

TClock clockOn(QDate day)
{
    return [moment = WallClock(day, QTime(21, 0))] { return moment; };
}

void LoadTenYearsOfArchives(benchmark::State &state)
{
    const TenYears folder;
    if (folder.archives != 120) {
        state.SkipWithError("not 120 archives");
        return;
    }
    for (auto _ : state) {
        const History history = History::Load(folder.dir.path(), clockOn(today));
        benchmark::DoNotOptimize(history.FirstDay());
    }
}

// The load as the report opens on it: the history, then every day's standard glasses through the weeks and the
// months, and the AUDIT-C answered from the last 365 days.
void LoadTenYearsWithStandardGlassesAndAuditC(benchmark::State &state)
{
    const TenYears folder;
    for (auto _ : state) {
        const History history = History::Load(folder.dir.path(), clockOn(today));
        benchmark::DoNotOptimize(Weeks(history).back().alcohol);
        benchmark::DoNotOptimize(Months(history).back().alcohol);
        benchmark::DoNotOptimize(AuditCOf(history).Score());
    }
}

// The same with a goal of one's own in Setup.ini: every week reviewed against it too, beside the guideline.
void LoadTenYearsWithAGoal(benchmark::State &state)
{
    const TenYears folder;
    QFile setup(folder.dir.filePath(QStringLiteral("Setup.ini")));
    if (!setup.open(QIODevice::WriteOnly) ||
        setup.write("[BILAN]\r\nGoalWeek=7\r\nGoalDryDays=3\r\nGoalDay=2,5\r\n") < 0) {
        qFatal("Setup.ini could not be written");
    }
    setup.close();
    for (auto _ : state) {
        const History history = History::Load(folder.dir.path(), clockOn(today));
        benchmark::DoNotOptimize(Weeks(history).back().goal);
        benchmark::DoNotOptimize(Months(history).back().alcohol);
        benchmark::DoNotOptimize(AuditCOf(history).Score());
    }
}

// What the report adds to a loaded history to say whether drinking goes down: the months, every period against the
// one before it, and the runs.
void ProgressOfTenYears(benchmark::State &state)
{
    const TenYears folder;
    const History history = History::Load(folder.dir.path(), clockOn(today));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Months(history).size());
        for (Period period : {Period::FourWeeks, Period::ThreeMonths, Period::TwelveMonths, Period::Everything}) {
            const PeriodSummary summary = Summarise(history, period);
            benchmark::DoNotOptimize(CompareOf(history, period, summary).earlier.alcohol);
        }
        benchmark::DoNotOptimize(RunsOf(history).longestDaysWithout.length);
    }
}

void LoadOneLogOf3650Days(benchmark::State &state)
{
    const OneLog folder;
    for (auto _ : state) {
        const History history = History::Load(folder.dir.path(), clockOn(today));
        benchmark::DoNotOptimize(history.FirstDay());
    }
}

// The floor: the 3650-day log read and parsed once through the profile-file reader, no value looked up.
void ReadOneLogOf3650Days(benchmark::State &state)
{
    const OneLog folder;
    const QString path = folder.dir.filePath(ConsoFile);
    for (auto _ : state) {
        const TIniFile log(path);
        benchmark::DoNotOptimize(log.Contents().Bytes().size());
    }
}

} // namespace

BENCHMARK(LoadTenYearsOfArchives)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadTenYearsWithStandardGlassesAndAuditC)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadTenYearsWithAGoal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProgressOfTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadOneLogOf3650Days)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadOneLogOf3650Days)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
