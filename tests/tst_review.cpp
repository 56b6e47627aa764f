#include "ChartSupport.h"
#include "FormSupport.h"
#include "review/Review.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using DayTotals = std::array<qint64, 10>;
Q_DECLARE_METATYPE(DayTotals)

// What the window shows about the last ten days: the average, the chart and the days without alcohol.
class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void averageText_data();
    void averageText();
    void analysis_data();
    void analysis();
    void analysisFollowsEveryChange();
    void chartOfNothingIsBlack();
    void chartOfOneExcess();
    void barColours_data();
    void barColours();
    void negativeTotalDrawsNothing();
    void hugeTotalsStayInTheBox();
    void repaintReadsNoFile();
    void abstinence_data();
    void abstinence();
    void abstinenceIgnoresDaylightSaving_data();
    void abstinenceIgnoresDaylightSaving();
    void unreadableStopDate();
};

namespace {

QImage chart(const DayTotals &totals, qint32 tolerance, QSize size = {151, 103})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChart(painter, size, totals, tolerance);
    return image;
}

} // namespace

void TestReview::averageText_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");

    QTest::newRow("23") << qint64(23) << "2.3";
    QTest::newRow("20") << qint64(20) << "2";
    QTest::newRow("7") << qint64(7) << "0.7";
    QTest::newRow("125") << qint64(125) << "12.5";
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("-7") << qint64(-7) << "0";
    QTest::newRow("-17") << qint64(-17) << "-1";
    QTest::newRow("beyond 32 bits") << qint64(64424509410) << "6442450941";
}

void TestReview::averageText()
{
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(AverageText(total), text);
}

void TestReview::analysis_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<DayTotals>("totals");
    QTest::addColumn<QString>("caption");

    QTest::newRow("no log") << QByteArray() << DayTotals{} << "0 verres/jours";
    QTest::newRow("one day of two glasses") << Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\n[08/01/2009]\nWine=2\n")
                                            << DayTotals{0, 0, 0, 0, 0, 2, 0, 0, 0, 0} << "0.2 verres/jours";
    // Letters and fractions count nothing, the other values still count; a leading space is allowed.
    QTest::newRow("values that are not numbers")
        << Fixture("ini/notnumbers.ini") << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 1} << "0.1 verres/jours";
    QTest::newRow("the ten days and no others")
        << Crlf("[02/01/2009]\nBeer=9\n[03/01/2009]\nBeer=1\nWine=2\nAlcool=3\n[12/01/2009]\nAlcool=4\n"
                "[13/01/2009]\nBeer=9\n")
        << DayTotals{6, 0, 0, 0, 0, 0, 0, 0, 0, 4} << "1 verres/jours";
    QTest::newRow("zeros carried over") << Crlf("[10/01/2009]\nBeer=0\nWine=0\nAlcool=0\n") << DayTotals{}
                                        << "0 verres/jours";
    QTest::newRow("negative") << Crlf("[05/01/2009]\nBeer=-17\n") << DayTotals{0, 0, -17, 0, 0, 0, 0, 0, 0, 0}
                              << "-1 verres/jours";
    QTest::newRow("sums beyond 32 bits") << Crlf("[11/01/2009]\nBeer=2147483647\nWine=2147483647\nAlcool=2147483647\n")
                                         << DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 6442450941, 0}
                                         << "644245094.1 verres/jours";
}

void TestReview::analysis()
{
    QFETCH(QByteArray, log);
    QFETCH(DayTotals, totals);
    QFETCH(QString, caption);

    ProgramRun run;
    if (!log.isEmpty()) {
        run.folder.Write("Conso.ini", log);
    }
    TMainForm &form = run.Start();
    QCOMPARE(form.DayTotals, totals);
    QCOMPARE(form.Panel1->text(), caption);
}

void TestReview::analysisFollowsEveryChange()
{
    ProgramRun run;
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\n[11/01/2009]\nWine=3\n"));
    TMainForm &form = run.Start();
    QCOMPARE(form.Panel1->text(), QStringLiteral("0.3 verres/jours"));

    Type(form.EditNbBeer, "2");
    QCOMPARE(form.DayTotals[9], qint64(2));
    QCOMPARE(form.Panel1->text(), QStringLiteral("0.5 verres/jours"));
    Type(form.EditNbAlcool, "1");
    QCOMPARE(form.DayTotals[9], qint64(3));
    QCOMPARE(form.DayTotals[8], qint64(3));
    QCOMPARE(form.Panel1->text(), QStringLiteral("0.6 verres/jours"));
}

void TestReview::chartOfNothingIsBlack()
{
    ExpectBars(chart(DayTotals{}, 3), {});
}

