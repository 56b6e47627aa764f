/*
 * Runs the filling in, erasing and correcting of days against real log files in a temporary
 * program folder. A test writes a log or copies the "carried" fixture, fixes the time with a
 * FakeClock, calls FillInDay, EraseFilledInDay or CorrectToday, and then reads the result twice:
 * as raw keys of Conso.ini and as a History loaded afresh from disk. Refusals are checked by their
 * exact message and by files that stay as they were. One test keeps the daily window open on the
 * same folder and alternates its keystrokes with fill-ins.
 */
#include "FormSupport.h"
#include "HistorySupport.h"
#include "history/FillIn.h"
#include "store/ConsoLog.h"
#include "store/Errors.h"
#include "store/IniDocument.h"

#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

// A forgotten day filled in afterwards: where it lands, what it does to the stop date, what is refused, and the
// daily window open at the same time.
class TestFillIn : public QObject
{
    Q_OBJECT

private slots:
    void filledInDayBecomesTheRecord_data();
    void filledInDayBecomesTheRecord();
    void stopDateOnlyMovesForward_data();
    void stopDateOnlyMovesForward();
    void todayTheFutureAndBadCountsAreRefused_data();
    void todayTheFutureAndBadCountsAreRefused();
    void countTextIsDigitsUpTo99_data();
    void countTextIsDigitsUpTo99();
    void aYearBeforeTheFirstRecordIsTheLimit_data();
    void aYearBeforeTheFirstRecordIsTheLimit();
    void dayBeforeFillsInTheSectionOfTheNextDay();
    void erasedDayGoesBackToTheArchives_data();
    void erasedDayGoesBackToTheArchives();
    void onlyAFilledInPastDayCanBeErased_data();
    void onlyAFilledInPastDayCanBeErased();
    void dailyWindowOpenMeanwhile_losesNoWrite();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void todaysRecordIsCorrected_data();
    void todaysRecordIsCorrected();
    void correctingTodayBeforeTheDailyWindowIsRefused_data();
    void correctingTodayBeforeTheDailyWindowIsRefused();
};

// The two places where the system can turn the write down: the folder, which has to take a new
// file, and the log itself.
enum class Refusal
{
    ReadOnlyFolder,
    ReadOnlyLog,
};
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(std::optional<qint32>)

namespace {

// The "carried" fixture is read on this day: December's log, started on 03/12 by a roll-over that carried
// 24/11 to 03/12 from November's archive.
const TDateTime filledOn = At(2009, 12, 5, 21);

// Reads the file again at each call, so a test sees what is on disk and not what an earlier call
// had read. A missing key comes back as no value, which is different from a key with empty text.
std::optional<QByteArray> logValue(const ProgramFolder &folder, const QByteArray &section, const char *key)
{
    return IniDocument(folder.Read("Conso.ini")).Value(section, key);
}

// Every day of the history but one, so that a comparison shows any other day that changed.
QString daysBut(const History &history, QDate day)
{
    QStringList days;
    for (QDate date = history.FirstDay(); date <= history.Today(); date = date.addDays(1)) {
        if (date != day) {
            const auto counts = history.Day(date);
            // A day not recorded is written "-" and a recorded day without a glass 0/0/0, so a
            // change from one to the other shows in the comparison.
            days.append(counts ? QStringLiteral("%1 %2/%3/%4")
                                     .arg(date.toString(u"dd/MM"))
                                     .arg(counts->beer)
                                     .arg(counts->wine)
                                     .arg(counts->alcool)
                               : date.toString(u"dd/MM") + QLatin1String(" -"));
        }
    }
    return days.join(QLatin1String(", "));
}

} // namespace

// The rows differ in where the day stood before: in no file, in the log, in the archive, or in
// both as a carried copy. "before" is what the history must say of it at the start, and no value
// means not recorded.
void TestFillIn::filledInDayBecomesTheRecord_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<std::optional<DayCounts>>("before");
    QTest::addColumn<DayCounts>("counts");

    QTest::newRow("a day no file records") << QDate(2009, 12, 2) << std::optional<DayCounts>() << DayCounts{1, 0, 2};
    QTest::newRow("a day of the log, corrected")
        << QDate(2009, 12, 3) << std::optional<DayCounts>(DayCounts{0, 2, 0}) << DayCounts{0, 1, 0};
    QTest::newRow("a carried copy of a day the archive recorded")
        << QDate(2009, 11, 25) << std::optional<DayCounts>(DayCounts{0, 3, 0}) << DayCounts{4, 0, 0};
    QTest::newRow("a day of the archived month only, before the carried days")
        << QDate(2009, 11, 20) << std::optional<DayCounts>(DayCounts{1, 0, 0}) << DayCounts{2, 1, 0};
    QTest::newRow("a day of the archived month nobody opened")
        << QDate(2009, 11, 21) << std::optional<DayCounts>() << DayCounts{0, 0, 1};
    // The log already has a section with zeros for this day, put there by the roll-over, and the
    // history does not count it as recorded. Typing the same zeros must turn it into a recorded
    // day, so the mark and not the counts makes the difference.
    QTest::newRow("a carried-over zero day, with zeros")
        << QDate(2009, 11, 24) << std::optional<DayCounts>() << DayCounts{0, 0, 0};
    // 99 is the highest count accepted, here for the three drinks at once.
    QTest::newRow("the most of each") << QDate(2009, 12, 4) << std::optional<DayCounts>() << DayCounts{99, 99, 99};
}

