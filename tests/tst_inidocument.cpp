/*
 * Feeds IniDocument byte strings or fixture files and checks what lookups return and which bytes
 * remain after an edit. Most tests come as a pair: the _data slot fills a table, then Qt Test runs
 * the slot of the same name once per row. Edits are judged by the complete text and by asking the
 * edited object again, because its index has to follow the text. Section and key names match
 * whatever their case or surrounding blanks, and where names repeat, a lookup uses the first
 * section and the first key in it.
 */
#include "TestSupport.h"
#include "store/IniDocument.h"

#include <QTest>

// The profile-file text: read like Windows reads it, edited without moving a byte the edit does not concern.
class TestIniDocument : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void longValueIsCut();
    void write_data();
    void write();
    void editsKeepTheIndexRight();
    void valuesInOnePass_data();
    void valuesInOnePass();
    void sectionNames_data();
    void sectionNames();
    void removeSection_data();
    void removeSection();
    void removeKey_data();
    void removeKey();
};

void TestIniDocument::read_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("value");

    // The same content under three line endings has to give the same answers, so a lone CR ends a
    // line just as LF or CRLF does. The last key row covers a value with no section after it.
    for (const char *endings : {"crlf.ini", "lf.ini", "cr.ini"}) {
        const QString fixture = QString::fromLatin1(endings);
        QTest::addRow("%s month", endings)
            << fixture << QByteArray("PARAM") << QByteArray("Month") << true << QByteArray("1");
        QTest::addRow("%s day value", endings)
            << fixture << QByteArray("12/01/2009") << QByteArray("Wine") << true << QByteArray("2");
        QTest::addRow("%s last key", endings)
            << fixture << QByteArray("12/01/2009") << QByteArray("Alcool") << true << QByteArray("0");
        QTest::addRow("%s missing key", endings)
            << fixture << QByteArray("PARAM") << QByteArray("Date") << false << QByteArray();
        QTest::addRow("%s missing section", endings)
            << fixture << QByteArray("13/01/2009") << QByteArray("Wine") << false << QByteArray();
    }
    // The mark stands in front of [PARAM] on the first line. If it counted as text, the line would
    // not begin with a bracket and the section would be lost.
    QTest::newRow("byte order mark") << "bom.ini" << QByteArray("PARAM") << QByteArray("Month") << true
                                     << QByteArray("4");
    QTest::newRow("names ignore case") << "casing.ini" << QByteArray("PARAM") << QByteArray("month") << true
                                       << QByteArray("3");
    // This fixture has blanks inside and outside the brackets of [ PARAM ], and before the key and
    // its equals sign. The blank within Stop Date is part of the name.
    QTest::newRow("blanks around names and value")
        << "blanks.ini" << QByteArray("PARAM") << QByteArray("Stop Date") << true << QByteArray("11/01/2009");
    QTest::newRow("tabs are blanks") << "blanks.ini" << QByteArray("param") << QByteArray("BEER") << true
                                     << QByteArray("4");
    QTest::newRow("double quotes") << "quotes.ini" << QByteArray("Q") << QByteArray("Double") << true
                                   << QByteArray("quoted");
    QTest::newRow("single quotes") << "quotes.ini" << QByteArray("Q") << QByteArray("Single") << true
                                   << QByteArray("single");
    QTest::newRow("mismatched quotes kept")
        << "quotes.ini" << QByteArray("Q") << QByteArray("Mismatched") << true << QByteArray("\"half'");
    // No trimming follows the removal of the quotes, which is how a value can begin or end with a
    // blank.
    QTest::newRow("blanks inside quotes kept")
        << "quotes.ini" << QByteArray("Q") << QByteArray("Spaced") << true << QByteArray(" inner ");
    // One quote is at once the first and the last character, so a pair takes at least two
    // characters before anything is stripped.
    QTest::newRow("lone quote kept") << "quotes.ini" << QByteArray("Q") << QByteArray("Lone") << true
                                     << QByteArray("\"");
    QTest::newRow("empty quotes") << "quotes.ini" << QByteArray("Q") << QByteArray("EmptyPair") << true
                                  << QByteArray("");
    QTest::newRow("inner quotes kept") << "quotes.ini" << QByteArray("Q") << QByteArray("Inner") << true
                                       << QByteArray("a\"b\"c");
    QTest::newRow("first key wins") << "duplicates.ini" << QByteArray("PARAM") << QByteArray("Month") << true
                                    << QByteArray("1");
    // Date stands in the second [PARAM] of the fixture. The lookup does not go on to it when the
    // first [PARAM] has no such key.
    QTest::newRow("first section wins") << "duplicates.ini" << QByteArray("PARAM") << QByteArray("Date") << false
                                        << QByteArray();
    QTest::newRow("commented key ignored")
        << "comments.ini" << QByteArray("PARAM") << QByteArray("Month") << true << QByteArray("5");
    QTest::newRow("comment before sections")
        << "comments.ini" << QByteArray("PARAM") << QByteArray("; Conso.ini") << false << QByteArray();
    QTest::newRow("no final newline") << "nofinalnewline.ini" << QByteArray("PARAM") << QByteArray("Month") << true
                                      << QByteArray("7");
    // Month=9 stands above [PARAM] in this file and is not credited to the section that follows,
    // so the key is absent.
    QTest::newRow("keys before any section belong to none")
        << "keysbeforesection.ini" << QByteArray("PARAM") << QByteArray("Month") << false << QByteArray();
    QTest::newRow("empty value") << "keysbeforesection.ini" << QByteArray("PARAM") << QByteArray("Date") << true
                                 << QByteArray("");
    // Windows reads a value as a C string, as a log padded with zeros by a crash shows.
    QTest::newRow("value ends at a NUL byte")
        << "nul.ini" << QByteArray("12/01/2009") << QByteArray("Wine") << true << QByteArray("2");
    QTest::newRow("number ends at a NUL byte")
        << "nul.ini" << QByteArray("PARAM") << QByteArray("Month") << true << QByteArray("2");
    // The cut at the NUL comes first and the trimming after it. In the other order the NUL would
    // shield the blanks in front of it, and they would stay in the value.
    QTest::newRow("blanks before a NUL byte")
        << "nul.ini" << QByteArray("12/01/2009") << QByteArray("Beer") << true << QByteArray("1");
    QTest::newRow("NUL byte first") << "nul.ini" << QByteArray("12/01/2009") << QByteArray("Alcool") << true
                                    << QByteArray("");
    QTest::newRow("quotes before a NUL byte")
        << "nul.ini" << QByteArray("12/01/2009") << QByteArray("Note") << true << QByteArray("a b");
}

