// What one keystroke costs, against the physical floor of one durable replacement of the same log: the store's
// share alone, then the whole path through the window (the save, the ten-day review and a repaint of the chart).
// Also a start-up that rolls a month's log over, next to one that does not.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVERRES_BENCHMARKS=ON -DVERRES_TESTS=OFF
//   cmake --build build-bench && build-bench/bench/bench_keystroke

#include "DurableFloor.h"
#include "dialogs/MessageBox.h"
#include "store/ConsoLog.h"
#include "store/DateText.h"
#include "store/IniFile.h"
#include "window/MainUnit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    explicit LogFolder(int days) : path(dir.filePath(ConsoFile)) { Write(logOf(days)); }
    void Write(const QByteArray &bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QTemporaryDir dir{QDir::currentPath() + "/bench-XXXXXX"};
    QString path;
};

TClock fixedClock(TDateTime now)
{
    return [now] { return now; };
}

// SaveToday's three values in one replacement, then the thirty values of the ten-day review, from one reading.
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
        const IniDocument &contents = log.Contents();
        for (int i = 0; i < 10; ++i) {
            const QByteArray key = DayKey(today.addDays(i - 9));
            for (const char *drink : DrinkKeys) {
                total += contents.Value(key, drink).value_or(QByteArray()).size();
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
    DurableFloor floor(folder.dir.path(), folder.path);
    for (auto _ : state) {
        floor.Replace(bytes);
    }
}

// A change of the wine field as the user makes it: the save, the review, and the chart drawn into an image.
void KeystrokeInTheWindow(benchmark::State &state)
{
    LogFolder folder(int(state.range(0)));
    TMainForm form(fixedClock(today.addDays(1)), folder.dir.path());
    form.StartUpAndShow();
    auto *wine = form.findChild<QLineEdit *>(QStringLiteral("EditNbWine"));
    auto *paintBox = form.findChild<QWidget *>(QStringLiteral("PaintBox1"));
    QImage chart(paintBox->size(), QImage::Format_RGB32);
    int glasses = 0;
    for (auto _ : state) {
        wine->setText(QString::number(glasses++ % 9));
        paintBox->render(&chart);
    }
}

// A whole start-up on the first day of a month, which archives a month of log and starts it afresh.
void StartUp(benchmark::State &state)
{
    const bool newMonth = state.range(0) != 0;
    LogFolder folder(31);
    QByteArray log = logOf(31);
    if (newMonth) {
        log.replace("Month=1", "Month=12");
    }
    for (auto _ : state) {
        state.PauseTiming();
        folder.Write(log);
        state.ResumeTiming();
        TMainForm form(fixedClock(today.addDays(1)), folder.dir.path());
        form.StartUpAndShow();
    }
}

} // namespace

BENCHMARK(KeystrokeInTheWindow)->Arg(31)->Arg(365)->Arg(3650)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(StartUp)->ArgName("roll-over")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Keystroke)->Arg(31)->Arg(365)->Arg(3650)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(DurableReplacement)->Arg(31)->Arg(365)->Arg(3650)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetDialogHandler([](DialogKind, const QString &, const QString &text) { qFatal("%s", qPrintable(text)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
