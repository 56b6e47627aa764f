#include "FormSupport.h"

#include <QTest>

// The window as the user meets it: its design, its keyboard and its boxes.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void design_data();
    void design();
    void designedCaptionsAreFullyVisible();
    void fixedToolWindowWithEmptyTitle();
    void startUpFocusesTheWineField();
    void tabOrder();
    void enterCloses_data();
    void enterCloses();
    void enterOnHelpShowsTheInformationBox();
    void helpChangesNothing();
    void escapeDoesNothing();
    void keyboardAloneCanClose();
    void errorBoxText_data();
    void errorBoxText();
    void applicationTitle_data();
    void applicationTitle();
    void labelsShowAmpersandsAsAccelerators();
    void longCaptionWidensItsLabel();
};

void TestMainWindow::design_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("PanelAbstinence") << "PanelAbstinence" << QRect(224, 16, 41, 21);
    QTest::newRow("EditNbBeer") << "EditNbBeer" << QRect(152, 56, 49, 21);
    QTest::newRow("EditNbWine") << "EditNbWine" << QRect(152, 88, 49, 21);
    QTest::newRow("EditNbAlcool") << "EditNbAlcool" << QRect(152, 120, 49, 21);
    QTest::newRow("Ok") << "Ok" << QRect(152, 160, 49, 25);
    QTest::newRow("Panel1") << "Panel1" << QRect(224, 56, 153, 21);
    QTest::newRow("Panel2") << "Panel2" << QRect(224, 80, 153, 105);
    QTest::newRow("PaintBox1") << "PaintBox1" << QRect(1, 1, 151, 103);
    QTest::newRow("BtnHelp") << "BtnHelp" << QRect(2, 2, 21, 21);
    // Labels size themselves to their text; their place and height are designed.
    QTest::newRow("Label8") << "Label8" << QRect(72, 21, -1, 13);
    QTest::newRow("Label1") << "Label1" << QRect(16, 58, -1, 13);
    QTest::newRow("Label5") << "Label5" << QRect(18, 70, -1, 13);
    QTest::newRow("Label2") << "Label2" << QRect(16, 90, -1, 13);
    QTest::newRow("Label6") << "Label6" << QRect(18, 102, -1, 13);
    QTest::newRow("Label3") << "Label3" << QRect(16, 122, -1, 13);
    QTest::newRow("Label4") << "Label4" << QRect(18, 134, -1, 13);
    QTest::newRow("Label7") << "Label7" << QRect(224, 42, -1, 13);
}

void TestMainWindow::design()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    ProgramRun run;
    TMainForm &form = run.Start();
    auto *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    if (geometry.width() < 0) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
}

void TestMainWindow::designedCaptionsAreFullyVisible()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    const QList<QPair<TLabel *, QString>> captions = {
        {form.Label8, "Nombre de jours sans alcool : "},
        {form.Label1, "Nombre de verres de bière :"},
        {form.Label5, "(33cl = 1 verre)"},
        {form.Label2, "Nombre de verres de vin :"},
        {form.Label6, "(12cl = 1 verre)"},
        {form.Label3, "Nombre de verres d'alcool :"},
        {form.Label4, "(5cl = 1 verre)"},
        {form.Label7, "Analyse sur les 10 derniers jours"},
    };
    QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Liberation Sans"));
    for (const auto &[label, caption] : captions) {
        QCOMPARE(label->text(), caption);
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(caption), qPrintable(caption));
        QVERIFY2(label->geometry().right() < form.width(), qPrintable(caption));
    }
    // The ink of the three questions must end before their entry fields, which would cover it.
    for (TLabel *label : {form.Label1, form.Label2, form.Label3}) {
        const int inkEnd = label->x() + label->fontMetrics().tightBoundingRect(label->text()).right();
        QVERIFY2(inkEnd < form.EditNbBeer->x(), qPrintable(label->text()));
    }
    QVERIFY(form.Label8->geometry().right() < form.PanelAbstinence->x());
}

void TestMainWindow::fixedToolWindowWithEmptyTitle()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    QCOMPARE(form.size(), QSize(396, 195));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.windowTitle(), QString());
    QCOMPARE(form.pos(), QPoint(198, 122));
    const Qt::WindowFlags flags = form.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(form.PaintBox1->parentWidget(), form.Panel2);
}

void TestMainWindow::startUpFocusesTheWineField()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    QCOMPARE(QApplication::focusWidget(), form.EditNbWine);
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("3"));
}

