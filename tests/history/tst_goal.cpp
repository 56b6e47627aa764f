#include "HistorySupport.h"
#include "history/Drinks.h"
#include "history/Guideline.h"
#include "history/History.h"
#include "history/Progress.h"

#include <QTest>

// A goal of one's own: the rule for its three values in Setup.ini's section BILAN, and each week reviewed against it.
class TestGoal : public QObject
{
    Q_OBJECT

private slots:
    void goalValueRule_data();
    void goalValueRule();
    void goalIsReadFromBilan_data();
    void goalIsReadFromBilan();
    void weekOverAndWhole_data();
    void weekOverAndWhole();
    void weekNotOverOrNotWhole_data();
    void weekNotOverOrNotWhole();
    void summaryMonthsAndRunsCountReachedWeeks();
    void noGoalNoReview();
    void dayStateFollowsGoalDay_data();
    void dayStateFollowsGoalDay();
};

Q_DECLARE_METATYPE(GoalPart)
Q_DECLARE_METATYPE(DayState)

namespace {

TClock clockOn(QDate today)
{
    return FakeClock(WallClock(today, QTime(21, 0))).Clock();
}

// Measures that make a glass of wine one standard glass and a beer a tenth of one (25 cl at 0,5 %), so that a day reads
// "2,1" as two wines and a beer, and every tenth of a standard glass can be typed exactly.
ReportSettings tenthsOfGlasses(const QString &goal, bool dayBefore = false)
{
    ReportSettings settings;
    settings.measures = {{{2500, 50}, {1000, 1250}, {250, 5000}}};
    settings.dayBefore = dayBefore;
    // "GoalWeek=12 GoalDay=2,5", read by the rule Setup.ini's values are read by.
    for (const QString &part : goal.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList keyValue = part.split(QLatin1Char('='));
        for (const GoalPart goalPart : GoalParts) {
            if (keyValue[0] == QLatin1String(GoalKey(goalPart))) {
                const std::optional<qint64> tenths = GoalTenthsOf(goalPart, keyValue[1].toLatin1());
                (goalPart == GoalPart::Week  ? settings.goal.week
                 : goalPart == GoalPart::Day ? settings.goal.day
                                             : settings.goal.dryDays) = tenths;
            }
        }
    }
    return settings;
}

// The days from Monday 05/01/2009 on, one a word: "2,1" standard glasses (two wines and a beer), "-" not recorded.
QList<std::pair<QDate, DayCounts>> daysFrom(QDate monday, const QString &days)
{
    QList<std::pair<QDate, DayCounts>> recorded;
    const QStringList texts = days.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i] != QLatin1String("-")) {
            const QStringList parts = texts[i].split(QLatin1Char(','));
            recorded.append({monday.addDays(i), {parts.value(1).toInt(), parts[0].toInt(), 0}});
        }
    }
    return recorded;
}

// How each part the review holds stands: "week near, dry missed, day met".
QString standingsOf(const GoalReview &review)
{
    static const char *const names[] = {"met", "near", "missed"};
    QStringList parts;
    for (const auto &[name, standing] :
         {std::pair("week", review.week), std::pair("dry", review.dryDays), std::pair("day", review.day)}) {
        if (standing) {
            parts.append(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(names[int(*standing)])));
        }
    }
    return parts.join(QLatin1String(", "));
}

// The review of the week of the Monday, or "no review".
QString verdictOf(const std::vector<Week> &weeks, QDate monday)
{
    for (const Week &week : weeks) {
        if (week.monday == monday) {
            return week.goal ? GoalVerdictText(week.goal->verdict) : QStringLiteral("no review");
        }
    }
    return QStringLiteral("no such week");
}

// A part's tenths as the test writes them: "125" for 12,5, "-" for not set.
QString tenthsText(const std::optional<qint64> &tenths)
{
    return tenths ? QString::number(*tenths) : QStringLiteral("-");
}

} // namespace