void TestFillIn::filledInDayBecomesTheRecord()
{
    QFETCH(QDate, day);
    QFETCH(std::optional<DayCounts>, before);
    QFETCH(DayCounts, counts);

    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/carried");
    // Kept to show that a November day is filled in through the current log and that the archive
    // is not rewritten.
    const QByteArray archive = folder.Read("Conso2009-11.ini");
    const TClock clock = FakeClock(filledOn).Clock();
    const History was = History::Load(folder.Path(), clock);
    // Checks the fixture before the act. Without it a changed fixture could make the row pass
    // without testing the case its name describes.
    QVERIFY(was.Day(day) == before);

    FillInDay(folder.Path(), day, counts, clock);

    const QByteArray section = DayKey(WallClock(day));
    QCOMPARE(logValue(folder, section, BeerKey), QByteArray::number(counts.beer));
    QCOMPARE(logValue(folder, section, WineKey), QByteArray::number(counts.wine));
    QCOMPARE(logValue(folder, section, AlcoolKey), QByteArray::number(counts.alcool));
    // The mark holds the date on which the day was filled in, 05/12 by the fake clock, and not the
    // day the glasses belong to.
    QCOMPARE(logValue(folder, section, FilledInKey), QByteArray("05/12/2009"));
    QCOMPARE(folder.Read("Conso2009-11.ini"), archive);
    // The exact list of files shows that neither a temporary file nor a settings file appeared
    // along the way.
    QCOMPARE(folder.Entries(), QStringList({"Conso.ini", "Conso2009-11.ini"}));

    // Loaded again from disk, so the comparison covers what was written and how it is read back,
    // including the log's precedence over the archive for this day.
    const History now = History::Load(folder.Path(), clock);
    QVERIFY2(now.Day(day) == counts, qPrintable(DaysOf(now)));
    QCOMPARE(daysBut(now, day), daysBut(was, day));
}

// The stop date moves when three things hold: it can be read, the filled-in day is later, and that
// day has at least one glass. The rows break these conditions one at a time and expect the text to
// stay as it was, to the letter.
void TestFillIn::stopDateOnlyMovesForward_data()
{
    QTest::addColumn<QByteArray>("stopDateLine");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<DayCounts>("counts");
    QTest::addColumn<QByteArray>("stopDate");

    // One day on each side of 02/12, the stop date of most rows.
    const QDate before(2009, 12, 1);
    const QDate after(2009, 12, 3);
    QTest::newRow("a later day with drinks")
        << QByteArray("Stop Date=02/12/2009") << after << DayCounts{0, 1, 0} << QByteArray("03/12/2009");
    // "2/12/2009" is understood as a date, and the new one is written with two digits for the day.
    QTest::newRow("a later day, the stop date without its leading zero")
        << QByteArray("Stop Date=2/12/2009") << after << DayCounts{0, 0, 1} << QByteArray("03/12/2009");
    QTest::newRow("an earlier day with drinks")
        << QByteArray("Stop Date=02/12/2009") << before << DayCounts{3, 0, 0} << QByteArray("02/12/2009");
    QTest::newRow("the stop day itself") << QByteArray("Stop Date=03/12/2009") << after << DayCounts{1, 1, 1}
                                         << QByteArray("03/12/2009");
    // A day without a glass does not end an abstinence, so the stop date stays although the day is
    // later.
    QTest::newRow("a later day without drinks")
        << QByteArray("Stop Date=02/12/2009") << after << DayCounts{0, 0, 0} << QByteArray("02/12/2009");
    // An empty line stands where the key would be. The fill-in does not create a stop date, and
    // "<absent>" is the test's own word for a missing key.
    QTest::newRow("absent") << QByteArray() << after << DayCounts{2, 0, 0} << QByteArray("<absent>");
    QTest::newRow("empty, as good as absent")
        << QByteArray("Stop Date=") << after << DayCounts{2, 0, 0} << QByteArray("");
    QTest::newRow("unreadable words") << QByteArray("Stop Date=hier") << after << DayCounts{2, 0, 0}
                                      << QByteArray("hier");
    // November has 30 days. The text has the form of a date but names none, and is left alone like
    // any other word.
    QTest::newRow("unreadable, no such day")
        << QByteArray("Stop Date=31/11/2009") << after << DayCounts{2, 0, 0} << QByteArray("31/11/2009");
    // Read leniently this would be 01/12, earlier than the 03/12 filled in, and would move. It has
    // to stay, so that the fill-in and the daily window agree on what a date is.
    QTest::newRow("unreadable to the daily window, a time after the day")
        << QByteArray("Stop Date=01/12/2009 10:00") << after << DayCounts{2, 0, 0} << QByteArray("01/12/2009 10:00");
}

void TestFillIn::stopDateOnlyMovesForward()
{
    QFETCH(QByteArray, stopDateLine);
    QFETCH(QDate, day);
    QFETCH(DayCounts, counts);
    QFETCH(QByteArray, stopDate);

    ProgramFolder folder;
    folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=12\nDate=04/12/2009\n" + stopDateLine +
                                   "\n[04/12/2009]\nBeer=0\n"
                                   "Wine=0\nAlcool=0\n"));
    FillInDay(folder.Path(), day, counts, FakeClock(filledOn).Clock());
    // value_or keeps a missing key apart from an empty one; two of the rows differ in just that.
    QCOMPARE(logValue(folder, ParamSection, StopDateKey).value_or("<absent>"), stopDate);
}