void TestMainWindow::tabOrder()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    form.EditNbBeer->setFocus();
    const QList<QWidget *> order = {form.EditNbWine, form.EditNbAlcool, form.Ok, form.BtnHelp, form.EditNbBeer};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestMainWindow::enterCloses_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    for (const char *field : {"EditNbBeer", "EditNbWine", "EditNbAlcool", "Ok"}) {
        QTest::addRow("Return in %s", field) << field << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter in %s", field) << field << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        // Not a dialog key: it reaches the form's key preview as a carriage return, which closes too.
        QTest::addRow("Shift+Return in %s", field) << field << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    }
}

void TestMainWindow::enterCloses()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ProgramRun run;
    TMainForm &form = run.Start();
    Type(form.EditNbBeer, "4");
    auto *control = form.findChild<QWidget *>(field);
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("4"));
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestMainWindow::enterOnHelpShowsTheInformationBox()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    form.BtnHelp->setFocus();
    QTest::keyClick(form.BtnHelp, Qt::Key_Return);

    QVERIFY(!form.IsClosed());
    QCOMPARE(run.boxes.Boxes().size(), 1);
    const DialogRecorder::Box box = run.boxes.Boxes().front();
    QCOMPARE(box.kind, DialogKind::Information);
    QCOMPARE(box.title, ApplicationTitle());
    QVERIFY(box.text.endsWith(
        " Il se lance une fois par jour, pour vous demander votre consommation d'alcool de la veille et vous "
        "indiquer la moyenne de ce que vous avez consommé les dix derniers jours, avec une indication en rouge pour "
        "chaque excès. Soyez sobre..."));
}

void TestMainWindow::helpChangesNothing()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    const QByteArray log = run.Log();
    QTest::mouseClick(form.BtnHelp, Qt::LeftButton);
    QCOMPARE(run.boxes.Boxes().size(), 1);
    QCOMPARE(run.Log(), log);
    QVERIFY(form.isVisible());
}

void TestMainWindow::escapeDoesNothing()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    const QByteArray log = run.Log();
    for (QWidget *control : QList<QWidget *>{form.EditNbWine, form.Ok, form.BtnHelp}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
    }
    QVERIFY(form.isVisible());
    QVERIFY(!form.IsClosed());
    QCOMPARE(run.Log(), log);
}

void TestMainWindow::keyboardAloneCanClose()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Ok);
    QTest::keyClick(form.Ok, Qt::Key_Space);
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("1"));
}

void TestMainWindow::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter gets a dot") << "Impossible d'écrire dans /x/Conso.ini"
                                       << "Impossible d'écrire dans /x/Conso.ini.";
    QTest::newRow("dot stays single") << "Fini."
                                      << "Fini.";
    QTest::newRow("quote sorts before the dot") << "'x'"
                                                << "'x'";
    QTest::newRow("slash sorts after it") << "a/"
                                          << "a/.";
    QTest::newRow("digit sorts after it") << "erreur 5"
                                          << "erreur 5.";
    QTest::newRow("accent sorts after it") << "écrit é"
                                           << "écrit é.";
    QTest::newRow("empty message") << ""
                                   << "";
}

void TestMainWindow::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestMainWindow::applicationTitle_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "/home/me/.local/opt/verres/verres"
                           << "verres";
    QTest::newRow("capitals lowered after the first") << "/opt/VERRES"
                                                      << "Verres";
    QTest::newRow("cut at the first dot") << "/opt/Verres.app.bin"
                                          << "Verres";
}

void TestMainWindow::applicationTitle()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleOf(executable), title);
}

void TestMainWindow::labelsShowAmpersandsAsAccelerators()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    form.Label7->SetCaption("Bi&&ère && vin");
    const QFontMetrics metrics = form.Label7->fontMetrics();
    QCOMPARE(form.Label7->width(), metrics.size(Qt::TextSingleLine, "Bi&ère & vin").width());
    form.Label7->SetCaption("&Vin");
    QCOMPARE(form.Label7->width(), metrics.size(Qt::TextSingleLine, "Vin").width());
}

void TestMainWindow::longCaptionWidensItsLabel()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    const int before = form.Label1->width();
    form.Label1->SetCaption("Nombre de verres de bière blonde, brune ou ambrée :");
    QVERIFY(form.Label1->width() > before);
    QCOMPARE(form.Label1->pos(), QPoint(16, 58));
    // The entry field lies above the label it reaches.
    QVERIFY(form.childAt(form.EditNbBeer->geometry().center()) == form.EditNbBeer ||
            form.childAt(form.EditNbBeer->geometry().center())->parentWidget() == form.EditNbBeer);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