void TestIniDocument::read()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(bool, present);
    QFETCH(QByteArray, value);

    // The document is a temporary that is gone after this statement, so the result has to own its
    // bytes and not point into the text.
    const auto found = IniDocument(Fixture(QStringLiteral("ini/") + fixture)).Value(section, key);
    QCOMPARE(found.has_value(), present);
    if (present) {
        QCOMPARE(*found, value);
    }
}

void TestIniDocument::longValueIsCut()
{
    const QByteArray value(3000, 'a');
    const IniDocument document("[PARAM]\r\nBeerComment=" + value + "\r\n");
    // Reading stops at 2047 bytes of a value: of the 3000 letters, the last 953 do not come back.
    QCOMPARE(*document.Value("PARAM", "BeerComment"), value.first(2047));
}

void TestIniDocument::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file gets CRLF") << QByteArray() << QByteArray("PARAM") << QByteArray("Month") << QByteArray("1")
                                        << QByteArray("[PARAM]\r\nMonth=1\r\n");
    QTest::newRow("value replaced in its line")
        << Fixture("ini/crlf.ini") << QByteArray("12/01/2009") << QByteArray("wine") << QByteArray("12")
        << QByteArray("[PARAM]\r\nMonth=1\r\n[12/01/2009]\r\nBeer=0\r\nWine=12\r\nAlcool=0\r\n");
    QTest::newRow("new key at the end of its section")
        << Fixture("ini/crlf.ini") << QByteArray("PARAM") << QByteArray("Date") << QByteArray("12/01/2009")
        << QByteArray("[PARAM]\r\nMonth=1\r\nDate=12/01/2009\r\n[12/01/2009]\r\nBeer=0\r\nWine=2\r\nAlcool=0\r\n");
    // The insertion point is after the last line that is not blank, so z=3 follows x=1 and the two
    // blank lines still part [A] from [B].
    QTest::newRow("new key before the blank lines")
        << QByteArray("[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n") << QByteArray("A") << QByteArray("z") << QByteArray("3")
        << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("LF file stays LF")
        << Fixture("ini/lf.ini") << QByteArray("13/01/2009") << QByteArray("Beer") << QByteArray("1")
        << QByteArray("[PARAM]\nMonth=1\n[12/01/2009]\nBeer=0\nWine=2\nAlcool=0\n[13/01/2009]\nBeer=1\n");
    QTest::newRow("CR file stays CR")
        << Fixture("ini/cr.ini") << QByteArray("PARAM") << QByteArray("Date") << QByteArray("12/01/2009")
        << QByteArray("[PARAM]\rMonth=1\rDate=12/01/2009\r[12/01/2009]\rBeer=0\rWine=2\rAlcool=0\r");
    // Month=7 first gets the line break it lacked, and the new last line goes without one, so the
    // file still has no final newline. The next row differs: a new section ends with a break.
    QTest::newRow("no final newline, new key")
        << Fixture("ini/nofinalnewline.ini") << QByteArray("PARAM") << QByteArray("Date") << QByteArray("x")
        << QByteArray("[PARAM]\r\nMonth=7\r\nDate=x");
    QTest::newRow("no final newline, new section")
        << Fixture("ini/nofinalnewline.ini") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[PARAM]\r\nMonth=7\r\n[S]\r\nk=v\r\n");
    QTest::newRow("no final newline, replaced")
        << Fixture("ini/nofinalnewline.ini") << QByteArray("PARAM") << QByteArray("Month") << QByteArray("12")
        << QByteArray("[PARAM]\r\nMonth=12");
    QTest::newRow("byte order mark kept") << Fixture("ini/bom.ini") << QByteArray("PARAM") << QByteArray("Month")
                                          << QByteArray("5") << QByteArray("\xEF\xBB\xBF[PARAM]\r\nMonth=5\r\n");
    // The text is not empty here but holds no line. The section has to go after the three bytes of
    // the mark, with CRLF chosen as for an empty text.
    QTest::newRow("only a byte order mark") << QByteArray("\xEF\xBB\xBF") << QByteArray("PARAM") << QByteArray("Month")
                                            << QByteArray("5") << QByteArray("\xEF\xBB\xBF[PARAM]\r\nMonth=5\r\n");
    // The replacement begins right after the equals sign. The spelling of the key and the three
    // blanks before the sign stay, as do the tabs in the Beer line.
    QTest::newRow("key spelling and blanks before = kept")
        << Fixture("ini/blanks.ini") << QByteArray("PARAM") << QByteArray("stop date") << QByteArray("12/01/2009")
        << QByteArray("  [ PARAM ]  \r\n  Stop Date   =12/01/2009\r\n\tBeer\t=\t4\t\r\n");
    QTest::newRow("first of repeated keys replaced")
        << Fixture("ini/duplicates.ini") << QByteArray("PARAM") << QByteArray("Month") << QByteArray("3")
        << QByteArray("[PARAM]\r\nMonth=3\r\nMonth=2\r\n[12/01/2009]\r\nWine=1\r\n[PARAM]\r\nDate=12/01/2009\r\n");
    // The second [PARAM] already has a Date, but a lookup would not reach it. Changing that one
    // would leave the written value unreadable, so the key is added to the first.
    QTest::newRow("new key goes to the first of repeated sections")
        << Fixture("ini/duplicates.ini") << QByteArray("PARAM") << QByteArray("Date") << QByteArray("x")
        << QByteArray(
               "[PARAM]\r\nMonth=1\r\nMonth=2\r\nDate=x\r\n[12/01/2009]\r\nWine=1\r\n[PARAM]\r\nDate=12/01/2009\r\n");
    QTest::newRow("comments and odd lines untouched")
        << Fixture("ini/comments.ini") << QByteArray("PARAM") << QByteArray("Month") << QByteArray("6")
        << QByteArray("; Conso.ini=written by hand\r\n[PARAM]\r\n;Month=9\r\nnot a key at all\r\nMonth=6\r\n");
    QTest::newRow("value of an empty key")
        << Fixture("ini/keysbeforesection.ini") << QByteArray("PARAM") << QByteArray("Date") << QByteArray("1")
        << QByteArray("Month=9\r\n[PARAM]\r\nDate=1\r\n");
    // The write replaces the NUL bytes of its own value and keeps those of the other lines.
    QTest::newRow("value after a NUL byte replaced")
        << Fixture("ini/nul.ini") << QByteArray("12/01/2009") << QByteArray("Wine") << QByteArray("3")
        << Fixture("ini/nul.ini").replace(QByteArray("Wine=2\0\0\0", 9), "Wine=3");
    // A lone byte E8 is not valid UTF-8, so a trip through a UTF-8 string would damage it. The
    // value has to stay raw bytes from end to end.
    QTest::newRow("Windows-1252 bytes kept") << QByteArray() << QByteArray("PARAM") << QByteArray("BeerComment")
                                             << QByteArray("Nombre de verres de bi\xE8re :")
                                             << QByteArray("[PARAM]\r\nBeerComment=Nombre de verres de bi\xE8re :\r\n");
}