void TestReview::chartOfOneExcess()
{
    // Scale 5: the bar is 103 * 4 / 5 = 82 pixels high, at x = 136.
    ExpectBars(chart(DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, 3), {{QRect(136, 21, 14, 82), chartRed}});
}

void TestReview::barColours_data()
{
    QTest::addColumn<DayTotals>("totals");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<Bars>("bars");

    QTest::newRow("below, at and above the tolerance")
        << DayTotals{2, 3, 4, 0, 0, 0, 0, 0, 0, 0} << 3
        << Bars{{DayBar(0, 41), chartGreen}, {DayBar(1, 61), chartGreen}, {DayBar(2, 82), chartRed}};
    QTest::newRow("tolerance 0 makes every glass red")
        << DayTotals{1, 0, 0, 0, 0, 0, 0, 0, 0, 1} << 0 << Bars{{DayBar(0, 51), chartRed}, {DayBar(9, 51), chartRed}};
    QTest::newRow("every day") << DayTotals{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 5
                               << Bars{{DayBar(0, 9), chartGreen},  {DayBar(1, 18), chartGreen},
                                       {DayBar(2, 28), chartGreen}, {DayBar(3, 37), chartGreen},
                                       {DayBar(4, 46), chartGreen}, {DayBar(5, 56), chartRed},
                                       {DayBar(6, 65), chartRed},   {DayBar(7, 74), chartRed},
                                       {DayBar(8, 84), chartRed},   {DayBar(9, 93), chartRed}};
}

void TestReview::barColours()
{
    QFETCH(DayTotals, totals);
    QFETCH(int, tolerance);
    QFETCH(Bars, bars);
    ExpectBars(chart(totals, tolerance), bars);
}

void TestReview::negativeTotalDrawsNothing()
{
    ExpectBars(chart(DayTotals{-5, 0, 0, 0, 0, 0, 0, 0, 0, 4}, 3), {{DayBar(9, 82), chartRed}});
    ExpectBars(chart(DayTotals{-1, -1, -1, -1, -1, -1, -1, -1, -1, -2}, 3), {});
}

void TestReview::hugeTotalsStayInTheBox()
{
    // 103 * 30 000 000 does not fit in 32 bits.
    ExpectBars(chart(DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 15000000, 30000000}, 3),
               {{DayBar(8, 51), chartRed}, {DayBar(9, 102), chartRed}});
    ExpectBars(chart(DayTotals{0, 0, 0, 0, 0, 0, 0, 0, 0, 6442450941}, 3), {{DayBar(9, 102), chartRed}});
}

void TestReview::repaintReadsNoFile()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    TMainForm &form = run.Start();
    Type(form.EditNbWine, "4");
    const QImage drawn = form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ExpectBars(drawn, {{QRect(136, 21, 14, 82), chartRed}});

    // The log is gone, but a repaint draws what the last analysis found.
    QVERIFY(QFile::remove(run.folder.File("Conso.ini")));
    form.PaintBox1->repaint();
    QCOMPARE(form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
    QVERIFY(!run.folder.Exists("Conso.ini"));
}

void TestReview::abstinence_data()
{
    QTest::addColumn<QByteArray>("stopDate");
    QTest::addColumn<TDateTime>("now");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QByteArray>("storedStopDate");

    const QStringList nothing = {"", "", ""};
    QTest::newRow("two days") << QByteArray("10/01/2009") << At(2009, 1, 12, 8) << nothing << "2"
                              << QByteArray("10/01/2009");
    QTest::newRow("one day, nothing typed")
        << QByteArray("11/01/2009") << At(2009, 1, 12, 8) << nothing << "?" << QByteArray("11/01/2009");
    QTest::newRow("one day, zero typed") << QByteArray("11/01/2009") << At(2009, 1, 12, 8) << QStringList{"", "0", ""}
                                         << "1" << QByteArray("11/01/2009");
    QTest::newRow("drinks today") << QByteArray("05/01/2009") << At(2009, 1, 12, 8) << QStringList{"", "", "2"} << "0"
                                  << QByteArray("05/01/2009");
    QTest::newRow("counts that cancel out") << QByteArray("10/01/2009") << At(2009, 1, 12, 8)
                                            << QStringList{"2", "-2", ""} << "2" << QByteArray("10/01/2009");
    QTest::newRow("counts that cancel out in 32 bits only")
        << QByteArray("10/01/2009") << At(2009, 1, 12, 8) << QStringList{"2147483647", "2147483647", "2"} << "0"
        << QByteArray("10/01/2009");
    QTest::newRow("no stop date yet") << QByteArray() << At(2009, 1, 12, 8) << nothing << "0"
                                      << QByteArray("12/01/2009");
    QTest::newRow("in the first second of the day")
        << QByteArray("10/01/2009") << At(2009, 1, 12, 0, 0, 0) << nothing << "?" << QByteArray("10/01/2009");
    QTest::newRow("clock set back") << QByteArray("15/01/2009") << At(2009, 1, 12, 8) << nothing << "2"
                                    << QByteArray("15/01/2009");
    QTest::newRow("a year") << QByteArray("12/01/2008") << At(2009, 1, 12, 8) << nothing << "366"
                            << QByteArray("12/01/2008");
}