// The clock is a column because the limit between past, today and future follows the calendar
// date: the first and last second of 05/12 are both today. dayBefore adds the setting under which
// a section holds the glasses of the day before.
void TestFillIn::todayTheFutureAndBadCountsAreRefused_data()
{
    QTest::addColumn<TDateTime>("now");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<DayCounts>("counts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dayBefore");

    const QString today = QStringLiteral("Le 05/12/2009 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, "
                                         "pas le bilan.");
    QTest::newRow("today, at its first second")
        << At(2009, 12, 5, 0) << QDate(2009, 12, 5) << DayCounts{1, 0, 0} << today << false;
    QTest::newRow("today, at its last second")
        << At(2009, 12, 5, 23, 59, 59) << QDate(2009, 12, 5) << DayCounts{0, 0, 0} << today << false;
    // One second before midnight, 06/12 is still refused as a day to come.
    QTest::newRow("tomorrow") << At(2009, 12, 5, 23, 59, 59) << QDate(2009, 12, 6) << DayCounts{0, 1, 0}
                              << QStringLiteral("Le 06/12/2009 n'est pas encore passé : seul un jour passé peut être "
                                                "saisi.")
                              << false;
    QTest::newRow("next year") << filledOn << QDate(2010, 1, 1) << DayCounts{0, 1, 0}
                               << QStringLiteral("Le 01/01/2010 n'est pas encore passé : seul un jour passé peut "
                                                 "être saisi.")
                               << false;
    // 30/02 makes an invalid QDate, which keeps no day to print, so this message names none.
    QTest::newRow("no such day") << filledOn << QDate(2009, 2, 30) << DayCounts{0, 1, 0}
                                 << QStringLiteral("Ce jour n'existe pas dans le calendrier.") << false;
    QTest::newRow("a hundred glasses of beer")
        << filledOn << QDate(2009, 12, 4) << DayCounts{100, 0, 0}
        << QStringLiteral("Le nombre de verres de bière doit être un nombre entier de 0 à 99, et non 100.") << false;
    // The message shows the count as given, with its sign, and names the drink, so each of the
    // three counts has a text of its own.
    QTest::newRow("fewer than none of wine")
        << filledOn << QDate(2009, 12, 4) << DayCounts{0, -1, 0}
        << QStringLiteral("Le nombre de verres de vin doit être un nombre entier de 0 à 99, et non -1.") << false;
    // The largest 32-bit number. It must be refused as it stands, with its value intact in the
    // message.
    QTest::newRow("spirits past 32 bits' reach in a sum")
        << filledOn << QDate(2009, 12, 4) << DayCounts{0, 0, 2147483647}
        << QStringLiteral("Le nombre de verres d'alcool doit être un nombre entier de 0 à 99, et non 2147483647.")
        << false;
    // With DayBefore, today's glasses are typed tomorrow and yesterday's today, each refused with its own reason.
    QTest::newRow("DayBefore: today") << filledOn << QDate(2009, 12, 5) << DayCounts{0, 1, 0}
                                      << QStringLiteral("Le 05/12/2009 est aujourd'hui : ses verres se notent demain "
                                                        "dans la fenêtre du jour (réglage DayBefore=1), pas dans le "
                                                        "bilan.")
                                      << true;
    // At the first second of 05/12 the daily window is asking for the glasses of 04/12, so that
    // day is still the window's to record, although it is past.
    QTest::newRow("DayBefore: yesterday") << At(2009, 12, 5, 0) << QDate(2009, 12, 4) << DayCounts{0, 1, 0}
                                          << QStringLiteral("Le 04/12/2009 est hier : ses verres sont ceux que la "
                                                            "fenêtre du jour note aujourd'hui (réglage DayBefore=1), "
                                                            "pas le bilan.")
                                          << true;
    QTest::newRow("DayBefore: tomorrow") << filledOn << QDate(2009, 12, 6) << DayCounts{0, 1, 0}
                                         << QStringLiteral("Le 06/12/2009 n'est pas encore passé : seul un jour passé "
                                                           "peut être saisi.")
                                         << true;
}

void TestFillIn::todayTheFutureAndBadCountsAreRefused()
{
    QFETCH(TDateTime, now);
    QFETCH(QDate, day);
    QFETCH(DayCounts, counts);
    QFETCH(QString, message);
    QFETCH(bool, dayBefore);

    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/carried");
    if (dayBefore) {
        folder.Write("Setup.ini", Crlf("[BILAN]\nDayBefore=1\n"));
    }
    // Taken after Setup.ini is written, so that the settings file belongs to the expected state.
    const auto before = Snapshot(folder);
    try {
        FillInDay(folder.Path(), day, counts, FakeClock(now).Clock());
        // QFAIL records the failure and returns from the test. It throws nothing, so the handler
        // below cannot take it for a refusal.
        QFAIL("the day was filled in");
    } catch (const EFillInRefused &refusal) {
        QCOMPARE(refusal.Message(), message);
    }
    if (dayBefore) {
        // The erase refuses the same days for the same reasons.
        try {
            EraseFilledInDay(folder.Path(), day, FakeClock(now).Clock());
            QFAIL("the day was erased");
        } catch (const EFillInRefused &refusal) {
            // The erase has the same texts but for the last word of the message about a day to
            // come: "saisi." becomes "effacé.". In the messages for today and yesterday that word
            // does not occur and the replacement changes nothing. It works on a copy, as replace()
            // alters the string it is called on.
            QCOMPARE(refusal.Message(), QString(message).replace(QStringLiteral("saisi."), QStringLiteral("effacé.")));
        }
    }
    // The snapshot compares the files' contents and not just their names, so a refusal that came
    // after a partial write would show.
    QCOMPARE(Snapshot(folder), before);
}

