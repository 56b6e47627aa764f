/*
 * Starts the form through ProgramRun and checks it from the outside: widget geometry, focus, key
 * presses, recorded message boxes and the log text. Tests that need the form build a ProgramRun of
 * their own, prepare its folder if necessary, and only then call Start(). Input is sent as key or
 * mouse events or set on a widget, and its effect is read back from the form and from Conso.ini.
 * Two tables need no form, since the functions they check take a string and return one.
 */
#include "FormSupport.h"

#include <QPainter>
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
    void whichEnterCloses_data();
    void whichEnterCloses();
    void enterOnHelpShowsTheInformationBox();
    void helpChangesNothing();
    void escapeDoesNothing();
    void keyboardAloneCanClose();
    void errorBoxText_data();
    void errorBoxText();
    void applicationTitle_data();
    void applicationTitle();
    void labelsShowAmpersandsAsAccelerators_data();
    void labelsShowAmpersandsAsAccelerators();
    void longCaptionWidensItsLabel();
};

void TestMainWindow::design_data()
{
    QTest::addColumn<QString>("name");
    // A width of -1 marks a control whose width is not part of the design; design() then compares
    // only its position and height.
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("PanelAbstinence") << "PanelAbstinence" << QRect(224, 16, 41, 21);
    QTest::newRow("EditNbBeer") << "EditNbBeer" << QRect(152, 56, 49, 21);
    QTest::newRow("EditNbWine") << "EditNbWine" << QRect(152, 88, 49, 21);
    QTest::newRow("EditNbAlcool") << "EditNbAlcool" << QRect(152, 120, 49, 21);
    QTest::newRow("Ok") << "Ok" << QRect(152, 160, 49, 25);
    QTest::newRow("Panel1") << "Panel1" << QRect(224, 56, 153, 21);
    QTest::newRow("Panel2") << "Panel2" << QRect(224, 80, 153, 105);
    // These coordinates are relative to Panel2, the parent of the paint box. 151 x 103 at (1, 1)
    // inside 153 x 105 leaves a border of one pixel on each side.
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
    run.Start();
    const QWidget *control = run.Find(qPrintable(name));
    // Comparing the whole rectangle would fail for the labels, whose real width follows the font
    // and the caption.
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
    const QList<QPair<const char *, QString>> captions = {
        {"Label8", "Nombre de jours sans alcool : "},
        {"Label1", "Nombre de verres de bière :"},
        {"Label5", "(33cl = 1 verre)"},
        {"Label2", "Nombre de verres de vin :"},
        {"Label6", "(12cl = 1 verre)"},
        {"Label3", "Nombre de verres d'alcool :"},
        {"Label4", "(5cl = 1 verre)"},
        {"Label7", "Analyse sur les 10 derniers jours"},
    };
    // Checked first because the widths below depend on the font. QFontInfo tells which font is
    // really used, not which was asked for, so a machine without this one fails here and not with
    // a puzzling width.
    QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Liberation Sans"));
    for (const auto &[name, caption] : captions) {
        const TLabel *label = run.Find<TLabel>(name);
        QCOMPARE(label->text(), caption);
        // A label narrower than the advance of its caption would cut the end of the text off.
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(caption), qPrintable(caption));
        QVERIFY2(label->geometry().right() < form.width(), qPrintable(caption));
    }
    // The ink of the three questions must end before their entry fields, which would cover it.
    for (const char *name : {"Label1", "Label2", "Label3"}) {
        const TLabel *label = run.Find<TLabel>(name);
        // The label's box may run into the field without harm, as long as no drawn pixel does. The
        // tight rectangle measures those pixels, and adding the label's x puts the result in the
        // same coordinates as the field's.
        const int inkEnd = label->x() + label->fontMetrics().tightBoundingRect(label->text()).right();
        // The three entry fields share x = 152 in the design, so the beer field stands for all of
        // them.
        QVERIFY2(inkEnd < run.Field("EditNbBeer")->x(), qPrintable(label->text()));
    }
    QVERIFY(run.Find("Label8")->geometry().right() < run.Find("PanelAbstinence")->x());
}

void TestMainWindow::fixedToolWindowWithEmptyTitle()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    QCOMPARE(form.size(), QSize(396, 195));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.windowTitle(), QString());
    QCOMPARE(form.pos(), QPoint(198, 122));
    const Qt::WindowFlags flags = form.windowFlags();
    // The type is compared under its mask because Qt::Tool is made of several bits which it shares
    // with other window types; testing for single bits would accept a dialog or a popup as well.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(run.Find("PaintBox1")->parentWidget(), run.Find("Panel2"));
}