void TestGoal::goalValueRule_data()
{
    QTest::addColumn<GoalPart>("part");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("tenths"); // "-" when the text sets nothing

    QTest::newRow("whole") << GoalPart::Week << QByteArray("12") << "120";
    QTest::newRow("one decimal, comma") << GoalPart::Week << QByteArray("12,5") << "125";
    QTest::newRow("one decimal, point") << GoalPart::Day << QByteArray("2.5") << "25";
    QTest::newRow("zero: no glass at all") << GoalPart::Week << QByteArray("0") << "0";
    QTest::newRow("leading zeros") << GoalPart::Day << QByteArray("007") << "70";
    QTest::newRow("a whole number written with its decimal") << GoalPart::Day << QByteArray("3,0") << "30";
    QTest::newRow("the largest week") << GoalPart::Week << QByteArray("999,9") << "9999";
    QTest::newRow("past the largest week") << GoalPart::Week << QByteArray("1000") << "-";
    QTest::newRow("a week of dry days") << GoalPart::DryDays << QByteArray("7") << "70";
    QTest::newRow("more days than a week has") << GoalPart::DryDays << QByteArray("7,1") << "-";
    QTest::newRow("half a day") << GoalPart::DryDays << QByteArray("2,5") << "25";
    QTest::newRow("digits past what 64 bits hold") << GoalPart::Week << QByteArray("99999999999999999999999") << "-";
    QTest::newRow("two decimals") << GoalPart::Week << QByteArray("12,25") << "-";
    QTest::newRow("a separator without a decimal") << GoalPart::Week << QByteArray("12,") << "-";
    QTest::newRow("a decimal without a whole part") << GoalPart::Week << QByteArray(",5") << "-";
    QTest::newRow("negative") << GoalPart::Day << QByteArray("-1") << "-";
    QTest::newRow("a plus sign") << GoalPart::Day << QByteArray("+1") << "-";
    QTest::newRow("empty") << GoalPart::Week << QByteArray() << "-";
    QTest::newRow("a word") << GoalPart::Week << QByteArray("douze") << "-";
    QTest::newRow("a unit after the number") << GoalPart::Week << QByteArray("12 verres") << "-";
    QTest::newRow("an inner blank") << GoalPart::Week << QByteArray("1 2") << "-";
    QTest::newRow("two separators") << GoalPart::Week << QByteArray("1,2,3") << "-";
    QTest::newRow("hexadecimal, which the integer-text rule would read") << GoalPart::Week << QByteArray("0x0A") << "-";
}

void TestGoal::goalValueRule()
{
    QFETCH(GoalPart, part);
    QFETCH(QByteArray, text);
    QFETCH(QString, tenths);

    const std::optional<qint64> read = GoalTenthsOf(part, text);
    QCOMPARE(tenthsText(read), tenths);
    QCOMPARE(IsGoalValue(part, text), read.has_value());
    if (read) {
        // What the settings write reads back the same.
        QCOMPARE(GoalTenthsOf(part, GoalValueText(*read)), read);
    }
}

void TestGoal::goalIsReadFromBilan_data()
{
    QTest::addColumn<QByteArray>("bilan"); // the lines of section BILAN
    QTest::addColumn<QString>("goal");     // week/dry days/day in tenths, "-" for a part not set
    QTest::addColumn<bool>("set");

    QTest::newRow("no key: no goal") << QByteArray() << "-/-/-" << false;
    QTest::newRow("every part") << QByteArray("GoalWeek=12,5\nGoalDryDays=3\nGoalDay=4\n") << "125/30/40" << true;
    QTest::newRow("one part alone") << QByteArray("GoalDryDays=2\n") << "-/20/-" << true;
    QTest::newRow("blanks and quotes around values, keys in other letter case")
        << QByteArray("goalweek = 14 \nGOALDAY=\"2.5\"\n") << "140/-/25" << true;
    // Each part stands alone: one that cannot be read sets nothing, and the others still hold.
    QTest::newRow("empty, out of range, a word")
        << QByteArray("GoalWeek=\nGoalDryDays=8\nGoalDay=trois\n") << "-/-/-" << false;
    QTest::newRow("one unreadable beside one set") << QByteArray("GoalWeek=12 verres\nGoalDay=3\n") << "-/-/30" << true;
}