void TestFillIn::countTextIsDigitsUpTo99_data()
{
    // The rule the dialog's fields and --saisir read a count by: digits alone, nothing the integer-text rule would
    // read otherwise.
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("count");

    QTest::newRow("0") << "0" << std::optional<qint32>(0);
    QTest::newRow("99, the most") << "99" << std::optional<qint32>(99);
    QTest::newRow("100, one too many") << "100" << std::optional<qint32>();
    // The value counts and not the length: four digits are accepted when they make 99.
    QTest::newRow("leading zeros") << "0099" << std::optional<qint32>(99);
    // Far beyond 32 bits. It must give no count, and not whatever a number that has wrapped round
    // would leave.
    QTest::newRow("many digits, past 32 bits") << "99999999999999999999" << std::optional<qint32>();
    QTest::newRow("nothing") << "" << std::optional<qint32>();
    QTest::newRow("a sign") << "-1" << std::optional<qint32>();
    QTest::newRow("a plus") << "+1" << std::optional<qint32>();
    QTest::newRow("a blank") << " 1" << std::optional<qint32>();
    // The $ form is a hexadecimal 10 under the integer-text rule, but a count typed here is digits
    // alone.
    QTest::newRow("hexadecimal") << "$A" << std::optional<qint32>();
    QTest::newRow("a fraction") << "1,5" << std::optional<qint32>();
    // U+0663 is the digit three to Unicode, and QChar::isDigit() accepts it. The rule here is 0 to
    // 9 only, so a test by Unicode class would not be enough.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0663") << std::optional<qint32>();
}

void TestFillIn::countTextIsDigitsUpTo99()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, count);
    QCOMPARE(FilledInCountOf(text), count);
}

// The limit is a year before the first recorded day, or before today when nothing is recorded. The
// day exactly a year before is still accepted, the one before it is not. An empty refusal means
// that the day is to be written.
void TestFillIn::aYearBeforeTheFirstRecordIsTheLimit_data()
{
    QTest::addColumn<bool>("withHistory");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("refusal");

    // The fixture's first recorded day is 20/11/2009; today is 05/12/2009.
    const QString beforeFirst =
        QStringLiteral("Le %1 est plus d'un an avant le premier jour enregistré, le 20/11/2009 : vérifiez l'année.");
    QTest::newRow("a year before the first record") << true << QDate(2008, 11, 20) << QString();
    QTest::newRow("a year and a day before") << true << QDate(2008, 11, 19) << beforeFirst.arg("19/11/2008");
    // The year lost a digit. It is a valid date all the same, so it is the one-year limit that
    // stops it, and the message prints the year as 0209.
    QTest::newRow("a typo for 2009") << true << QDate(209, 1, 19) << beforeFirst.arg("19/01/0209");
    QTest::newRow("the first day of the calendar") << true << QDate(1, 1, 1) << beforeFirst.arg("01/01/0001");
    // With no record, today, 05/12/2009, takes the place of the first day, so 05/12/2008 is the
    // earliest day accepted.
    QTest::newRow("nothing recorded, a year before today") << false << QDate(2008, 12, 5) << QString();
    QTest::newRow("nothing recorded, a year and a day before")
        << false << QDate(2008, 12, 4)
        << QStringLiteral("Le 04/12/2008 est plus d'un an avant aujourd'hui, et aucun jour n'est encore enregistré : "
                          "vérifiez l'année.");
}

void TestFillIn::aYearBeforeTheFirstRecordIsTheLimit()
{
    QFETCH(bool, withHistory);
    QFETCH(QDate, day);
    QFETCH(QString, refusal);

    ProgramFolder folder;
    // The rows without history start from an empty folder, so in the one that is accepted the
    // fill-in has to create the log as well.
    if (withHistory) {
        CopyFixtureFolder(folder, "history/carried");
    }
    const auto before = Snapshot(folder);
    try {
        FillInDay(folder.Path(), day, {0, 1, 0}, FakeClock(filledOn).Clock());
        // The two outcomes share one body. An unexpected write fails here, and an unexpected
        // refusal fails in the handler, where its message is compared with an empty text.
        QVERIFY2(refusal.isEmpty(), "the day was filled in");
        QCOMPARE(logValue(folder, DayKey(WallClock(day)), WineKey), QByteArray("1"));
    } catch (const EFillInRefused &refused) {
        QCOMPARE(refused.Message(), refusal);
        QCOMPARE(Snapshot(folder), before);
    }
}

