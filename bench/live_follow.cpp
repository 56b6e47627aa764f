// How long the open report takes to show a change made to its files by another writer: a day filled in through the
// store, as verres-bilan --saisir or the daily window write it, until the calendar's model has taken the new
// history. Twenty changes, each once the previous one is shown and the watch has settled; prints the median and the
// worst, in milliseconds. The watch waits ChangeDelayMs (200 ms) after the first change of a burst by design, so
// that is the floor.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVERRES_BENCHMARKS=ON -DVERRES_TESTS=OFF
//   cmake --build build-bench --target live_follow && QT_QPA_PLATFORM=offscreen build-bench/bench/live_follow

#include "history/FillIn.h"
#include "report/window/ReportForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QTemporaryDir folder(QDir::currentPath() + "/bench-XXXXXX");
    const QDate today(2010, 3, 17);
    if (QProcess::execute(QStringLiteral("python3"),
                          {QStringLiteral(VERRES_SOURCE_DIR "/scripts/write_history.py"), folder.path(),
                           QStringLiteral("2009-01-05"), today.toString(Qt::ISODate)}) != 0) {
        qFatal("write_history.py failed");
    }
    const TClock clock = [moment = WallClock(today, QTime(21, 0))] { return moment; };

    TReportForm report(clock, folder.path());
    report.show();
    auto *calendar = report.findChild<QAbstractItemView *>(QStringLiteral("Calendar"));
    if (!calendar || !calendar->model()) {
        qFatal("the report has no calendar");
    }

    constexpr int changes = 20;
    std::vector<qint64> delays;
    for (int change = 0; change < changes; ++change) {
        // Let the watch settle, so that each change starts a burst of its own.
        QEventLoop settle;
        QTimer::singleShot(400, &settle, &QEventLoop::quit);
        settle.exec();

        QEventLoop shown;
        const auto connection =
            QObject::connect(calendar->model(), &QAbstractItemModel::modelReset, &shown, &QEventLoop::quit);
        QTimer::singleShot(5000, &shown, &QEventLoop::quit);
        // Timed from the write's rename, its last step: the event loop does not run before shown.exec().
        FillInDay(folder.path(), today.addDays(-1 - change), {0, change % 3, 1}, clock);
        QElapsedTimer elapsed;
        elapsed.start();
        shown.exec();
        delays.push_back(elapsed.elapsed());
        QObject::disconnect(connection);
    }
    std::sort(delays.begin(), delays.end());
    std::printf("changes: %d, median: %lld ms, worst: %lld ms\n", changes,
                static_cast<long long>((delays[changes / 2 - 1] + delays[changes / 2]) / 2),
                static_cast<long long>(delays.back()));
    return 0;
}
