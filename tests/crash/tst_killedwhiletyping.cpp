#include "TestSupport.h"
#include "TypistRun.h"
#include "store/IniDocument.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <signal.h>
#include <time.h>

// The program killed with SIGKILL at random moments of its start-up, its keystrokes and its closing, hundreds of
// times, on one log with a long history: after every kill the log must hold every earlier byte and, for the day
// being typed, the three counts from just before or just after the keystroke in progress. Killed during the monthly
// roll-over, the month's days must all be in the log or in a whole archive.
class TestKilledWhileTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAnyMoment_logHoldsBeforeOrAfterOfKeystroke();
    void killedDuringRollOver_everyDayKeptAndNothingLeftBehind();
};

namespace {

constexpr int killsWanted = 210;
constexpr int runsAllowed = 420;
constexpr int keysPerRun = 12;
// Two days of one month, used in turn so that every start finds the other one in PARAM Date and opens its day.
const QByteArray firstDay = "20/01/2009";
const QByteArray secondDay = "21/01/2009";

std::uint32_t seedFromEnvironment()
{
    bool ok = false;
    const uint seed = qEnvironmentVariable("VERRES_CRASH_SEED").toUInt(&ok);
    return ok ? seed : 20090120u;
}

QByteArray isoDay(const QByteArray &dayKey)
{
    return QDate::fromString(QString::fromLatin1(dayKey), QStringLiteral("dd/MM/yyyy"))
        .toString(Qt::ISODate)
        .toLatin1();
}

// A history of more than a year, with a comment and a section that is not a day, in Windows-1252.
QByteArray earlierHistory(std::mt19937 &random)
{
    QByteArray text = "; journal tenu depuis Windows\r\n[Notes]\r\nRemarque=f\xEAte chez Andr\xE9\r\n\r\n";
    for (QDate day(2008, 1, 1); day < QDate(2009, 1, 20); day = day.addDays(1)) {
        text += '[' + day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "]\r\n";
        for (const char *key : {"Beer", "Wine", "Alcool"}) {
            text += QByteArray(key) + '=' + QByteArray::number(random() % 7) + "\r\n";
        }
    }
    return text;
}

QByteArray paramSection(const QByteArray &date, const QByteArray &stopDate)
{
    return "[PARAM]\r\nMonth=1\r\nDate=" + date + "\r\nStop Date=" + stopDate + "\r\nOrigine=Windows\r\n\r\n";
}

using Counts = QByteArray; // "beer wine alcool"

QByteArray daySection(const QByteArray &day, const Counts &counts)
{
    const QList<QByteArray> values = counts.split(' ');
    return '[' + day + "]\r\nBeer=" + values[0] + "\r\nWine=" + values[1] + "\r\nAlcool=" + values[2] + "\r\n";
}

std::optional<Counts> countsOf(const IniDocument &log, const QByteArray &day)
{
    const auto beer = log.Value(day, "Beer");
    if (!beer) {
        return std::nullopt;
    }
    return *beer + ' ' + log.Value(day, "Wine").value_or("?") + ' ' + log.Value(day, "Alcool").value_or("?");
}

// What the log is known to hold between two runs.
struct LogState
{
    QByteArray date;
    QByteArray stopDate;
    std::map<QByteArray, Counts> days; // the two typed days
    QList<QByteArray> dayOrder;        // in the order their sections were added
    std::set<QString> leftovers;
};

// What one run printed before it ended or was killed.
struct Transcript
{
    bool shown = false;
    bool closing = false;
    bool ended = false;
    QList<std::pair<Counts, Counts>> keys; // before > after
    QByteArray trouble;
};

Transcript readTranscript(const QList<QByteArray> &lines)
{
    static const QRegularExpression key(QStringLiteral("^key \\d+ (\\S+ \\S+ \\S+) > (\\S+ \\S+ \\S+)$"));
    Transcript t;
    for (const QByteArray &line : lines) {
        const auto match = key.match(QString::fromLatin1(line));
        if (line == "shown") {
            t.shown = true;
        } else if (match.hasMatch()) {
            t.keys.append({match.captured(1).toLatin1(), match.captured(2).toLatin1()});
        } else if (line.startsWith("close ")) {
            t.closing = true;
        } else if (line == "end") {
            t.ended = true;
        } else if (line != "show" && !line.startsWith("child ")) {
            t.trouble += line + '\n';
        }
    }
    return t;
}

void pause(qint64 microseconds)
{
    // The kill lands this long after the announcement: the random moment is the point of the test.
    const timespec delay{time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    ::nanosleep(&delay, nullptr);
}

} // namespace

void TestKilledWhileTyping::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(VERRES_TYPIST)).isExecutable(), VERRES_TYPIST);
}