// Follows one day through fill-in and erase with DayBefore set, checking at each stage the section
// in the file and the day in the history, which are a day apart.
void TestFillIn::dayBeforeFillsInTheSectionOfTheNextDay()
{
    // With DayBefore, the glasses of 03/12 are typed on 04/12: that is the section the fill-in writes, the stop date
    // moves to, and the erase removes. The stop date, 03/12, is the daily window's and speaks of sections too.
    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/carried");
    folder.Write("Setup.ini", Crlf("[BILAN]\nDayBefore=1\n"));
    const QByteArray log = folder.Read("Conso.ini");
    const TClock clock = FakeClock(filledOn).Clock();
    const History was = History::Load(folder.Path(), clock);
    // The log has a section for 03/12, but with this setting it holds the glasses of 02/12. Those
    // of 03/12 would be in the section of 04/12, which the fixture does not have, so the day is
    // not recorded.
    QCOMPARE(was.Day(QDate(2009, 12, 3)), std::nullopt);

    FillInDay(folder.Path(), QDate(2009, 12, 3), {0, 1, 0}, clock);
    QCOMPARE(logValue(folder, "04/12/2009", WineKey), QByteArray("1"));
    QCOMPARE(logValue(folder, "04/12/2009", FilledInKey), QByteArray("05/12/2009"));
    // The stop date goes to the section's date, 04/12, and not to 03/12, the day that was passed
    // in.
    QCOMPARE(logValue(folder, ParamSection, StopDateKey), QByteArray("04/12/2009"));
    // The section with the passed date as its name must keep its two wines; a write that forgot
    // the shift would have replaced them.
    QCOMPARE(logValue(folder, "03/12/2009", WineKey), QByteArray("2"));
    const History now = History::Load(folder.Path(), clock);
    QVERIFY(now.Day(QDate(2009, 12, 3)) == DayCounts({0, 1, 0}));
    // The mark keeps the real date of the fill-in: the setting shifts sections, not the day on
    // which the user typed.
    QCOMPARE(now.FilledInOn(QDate(2009, 12, 3)), QDate(2009, 12, 5));
    QCOMPARE(daysBut(now, QDate(2009, 12, 3)), daysBut(was, QDate(2009, 12, 3)));

    // The erase is given the day of the glasses too, and finds the section by the same shift. What
    // remains different from the first log is the stop date, which erasing does not move back.
    EraseFilledInDay(folder.Path(), QDate(2009, 12, 3), clock);
    QCOMPARE(folder.Read("Conso.ini"), QByteArray(log).replace("Stop Date=03/12/2009", "Stop Date=04/12/2009"));
}

// "afterwards" is what the history says once the fill-in is gone: the archive's record when there
// is one, otherwise not recorded. stopDate is the text the log ends with.
void TestFillIn::erasedDayGoesBackToTheArchives_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<DayCounts>("counts");
    QTest::addColumn<std::optional<DayCounts>>("afterwards");
    QTest::addColumn<QByteArray>("stopDate");

    QTest::newRow("a day of the archived month")
        << QDate(2009, 11, 20) << DayCounts{2, 1, 0} << std::optional<DayCounts>(DayCounts{1, 0, 0})
        << QByteArray("03/12/2009");
    QTest::newRow("a carried copy of a day the archive recorded")
        << QDate(2009, 11, 25) << DayCounts{4, 0, 0} << std::optional<DayCounts>(DayCounts{0, 3, 0})
        << QByteArray("03/12/2009");
    // The section returns to the zeros the roll-over had put there, which do not count as a
    // record, so the day is unrecorded again.
    QTest::newRow("a carried-over zero day nobody opened")
        << QDate(2009, 11, 24) << DayCounts{0, 0, 0} << std::optional<DayCounts>() << QByteArray("03/12/2009");
    // The fill-in moved the stop date to the day; erasing the day leaves it there.
    QTest::newRow("a day no file records, with drinks")
        << QDate(2009, 12, 4) << DayCounts{0, 2, 0} << std::optional<DayCounts>() << QByteArray("04/12/2009");
}

void TestFillIn::erasedDayGoesBackToTheArchives()
{
    QFETCH(QDate, day);
    QFETCH(DayCounts, counts);
    QFETCH(std::optional<DayCounts>, afterwards);
    QFETCH(QByteArray, stopDate);

    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/carried");
    const QByteArray archive = folder.Read("Conso2009-11.ini");
    QByteArray log = folder.Read("Conso.ini");
    const TClock clock = FakeClock(filledOn).Clock();
    const History was = History::Load(folder.Path(), clock);
    FillInDay(folder.Path(), day, counts, clock);
    // The history must offer the erase as soon as the day is filled in, and withdraw it after the
    // erase, which is checked at the end of the test.
    QVERIFY(History::Load(folder.Path(), clock).ErasableFillIn(day));

    EraseFilledInDay(folder.Path(), day, clock);

    // A day the roll-over carried over gets back what it carried, in its place among the ten; any other leaves the
    // log. Either way the log is what it was, but for a stop date the fill-in moved.
    QCOMPARE(folder.Read("Conso.ini"), log.replace("Stop Date=03/12/2009", "Stop Date=" + stopDate));
    QCOMPARE(folder.Read("Conso2009-11.ini"), archive);
    QCOMPARE(folder.Entries(), QStringList({"Conso.ini", "Conso2009-11.ini"}));
    const History now = History::Load(folder.Path(), clock);
    // The archive was not touched, so the record that shows again is the original one: 20/11
    // returns to 1/0/0 after having read 2/1/0.
    QVERIFY2(now.Day(day) == afterwards, qPrintable(DaysOf(now)));
    QCOMPARE(now.ErasableFillIn(day), false);
    QCOMPARE(daysBut(now, day), daysBut(was, day));
}

