/*
 * Runs the program against a chosen Setup.ini and compares what the form then shows, and often the
 * bytes left in the file, with what is expected. Each test builds its own ProgramRun, so no
 * settings pass from one test or data row to the next. A prepared file has to be written before
 * Start(), because a later change shows only after Restart().
 */
#include "FormSupport.h"

#include <QTest>

// "Setup.ini": the captions and the tolerance, read once at start-up and completed with the defaults.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstRunWritesTheDefaults();
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so both must be
    // renamed together.
    void tolerance_data();
    void tolerance();
    void captionsAreDecoded_data();
    void captionsAreDecoded();
    void emptyCaptionGetsItsDefaultBack();
    void captionsAreReadOnlyAtStartUp();
    void longCaptionIsCut();
};

void TestSettings::firstRunWritesTheDefaults()
{
    ProgramRun run;
    run.Start();
    // Seven captions in order, in Windows-1252, and no tolerance.
    QCOMPARE(run.folder.Read("Setup.ini"), Fixture("setup/defaults.ini"));
    // In Windows-1252 the è of "bière" is the single byte E8; UTF-8 would store C3 A8 and the
    // count would be 0.
    QCOMPARE(run.folder.Read("Setup.ini").count('\xE8'), 1);
    QCOMPARE(run.ShownTolerance(), QStringLiteral("3"));
    QCOMPARE(run.Text("Label1"), QStringLiteral("Nombre de verres de bière :"));
    QCOMPARE(run.Text("Label7"), QStringLiteral("Analyse sur les 10 derniers jours"));
}

void TestSettings::tolerance_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("tolerance");

    // The empty line still adds a line break to the file, which must survive unchanged. Text that
    // is not a number, or no text, gives 3, while 0 and -1 are kept as real values.
    QTest::newRow("absent") << QByteArray() << 3;
    QTest::newRow("zero") << QByteArray("Tolerance=0") << 0;
    QTest::newRow("hexadecimal") << QByteArray("Tolerance=0x0A") << 10;
    QTest::newRow("letters") << QByteArray("Tolerance=trois") << 3;
    QTest::newRow("empty") << QByteArray("Tolerance=") << 3;
    QTest::newRow("negative") << QByteArray("Tolerance=-1") << -1;
    QTest::newRow("other case") << QByteArray("TOLERANCE = 5") << 5;
}

void TestSettings::tolerance()
{
    QFETCH(QByteArray, line);
    QFETCH(int, tolerance);
    ProgramRun run;
    const QByteArray setup = Fixture("setup/defaults.ini") + line + "\r\n";
    run.folder.Write("Setup.ini", setup);
    run.Start();
    QCOMPARE(run.ShownTolerance(), QString::number(tolerance));
    // Read, never written.
    QCOMPARE(run.folder.Read("Setup.ini"), setup);
}

void TestSettings::captionsAreDecoded_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("tolerance");

    // A file saved by a Linux editor is UTF-8; one written on Windows is Windows-1252.
    QTest::newRow("UTF-8") << "setup/utf8.ini"
                           << QStringList{"Verres de bière blonde :", "(25cl = 1 demi)",
                                          "Verres de rosé :", "Petits verres d’eau-de-vie :", "Sur dix jours & après"}
                           << 2;
    // The euro sign and the curly apostrophe are bytes 80 and 92 here. Latin-1 has control
    // characters there, so decoding as Latin-1 would fail this row.
    QTest::newRow("Windows-1252") << "setup/windows1252.ini"
                                  << QStringList{"Verres de bière € :", "(25cl = 1 demi)", "Verres de rosé :",
                                                 "Petits verres d’eau-de-vie :", "Sur dix jours && après"}
                                  << 10;
}

void TestSettings::captionsAreDecoded()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, captions);
    QFETCH(int, tolerance);
    ProgramRun run;
    run.folder.Write("Setup.ini", Fixture(fixture));
    run.Start();
    // The labels are listed in the order of the rows' captions, not by number: the second caption
    // belongs to Label5.
    QCOMPARE(QStringList(
                 {run.Text("Label1"), run.Text("Label5"), run.Text("Label2"), run.Text("Label3"), run.Text("Label7")}),
             captions);
    QCOMPARE(run.ShownTolerance(), QString::number(tolerance));
    QCOMPARE(run.folder.Read("Setup.ini"), Fixture(fixture));
}

void TestSettings::emptyCaptionGetsItsDefaultBack()
{
    ProgramRun run;
    // A value of blanks alone counts as empty. The search text must match the fixture exactly,
    // since replace() otherwise changes nothing.
    run.folder.Write("Setup.ini", Fixture("setup/defaults.ini").replace("WineCc=(12cl = 1 verre)", "WineCc=  "));
    run.Start();
    QCOMPARE(run.Text("Label6"), QStringLiteral("(12cl = 1 verre)"));
    QCOMPARE(run.folder.Read("Setup.ini"), Fixture("setup/defaults.ini"));
}

void TestSettings::captionsAreReadOnlyAtStartUp()
{
    ProgramRun run;
    run.Start();
    run.folder.Write("Setup.ini", Fixture("setup/utf8.ini"));
    // Input after the file has changed shows that the running program keeps the captions it
    // already has.
    Type(run.Field("EditNbWine"), "1");
    QCOMPARE(run.Text("Label1"), QStringLiteral("Nombre de verres de bière :"));
    QCOMPARE(run.ShownTolerance(), QStringLiteral("3"));

    run.clock.Set(At(2009, 1, 13, 8));
    run.Restart();
    QCOMPARE(run.Text("Label1"), QStringLiteral("Verres de bière blonde :"));
    QCOMPARE(run.ShownTolerance(), QStringLiteral("2"));
}

void TestSettings::longCaptionIsCut()
{
    ProgramRun run;
    run.folder.Write("Setup.ini",
                     Fixture("setup/defaults.ini").replace("Analyse sur les 10 derniers jours", QByteArray(3000, 'x')));
    run.Start();
    // Of the 3000 letters the first 2047 remain and 953 are dropped.
    QCOMPARE(run.Text("Label7"), QString(2047, 'x'));
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