void TestKilledWhileTyping::killedAnyMoment_logHoldsBeforeOrAfterOfKeystroke()
{
    const std::uint32_t seed = seedFromEnvironment();
    qInfo("seed %u (replay with VERRES_CRASH_SEED=%u)", seed, seed);
    std::mt19937 random(seed);

    // A first run to the end, in a folder of its own, times the phases of a run and shows the Setup.ini a complete
    // start-up writes.
    ProgramFolder reference;
    TypistRun calibration({QStringLiteral("type"), reference.Path()});
    const qsizetype calibrationStart = calibration.WaitFor("ready") + 1;
    QVERIFY2(calibrationStart > 0, calibration.Transcript());
    calibration.Send(isoDay(firstDay) + ' ' + QByteArray::number(seed) + ' ' + QByteArray::number(keysPerRun));
    const qsizetype calibrationEnd = calibration.WaitFor("status ", calibrationStart);
    QVERIFY2(calibrationEnd >= 0 && calibration.Lines()[calibrationEnd] == "status exit 0", calibration.Transcript());
    const QByteArray fullSetup = reference.Read("Setup.ini");
    // The time from each announcement to the next, the span in which its kill is drawn: "show" opens the start-up,
    // "key n" a keystroke, "close" the closing.
    QList<qint64> spans;
    for (qsizetype i = calibrationStart; i < calibrationEnd - 1; ++i) {
        const QByteArray &line = calibration.Lines()[i];
        if (line == "show" || line.startsWith("key ") || line.startsWith("close ")) {
            spans.append(qMax<qint64>(2, calibration.Times()[i + 1] - calibration.Times()[i]) * 1200);
        }
    }
    QVERIFY2(spans.size() == keysPerRun + 2, calibration.Transcript());

    ProgramFolder folder;
    TypistRun typist({QStringLiteral("type"), folder.Path()});
    QVERIFY2(typist.WaitFor("ready") >= 0, typist.Transcript());
    const QByteArray history = earlierHistory(random);
    const IniDocument historyParsed(history);
    LogState known{"19/01/2009", "15/01/2009", {}, {}, {}};
    folder.Write("Conso.ini", paramSection(known.date, known.stopDate) + history);
    const QRegularExpression leftoverName(QStringLiteral("^\\.(Conso|Setup)\\.ini\\.verres-tmp\\.[0-9a-f]{8}$"));

    int kills = 0;
    int killsLeavingTemporary = 0;
    int runs = 0;
    for (; kills < killsWanted && runs < runsAllowed; ++runs) {
        const QByteArray today = known.date == firstDay ? secondDay : firstDay;
        const qsizetype phase = qsizetype(random() % std::uint32_t(spans.size()));
        const qint64 delay = qint64(random() % std::uint32_t(spans[phase]));
        const QByteArray announcement = phase == 0                  ? QByteArray("show")
                                        : phase == spans.size() - 1 ? QByteArray("close ")
                                                                    : "key " + QByteArray::number(phase) + ' ';
        const QByteArray context = "run " + QByteArray::number(runs) + ", kill " + QByteArray::number(delay) +
                                   " us after \"" + announcement + "\": ";

        const qsizetype start = typist.Lines().size();
        typist.Send(isoDay(today) + ' ' + QByteArray::number(seed + std::uint32_t(runs)) + ' ' +
                    QByteArray::number(keysPerRun));
        const qsizetype child = typist.WaitFor("child ", start);
        QVERIFY2(child >= 0 && typist.WaitFor(announcement, start) >= 0, context + typist.Transcript());
        pause(delay);
        ::kill(pid_t(typist.Lines()[child].sliced(6).toInt()), SIGKILL);
        const qsizetype status = typist.WaitFor("status ", start);
        QVERIFY2(status >= 0, context + typist.Transcript());
        const QByteArray outcome = typist.Lines()[status];
        QVERIFY2(outcome == "status exit 0" || outcome == "status signal 9", context + typist.Transcript());
        kills += outcome == "status signal 9" ? 1 : 0;
        const Transcript t = readTranscript(typist.Lines().sliced(start, status - start));
        QVERIFY2(t.trouble.isEmpty(), context + t.trouble);

        const QByteArray bytes = folder.Read("Conso.ini");
        const QByteArray failure = context + "the log holds:\n" + bytes;

        // Every earlier byte, in place, once; in front of it only PARAM, after it only the typed days.
        const qsizetype at = bytes.indexOf(history);
        QVERIFY2(at > 0 && bytes.indexOf(history, at + 1) < 0, failure);
        const IniDocument log(bytes);
        const QByteArray date = log.Value("PARAM", "Date").value_or("<absent>");
        const QByteArray stopDate = log.Value("PARAM", "Stop Date").value_or("<absent>");
        QCOMPARE(log.Value("PARAM", "Month"), std::optional<QByteArray>("1"));
        QVERIFY2(date == today || (!t.shown && date == known.date), failure);
        QVERIFY2(stopDate == known.stopDate || (t.closing && stopDate == today), failure);
        if (t.ended) {
            QVERIFY2(stopDate == today || t.keys.back().second == "0 0 0", failure);
        }
        QVERIFY2(bytes.first(at) == paramSection(date, stopDate), failure);

        // The day being typed: before or after the keystroke in progress, all three counts together.
        std::set<Counts> allowed;
        const auto previous = known.days.find(today);
        const std::optional<Counts> before =
            previous == known.days.end() ? std::nullopt : std::optional<Counts>(previous->second);
        if (t.keys.isEmpty()) {
            if (before) {
                allowed.insert(*before);
            }
        } else {
            allowed.insert(t.keys.back().second);
            if (t.closing) {
                // The keystrokes are all done; closing saves the same counts again.
            } else if (t.keys.size() > 1) {
                allowed.insert(t.keys.back().first);
            } else if (before) {
                allowed.insert(*before);
            }
        }
        const std::optional<Counts> counts = countsOf(log, today);
        if (counts) {
            QVERIFY2(allowed.count(*counts) == 1, failure);
            known.days[today] = *counts;
            if (!known.dayOrder.contains(today)) {
                known.dayOrder.append(today);
            }
        } else {
            QVERIFY2(!before && (t.keys.size() <= 1 && !t.closing), failure);
        }
        if (t.ended) {
            QCOMPARE(counts, std::optional<Counts>(t.keys.back().second));
        }
        QByteArray typedDays;
        for (const QByteArray &day : std::as_const(known.dayOrder)) {
            typedDays += daySection(day, known.days[day]);
        }
        QVERIFY2(bytes.sliced(at + history.size()) == typedDays, failure);
        // Parsed, the earlier days read as they were written.
        for (QDate day(2008, 1, 1); day < QDate(2009, 1, 20); day = day.addDays(1)) {
            const QByteArray key = day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
            QVERIFY2(countsOf(log, key) == countsOf(historyParsed, key), failure);
        }
        known.date = date;
        known.stopDate = stopDate;

        // A killed write may leave its temporary file; the next start's first save removes it.
        const QStringList entries =
            QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        std::set<QString> leftovers;
        for (const QString &entry : entries) {
            if (entry == QLatin1String("Conso.ini") || entry == QLatin1String("Setup.ini")) {
                continue;
            }
            QVERIFY2(leftoverName.match(entry).hasMatch(), context + entry.toUtf8());
            leftovers.insert(entry);
        }
        if (t.shown) {
            for (const QString &old : known.leftovers) {
                QVERIFY2(!leftovers.count(old), context + "still there after a save: " + old.toUtf8());
            }
        }
        killsLeavingTemporary += leftovers.size() > known.leftovers.size() ? 1 : 0;
        known.leftovers = leftovers;

        // Setup.ini: each caption is there as a complete start-up writes it, or not yet there.
        const IniDocument setup(folder.Read("Setup.ini"));
        const IniDocument fullSetupParsed(fullSetup);
        for (const char *caption :
             {"BeerComment", "BeerCc", "WineComment", "WineCc", "AlcoolComment", "AlcoolCc", "AnalyzeComment"}) {
            const auto value = setup.Value("PARAM", caption);
            QVERIFY2(!value || value == fullSetupParsed.Value("PARAM", caption), context + caption);
        }
    }
    qInfo("%d runs, %d killed, %d of the kills left a temporary file behind", runs, kills, killsLeavingTemporary);
    QVERIFY2(kills >= killsWanted, "too few runs were killed before they ended");

    // One more run to its end: nothing is left behind, and the files are whole.
    const QByteArray today = known.date == firstDay ? secondDay : firstDay;
    const qsizetype lastStart = typist.Lines().size();
    typist.Send(isoDay(today) + ' ' + QByteArray::number(seed) + ' ' + QByteArray::number(keysPerRun));
    const qsizetype lastEnd = typist.WaitFor("status ", lastStart);
    QVERIFY2(lastEnd >= 0 && typist.Lines()[lastEnd] == "status exit 0", typist.Transcript());
    QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("Conso.ini"), QStringLiteral("Setup.ini")}));
    QCOMPARE(folder.Read("Setup.ini"), fullSetup);
    const Transcript t = readTranscript(typist.Lines().sliced(lastStart, lastEnd - lastStart));
    const QByteArray stopDate = t.keys.back().second == "0 0 0" ? known.stopDate : today;
    QVERIFY(folder.Read("Conso.ini").contains(paramSection(today, stopDate) + history));
    QCOMPARE(countsOf(IniDocument(folder.Read("Conso.ini")), today), std::optional<Counts>(t.keys.back().second));
}

