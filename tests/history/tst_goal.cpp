/*
 * Checks a drinking goal at two levels: first the text of a single value, then the three values as
 * they arrive through a loaded program folder. Both levels are table-driven, and both compare
 * numbers held in tenths, so 12,5 is 125 and no floating point is involved. An unset value is
 * written as "-" in the tables, which keeps it distinct from "0", a goal that is set to nothing at
 * all. The second level also checks that loading leaves the folder as it was.
 */
#include "HistorySupport.h"
#include "history/Drinks.h"
#include "history/History.h"

#include <QTest>

// A goal of one's own: the rule for its three values in Setup.ini's section BILAN.
class TestGoal : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one of the same name plus _data, runs the latter first and
    // then calls the test once per row. Renaming one of a pair without the other breaks that link.
    void goalValueRule_data();
    void goalValueRule();
    void goalIsReadFromBilan_data();
    void goalIsReadFromBilan();
};

// Lets the enum travel through a test table: addColumn and QFETCH store values as meta types.
Q_DECLARE_METATYPE(GoalPart)

namespace {

// Fixes the time at 21:00 on the given day, so that a result can't depend on when the tests run.
TClock clockOn(QDate today)
{
    return FakeClock(WallClock(today, QTime(21, 0))).Clock();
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
    // The upper bound is inclusive: 999 * 10 + 9 = 9999 tenths is accepted, while 1000 in the next
    // row sets nothing.
    QTest::newRow("the largest week") << GoalPart::Week << QByteArray("999,9") << "9999";
    QTest::newRow("past the largest week") << GoalPart::Week << QByteArray("1000") << "-";
    QTest::newRow("a week of dry days") << GoalPart::DryDays << QByteArray("7") << "70";
    // One tenth over the limit, 71 against 70, so a check of the whole part alone would wrongly
    // let it through.
    QTest::newRow("more days than a week has") << GoalPart::DryDays << QByteArray("7,1") << "-";
    QTest::newRow("half a day") << GoalPart::DryDays << QByteArray("2,5") << "25";
    // Overflow has to end as not set, never as a wrapped number that happens to fall in range.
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
    // The yes/no check must agree with the parser on every row, refused texts included.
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

    // The section header is still written for this row, so it covers a BILAN section without keys.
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
    // Must come after both writes and before the load, or the final comparison would see the
    // test's own changes.
    const auto before = Snapshot(folder);
    const Goal read = History::Load(folder.Path(), clockOn(QDate(2009, 1, 11))).Settings().goal;
    // Joining the parts in the order week, dry days, day gives one text such as "140/-/25", so a
    // failure shows all three at once.
    QCOMPARE(QStringList({tenthsText(read.week), tenthsText(read.dryDays), tenthsText(read.day)}).join(u'/'), goal);
    QCOMPARE(read.IsSet(), set);
    // The report only reads them.
    QCOMPARE(Snapshot(folder), before);
}

QTEST_GUILESS_MAIN(TestGoal)
#include "tst_goal.moc"
