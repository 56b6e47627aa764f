#include "FormSupport.h"
#include "store/IntegerText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// Whatever lands in an entry field, typed or pasted, is recorded as the number rule reads it, and the window goes
// on answering the keyboard.
class TestFieldInput : public QObject
{
    Q_OBJECT

private slots:
    void pastedTextIsReadByTheNumberRule_data();
    void pastedTextIsReadByTheNumberRule();
    void controlCharactersTyped();
};

void TestFieldInput::pastedTextIsReadByTheNumberRule_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<qsizetype>("fieldLength");
    QTest::addColumn<QByteArray>("recorded");

    // A field holds at most 32767 characters, like the Windows edit control the window was designed with; a longer
    // paste is cut there, before the number rule reads it.
    const qsizetype limit = 32767;
    const qsizetype megabyte = 1024 * 1024;
    QTest::newRow("1 MB of digits") << QString(megabyte, '7') << limit << QByteArray("0");
    QTest::newRow("1 MB of spaces, then a digit") << QString(megabyte, ' ') + "5" << limit << QByteArray("0");
    QTest::newRow("spaces up to the limit, then a digit") << QString(limit - 1, ' ') + "5" << limit << QByteArray("5");
    QTest::newRow("hexadecimal largest") << "0x7FFFFFFF" << qsizetype(10) << QByteArray("2147483647");
    QTest::newRow("smallest") << "-2147483648" << qsizetype(11) << QByteArray("-2147483648");
    QTest::newRow("one past the largest") << "2147483648" << qsizetype(10) << QByteArray("0");
    QTest::newRow("dollar alone") << "$" << qsizetype(1) << QByteArray("0");
    QTest::newRow("all ones in hexadecimal") << "$FFFFFFFF" << qsizetype(9) << QByteArray("-1");
    QTest::newRow("control characters") << QString("\x01\x1b"
                                                   "3")
                                        << qsizetype(3) << QByteArray("0");
    QTest::newRow("tab before digits") << "\t3" << qsizetype(2) << QByteArray("0");
    QTest::newRow("NUL before digits") << QString(QChar(0)) + "3" << qsizetype(2) << QByteArray("0");
    // A line break cannot reach the log: only the number is written.
    QTest::newRow("line breaks and a section") << "1\r\n[PARAM]\r\nDate=x" << qsizetype(18) << QByteArray("0");
}

void TestFieldInput::pastedTextIsReadByTheNumberRule()
{
    QFETCH(QString, pasted);
    QFETCH(qsizetype, fieldLength);
    QFETCH(QByteArray, recorded);

    ProgramRun run;
    TMainForm &form = run.Start();
    QGuiApplication::clipboard()->setText(pasted);
    form.EditNbBeer->setFocus();
    QTest::keySequence(form.EditNbBeer, QKeySequence::Paste);

    QCOMPARE(form.EditNbBeer->text().size(), fieldLength);
    QCOMPARE(QByteArray::number(IntegerTextOr(form.EditNbBeer->text().toUtf8(), 0)), recorded);
    QCOMPARE(run.Value("12/01/2009", "Beer"), recorded);
    QCOMPARE(IniDocument(run.Log()).Value("PARAM", "Date"), std::optional<QByteArray>("12/01/2009"));
    QVERIFY(run.boxes.Boxes().isEmpty());

    // Still answering: the next keystrokes replace the text and are recorded, and Enter closes.
    QTest::keySequence(form.EditNbBeer, QKeySequence::SelectAll);
    QTest::keyClicks(form.EditNbBeer, "4");
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("4"));
    QTest::keyClick(form.EditNbBeer, Qt::Key_Return);
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
}

void TestFieldInput::controlCharactersTyped()
{
    ProgramRun run;
    TMainForm &form = run.Start();
    Type(form.EditNbWine, "2");
    // What a keyboard sends for Ctrl+A, Ctrl+G, Escape and Delete, with the control character as its text.
    for (const char16_t control : {u'\x01', u'\x07', u'\x1b', u'\x7f'}) {
        for (const QTest::KeyAction action : {QTest::Press, QTest::Release}) {
            QTest::sendKeyEvent(action, form.EditNbWine, Qt::Key_unknown, QString(QChar(control)), Qt::NoModifier);
        }
    }
    QCOMPARE(form.EditNbWine->text(), QStringLiteral("2"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("2"));
    QVERIFY(run.boxes.Boxes().isEmpty());
    QVERIFY(form.isVisible());
}

QTEST_MAIN(TestFieldInput)
#include "tst_fieldinput.moc"
