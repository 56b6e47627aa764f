/*
 * Checks the conversion of a byte string to a 32-bit integer, both as an optional result and with
 * a fallback value. One table feeds one test function, which Qt Test runs once per row. Together
 * the rows fix the accepted grammar: leading spaces, then either an optional sign with decimal
 * digits or a hex prefix with hex digits, and nothing after them.
 */
#include "store/IntegerText.h"

#include <QTest>

// Every number in the program goes through this one rule; a mistake here miscounts glasses, colours or months.
class TestIntegerText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with rule() by the _data suffix alone; renaming one without the
    // other leaves the test with no rows.
    void rule_data();
    void rule();
};

void TestIntegerText::rule_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isNumber");
    // Rows that are not numbers carry 0 here only to fill the column; it is not compared.
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << QByteArray("12") << true << 12;
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("leading zeros") << QByteArray("0007") << true << 7;
    QTest::newRow("plus") << QByteArray("+5") << true << 5;
    QTest::newRow("minus") << QByteArray("-3") << true << -3;
    QTest::newRow("leading spaces skipped") << QByteArray("   4") << true << 4;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int: the plain literal would
    // have a wider type than the column.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
    QTest::newRow("negative overflow") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("huge") << QByteArray("99999999999999999999999") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("only spaces") << QByteArray("   ") << false << 0;
    QTest::newRow("trailing space") << QByteArray("3 ") << false << 0;
    QTest::newRow("tab is not a space") << QByteArray("\t3") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("space after sign") << QByteArray("- 3") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-3") << false << 0;
    QTest::newRow("letters") << QByteArray("abc") << false << 0;
    QTest::newRow("fraction") << QByteArray("2.5") << false << 0;
    QTest::newRow("digits then letters") << QByteArray("12a") << false << 0;
    QTest::newRow("dollar hex") << QByteArray("$1F") << true << 31;
    QTest::newRow("x hex") << QByteArray("x0A") << true << 10;
    QTest::newRow("X hex") << QByteArray("Xff") << true << 255;
    QTest::newRow("0x hex") << QByteArray("0x0A") << true << 10;
    QTest::newRow("0X hex") << QByteArray("0XaBc") << true << 0xABC;
    QTest::newRow("hex after spaces") << QByteArray("  $10") << true << 16;
    // Eight hex digits fill the 32 bits as they stand, so the top bit becomes the sign.
    QTest::newRow("hex all ones is -1") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("hex top bit") << QByteArray("0x80000000") << true << int(-2147483647 - 1);
    QTest::newRow("hex max positive") << QByteArray("$7FFFFFFF") << true << 2147483647;
    QTest::newRow("hex leading zeros do not count") << QByteArray("$000000000000FFFFFFFF") << true << -1;
    QTest::newRow("hex nine digits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("0x alone") << QByteArray("0x") << false << 0;
    QTest::newRow("hex with sign") << QByteArray("-$10") << false << 0;
    QTest::newRow("hex with bad digit") << QByteArray("$1G") << false << 0;
    QTest::newRow("hex trailing space") << QByteArray("$1 ") << false << 0;
    // The length of 3 keeps the bytes from the NUL on. The literal is split because "\02" would be
    // read as a single octal escape.
    QTest::newRow("embedded NUL") << QByteArray("1\0"
                                                "2",
                                                3)
                                  << false << 0;
}

void TestIntegerText::rule()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);

    const auto result = IntegerText(text);
    QCOMPARE(result.has_value(), isNumber);
    // A failed QCOMPARE returns from the function, so an empty result is not dereferenced.
    if (isNumber) {
        QCOMPARE(*result, value);
    }
    // No valid row has the value 3, so a fallback returned by mistake cannot pass for a parsed
    // number.
    QCOMPARE(IntegerTextOr(text, 3), isNumber ? value : 3);
}

// The conversion needs no application object, so none is created.
QTEST_APPLESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