void TestIniDocument::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);

    IniDocument document(before);
    document.SetValue(section, key, value);
    QCOMPARE(document.Bytes(), after);
    // The edited object itself is asked, without a fresh reading. The comparison holds for each
    // row because none of the values has outer blanks, quotes or a NUL, which a lookup would strip
    // or stop at.
    QCOMPARE(*document.Value(section, key), value);
}

void TestIniDocument::editsKeepTheIndexRight()
{
    // Many edits on one document, each moving the sections after it: lookups on the edited document must agree
    // with a fresh reading of its bytes.
    IniDocument document(Fixture("ini/crlf.ini"));
    // Month stands near the start and grows from one digit to five, which shifts what follows it,
    // and Beer's run of 0 to 4 letters makes lines shrink as well as grow. In round 10, Beer of
    // 3/01/2009 becomes empty and Wine of 2/01/2009 becomes 10.
    for (int round = 0; round < 40; ++round) {
        const QByteArray day = QByteArray::number(round % 7) + "/01/2009";
        document.SetValue(day, "Beer", QByteArray(round % 5, 'x'));
        document.SetValue("PARAM", "Month", QByteArray::number(round * 1000));
        // The factor 3 takes the days in another order than Beer does: 0, 3, 6, 2, 5, 1, 4. As 3
        // and 7 share no factor, Wine still reaches all seven.
        document.SetValue(QByteArray::number((round * 3) % 7) + "/01/2009", "Wine", QByteArray::number(round));
    }
    const IniDocument fresh(document.Bytes());
    for (int day = 0; day < 7; ++day) {
        const QByteArray section = QByteArray::number(day) + "/01/2009";
        for (const char *key : {"Beer", "Wine"}) {
            QCOMPARE(document.Value(section, key), fresh.Value(section, key));
        }
    }
    QCOMPARE(*document.Value("PARAM", "Month"), QByteArray("39000"));
    // The rounds write to days 0 to 6, so this section keeps its fixture value. It also shows that
    // 2/01/2009 was not mistaken for the end of 12/01/2009.
    QCOMPARE(*document.Value("12/01/2009", "Wine"), QByteArray("2"));
}

