#include "FormSupport.h"
#include "window/Programs.h"

#include <QDir>
#include <QMenu>
#include <QTest>

#include <memory>

// The daily window's way to the report: a right-click on its chart offers "Voir le bilan…", which starts verres-bilan
// from the program's folder, and changes nothing the window records or shows.
class TestReportMenu : public QObject
{
    Q_OBJECT

private slots:
    void menuIsBuiltOnlyWhenAskedFor();
    void rightClickOnTheChartStartsTheReport();
    void reportThatCannotStartShowsTheError();
};

namespace {

// Answers every start instead of starting anything, and remembers what it was asked to start.
class ProgramStarts
{
public:
    explicit ProgramStarts(bool started = true)
    {
        SetProgramStarter([programs = m_programs, started](const QString &program) {
            programs->append(program);
            return started;
        });
    }
    ~ProgramStarts() { SetProgramStarter({}); }
    ProgramStarts(const ProgramStarts &) = delete;
    ProgramStarts &operator=(const ProgramStarts &) = delete;

    const QStringList &Programs() const { return *m_programs; }

private:
    std::shared_ptr<QStringList> m_programs = std::make_shared<QStringList>();
};

// What the window shows and records, to be compared before and after.
struct Shown
{
    QByteArray log;
    QString average;
    QString abstinence;
    QString chartWords;
    QStringList fields;

    bool operator==(const Shown &) const = default;
};

Shown shown(const ProgramRun &run)
{
    return {run.Log(),
            run.Text("Panel1"),
            run.Text("PanelAbstinence"),
            run.ChartWords(),
            {run.Field("EditNbBeer")->text(), run.Field("EditNbWine")->text(), run.Field("EditNbAlcool")->text()}};
}

void startWithADay(ProgramRun &run)
{
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=10/01/2009\n[11/01/2009]\n"
                                       "Beer=1\nWine=2\nAlcool=0\n"));
    run.Start();
    Type(run.Field("EditNbWine"), "3");
}

// Right-clicks the chart as the user does and answers the menu that opens.
QMenu *rightClickChart(const ProgramRun &run)
{
    // Through the window system, where a right button becomes a context menu request.
    QWidget *chart = run.Find("PaintBox1");
    QTest::mouseClick(run.form->windowHandle(), Qt::RightButton, {}, chart->mapTo(run.form.get(), QPoint(70, 50)));
    QMenu *menu = run.form->findChild<QMenu *>(QStringLiteral("PaintBox1Menu"));
    if (menu) {
        [&] { QVERIFY(QTest::qWaitForWindowExposed(menu)); }();
    }
    return menu;
}

} // namespace

void TestReportMenu::menuIsBuiltOnlyWhenAskedFor()
{
    ProgramRun run;
    startWithADay(run);
    QCOMPARE(run.form->findChildren<QMenu *>(), QList<QMenu *>());
    QCOMPARE(run.Find("PaintBox1")->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestReportMenu::rightClickOnTheChartStartsTheReport()
{
    ProgramStarts starts;
    ProgramRun run;
    startWithADay(run);
    const Shown before = shown(run);

    QMenu *menu = rightClickChart(run);
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Voir le bilan…"));
    QVERIFY(starts.Programs().isEmpty());

    // Chosen with the keyboard, as the menu offers it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(starts.Programs(), QStringList{run.folder.Path() + QStringLiteral("verres-bilan")});
    QVERIFY(QDir::isAbsolutePath(starts.Programs().constFirst()));
    QVERIFY(!menu->isVisible());

    // The daily window goes on as it was: nothing recorded, nothing shown differently, no box.
    QVERIFY(run.form->isVisible());
    QVERIFY(run.boxes.Boxes().isEmpty());
    QVERIFY(shown(run) == before);
    QCOMPARE(run.Value("11/01/2009", "Wine"), QByteArray("2"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("3"));
}

void TestReportMenu::reportThatCannotStartShowsTheError()
{
    ProgramStarts starts(false);
    ProgramRun run;
    startWithADay(run);
    const Shown before = shown(run);

    QMenu *menu = rightClickChart(run);
    QVERIFY(menu);
    menu->actions().constFirst()->trigger();
    QCOMPARE(run.boxes.Errors(), QStringList{QStringLiteral("Impossible de lancer %1.")
                                                 .arg(QDir::toNativeSeparators(run.folder.Path() + "verres-bilan"))});
    QVERIFY(run.form->isVisible());
    QVERIFY(shown(run) == before);
}

QTEST_MAIN(TestReportMenu)
#include "tst_reportmenu.moc"
