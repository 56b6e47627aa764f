/*
 * Checks the French sentence that puts the ten-day chart into words, first as a plain function,
 * then through the window. The data rows feed ten totals, oldest first, and a tolerance to
 * ChartDescription and compare the whole sentence. The last test starts the program on a prepared
 * log, reads the chart's accessible interface, then edits today's count and reads the description
 * again.
 */
#include "FormSupport.h"
#include "review/Review.h"

#include <QAccessible>
#include <QTest>

using DayTotals = std::array<qint64, 10>;
// The alias is needed here: the comma in std::array<qint64, 10> would split the macro's argument
// in two.
Q_DECLARE_METATYPE(DayTotals)

// The chart in words, for a screen reader: what its bars and their colours say.
class TestChartWords : public QObject
{
    Q_OBJECT

private slots:
    void totalsInWords_data();
    void totalsInWords();
    void descriptionFollowsEveryAnalysis();
};

void TestChartWords::totalsInWords_data()
{
    QTest::addColumn<DayTotals>("totals");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("words");

    QTest::newRow("nothing drunk") << DayTotals{} << 3
                                   << "Verres par jour, du plus ancien à aujourd'hui : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0. "
                                      "Un excès dépasse 3 verres.";
    // With tolerance 3, the totals of 3 stay unmarked while 4, 5 and 6 are marked: only a total
    // strictly above the tolerance is an excess.
    QTest::newRow("red bars are excesses, the tolerance itself is not")
        << DayTotals{0, 1, 2, 3, 4, 5, 0, 0, 6, 3} << 3
        << "Verres par jour, du plus ancien à aujourd'hui : 0, 1, 2, 3, 4 (excès), 5 (excès), 0, 0, 6 (excès), 3. "
           "Un excès dépasse 3 verres.";
    QTest::newRow("one glass, singular") << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 1, 2} << 1
                                         << "Verres par jour, du plus ancien à aujourd'hui : 0, 0, 0, 0, 0, 0, 0, 0, "
                                            "1, 2 (excès). Un excès dépasse 1 verre.";
    QTest::newRow("no tolerance at all") << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 1} << 0
                                         << "Verres par jour, du plus ancien à aujourd'hui : 0, 0, 0, 0, 0, 0, 0, 0, "
                                            "0, 1 (excès). Un excès dépasse 0 verre.";
    // 6442450941 does not fit in 32 bits, so a narrowed total would change the words; -5 is
    // printed as it stands.
    QTest::newRow("damaged log: negative and huge totals")
        << DayTotals{-5, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941} << 3
        << "Verres par jour, du plus ancien à aujourd'hui : -5, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941 (excès). "
           "Un excès dépasse 3 verres.";
}

void TestChartWords::totalsInWords()
{
    QFETCH(DayTotals, totals);
    QFETCH(int, tolerance);
    QFETCH(QString, words);
    QCOMPARE(ChartDescription(totals, tolerance), words);
}

void TestChartWords::descriptionFollowsEveryAnalysis()
{
    ProgramRun run;
    // The ten days run from 03/01 to 12/01, so Wine=2 is the first total, Beer=5 the ninth, and
    // today, without a section, counts 0.
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\n[03/01/2009]\nWine=2\n[11/01/2009]\n"
                                       "Beer=5\n"));
    TMainForm &form = run.Start();
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(form.PaintBox1);
    QVERIFY(chart);
    QCOMPARE(chart->role(), QAccessible::Graphic);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Graphique des dix derniers jours"));
    QCOMPARE(chart->text(QAccessible::Description),
             QStringLiteral("Verres par jour, du plus ancien à aujourd'hui : 2, 0, 0, 0, 0, 0, 0, 0, 5 (excès), 0. "
                            "Un excès dépasse 3 verres."));

    // Today's total becomes 4, above the tolerance of 3. The same interface pointer is read again,
    // so the description must not be fixed at start-up.
    Type(form.EditNbAlcool, "4");
    QVERIFY(chart->text(QAccessible::Description).endsWith(" 5 (excès), 4 (excès). Un excès dépasse 3 verres."));
    form.EditNbAlcool->clear();
    QVERIFY(chart->text(QAccessible::Description).endsWith(" 5 (excès), 0. Un excès dépasse 3 verres."));
}

QTEST_MAIN(TestChartWords)
#include "tst_chartwords.moc"