// The fill-in mark in the log is what makes a day erasable. A day recorded by the daily window,
// one held by the archive alone and one that nobody recorded have no such mark and share one
// message; today, a day to come and a date that does not exist are refused with their own.
void TestFillIn::onlyAFilledInPastDayCanBeErased_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("message");

    const QString notFilledIn = QStringLiteral("Le %1 n'a pas été saisi après coup depuis le bilan : seul un jour "
                                               "saisi ainsi peut être effacé.");
    QTest::newRow("a day the daily window recorded") << QDate(2009, 12, 3) << notFilledIn.arg("03/12/2009");
    QTest::newRow("a day the archive alone holds") << QDate(2009, 11, 20) << notFilledIn.arg("20/11/2009");
    QTest::newRow("a day nobody recorded") << QDate(2009, 12, 2) << notFilledIn.arg("02/12/2009");
    QTest::newRow("today") << QDate(2009, 12, 5)
                           << QStringLiteral("Le 05/12/2009 est aujourd'hui : c'est la fenêtre du jour qui "
                                             "l'enregistre, pas le bilan.");
    QTest::newRow("tomorrow") << QDate(2009, 12, 6)
                              << QStringLiteral("Le 06/12/2009 n'est pas encore passé : seul un jour passé peut être "
                                                "effacé.");
    QTest::newRow("no such day") << QDate(2009, 2, 30) << QStringLiteral("Ce jour n'existe pas dans le calendrier.");
}

void TestFillIn::onlyAFilledInPastDayCanBeErased()
{
    QFETCH(QDate, day);
    QFETCH(QString, message);

    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/carried");
    const auto before = Snapshot(folder);
    try {
        EraseFilledInDay(folder.Path(), day, FakeClock(filledOn).Clock());
        QFAIL("the day was erased");
    } catch (const EFillInRefused &refusal) {
        QCOMPARE(refusal.Message(), message);
    }
    // The archive is part of the snapshot too, so refusing to erase one of its days must leave it
    // whole.
    QCOMPARE(Snapshot(folder), before);
}

// The daily window of 12/01 stays open while two earlier days are filled in, and the user types between them. Each
// side's writes survive the other's, and the window sees the filled-in days at its next keystroke.
void TestFillIn::dailyWindowOpenMeanwhile_losesNoWrite()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    // The last drink is on 05/01 and the window was last opened on 06/01, so the days from 07/01
    // to 11/01 are missing when it opens on 12/01.
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=06/01/2009\nStop Date=05/01/2009\n[05/01/2009]\n"
                                       "Beer=1\nWine=0\nAlcool=0\n[06/01/2009]\nBeer=0\nWine=0\nAlcool=0\n"));
    run.clock.Set(At(2009, 1, 12, 8));
    run.Start();
    // The report has a clock of its own, an hour later on the same day. The two sides share the
    // folder's files and nothing else.
    const TClock reportClock = FakeClock(At(2009, 1, 12, 9)).Clock();

    Type(run.Field("EditNbWine"), "0");
    // From 05/01 to 12/01 is seven days.
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("7"));
    FillInDay(run.folder.Path(), QDate(2009, 1, 10), {0, 1, 0}, reportClock);
    // The report moves the stop date while the window is open, and the window has not read it yet.
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("10/01/2009"));

    // The next keystroke reads the stop date and the ten days afresh.
    Type(run.Field("EditNbBeer"), "0");
    // 12/01 less the new stop date of 10/01.
    QCOMPARE(run.Text("PanelAbstinence"), QStringLiteral("2"));
    // The totals run from today backwards: third is the glass filled in for 10/01, and eighth the
    // beer of 05/01, seven days before 12/01.
    QCOMPARE(run.ShownDayTotals(), QList<qint64>({0, 0, 1, 0, 0, 0, 0, 1, 0, 0}));
    // The keystroke has just saved the log from the window's side. Had it written back what it
    // held from its opening, this day would be gone.
    QCOMPARE(run.Value("10/01/2009", "Wine"), QByteArray("1"));

    // A day without a glass this time: it is recorded, and the stop date stays at 10/01.
    FillInDay(run.folder.Path(), QDate(2009, 1, 8), {0, 0, 0}, reportClock);
    Type(run.Field("EditNbAlcool"), "2");
    FillInDay(run.folder.Path(), QDate(2009, 1, 11), {2, 0, 0}, reportClock);
    Type(run.Field("EditNbBeer"), "1");
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("1"));
    // Closing on a day with glasses moves the stop date to 12/01, past the 11/01 the last fill-in
    // had set.
    run.Button("Ok")->click();
    QVERIFY(!run.form->isVisible());
    // No message box was shown, so the window met no conflict and no error on the way.
    QVERIFY(run.boxes.Boxes().isEmpty());

    // The window's day as typed, its closing's stop date, and the three filled-in days with their mark.
    const History history = History::Load(run.folder.Path(), FakeClock(At(2009, 1, 13, 8)).Clock());
    QCOMPARE(DaysOf(history), QStringLiteral("05/01 1/0/0, 06/01 0/0/0, 07/01 -, 08/01 0/0/0, 09/01 -, 10/01 0/1/0, "
                                             "11/01 2/0/0, 12/01 1/0/2, 13/01 -"));
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("12/01/2009"));
    // The mark is the same for the three days, as it is the date on which they were typed.
    for (const char *day : {"08/01/2009", "10/01/2009", "11/01/2009"}) {
        QCOMPARE(run.Value(day, FilledInKey), QByteArray("12/01/2009"));
    }
    QCOMPARE(run.Value("12/01/2009", FilledInKey), QByteArray("<absent>"));
}