void TestGoal::goalIsReadFromBilan()
{
    QFETCH(QByteArray, bilan);
    QFETCH(QString, goal);
    QFETCH(bool, set);

    ProgramFolder folder;
    folder.Write("Conso.ini", Fixture("history/firstlog/Conso.ini"));
    folder.Write("Setup.ini", Fixture("setup/defaults.ini") + Crlf("[BILAN]\n" + bilan));
    const auto before = Snapshot(folder);
    const Goal read = History::Load(folder.Path(), clockOn(QDate(2009, 1, 11))).Settings().goal;
    QCOMPARE(QStringList({tenthsText(read.week), tenthsText(read.dryDays), tenthsText(read.day)}).join(u'/'), goal);
    QCOMPARE(read.IsSet(), set);
    // The report only reads them.
    QCOMPARE(Snapshot(folder), before);
}

void TestGoal::weekOverAndWhole_data()
{
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("days"); // Monday to Sunday, the week of 05/01/2009, every day recorded
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("standings");

    // At most 12 a week: 20 % of it, 2,4, is the margin, more than a glass.
    QTest::newRow("the week at the goal") << "GoalWeek=12"
                                          << "2 2 2 2 2 1 1"
                                          << "atteint"
                                          << "week met";
    QTest::newRow("the week at the goal and its whole margin") << "GoalWeek=12"
                                                               << "2,4 2 2 2 2 2 2"
                                                               << "presque"
                                                               << "week near";
    QTest::newRow("a tenth past the margin") << "GoalWeek=12"
                                             << "2,5 2 2 2 2 2 2"
                                             << "manqué"
                                             << "week missed";
    // A small goal's margin is the one glass.
    QTest::newRow("at most 3: a glass more is near") << "GoalWeek=3"
                                                     << "1 1 1 1 0 0 0"
                                                     << "presque"
                                                     << "week near";
    QTest::newRow("at most 3: a glass and a tenth more is missed") << "GoalWeek=3"
                                                                   << "1 1 1 1,1 0 0 0"
                                                                   << "manqué"
                                                                   << "week missed";
    QTest::newRow("no glass at all: one is near") << "GoalWeek=0"
                                                  << "0 0 1 0 0 0 0"
                                                  << "presque"
                                                  << "week near";
    QTest::newRow("no glass at all, kept") << "GoalWeek=0"
                                           << "0 0 0 0 0 0 0"
                                           << "atteint"
                                           << "week met";
    // The most in a day: a glass of margin up to 5, 20 % above.
    QTest::newRow("a day at the most") << "GoalDay=2,5"
                                       << "2,5 0 0 0 0 0 0"
                                       << "atteint"
                                       << "day met";
    QTest::newRow("a day a glass above") << "GoalDay=3"
                                         << "4 0 0 0 0 0 0"
                                         << "presque"
                                         << "day near";
    QTest::newRow("a day beyond the glass") << "GoalDay=3"
                                            << "4,1 0 0 0 0 0 0"
                                            << "manqué"
                                            << "day missed";
    QTest::newRow("a large most: 20 % of it") << "GoalDay=10"
                                              << "12 0 0 0 0 0 0"
                                              << "presque"
                                              << "day near";
    QTest::newRow("a large most: past 20 %") << "GoalDay=10"
                                             << "12,1 0 0 0 0 0 0"
                                             << "manqué"
                                             << "day missed";
    // Days without alcohol: a day of margin up to 5, 20 % above; a half day's goal needs the whole day.
    QTest::newRow("enough days without") << "GoalDryDays=2"
                                         << "1 1 1 1 1 0 0"
                                         << "atteint"
                                         << "dry met";
    QTest::newRow("a day short") << "GoalDryDays=2"
                                 << "1 1 1 1 1 1 0"
                                 << "presque"
                                 << "dry near";
    QTest::newRow("two days short") << "GoalDryDays=2"
                                    << "1 1 1 1 1 1 1"
                                    << "manqué"
                                    << "dry missed";
    QTest::newRow("half a day: the whole day is needed") << "GoalDryDays=2,5"
                                                         << "1 1 1 1 1 0 0"
                                                         << "presque"
                                                         << "dry near";
    QTest::newRow("half a day, reached") << "GoalDryDays=2,5"
                                         << "1 1 1 1 0 0 0"
                                         << "atteint"
                                         << "dry met";
    QTest::newRow("six days: 1,2 days of margin") << "GoalDryDays=6"
                                                  << "1 1 0 0 0 0 0"
                                                  << "presque"
                                                  << "dry near";
    QTest::newRow("six days: two short") << "GoalDryDays=6"
                                         << "1 1 1 0 0 0 0"
                                         << "manqué"
                                         << "dry missed";
    // A glass so small that it rounds to none is still a glass: the day is not without alcohol.
    QTest::newRow("a tenth of a glass is not a day without") << "GoalDryDays=7"
                                                             << "0,1 0 0 0 0 0 0"
                                                             << "presque"
                                                             << "dry near";
    // Every part set: the worst one decides.
    QTest::newRow("every part met") << "GoalWeek=10 GoalDryDays=3 GoalDay=3"
                                    << "3 3 2 2 0 0 0"
                                    << "atteint"
                                    << "week met, dry met, day met";
    QTest::newRow("one near, the others met") << "GoalWeek=10 GoalDryDays=3 GoalDay=3"
                                              << "3 3 2 1 1 0 0"
                                              << "presque"
                                              << "week met, dry near, day met";
    QTest::newRow("one missed, one near") << "GoalWeek=10 GoalDryDays=3 GoalDay=3"
                                          << "5 3 2 1 0 0 0"
                                          << "manqué"
                                          << "week near, dry met, day missed";
}

