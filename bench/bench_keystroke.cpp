// What one keystroke costs the store, against the physical floor of one durable replacement of the same log.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVERRES_BENCHMARKS=ON -DVERRES_TESTS=OFF
//   cmake --build build-bench && build-bench/bench/bench_keystroke

#include "store/ConsoLog.h"
#include "store/DateText.h"
#include "store/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const TDateTime today = WallClock(QDate(2019, 1, 12), QTime(8, 0));

// A log of the given number of day sections, the last of them today, as years of use leave it.
QByteArray logOf(int days)
{
    QByteArray log = "[PARAM]\r\nMonth=1\r\nDate=12/01/2019\r\nStop Date=11/01/2019\r\n";
    for (int day = days - 1; day >= 0; --day) {
        log += '[' + DayKey(today.addDays(-day)) + "]\r\nBeer=1\r\nWine=2\r\nAlcool=0\r\n";
    }
    return log;
}

struct LogFolder
{
    explicit LogFolder(int days) : path(dir.filePath(ConsoFile))
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(logOf(days));
    }
    QTemporaryDir dir{QDir::currentPath() + "/bench-XXXXXX"};
    QString path;
};

// SaveToday's three values in one replacement, then the thirty reads of the ten-day review.
void Keystroke(benchmark::State &state)
{
    LogFolder folder(int(state.range(0)));
    TIniFile log(folder.path);
    const QByteArray day = DayKey(today);
    qint64 glasses = 0;
    for (auto _ : state) {
        log.WriteValues(
            {{day, BeerKey, "1"}, {day, WineKey, QByteArray::number(glasses++ % 9)}, {day, AlcoolKey, "0"}});
        qint64 total = 0;
        for (int i = 0; i < 10; ++i) {
            const QByteArray key = DayKey(today.addDays(i - 9));
            for (const char *drink : DrinkKeys) {
                total += log.ReadString(key, drink, {}).size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

// The floor: the log's bytes written to a temporary file, flushed, renamed over the log, and the folder flushed.
void DurableReplacement(benchmark::State &state)
{
    LogFolder folder(int(state.range(0)));
    const QByteArray bytes = logOf(int(state.range(0)));
    const QByteArray path = QFile::encodeName(folder.path);
    const QByteArray temporary = path + ".tmp";
    const int dirFd = ::open(QFile::encodeName(folder.dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    for (auto _ : state) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), std::size_t(bytes.size())));
        ::fsync(fd);
        ::close(fd);
        ::rename(temporary.constData(), path.constData());
        ::fsync(dirFd);
    }
    ::close(dirFd);
}

} // namespace

BENCHMARK(Keystroke)->Arg(31)->Arg(365)->Arg(3650)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DurableReplacement)->Arg(31)->Arg(365)->Arg(3650)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