void TestIniDocument::valuesInOnePass_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("section");

    QTest::newRow("a day") << "ini/crlf.ini" << QByteArray("12/01/2009");
    QTest::newRow("LF") << "ini/lf.ini" << QByteArray("12/01/2009");
    QTest::newRow("repeated keys and sections") << "ini/duplicates.ini" << QByteArray("PARAM");
    QTest::newRow("names in another case") << "ini/casing.ini" << QByteArray("Param");
    QTest::newRow("blanks around names") << "ini/blanks.ini" << QByteArray(" PARAM ");
    QTest::newRow("quotes") << "ini/quotes.ini" << QByteArray("Q");
    QTest::newRow("values that are not numbers") << "ini/notnumbers.ini" << QByteArray("12/01/2009");
    QTest::newRow("missing section") << "ini/crlf.ini" << QByteArray("13/01/2009");
}

void TestIniDocument::valuesInOnePass()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, section);

    // Each value as Value gives it, present or absent, whatever the order of the keys asked for.
    const IniDocument document(Fixture(fixture));
    // Beer is asked for twice, and both places have to be filled. Other names come in a different
    // case or with blanks around them, and a section may lack several: the day in crlf.ini has
    // just Beer, Wine and Alcool. The single pass has to match names the way Value does.
    const std::vector<QByteArrayView> keys = {"Alcool", "month",       "Wine", "DATE",   "Double", "Single",
                                              "Beer",   " Stop Date ", "Lone", "Absent", "Beer"};
    const std::vector<std::optional<QByteArray>> values = document.Values(section, keys);
    QCOMPARE(values.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QCOMPARE(values[i], document.Value(section, keys[i]));
    }
}