void TestGoal::weekOverAndWhole()
{
    QFETCH(QString, goal);
    QFETCH(QString, days);
    QFETCH(QString, verdict);
    QFETCH(QString, standings);

    const QDate monday(2009, 1, 5);
    // Recorded since the Sunday before, so that the week is the history's whole; reviewed the Monday after.
    QList<std::pair<QDate, DayCounts>> recorded = daysFrom(monday, days);
    recorded.prepend({monday.addDays(-1), {}});
    const std::vector<Week> weeks = Weeks(HistoryOf(monday.addDays(7), recorded, tenthsOfGlasses(goal)));
    QCOMPARE(weeks.size(), std::size_t(3));
    QVERIFY(weeks[1].goal);
    QCOMPARE(GoalVerdictText(weeks[1].goal->verdict), verdict);
    QCOMPARE(standingsOf(*weeks[1].goal), standings);
}

void TestGoal::weekNotOverOrNotWhole_data()
{
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("days");   // from Monday 05/01/2009, as far as today
    QTest::addColumn<QDate>("today");    // the week is over from Monday 12/01/2009
    QTest::addColumn<bool>("dayBefore"); // the glasses typed on a day are the day before's
    QTest::addColumn<bool>("whole");     // the history starts before the week
    QTest::addColumn<QString>("verdict");

    const QDate wednesday(2009, 1, 7);
    const QDate sunday(2009, 1, 11);
    const QDate nextMonday(2009, 1, 12);
    const QString every = "GoalWeek=10 GoalDryDays=3 GoalDay=3";
    QTest::newRow("the current week") << every << "1 1 0" << wednesday << false << true << "en cours";
    QTest::newRow("the current week, already above the week and its margin")
        << every << "5 4 3,1" << wednesday << false << true << "manqué";
    QTest::newRow("the current week, a day already above its margin")
        << every << "0 4,1 0" << wednesday << false << true << "manqué";
    // Six days with drinks leave one that could still be without alcohol: fewer than the goal's three less its margin
    // of one. With five, two could, which is near and misses nothing yet.
    QTest::newRow("the current week, already too few days left without")
        << "GoalDryDays=3"
        << "1 1 1 1 1 1" << QDate(2009, 1, 10) << false << true << "manqué";
    QTest::newRow("the current week, as few as near")
        << "GoalDryDays=3"
        << "1 1 1 1 1" << QDate(2009, 1, 9) << false << true << "en cours";
    QTest::newRow("the current week, near on what it holds so far")
        << every << "2 2 2 2 2,5" << QDate(2009, 1, 9) << false << true << "en cours";
    // The day is not over until midnight.
    QTest::newRow("its Sunday, recorded") << every << "1 1 1 0 0 0 0" << sunday << false << true << "en cours";
    QTest::newRow("its Sunday past") << every << "1 1 1 0 0 0 0" << nextMonday << false << true << "atteint";
    // With DayBefore, the daily window records Sunday's glasses on Monday.
    QTest::newRow("DayBefore, its Sunday not yet recorded on the Monday")
        << every << "1 1 1 0 0 0 -" << nextMonday << true << true << "en cours";
    QTest::newRow("DayBefore, its Sunday recorded on the Monday")
        << every << "1 1 1 0 0 0 0" << nextMonday << true << true << "atteint";
    QTest::newRow("DayBefore, its Sunday never recorded")
        << every << "1 1 1 0 0 0 -" << QDate(2009, 1, 13) << true << true << "incomplet";
    QTest::newRow("over, a day not recorded") << every << "1 1 - 0 0 0 0" << nextMonday << false << true << "incomplet";
    QTest::newRow("over, nothing recorded") << every << "- - - - - - -" << nextMonday << false << true << "incomplet";
    QTest::newRow("over, a day not recorded, already missed")
        << every << "1 1 - 0 4,5 0 0" << nextMonday << false << true << "manqué";
    // One day not known could still be without alcohol: the best the week can do is near, which misses nothing yet.
    QTest::newRow("over, a day not recorded, dry days near at best")
        << "GoalDryDays=2"
        << "1 1 1 1 1 1 -" << nextMonday << false << true << "incomplet";
    // The days before the first record are not known either.
    QTest::newRow("the history's first week, from its Thursday")
        << every << "- - - 1 0 0 0" << nextMonday << false << false << "incomplet";
    QTest::newRow("the history's first week, already missed")
        << every << "- - - 5 5 1 0" << nextMonday << false << false << "manqué";
}

