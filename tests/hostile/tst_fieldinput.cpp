#include "FormSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// Whatever lands in an entry field, typed or pasted, is recorded as the number rule reads it, and the window goes
// on answering the keyboard. The number rule itself has its own tests; these are the facts of the field around it.
class TestFieldInput : public QObject
{
    Q_OBJECT

private slots:
    void whatTheFieldHoldsIsRecorded_data();
    void whatTheFieldHoldsIsRecorded();
    void controlCharactersTyped();
};

// How the text gets into the field, over the 9 already there.
enum class Entry
{
    Typed,
    Pasted,
    Erased,
};
Q_DECLARE_METATYPE(Entry)

namespace {

void enter(QLineEdit *field, Entry entry, const QString &text)
{
    field->setFocus();
    QTest::keySequence(field, QKeySequence::SelectAll);
    switch (entry) {
    case Entry::Typed:
        QTest::keyClicks(field, text);
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
        break;
    case Entry::Erased:
        QTest::keyClick(field, Qt::Key_Backspace);
        break;
    }
}

} // namespace

void TestFieldInput::whatTheFieldHoldsIsRecorded_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("fieldLength");
    QTest::addColumn<QByteArray>("recorded");

    QTest::newRow("erased") << Entry::Erased << QString() << qsizetype(0) << QByteArray("0");
    QTest::newRow("letters") << Entry::Typed << "deux" << qsizetype(4) << QByteArray("0");
    QTest::newRow("minus three") << Entry::Typed << "-3" << qsizetype(2) << QByteArray("-3");
    QTest::newRow("hexadecimal") << Entry::Typed << "$1F" << qsizetype(3) << QByteArray("31");
    QTest::newRow("largest") << Entry::Typed << "2147483647" << qsizetype(10) << QByteArray("2147483647");
    QTest::newRow("one past the largest") << Entry::Pasted << "2147483648" << qsizetype(10) << QByteArray("0");
    QTest::newRow("smallest") << Entry::Pasted << "-2147483648" << qsizetype(11) << QByteArray("-2147483648");
    QTest::newRow("hexadecimal largest") << Entry::Pasted << "0x7FFFFFFF" << qsizetype(10) << QByteArray("2147483647");
    QTest::newRow("all ones in hexadecimal") << Entry::Pasted << "$FFFFFFFF" << qsizetype(9) << QByteArray("-1");
    QTest::newRow("dollar alone") << Entry::Pasted << "$" << qsizetype(1) << QByteArray("0");
    // The field holds UTF-16 and the rule reads bytes: digits from other scripts are not digits.
    QTest::newRow("full-width digit") << Entry::Pasted << "３" << qsizetype(1) << QByteArray("0");
    QTest::newRow("Arabic-Indic digit") << Entry::Pasted << "٣" << qsizetype(1) << QByteArray("0");
    // A leading space is allowed, a trailing one or any other blank is not.
    QTest::newRow("blank then digits") << Entry::Typed << " 3" << qsizetype(2) << QByteArray("3");
    QTest::newRow("digits then a blank") << Entry::Typed << "3 " << qsizetype(2) << QByteArray("0");
    QTest::newRow("tab before digits") << Entry::Pasted << "\t3" << qsizetype(2) << QByteArray("0");
    QTest::newRow("control characters") << Entry::Pasted
                                        << QString("\x01\x1b"
                                                   "3")
                                        << qsizetype(3) << QByteArray("0");
    QTest::newRow("NUL before digits") << Entry::Pasted << QString(QChar(0)) + "3" << qsizetype(2) << QByteArray("0");
    // A line break cannot reach the log: only the number is written.
    QTest::newRow("line breaks and a section")
        << Entry::Pasted << "1\r\n[PARAM]\r\nDate=x" << qsizetype(18) << QByteArray("0");
    // A field holds at most 32767 characters, like the Windows edit control the window was designed with; a longer
    // paste is cut there, before the number rule reads it.
    const qsizetype limit = 32767;
    const qsizetype megabyte = 1024 * 1024;
    QTest::newRow("1 MB of digits") << Entry::Pasted << QString(megabyte, '7') << limit << QByteArray("0");
    QTest::newRow("1 MB of spaces, then a digit")
        << Entry::Pasted << QString(megabyte, ' ') + "5" << limit << QByteArray("0");
    QTest::newRow("spaces up to the limit, then a digit")
        << Entry::Pasted << QString(limit - 1, ' ') + "5" << limit << QByteArray("5");
}

void TestFieldInput::whatTheFieldHoldsIsRecorded()
{
    QFETCH(Entry, entry);
    QFETCH(QString, text);
    QFETCH(qsizetype, fieldLength);
    QFETCH(QByteArray, recorded);

    ProgramRun run;
    TMainForm &form = run.Start();
    QLineEdit *field = run.Field("EditNbBeer");
    Type(field, "9");
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("9"));
    enter(field, entry, text);

    QCOMPARE(field->text().size(), fieldLength);
    QCOMPARE(run.Value("12/01/2009", "Beer"), recorded);
    QCOMPARE(IniDocument(run.Log()).Value("PARAM", "Date"), std::optional<QByteArray>("12/01/2009"));
    QVERIFY(run.boxes.Boxes().isEmpty());

    // Still answering: the next keystrokes replace the text and are recorded, and Enter closes.
    QTest::keySequence(field, QKeySequence::SelectAll);
    QTest::keyClicks(field, "4");
    QCOMPARE(run.Value("12/01/2009", "Beer"), QByteArray("4"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(form.IsClosed());
    QCOMPARE(run.Value("PARAM", "Stop Date"), QByteArray("12/01/2009"));
}

void TestFieldInput::controlCharactersTyped()
{
    ProgramRun run;
    run.Start();
    QLineEdit *field = run.Field("EditNbWine");
    Type(field, "2");
    // What a keyboard sends for Ctrl+A, Ctrl+G, Escape and Delete, with the control character as its text.
    for (const char16_t control : {u'\x01', u'\x07', u'\x1b', u'\x7f'}) {
        for (const QTest::KeyAction action : {QTest::Press, QTest::Release}) {
            QTest::sendKeyEvent(action, field, Qt::Key_unknown, QString(QChar(control)), Qt::NoModifier);
        }
    }
    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(run.Value("12/01/2009", "Wine"), QByteArray("2"));
    QVERIFY(run.boxes.Boxes().isEmpty());
    QVERIFY(run.form->isVisible());
}

QTEST_MAIN(TestFieldInput)
#include "tst_fieldinput.moc"