void TestIniDocument::sectionNames_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("names");

    QTest::newRow("in the order of the text") << Fixture("ini/crlf.ini") << QList<QByteArray>{"PARAM", "12/01/2009"};
    QTest::newRow("a repeated section once, where it first appears")
        << Fixture("ini/duplicates.ini") << QList<QByteArray>{"PARAM", "12/01/2009"};
    QTest::newRow("repeated in another case")
        << QByteArray("[Param]\r\n[x]\r\n[PARAM]\r\n") << QList<QByteArray>{"Param", "x"};
    QTest::newRow("without the blanks around") << Fixture("ini/blanks.ini") << QList<QByteArray>{"PARAM"};
    QTest::newRow("past a byte order mark") << Fixture("ini/bom.ini") << QList<QByteArray>{"PARAM"};
    // In the joined text, the [PARAM] of the first fixture takes in the stray Month=9 that opens
    // the second, and the second [PARAM] is a repeat. One name is left.
    QTest::newRow("comments and stray keys are no sections")
        << Fixture("ini/comments.ini") + Fixture("ini/keysbeforesection.ini") << QList<QByteArray>{"PARAM"};
    // Without its closing bracket the first line is no header. Reading resumes at the next line,
    // so the section after it is still found.
    QTest::newRow("an unclosed header is none")
        << QByteArray("[PARAM\n[12/01/2009]\n") << QList<QByteArray>{"12/01/2009"};
    QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
}

void TestIniDocument::sectionNames()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, names);
    QCOMPARE(IniDocument(text).SectionNames(), names);
}