void TestGoal::weekNotOverOrNotWhole()
{
    QFETCH(QString, goal);
    QFETCH(QString, days);
    QFETCH(QDate, today);
    QFETCH(bool, dayBefore);
    QFETCH(bool, whole);
    QFETCH(QString, verdict);

    const QDate monday(2009, 1, 5);
    QList<std::pair<QDate, DayCounts>> recorded = daysFrom(monday, days);
    if (whole) {
        recorded.prepend({monday.addDays(-1), {}});
    }
    QCOMPARE(verdictOf(Weeks(HistoryOf(today, recorded, tenthsOfGlasses(goal, dayBefore))), monday), verdict);
}

void TestGoal::summaryMonthsAndRunsCountReachedWeeks()
{
    // At most 7 a week: from Monday 02/02/2009, two weeks reached, one near, two reached again, one with a day not
    // recorded, one missed, then the current week, reached so far.
    const QDate first(2009, 2, 2);
    const QList<QString> weeks = {"1 1 1 1 1 1 0", "1 1 1 1 1 1 1", "2 2 2 2 0 0 0", "0 0 0 0 0 0 7",
                                  "1 1 1 1 1 1 1", "1 1 1 - 1 1 1", "3 3 3 0 0 0 0", "1 1"};
    QList<std::pair<QDate, DayCounts>> recorded;
    for (int i = 0; i < weeks.size(); ++i) {
        recorded += daysFrom(first.addDays(7 * i), weeks[i]);
    }
    const History history = HistoryOf(first.addDays(7 * 7 + 1), recorded, tenthsOfGlasses("GoalWeek=7"));
    QStringList verdicts;
    for (const Week &week : Weeks(history)) {
        verdicts.append(GoalVerdictText(week.goal->verdict));
    }
    QCOMPARE(verdicts,
             QStringList({"atteint", "atteint", "presque", "atteint", "atteint", "incomplet", "manqué", "en cours"}));

    const PeriodSummary summary = Summarise(history, Period::Everything);
    QCOMPARE(summary.weeksReached, 4);
    QCOMPARE(summary.weeksNear, 1);
    QCOMPARE(summary.weeksMissed, 1);
    QCOMPARE(summary.weeksGoalIncomplete, 1);
    QCOMPARE(summary.weeksInProgress, 1);
    QCOMPARE(summary.ShareReached(), std::optional<double>(4.0 / 6));

    // Weeks belong to the month of their Thursday: February's four, March's four, the current one among them.
    const std::vector<Month> months = Months(history);
    QCOMPARE(months.size(), std::size_t(2));
    QVERIFY(months[0].goal && months[1].goal);
    QCOMPARE(months[0].goal->reached, 3);
    QCOMPARE(months[0].goal->settled, 4);
    QCOMPARE(months[1].goal->reached, 1);
    QCOMPARE(months[1].goal->settled, 2);

    // The current run ended with the week missed; the longest is the two weeks after the near one, the latest of two.
    Runs runs = RunsOf(history);
    QCOMPARE(runs.currentWeeksReached.length, 0);
    QCOMPARE(runs.longestWeeksReached.length, 2);
    QCOMPARE(runs.longestWeeksReached.from, first.addDays(21));
    QCOMPARE(runs.longestWeeksReached.to, first.addDays(34));
    // A week in progress neither ends a run nor makes one: two weeks reached, then the current one.
    const History reaching =
        HistoryOf(first.addDays(15), daysFrom(first, "1 1 1 1 1 1 0 0 0 0 0 0 0 0 1"), tenthsOfGlasses("GoalWeek=7"));
    runs = RunsOf(reaching);
    QCOMPARE(runs.currentWeeksReached.length, 2);
    QCOMPARE(runs.currentWeeksReached.to, first.addDays(13));
}