void TestFillIn::refusedWriteChangesNothing_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder;
    // On a POSIX system renaming a new file over the log takes rights on the folder alone, so a
    // read-only log would be replaced without a word. This row demands that the log's own mode is
    // respected.
    QTest::newRow("read-only log") << Refusal::ReadOnlyLog;
}

void TestFillIn::refusedWriteChangesNothing()
{
    QFETCH(Refusal, refusal);
    if (refusal == Refusal::ReadOnlyFolder && !IsPosixSystem()) {
        QSKIP("a read-only folder is an access control list on Windows, which this test does not set");
    }

    ProgramFolder folder;
    CopyFixtureFolder(folder, "history/carried");
    const QByteArray log = folder.Read("Conso.ini");
    const QStringList entries = folder.Entries();
    // Root is not held back by permission bits, so the refusal could not be provoked without
    // changing user.
    const ActAsOrdinaryUser user(folder.Path());
    const QByteArray path =
        QFile::encodeName(refusal == Refusal::ReadOnlyFolder ? folder.Path() : folder.File("Conso.ini"));
    QCOMPARE(::chmod(path.constData(), refusal == Refusal::ReadOnlyFolder ? 0555 : 0444), 0);
    // Runs on each way out of the test, including the early return of a failed check. It is
    // declared last and so runs first, giving the rights back before the user is restored and the
    // folder goes.
    const auto writable =
        qScopeGuard([&] { ::chmod(path.constData(), refusal == Refusal::ReadOnlyFolder ? 0755 : 0644); });

    try {
        FillInDay(folder.Path(), QDate(2009, 12, 2), {1, 2, 3}, FakeClock(filledOn).Clock());
        QFAIL("the refused write went unnoticed");
    } catch (const EIniFileException &error) {
        // Both rows expect the name of the log, even when the folder is what refused: that is the
        // file the user knows.
        QCOMPARE(error.Message(),
                 QStringLiteral("Impossible d'écrire dans %1").arg(QDir::toNativeSeparators(folder.File("Conso.ini"))));
    }
    QCOMPARE(folder.Read("Conso.ini"), log);
    // The list of files shows that a write stopped halfway left no temporary file.
    QCOMPARE(folder.Entries(), entries);
}

void TestFillIn::todaysRecordIsCorrected_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<std::optional<DayCounts>>("recorded");
    QTest::addColumn<DayCounts>("counts");
    QTest::addColumn<QByteArray>("stopDate");

    // Date is the day the daily window last opened. Here it is today, the condition for a
    // correction to be accepted at all.
    const QByteArray param = "[PARAM]\nMonth=1\nDate=12/01/2009\n";
    const QByteArray earlier = "[11/01/2009]\nBeer=0\nWine=2\nAlcool=0\n";
    // The window closed on 3 beers typed for 0: its closing moved the stop date, and a total of 0 leaves it there, as
    // the daily window's own closing would.
    QTest::newRow("3 beers typed for none")
        << param + "Stop Date=12/01/2009\n" + earlier + "[12/01/2009]\nBeer=3\nWine=0\nAlcool=0\n"
        << QByteArray() << QDate(2009, 1, 12) << std::optional<DayCounts>({3, 0, 0}) << DayCounts{0, 0, 0}
        << QByteArray("12/01/2009");
    // The total goes from none to 3, so the correction moves the stop date from 11/01 to today, as
    // the glasses would have if typed in the window.
    QTest::newRow("glasses forgotten at the window")
        << param + "Stop Date=11/01/2009\n" + earlier + "[12/01/2009]\nBeer=0\nWine=0\nAlcool=0\n"
        << QByteArray() << QDate(2009, 1, 12) << std::optional<DayCounts>({0, 0, 0}) << DayCounts{0, 2, 1}
        << QByteArray("12/01/2009");
    // Opened, then ended by a logout before a keystroke: the section is written now.
    QTest::newRow("nothing typed yet") << param + "Stop Date=11/01/2009\n" + earlier << QByteArray()
                                       << QDate(2009, 1, 12) << std::optional<DayCounts>() << DayCounts{1, 0, 0}
                                       << QByteArray("12/01/2009");
    // As the daily window reads them back: a minus typed there, and text that reads as 0.
    QTest::newRow("counts the daily window typed out of range")
        << param + "Stop Date=11/01/2009\n[12/01/2009]\nBeer=-3\nWine=abc\nAlcool=0x0A\n"
        << QByteArray() << QDate(2009, 1, 12) << std::optional<DayCounts>({-3, 0, 10}) << DayCounts{0, 0, 1}
        << QByteArray("12/01/2009");
    // With DayBefore the glasses the daily window noted today are yesterday's, and stay in today's section.
    QTest::newRow("DayBefore, yesterday's glasses")
        << param + "Stop Date=11/01/2009\n" + earlier + "[12/01/2009]\nBeer=1\nWine=0\nAlcool=0\n"
        << QByteArray("[BILAN]\nDayBefore=1\n") << QDate(2009, 1, 11) << std::optional<DayCounts>({1, 0, 0})
        << DayCounts{2, 0, 0} << QByteArray("12/01/2009");
    // Left by an editor: the day is the daily window's record, not a day filled in.
    QTest::newRow("a FilledIn mark an editor left")
        << param + "Stop Date=11/01/2009\n[12/01/2009]\nBeer=1\nWine=0\nAlcool=0\nFilledIn=12/01/2009\n"
        << QByteArray() << QDate(2009, 1, 12) << std::optional<DayCounts>({1, 0, 0}) << DayCounts{0, 0, 0}
        << QByteArray("11/01/2009");
}