void TestKilledWhileTyping::killedDuringRollOver_everyDayKeptAndNothingLeftBehind()
{
    constexpr int rollOverKills = 40;
    const std::uint32_t seed = seedFromEnvironment();
    qInfo("seed %u (replay with VERRES_CRASH_SEED=%u)", seed, seed);
    std::mt19937 random(seed);
    QByteArray days;
    for (QDate day(2008, 12, 1); day <= QDate(2009, 1, 31); day = day.addDays(1)) {
        days += '[' + day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "]\r\n";
        for (const char *key : {"Beer", "Wine", "Alcool"}) {
            days += QByteArray(key) + '=' + QByteArray::number(random() % 7) + "\r\n";
        }
    }
    const QByteArray january = "[PARAM]\r\nMonth=1\r\nDate=31/01/2009\r\nStop Date=28/01/2009\r\n" + days;
    const IniDocument januaryParsed(january);
    // The month is written before the roll-over, so the archive holds the new one.
    const QByteArray archived = QByteArray(january).replace("Month=1", "Month=2");

    ProgramFolder folder;
    TypistRun typist({QStringLiteral("type"), folder.Path()});
    QVERIFY2(typist.WaitFor("ready") >= 0, typist.Transcript());
    const auto entries = [&] {
        return QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const auto reset = [&](const QByteArray &setup) {
        for (const QString &entry : entries()) {
            QVERIFY(QFile::remove(folder.File(entry)));
        }
        folder.Write("Conso.ini", january);
        if (!setup.isEmpty()) {
            folder.Write("Setup.ini", setup);
        }
    };
    // Runs one start on day, answering the index of its first line and of its status line.
    const auto start = [&](const QByteArray &day) {
        const qsizetype from = typist.Lines().size();
        typist.Send(day + ' ' + QByteArray::number(seed) + " 0");
        return from;
    };

    // A first start of February to its end times the start-up, and gives the settings file.
    reset({});
    qsizetype from = start("2009-02-01");
    qsizetype status = typist.WaitFor("status ", from);
    QVERIFY2(status >= 0 && typist.Lines()[status] == "status exit 0", typist.Transcript());
    QCOMPARE(folder.Read("Conso2009-1.ini"), archived);
    const QByteArray setup = folder.Read("Setup.ini");
    const qsizetype show = typist.WaitFor("show", from);
    const qint64 span = qMax<qint64>(2, typist.Times()[status] - typist.Times()[show]) * 1200;

    const QRegularExpression leftoverName(
        QStringLiteral("^\\.(Conso|Conso2009-1|Setup)\\.ini\\.verres-tmp\\.[0-9a-f]{8}$"));
    int killsLeavingTemporary = 0;
    for (int kill = 0; kill < rollOverKills; ++kill) {
        reset(setup);
        const qint64 delay = qint64(random() % std::uint32_t(span));
        const QByteArray context =
            "kill " + QByteArray::number(kill) + ", " + QByteArray::number(delay) + " us after \"show\": ";
        from = start("2009-02-01");
        const qsizetype child = typist.WaitFor("child ", from);
        QVERIFY2(child >= 0 && typist.WaitFor("show", from) >= 0, context + typist.Transcript());
        pause(delay);
        ::kill(pid_t(typist.Lines()[child].sliced(6).toInt()), SIGKILL);
        status = typist.WaitFor("status ", from);
        QVERIFY2(status >= 0, context + typist.Transcript());

        // The log is January's, January's with the new month, or a fresh one beside a whole archive.
        const QByteArray log = folder.Read("Conso.ini");
        const bool archiveWhole = folder.Read("Conso2009-1.ini") == archived;
        QVERIFY2(archiveWhole || !folder.Exists("Conso2009-1.ini"), context + "a torn archive");
        if (log != january && log != archived) {
            QVERIFY2(archiveWhole, context + "a fresh log without its archive:\n" + log);
            const IniDocument fresh(log);
            QCOMPARE(fresh.Value("PARAM", "Month"), std::optional<QByteArray>("2"));
            QVERIFY2(!fresh.Value("22/01/2009", "Beer") && !fresh.Value("01/12/2008", "Beer"), context + log);
            for (QDate day(2009, 1, 23); day <= QDate(2009, 1, 31); day = day.addDays(1)) {
                const QByteArray key = day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
                QVERIFY2(countsOf(fresh, key) == countsOf(januaryParsed, key), context + log);
            }
        }
        bool leftBehind = false;
        for (const QString &entry : entries()) {
            const bool ours = entry == QLatin1String("Conso.ini") || entry == QLatin1String("Setup.ini") ||
                              entry == QLatin1String("Conso2009-1.ini");
            QVERIFY2(ours || leftoverName.match(entry).hasMatch(), context + entry.toUtf8());
            leftBehind = leftBehind || !ours;
        }
        killsLeavingTemporary += leftBehind ? 1 : 0;

        // The next start's saves clear whatever the kill left, and every day of January is somewhere, whole.
        from = start("2009-02-02");
        status = typist.WaitFor("status ", from);
        QVERIFY2(status >= 0 && typist.Lines()[status] == "status exit 0", context + typist.Transcript());
        for (const QString &entry : entries()) {
            QVERIFY2(!leftoverName.match(entry).hasMatch(), context + "still there after a start: " + entry.toUtf8());
        }
        QVERIFY2(folder.Read("Conso2009-1.ini") == archived || folder.Read("Conso.ini").contains(days),
                 context + "January is neither in the log nor in its archive");
    }
    qInfo("%d kills during the roll-over, %d left a temporary file behind", rollOverKills, killsLeavingTemporary);
}

QTEST_GUILESS_MAIN(TestKilledWhileTyping)
#include "tst_killedwhiletyping.moc"