void TestGoal::noGoalNoReview()
{
    // Without a goal no week has a review, no summary counts one, and no run is made of them.
    const QDate first(2009, 2, 2);
    const History history = HistoryOf(first.addDays(14), daysFrom(first, "1 1 1 1 1 0 0 1 1 1 1 1 0 0"));
    for (const Week &week : Weeks(history)) {
        QVERIFY(!week.goal);
    }
    const PeriodSummary summary = Summarise(history, Period::Everything);
    QCOMPARE(summary.WeeksGoalSettled() + summary.weeksInProgress + summary.weeksGoalIncomplete, 0);
    QCOMPARE(summary.ShareReached(), std::optional<double>());
    QCOMPARE(RunsOf(history).longestWeeksReached.length, 0);
    QVERIFY(!Months(history)[0].goal);
}

void TestGoal::dayStateFollowsGoalDay_data()
{
    QTest::addColumn<QString>("goal");
    QTest::addColumn<QString>("day"); // standard glasses, as in daysFrom
    QTest::addColumn<DayState>("state");

    QTest::newRow("no goal: the guideline's 2") << ""
                                                << "2" << DayState::Within;
    QTest::newRow("no goal: above 2") << ""
                                      << "2,1" << DayState::Above;
    QTest::newRow("at GoalDay") << "GoalDay=3,5"
                                << "3,5" << DayState::Within;
    QTest::newRow("above GoalDay") << "GoalDay=3,5"
                                   << "3,6" << DayState::Above;
    QTest::newRow("below the guideline, above GoalDay") << "GoalDay=1"
                                                        << "1,1" << DayState::Above;
    QTest::newRow("a goal without GoalDay: the guideline's 2") << "GoalWeek=5 GoalDryDays=4"
                                                               << "2,1" << DayState::Above;
    QTest::newRow("no glass") << "GoalDay=0"
                              << "0" << DayState::NoAlcohol;
    QTest::newRow("no glass allowed, a tenth") << "GoalDay=0"
                                               << "0,1" << DayState::Above;
}

void TestGoal::dayStateFollowsGoalDay()
{
    QFETCH(QString, goal);
    QFETCH(QString, day);
    QFETCH(DayState, state);

    const QDate monday(2009, 1, 5);
    const History history = HistoryOf(monday, daysFrom(monday, day), tenthsOfGlasses(goal));
    QCOMPARE(StateOf(history.AlcoholOn(monday), history.Settings()), state);
    QCOMPARE(StateOf(std::nullopt, history.Settings()), DayState::NotRecorded);
}

QTEST_GUILESS_MAIN(TestGoal)
#include "tst_goal.moc"