void TestIniDocument::removeSection_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("removed");

    const QByteArray days = "[PARAM]\r\nMonth=1\r\n[11/01/2009]\r\nBeer=1\r\n[12/01/2009]\r\nWine=2\r\n";
    QTest::newRow("a section between two")
        << days << QByteArray("11/01/2009") << QByteArray("[PARAM]\r\nMonth=1\r\n[12/01/2009]\r\nWine=2\r\n") << true;
    QTest::newRow("the last section") << days << QByteArray("12/01/2009")
                                      << QByteArray("[PARAM]\r\nMonth=1\r\n[11/01/2009]\r\nBeer=1\r\n") << true;
    QTest::newRow("the last section, without a final line break")
        << QByteArray("[a]\nx=1\n[b]\ny=2") << QByteArray("b") << QByteArray("[a]\nx=1\n") << true;
    // A section runs from its header to the next one, so the comment, the line without an equals
    // sign and the blank line go too. The name is given as B and still finds [b].
    QTest::newRow("its comments and stray lines go with it")
        << QByteArray("[a]\n[b]\n; note\nnothing\n\n[c]\n") << QByteArray("B") << QByteArray("[a]\n[c]\n") << true;
    // Lookups stop at the first [d]. If that one alone were cut out, the second, spelled [ D ],
    // would take its place and x=2 would be read.
    QTest::newRow("every repeat, so that none comes forward")
        << QByteArray("[d]\nx=1\n[e]\n[ D ]\nx=2\n") << QByteArray("d") << QByteArray("[e]\n") << true;
    QTest::newRow("past a byte order mark")
        << QByteArray("\xEF\xBB\xBF[a]\nx=1\n[b]\n") << QByteArray("a") << QByteArray("\xEF\xBB\xBF[b]\n") << true;
    QTest::newRow("a section that is not there") << days << QByteArray("13/01/2009") << days << false;
}

void TestIniDocument::removeSection()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, expected);
    QFETCH(bool, removed);

    IniDocument document(text);
    QCOMPARE(document.RemoveSection(section), removed);
    QCOMPARE(document.Bytes(), expected);
    // The index follows: what is left reads as a fresh reading of the same bytes would.
    QCOMPARE(document.SectionNames(), IniDocument(expected).SectionNames());
    QCOMPARE(document.Value(section, "x"), std::nullopt);
}

void TestIniDocument::removeKey_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("removed");

    QTest::newRow("the last key of its section") << QByteArray("[d]\r\nBeer=1\r\nFilledIn=05/12/2009\r\n[e]\r\n")
                                                 << QByteArray("[d]\r\nBeer=1\r\n[e]\r\n") << true;
    QTest::newRow("every repeat, in any case")
        << QByteArray("[d]\nfilledin=1\nBeer=1\n FILLEDIN =2\n") << QByteArray("[d]\nBeer=1\n") << true;
    // RemoveKey keeps to the first [d], unlike RemoveSection, which takes the repeats too. The
    // FilledIn left in the second [d] does no harm to lookups, which stop at the first [d] even
    // when it is empty.
    QTest::newRow("only in the section that is read")
        << QByteArray("[e]\nFilledIn=1\n[d]\nFilledIn=1\n[d]\nFilledIn=2\n")
        << QByteArray("[e]\nFilledIn=1\n[d]\n[d]\nFilledIn=2\n") << true;
    QTest::newRow("a key that is not there") << QByteArray("[d]\nBeer=1\n") << QByteArray("[d]\nBeer=1\n") << false;
    QTest::newRow("a section that is not there")
        << QByteArray("[e]\nFilledIn=1\n") << QByteArray("[e]\nFilledIn=1\n") << false;
}

void TestIniDocument::removeKey()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(bool, removed);

    IniDocument document(text);
    QCOMPARE(document.RemoveKey("d", "FilledIn"), removed);
    QCOMPARE(document.Bytes(), expected);
    // Both sides come out as absent in each of these rows, also where a second [d] still holds the
    // key.
    QCOMPARE(document.Value("d", "FilledIn"), IniDocument(expected).Value("d", "FilledIn"));
}

QTEST_APPLESS_MAIN(TestIniDocument)
#include "tst_inidocument.moc"
