#include "FormSupport.h"
#include "window/Application.h"

#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Sees every control put into a window, as Qt tells the window about its new child.
class ControlWatcher : public QObject
{
public:
    ControlWatcher() { qApp->installEventFilter(this); }
    ~ControlWatcher() override { qApp->removeEventFilter(this); }
    int Controls = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
            ++Controls;
        }
        return false;
    }
};

} // namespace

// The program's own start, as main() runs it: the day's start-up on the files first, and a window only when the
// day is opened (or the start-up was refused and the window must say so).
class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void sameDay_endsWithoutAWindowOrAnEventLoop();
    void newDay_opensTheWindowAndRecords();
    void newMonth_rollsOverBeforeTheWindowShowsTheCount();
    void refusedSettings_showTheBoxThenTheWindow();

private:
    // Runs the program; while its event loop runs, act gets its window. Answers whether the event loop ran.
    static bool runProgram(const ProgramRun &run, const std::function<void(TMainForm &)> &act);
};

bool TestProgramStart::runProgram(const ProgramRun &run, const std::function<void(TMainForm &)> &act)
{
    // A quit queued by an earlier case whose program ended before its event loop must not end this one's.
    QCoreApplication::sendPostedEvents();
    bool looped = false;
    // Owned here, so that a program which never ran its event loop leaves nothing pending for the next test.
    QTimer opener;
    opener.setSingleShot(true);
    QObject::connect(&opener, &QTimer::timeout, [&] {
        looped = true;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *form = qobject_cast<TMainForm *>(window); form && form->isVisible()) {
                act(*form);
                return;
            }
        }
        QFAIL("the event loop runs without the program's window");
    });
    opener.start(0);
    // A safety net for a program that would never close: the checks that follow then fail.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            window->hide();
        }
        QCoreApplication::exit(1);
    });
    deadline.start(60'000);
    const int status = RunApplication(run.clock.Clock(), run.folder.Path());
    [&] { QCOMPARE(status, 0); }();
    return looped;
}

void TestProgramStart::sameDay_endsWithoutAWindowOrAnEventLoop()
{
    ProgramRun run;
    const QByteArray log = Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\n[12/01/2009]\nWine=2\n");
    run.folder.Write("Conso.ini", log);
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini"));

    const ControlWatcher watcher;
    QVERIFY(!runProgram(run, [](TMainForm &) {}));
    QCOMPARE(watcher.Controls, 0);
    QVERIFY(run.boxes.Boxes().isEmpty());
    QCOMPARE(run.Log(), log);
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Setup.ini"}));
}

void TestProgramStart::newDay_opensTheWindowAndRecords()
{
    ProgramRun run;
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=05/01/2009\n"));
    bool opened = false;
    QVERIFY(runProgram(run, [&](TMainForm &form) {
        opened = form.DayOpened;
        QCOMPARE(form.focusWidget(), form.EditNbWine);
        QCOMPARE(form.PanelAbstinence->text(), QStringLiteral("7"));
        QTest::keyClicks(form.EditNbWine, "2");
        QTest::keyClick(form.EditNbWine, Qt::Key_Return);
    }));
    QVERIFY(opened);
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("12/01/2009"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("2"));
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
    QVERIFY(run.folder.Exists("Setup.ini"));
}

void TestProgramStart::newMonth_rollsOverBeforeTheWindowShowsTheCount()
{
    ProgramRun run;
    run.clock.Set(At(2009, 2, 1, 8));
    const QByteArray log = Crlf("[PARAM]\nMonth=1\nDate=31/01/2009\nStop Date=20/01/2009\n[31/01/2009]\nWine=2\n");
    run.folder.Write("Conso.ini", log);
    QString abstinence;
    QVERIFY(runProgram(run, [&](TMainForm &form) {
        abstinence = form.PanelAbstinence->text();
        form.Ok->click();
    }));
    QCOMPARE(run.folder.Read("Conso2009-1.ini"), QByteArray(log).replace("Month=1", "Month=2"));
    QCOMPARE(abstinence, QStringLiteral("0"));
    QCOMPARE(run.Value("31/01/2009", "Wine"), QByteArray("2"));
    QCOMPARE(run.Value("PARAM", "Date"), QByteArray("01/02/2009"));
}

void TestProgramStart::refusedSettings_showTheBoxThenTheWindow()
{
    ProgramRun run;
    const QByteArray folder = QFile::encodeName(run.folder.Path());
    ::chmod(folder.constData(), 0555);
    QString caption;
    bool opened = true;
    {
        const ActAsOrdinaryUser user(run.folder.Path());
        QVERIFY(runProgram(run, [&](TMainForm &form) {
            caption = form.Label1->text();
            opened = form.DayOpened;
            form.Ok->click();
        }));
    }
    ::chmod(folder.constData(), 0755);
    QCOMPARE(run.boxes.Errors(),
             QStringList{QStringLiteral("Impossible d'écrire dans %1.").arg(run.folder.File("Setup.ini"))});
    QVERIFY(!opened);
    QCOMPARE(caption, QStringLiteral("Nombre de verres de bière :"));
    QVERIFY(!run.folder.Exists("Conso.ini"));
}

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