// Reads the record as the correction dialog would show it, corrects it, and checks the log's keys
// and then the history. The clock stands at 22:00 on 12/01, so the section is that of 12/01 in
// each row, also when DayBefore makes the glasses those of 11/01.
void TestFillIn::todaysRecordIsCorrected()
{
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, setup);
    QFETCH(QDate, day);
    QFETCH(std::optional<DayCounts>, recorded);
    QFETCH(DayCounts, counts);
    QFETCH(QByteArray, stopDate);

    ProgramFolder folder;
    folder.Write("Conso.ini", Crlf(log));
    if (!setup.isEmpty()) {
        folder.Write("Setup.ini", Crlf(setup));
    }
    const TClock clock = FakeClock(At(2009, 1, 12, 22)).Clock();
    const TodaysRecord record = ReadTodaysRecord(folder.Path(), clock);
    QCOMPARE(record.day, day);
    // What is read may be out of range, such as -3, whereas the counts written have to be from 0
    // to 99. The old values are shown as they are and not refused.
    QVERIFY(record.counts == recorded);

    CorrectToday(folder.Path(), counts, clock);

    QCOMPARE(logValue(folder, "12/01/2009", BeerKey), QByteArray::number(counts.beer));
    QCOMPARE(logValue(folder, "12/01/2009", WineKey), QByteArray::number(counts.wine));
    QCOMPARE(logValue(folder, "12/01/2009", AlcoolKey), QByteArray::number(counts.alcool));
    // A corrected day remains the daily window's own, so it has no fill-in mark. One left in the
    // file is removed by the correction.
    QCOMPARE(logValue(folder, "12/01/2009", FilledInKey), std::nullopt);
    QCOMPARE(logValue(folder, ParamSection, StopDateKey), stopDate);
    // The correction leaves the opening date alone; it is the window's to set.
    QCOMPARE(logValue(folder, ParamSection, DateKey), QByteArray("12/01/2009"));
    QCOMPARE(folder.Entries(),
             QStringList({"Conso.ini"}) + (setup.isEmpty() ? QStringList() : QStringList("Setup.ini")));
    // The history reads the day as the daily window's record, yesterday's with DayBefore.
    const History history = History::Load(folder.Path(), clock);
    // The history is asked for the day the glasses belong to, so with DayBefore the section of
    // 12/01 has to come back as 11/01.
    QVERIFY(history.Day(day) == counts);
    QVERIFY(!history.FilledInAfterwards(day));
}

// What counts is the opening date in [PARAM], not whether today has a section. The last row has
// that date right and a count out of range, so it meets the other check and its message.
void TestFillIn::correctingTodayBeforeTheDailyWindowIsRefused_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<DayCounts>("counts");
    QTest::addColumn<QString>("message");

    const QString notOpened = QStringLiteral("La fenêtre du jour ne s'est pas encore ouverte aujourd'hui : c'est elle "
                                             "qui demande les verres du jour, et ils se corrigent ensuite ici.");
    const QByteArray yesterday = "[PARAM]\nMonth=1\nDate=11/01/2009\n[11/01/2009]\nBeer=0\nWine=2\nAlcool=0\n";
    QTest::newRow("opened yesterday") << yesterday << DayCounts{1, 0, 0} << notOpened;
    // Today's section may exist, written by a window left open past midnight: the day is still to be asked.
    QTest::newRow("yesterday's window saved after midnight") << yesterday + "[12/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"
                                                             << DayCounts{1, 0, 0} << notOpened;
    // An empty text means that the file is not written at all. No log is the same as a window that
    // has not opened, and the refusal must not create one.
    QTest::newRow("no log") << QByteArray() << DayCounts{1, 0, 0} << notOpened;
    QTest::newRow("a count above 99")
        << QByteArray("[PARAM]\nMonth=1\nDate=12/01/2009\n") << DayCounts{0, 100, 0}
        << QStringLiteral("Le nombre de verres de vin doit être un nombre entier de 0 à 99, et non 100.");
}

void TestFillIn::correctingTodayBeforeTheDailyWindowIsRefused()
{
    QFETCH(QByteArray, log);
    QFETCH(DayCounts, counts);
    QFETCH(QString, message);

    ProgramFolder folder;
    if (!log.isEmpty()) {
        folder.Write("Conso.ini", Crlf(log));
    }
    // Taken after the log is written, or of an empty folder when there is none; the final
    // comparison then also catches a file created by the refused call.
    const QMap<QString, QByteArray> before = Snapshot(folder);
    const TClock clock = FakeClock(At(2009, 1, 12, 22)).Clock();
    try {
        CorrectToday(folder.Path(), counts, clock);
        QFAIL("the correction was written");
    } catch (const EFillInRefused &refusal) {
        QCOMPARE(refusal.Message(), message);
    }
    QCOMPARE(Snapshot(folder), before);
}

// The full application is needed, and not the guiless one, because one of the tests opens the
// daily window and types in it.
QTEST_MAIN(TestFillIn)
#include "tst_fillin.moc"
