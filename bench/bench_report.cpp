// What the report adds to ten years of history, every day recorded: the words of the months table, of every
// period's trend and of the runs, which the window computes at each change; and the whole PDF, in memory.
// bench/pdf.sh times the real verres-bilan --pdf, files and start-up included.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVERRES_BENCHMARKS=ON -DVERRES_TESTS=OFF
//   cmake --build build-bench --target bench_report && build-bench/bench/bench_report

#include "history/Progress.h"
#include "report/pdf/ReportPdf.h"
#include "report/text/ReportText.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

const QDate today(2019, 1, 12);

History tenYears()
{
    QMap<QDate, DayCounts> days;
    for (QDate day = today.addDays(-3652); day <= today; day = day.addDays(1)) {
        days.insert(day, {day.day() % 3, day.dayOfWeek() >= 6 ? 2 : 0, day.day() % 10 == 0 ? 1 : 0});
    }
    return History(today, days);
}

void ReportWordsOfTenYears(benchmark::State &state)
{
    const History history = tenYears();
    for (auto _ : state) {
        for (const Month &month : Months(history)) {
            for (int column = 0; column < int(MonthColumn::Count); ++column) {
                benchmark::DoNotOptimize(MonthCell(month, MonthColumn(column)).size());
            }
        }
        for (Period period : {Period::FourWeeks, Period::ThreeMonths, Period::TwelveMonths, Period::Everything}) {
            benchmark::DoNotOptimize(TrendText(CompareOf(history, period, Summarise(history, period))).lines.size());
        }
        benchmark::DoNotOptimize(RunsText(RunsOf(history), history.Settings().goal).daysWithout.size());
    }
}

void PdfOfTenYears(benchmark::State &state)
{
    const History history = tenYears();
    for (auto _ : state) {
        // The figures too, as an export from the command line works them out for its PDF, of its 3 months.
        benchmark::DoNotOptimize(ReportPdf(history, FiguresOf(history, Period::ThreeMonths)).size());
    }
}

} // namespace

BENCHMARK(ReportWordsOfTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PdfOfTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The PDF needs fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