void TestMainWindow::startUpFocusesTheWineField()
{
    ProgramRun run;
    run.Start();
    QCOMPARE(QApplication::focusWidget(), run.Field("EditNbWine"));
    // The key goes to whatever widget has the focus, not to a named field. The value is expected
    // in the log straight after the key press, without closing the window.
    QTest::keyClicks(QApplication::focusWidget(), "3");
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("3"));
}

void TestMainWindow::tabOrder()
{
    ProgramRun run;
    run.Start();
    // The form opens on the wine field, so the focus is moved to make the walk begin at the first
    // field.
    run.Field("EditNbBeer")->setFocus();
    // The beer field ends the list as well as starting the walk: five Tabs must go full circle.
    const QList<QWidget *> order = {run.Field("EditNbWine"), run.Field("EditNbAlcool"), run.Button("Ok"),
                                    run.Button("BtnHelp"), run.Field("EditNbBeer")};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestMainWindow::whichEnterCloses_data()
{
    QTest::addColumn<QString>("field");
    // Key and modifiers travel through the table as plain ints and are cast back to Qt's types
    // when the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");

    // Nine key combinations for each of four controls give 36 rows. BtnHelp is left out because
    // Enter there opens the information box, which has its own test.
    for (const char *field : {"EditNbBeer", "EditNbWine", "EditNbAlcool", "Ok"}) {
        QTest::addRow("Return in %s", field) << field << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::addRow("keypad Enter in %s", field) << field << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        // Not a dialog key: it reaches the form's key preview as a carriage return, which closes too.
        QTest::addRow("Shift+Return in %s", field) << field << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
        QTest::addRow("Shift+keypad Enter in %s", field)
            << field << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << true;
        // Ctrl+Enter types a line feed and Alt+Enter no character at all: neither is a carriage return.
        QTest::addRow("Ctrl+Return in %s", field) << field << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::addRow("Ctrl+keypad Enter in %s", field)
            << field << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << false;
        QTest::addRow("Alt+Return in %s", field) << field << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
        QTest::addRow("Alt+keypad Enter in %s", field)
            << field << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier) << false;
        // Ctrl wins over Shift: Shift+Return closes, but with Ctrl added the window stays open.
        QTest::addRow("Ctrl+Shift+Return in %s", field)
            << field << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    }
}

void TestMainWindow::whichEnterCloses()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    ProgramRun run;
    // The expected log is cut in two around the stop date, the one value that depends on whether
    // the window closed.
    const QByteArray head = Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=");
    const QByteArray day = Crlf("\n[12/01/2009]\nBeer=4\nWine=0\nAlcool=0\n");
    // The log ends on the day before the test's today, so the start has a new day to open and
    // moves Date from 11/01 to 12/01.
    run.folder.Write("Conso.ini", Crlf("[PARAM]\nMonth=1\nDate=11/01/2009\nStop Date=10/01/2009\n"));
    TMainForm &form = run.Start();
    // A glass is entered before the key is sent, so the day's section is in the log whether or not
    // the window closes, and closing has a reason to move the stop date.
    Type(run.Field("EditNbBeer"), "4");
    QWidget *control = run.Find(qPrintable(field));
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(form.IsClosed(), closes);
    QCOMPARE(form.isVisible(), !closes);
    // Closing after a glass writes today, 12/01/2009, as the stop date. A key that does not close
    // must leave 10/01/2009 in place, while the beer is recorded in both cases.
    QCOMPARE(run.Log(), head + (closes ? "12/01/2009" : "10/01/2009") + day);
    QVERIFY(run.boxes.Boxes().isEmpty());
}

void TestMainWindow::enterOnHelpShowsTheInformationBox()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    run.Button("BtnHelp")->setFocus();
    QTest::keyClick(run.Button("BtnHelp"), Qt::Key_Return);

    QVERIFY(!form.IsClosed());
    // The size is compared first because front() must not be called on an empty list; a mismatch
    // ends the test here.
    QCOMPARE(run.boxes.Boxes().size(), 1);
    const DialogRecorder::Box box = run.boxes.Boxes().front();
    QCOMPARE(box.kind, DialogKind::Information);
    QCOMPARE(box.title, ApplicationTitle());
    QCOMPARE(
        box.text,
        QStringLiteral("Verres est un logiciel libre, distribué sous la licence MIT, écrit par les auteurs de Verres. "
                       "Il se lance une fois par jour, pour vous demander votre consommation d'alcool de la veille "
                       "et vous indiquer la moyenne de ce que vous avez consommé les dix derniers jours, avec une "
                       "indication en rouge pour chaque excès. Soyez sobre..."));
}

