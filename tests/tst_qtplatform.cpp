#include "FormSupport.h"
#include "platform/QtPlatform.h"
#include "platform/QtTranslation.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

// Which of Qt's platforms the programs ask for, and what the daily window does when it has no screen at all.
class TestQtPlatform : public QObject
{
    Q_OBJECT

private slots:
    void platformForEnvironment_data();
    void platformForEnvironment();
    void qtWordsInFrench_data();
    void qtWordsInFrench();
    // Last: once chosen, the stand-in stays chosen for this process.
    void noDisplay_secondStartDoesItsWork();
    void noDisplay_firstStartLeavesTheDayUnopened();
};

void TestQtPlatform::qtWordsInFrench_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("detailView");
    // Installed with the programs (Debian's qt6-translations-l10n), and missing, where Qt stays as it is.
    QTest::newRow("Qt's translations") << true << QStringLiteral("Vue détaillée");
    QTest::newRow("a folder without them") << false << QStringLiteral("Detail View");
}

void TestQtPlatform::qtWordsInFrench()
{
    QFETCH(bool, installed);
    QFETCH(QString, detailView);
    const QTemporaryDir empty;
    const std::unique_ptr<QTranslator> translator(LoadQtTranslation(installed ? QtTranslationsFolder() : empty.path()));
    QCOMPARE(translator != nullptr, installed);
    // One of the words of Qt's own file dialog, the report's export dialog where no desktop gives another.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Detail View"), detailView);
}

void TestQtPlatform::platformForEnvironment_data()
{
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<QByteArray>("x11Display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("chosen");

    QTest::newRow("X11 session") << QByteArray() << QByteArray(":0") << QByteArray()
                                 << QByteArray("xcb;wayland;offscreen");
    // XWayland under a Wayland session: the timer and a terminal must land where the menu does.
    QTest::newRow("Wayland session with XWayland")
        << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << QByteArray("xcb;wayland;offscreen");
    QTest::newRow("Wayland alone") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                   << QByteArray("wayland;offscreen");
    QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray() << QByteArray("offscreen");
    // The user's own choice stands, even one that cannot start here.
    QTest::newRow("user's wayland under X11")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray();
    QTest::newRow("user's xcb with no display") << QByteArray("xcb") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("user's list") << QByteArray("wayland;xcb") << QByteArray(":0") << QByteArray() << QByteArray();
}

void TestQtPlatform::platformForEnvironment()
{
    QFETCH(QByteArray, requested);
    QFETCH(QByteArray, x11Display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, chosen);

    QCOMPARE(QtPlatformFor(requested, x11Display, waylandDisplay), chosen);
}

// The choice as main() makes it, with no display: this test process already runs on the offscreen platform, which
// is what the stand-in gives.
static void chooseWithNoDisplay()
{
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    ChooseQtPlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    QVERIFY(RunsWithoutDisplay());
}

void TestQtPlatform::noDisplay_secondStartDoesItsWork()
{
    chooseWithNoDisplay();
    ProgramRun run;
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=01\nDate=12/01/2009\nStop Date=11/01/2009\n"));
    TMainForm &form = run.Start();

    QVERIFY(form.IsClosed());
    QCOMPARE(run.Log(), Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=11/01/2009\n"));
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestQtPlatform::noDisplay_firstStartLeavesTheDayUnopened()
{
    chooseWithNoDisplay();
    ProgramRun run;
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=10/01/2009\n"));
    TMainForm &form = run.Start();

    QVERIFY(form.IsClosed());
    QVERIFY(!form.isVisible());
    // Only the month is written: the next start with a screen still finds the day to open.
    QCOMPARE(run.Log(), Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=10/01/2009\n"));
    QCOMPARE(run.boxes.Errors(),
             QStringList({"Aucun écran n'est disponible : les verres du jour seront demandés au prochain lancement "
                          "avec un écran."}));
}

QTEST_MAIN(TestQtPlatform)
#include "tst_qtplatform.moc"