void TestReview::abstinence()
{
    QFETCH(QByteArray, stopDate);
    QFETCH(TDateTime, now);
    QFETCH(QStringList, typed);
    QFETCH(QString, panel);
    QFETCH(QByteArray, storedStopDate);

    ProgramRun run;
    QByteArray log = "[PARAM]\r\nMonth=1\r\nDate=01/01/2009\r\n";
    if (!stopDate.isEmpty()) {
        log += "Stop Date=" + stopDate + "\r\n";
    }
    run.folder.Write("Conso.ini", log);
    run.clock.Set(now);
    TMainForm &form = run.Start();
    form.EditNbBeer->setText(typed[0]);
    form.EditNbWine->setText(typed[1]);
    form.EditNbAlcool->setText(typed[2]);

    QCOMPARE(form.PanelAbstinence->text(), panel);
    QCOMPARE(run.Value("PARAM", "Stop Date"), storedStopDate);
}

void TestReview::abstinenceIgnoresDaylightSaving_data()
{
    QTest::addColumn<QByteArray>("stopDate");
    QTest::addColumn<TDateTime>("now");
    QTest::addColumn<QString>("panel");

    // Europe/Paris: clocks go forward on 29 March 2009 and back on 25 October 2009.
    QTest::newRow("spring, just after") << QByteArray("28/03/2009") << At(2009, 3, 30, 0, 0, 1) << "2";
    QTest::newRow("spring, just before") << QByteArray("28/03/2009") << At(2009, 3, 30, 0, 0, 0) << "1";
    QTest::newRow("spring, in the lost hour") << QByteArray("28/03/2009") << At(2009, 3, 29, 2, 30) << "1";
    QTest::newRow("autumn, just after") << QByteArray("24/10/2009") << At(2009, 10, 26, 0, 0, 1) << "2";
    QTest::newRow("autumn, just before") << QByteArray("24/10/2009") << At(2009, 10, 26, 0, 0, 0) << "1";
    QTest::newRow("autumn, in the repeated hour") << QByteArray("24/10/2009") << At(2009, 10, 25, 2, 30) << "1";
}

void TestReview::abstinenceIgnoresDaylightSaving()
{
    QFETCH(QByteArray, stopDate);
    QFETCH(TDateTime, now);
    QFETCH(QString, panel);
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Paris"));

    ProgramRun run;
    run.folder.Write("Conso.ini", "[PARAM]\r\nMonth=" + QByteArray::number(now.date().month()) +
                                      "\r\nDate=01/01/2009\r\nStop Date=" + stopDate + "\r\n");
    run.clock.Set(now);
    TMainForm &form = run.Start();
    form.EditNbWine->setText("0");
    QCOMPARE(form.PanelAbstinence->text(), panel);
}

void TestReview::unreadableStopDate()
{
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=hier\n[11/01/2009]\nWine=5\n"));
    TMainForm &form = run.Start();
    const QString error = QStringLiteral("'hier 00:00:01' ne correspond pas à une date et une heure correctes.");

    // The start-up stops at the count, with the day opened and the analysis done.
    QCOMPARE(run.boxes.Errors(), QStringList{error});
    QVERIFY(form.isVisible());
    QVERIFY(form.DayOpened);
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("12/01/2009"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("0.5 verres/jours"));
    QCOMPARE(form.PanelAbstinence->text(), QString());

    // A change is saved, but the analysis that would follow is skipped.
    Type(form.EditNbWine, "0");
    QCOMPARE(run.boxes.Errors(), QStringList({error, error}));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("0"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("0.5 verres/jours"));

    // Closing with nothing drunk needs the count, and fails; a glass makes it possible.
    form.Ok->click();
    QCOMPARE(run.boxes.Errors().size(), 3);
    QVERIFY(!form.IsClosed());
    form.EditNbWine->setText("1");
    QCOMPARE(form.PanelAbstinence->text(), QStringLiteral("0"));
    form.Ok->click();
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