void TestMainWindow::helpChangesNothing()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    // Taken after the start, which may itself write to the log, so that only the effect of the
    // click is compared.
    const QByteArray log = run.Log();
    QTest::mouseClick(run.Button("BtnHelp"), Qt::LeftButton);
    QCOMPARE(run.boxes.Boxes().size(), 1);
    QCOMPARE(run.Log(), log);
    QVERIFY(form.isVisible());
}

void TestMainWindow::escapeDoesNothing()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    const QByteArray log = run.Log();
    // The focused control sees a key before the window does, so Escape is tried from a field and
    // from both buttons.
    for (QWidget *control : QList<QWidget *>{run.Field("EditNbWine"), run.Button("Ok"), run.Button("BtnHelp")}) {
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
    // From the wine field the first Tab reaches the alcohol field and the second reaches Ok.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), run.Button("Ok"));
    // Space presses the focused button, so this closes through the button's click and not through
    // the form's handling of Enter.
    QTest::keyClick(run.Button("Ok"), Qt::Key_Space);
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("1"));
}

// A dot is added when the last character's code is greater than that of the dot, 46. A slash is 47
// and gets one, an apostrophe is 39 and does not, and a final dot is not greater than itself, so
// it is not doubled.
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
    // There is no last character to look at here, and the result must stay empty instead of
    // becoming a lone dot.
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

    // The dot in ".local" belongs to a folder: only the part after the last slash may be cut at a
    // dot. The small first letter also shows that the title is not capitalised.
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
    // The path is passed in as an argument, so the rule can be tried on names other than that of
    // the running test.
    QCOMPARE(ApplicationTitleOf(executable), title);
}

void TestMainWindow::labelsShowAmpersandsAsAccelerators_data()
{
    QTest::addColumn<QString>("caption");
    // The text as the user reads it, with each pair of ampersands reduced to one and a single
    // ampersand removed.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("underlined");

    QTest::newRow("doubled ampersands are plain ones") << "Bi&&ère && vin"
                                                       << "Bi&ère & vin" << false;
    QTest::newRow("a single ampersand underlines the next letter") << "&Vin"
                                                                   << "Vin" << true;
}

void TestMainWindow::labelsShowAmpersandsAsAccelerators()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(bool, underlined);
    ProgramRun run;
    run.Start();
    TLabel *label = run.Find<TLabel>("Label7");
    label->SetCaption(caption);
    // The width must follow the visible text. Measuring the raw caption would count ampersands
    // that are not drawn and leave the label too wide.
    QCOMPARE(label->width(), label->fontMetrics().size(Qt::TextSingleLine, shown).width());

    // What the label shows, against text drawn where the label draws it: the plain text, and for an accelerator
    // Qt's own accelerator mark.
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Draws the reference picture with the label's own size, colours, font and rectangle, because
    // the comparison is exact: a difference in a single pixel makes two images unequal.
    const auto text = [&](const QString &characters, int flags) {
        QImage image(drawn.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the background has to be filled before the text
        // is drawn.
        image.fill(label->palette().color(QPalette::Window));
        QPainter painter(&image);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        painter.drawText(label->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | flags, characters);
        return image;
    };
    const QImage plain = text(shown, 0);
    if (underlined) {
        QCOMPARE(drawn, text(caption, Qt::TextShowMnemonic));
        // If the underline were missing from both pictures, the comparison above would still pass;
        // this one proves that the mark is visible.
        QVERIFY(drawn != plain);
    } else {
        QCOMPARE(drawn, plain);
    }
}

void TestMainWindow::longCaptionWidensItsLabel()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    TLabel *label = run.Find<TLabel>("Label1");
    QLineEdit *field = run.Field("EditNbBeer");
    const int before = label->width();
    label->SetCaption("Nombre de verres de bière blonde, brune ou ambrée :");
    QVERIFY(label->width() > before);
    // The label grows to the right only. Its top left corner stays at its designed place, which is
    // why the longer text ends up at the field.
    QCOMPARE(label->pos(), QPoint(16, 58));
    // The entry field lies above the label it reaches.
    QVERIFY(form.childAt(field->geometry().center()) == field ||
            form.childAt(field->geometry().center())->parentWidget() == field);
}

// Creates the application object that widgets need before the first test runs.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
