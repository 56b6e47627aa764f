#include "TestSupport.h"
#include "TypistRun.h"
#include "store/IniDocument.h"
#include "store/IniFile.h"

#include <QTest>

#include <array>
#include <map>

// More than one process on one log: two copies of the program open on different days, two writers hammering the
// lock, and a text editor changing the file between two keystrokes. No write may be lost, and every read must see
// the file as it is.
class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoCopiesOnDifferentDays_everyKeyEndsWithItsLastWrite();
    void twoWritersAtOnce_loseNoKey();
    void editorBetweenKeystrokes_nextWriteAndReadSeeIt_data();
    void editorBetweenKeystrokes_nextWriteAndReadSeeIt();
};

namespace {

const std::array<QByteArray, 3> drinks = {"Beer", "Wine", "Alcool"};
const std::array<QByteArray, 3> fieldNames = {"beer", "wine", "alcool"};

QByteArray dayKey(QDate day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
}

// The days 01/01/2009 to 19/01/2009. 19/01 is the only day with Alcool=5, for the editor to find.
QByteArray history()
{
    QByteArray text;
    for (int d = 1; d <= 19; ++d) {
        text += '[' + dayKey(QDate(2009, 1, d)) + "]\r\nBeer=" + QByteArray::number(d % 3) +
                "\r\nWine=" + QByteArray::number(d % 4) + "\r\nAlcool=" + QByteArray::number(d == 19 ? 5 : d % 2) +
                "\r\n";
    }
    return text;
}

enum Field
{
    Beer,
    Wine,
    Alcool,
};

// Which window a keystroke goes to.
enum Window
{
    On20th, // reviews the 11th to the 20th
    On21st, // reviews the 12th to the 21st
};

constexpr char Erase = 0;

// One keystroke in one window: a digit at the end of a field, or erase its last one; then the average that window
// shows. The history gives 33 glasses from the 11th to the 19th, 27 from the 12th.
struct Keystroke
{
    Window window;
    Field field;
    char digit;
    const char *average;
};

// The two windows take turns irregularly, as two people at two keyboards would.
constexpr Keystroke interleaving[] = {
    {On20th, Wine, '8', "4.1"},      {On21st, Alcool, '4', "3.9"},    {On21st, Beer, '0', "3.9"},
    {On20th, Beer, '0', "4.1"},      {On21st, Beer, Erase, "3.9"},    {On21st, Alcool, '6', "8.1"},
    {On20th, Wine, Erase, "3.3"},    {On20th, Wine, '8', "4.1"},      {On20th, Alcool, '8', "4.9"},
    {On21st, Wine, '5', "9.4"},      {On21st, Alcool, '7', "51.5"},   {On21st, Beer, '9', "52.4"},
    {On20th, Beer, Erase, "4.9"},    {On21st, Alcool, Erase, "10.3"}, {On20th, Wine, Erase, "4.1"},
    {On20th, Wine, '3', "4.4"},      {On20th, Beer, '9', "5.3"},      {On21st, Wine, Erase, "10.2"},
    {On20th, Alcool, '5', "13"},     {On20th, Wine, Erase, "12.7"},   {On21st, Beer, '9', "26.6"},
    {On21st, Beer, Erase, "17.6"},   {On20th, Wine, '3', "13"},       {On20th, Beer, Erase, "12.1"},
    {On20th, Alcool, '9', "89.5"},   {On20th, Beer, '3', "89.8"},     {On20th, Beer, Erase, "89.5"},
    {On20th, Alcool, Erase, "12.1"}, {On20th, Beer, '4', "12.5"},     {On21st, Alcool, '9', "59.7"},
    {On21st, Alcool, Erase, "17.4"}, {On20th, Beer, '7', "16.8"},     {On20th, Alcool, Erase, "9.1"},
    {On21st, Beer, '4', "22.5"},     {On21st, Alcool, Erase, "18.3"}, {On21st, Beer, Erase, "9.8"},
    {On20th, Beer, '5', "51.9"},     {On20th, Wine, '2', "54.8"},     {On20th, Wine, '5', "84.1"},
    {On20th, Beer, Erase, "41.3"},
};

// One copy of the program with its window open, obeying the test line by line.
class Copy
{
public:
    Copy(const ProgramFolder &folder, QDate day)
        : m_day(day), m_run({QStringLiteral("serve"), folder.Path(), day.toString(Qt::ISODate)})
    {
        m_opened = m_run.WaitFor("shown") >= 0;
    }

    bool Opened() const { return m_opened; }
    QDate Day() const { return m_day; }
    QByteArray Transcript() const { return m_run.Transcript(); }
    const std::array<QByteArray, 3> &Texts() const { return m_texts; }
    qint64 Sum() const
    {
        qint64 sum = 0;
        for (const QByteArray &text : m_texts) {
            sum += text.toInt();
        }
        return sum;
    }

    // Types characters at the end of a field, or erases its last one; answers the average panel afterwards, or an
    // empty text when the window did not answer.
    QString Type(int field, const QByteArray &characters)
    {
        m_texts[std::size_t(field)] += characters;
        return Answer("type " + fieldNames[std::size_t(field)] + ' ' + characters);
    }
    QString Erase(int field)
    {
        m_texts[std::size_t(field)].chop(1);
        return Answer("erase " + fieldNames[std::size_t(field)]);
    }
    bool Close()
    {
        const qsizetype from = m_run.Lines().size();
        m_run.Send("close");
        return m_run.WaitFor("end", from) >= 0;
    }

private:
    QString Answer(const QByteArray &command)
    {
        const qsizetype from = m_run.Lines().size();
        m_run.Send(command);
        const qsizetype ok = m_run.WaitFor("ok ", from);
        if (ok < 0) {
            return {};
        }
        return QString::fromUtf8(m_run.Lines()[ok].sliced(3)).section(QLatin1Char('|'), 0, 0);
    }

    QDate m_day;
    TypistRun m_run;
    bool m_opened = false;
    std::array<QByteArray, 3> m_texts;
};

} // namespace

void TestTwoCopies::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(VERRES_TYPIST)).isExecutable(), VERRES_TYPIST);
}

void TestTwoCopies::twoCopiesOnDifferentDays_everyKeyEndsWithItsLastWrite()
{
    ProgramFolder folder;
    const QByteArray earlier = history();
    folder.Write("Conso.ini", "[PARAM]\r\nDate=19/01/2009\r\nMonth=1\r\n" + earlier);
    const auto value = [&](const QByteArray &section, const QByteArray &key) {
        return IniDocument(folder.Read("Conso.ini")).Value(section, key).value_or("<absent>");
    };

    // The first copy opens the 20th; with no stop date in the log, its start-up sets one. The second opens the 21st.
    Copy first(folder, QDate(2009, 1, 20));
    QVERIFY2(first.Opened(), first.Transcript());
    QCOMPARE(value("PARAM", "Date"), QByteArray("20/01/2009"));
    QCOMPARE(value("PARAM", "Stop Date"), QByteArray("20/01/2009"));
    Copy second(folder, QDate(2009, 1, 21));
    QVERIFY2(second.Opened(), second.Transcript());
    QCOMPARE(value("PARAM", "Date"), QByteArray("21/01/2009"));
    QCOMPARE(value("PARAM", "Stop Date"), QByteArray("20/01/2009"));

    // Keystrokes in both windows; after each one the log holds the last write of every key, and the window's review
    // has read the other copy's day.
    std::array<Copy *, 2> copies = {&first, &second};
    std::map<QByteArray, std::array<QByteArray, 3>> typed; // the counts each copy's last keystroke wrote
    for (qsizetype step = 0; step < qsizetype(std::size(interleaving)); ++step) {
        const Keystroke &keystroke = interleaving[step];
        Copy &copy = *copies[keystroke.window];
        const QString panel = keystroke.digit == Erase ? copy.Erase(keystroke.field)
                                                       : copy.Type(keystroke.field, QByteArray(1, keystroke.digit));
        const QByteArray context = "step " + QByteArray::number(step) + " on " + dayKey(copy.Day());
        QVERIFY2(!panel.isEmpty(), context + '\n' + copy.Transcript());
        for (int f = 0; f < 3; ++f) {
            typed[dayKey(copy.Day())][std::size_t(f)] = QByteArray::number(copy.Texts()[std::size_t(f)].toInt());
        }

        const QByteArray bytes = folder.Read("Conso.ini");
        const IniDocument log(bytes);
        QVERIFY2(bytes.count(earlier) == 1, context + '\n' + bytes);
        QCOMPARE(log.Value("PARAM", "Date"), std::optional<QByteArray>("21/01/2009"));
        QCOMPARE(log.Value("PARAM", "Month"), std::optional<QByteArray>("1"));
        QCOMPARE(log.Value("PARAM", "Stop Date"), std::optional<QByteArray>("20/01/2009"));
        for (const Copy *c : copies) {
            const auto written = typed.find(dayKey(c->Day()));
            for (int f = 0; f < 3; ++f) {
                const auto actual = log.Value(dayKey(c->Day()), drinks[std::size_t(f)]);
                QVERIFY2(written == typed.end() ? !actual : actual == written->second[std::size_t(f)],
                         context + '\n' + bytes);
            }
        }
        QCOMPARE(panel, QLatin1String(keystroke.average) + QLatin1String(" verres/jours"));
    }

    // With glasses in both windows, each closing writes its day as the stop date. The later day closes first; the
    // earlier day's closing is the last write, and it stands.
    QVERIFY2(second.Sum() >= 1 && first.Sum() >= 1, "the interleaving should leave glasses in both windows");
    IniDocument expected(folder.Read("Conso.ini"));
    QVERIFY2(second.Close(), second.Transcript());
    expected.SetValue("PARAM", "Stop Date", "21/01/2009");
    QCOMPARE(folder.Read("Conso.ini"), expected.Bytes());
    QVERIFY2(first.Close(), first.Transcript());
    expected.SetValue("PARAM", "Stop Date", "20/01/2009");
    QCOMPARE(folder.Read("Conso.ini"), expected.Bytes());
}

void TestTwoCopies::twoWritersAtOnce_loseNoKey()
{
    constexpr int keysEach = 250;
    ProgramFolder folder;
    const QByteArray earlier = history();
    folder.Write("Conso.ini", "[PARAM]\r\nDate=19/01/2009\r\nMonth=1\r\n" + earlier);
    const QString log = folder.File("Conso.ini");
    TypistRun a(
        {QStringLiteral("hammer"), log, QStringLiteral("Stress"), QStringLiteral("A"), QString::number(keysEach)});
    TypistRun b(
        {QStringLiteral("hammer"), log, QStringLiteral("Stress"), QStringLiteral("B"), QString::number(keysEach)});
    QVERIFY2(a.WaitFor("ready") >= 0, a.Transcript());
    QVERIFY2(b.WaitFor("ready") >= 0, b.Transcript());
    a.Send("go");
    b.Send("go");
    QVERIFY2(a.WaitFor("done", 0, 60000) >= 0, a.Transcript());
    QVERIFY2(b.WaitFor("done", 0, 60000) >= 0, b.Transcript());

    const QByteArray bytes = folder.Read("Conso.ini");
    const IniDocument parsed(bytes);
    QCOMPARE(bytes.count(earlier), 1);
    QCOMPARE(parsed.Value("PARAM", "Date"), std::optional<QByteArray>("19/01/2009"));
    for (const QByteArray writer : {"A", "B"}) {
        for (int i = 0; i < keysEach; ++i) {
            QCOMPARE(parsed.Value("Stress", writer + QByteArray::number(i)),
                     std::optional<QByteArray>(QByteArray::number(i * 7)));
        }
    }
    // The keys stand in the order their writes landed: the writers must have taken turns, or the test proved
    // nothing about two writers at once.
    qsizetype turns = 0;
    char last = 0;
    for (const QByteArray &line : bytes.sliced(bytes.indexOf("[Stress]")).split('\n')) {
        if ((line.startsWith('A') || line.startsWith('B')) && line.front() != last) {
            ++turns;
            last = line.front();
        }
    }
    qInfo("the writers took %lld turns at the lock", qlonglong(turns));
    QVERIFY2(turns >= 3, "the two writers never ran at the same time");
}

void TestTwoCopies::editorBetweenKeystrokes_nextWriteAndReadSeeIt_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("average"); // once the 20th has its 2 beers and 1 wine

    // $1 holds the new contents, $2 is the log.
    const QString inPlace = QStringLiteral("cat \"$1\" > \"$2\"");
    const QString renamedOver = QStringLiteral("cat \"$1\" > \"$2.edit\" && mv -f \"$2.edit\" \"$2\"");
    const QByteArray day19 = "[19/01/2009]\r\nBeer=1\r\nWine=3\r\nAlcool=5\r\n";
    const QByteArray day18 = "[18/01/2009]\r\nBeer=0\r\nWine=2\r\nAlcool=0\r\n";

    // Same size and, within the same second, the same time stamp: only the bytes tell the change.
    QTest::newRow("inPlace_sameSize") << inPlace << day19
                                      << QByteArray("[19/01/2009]\r\nBeer=1\r\nWine=3\r\nAlcool=8\r\n")
                                      << "3.9 verres/jours";
    QTest::newRow("inPlace_dayRemoved") << inPlace << day18 << QByteArray() << "3.4 verres/jours";
    QTest::newRow("renamedOver_sameSize")
        << renamedOver << day19 << QByteArray("[19/01/2009]\r\nBeer=1\r\nWine=3\r\nAlcool=8\r\n") << "3.9 verres/jours";
    QTest::newRow("renamedOver_commentAndLongerValue")
        << renamedOver << day19
        << QByteArray("; corrig\xE9 \xE0 la main\r\n[19/01/2009]\r\nBeer=1\r\nWine=3\r\nAlcool=12\r\n")
        << "4.3 verres/jours";
    QTest::newRow("sedInPlaceOption") << QStringLiteral("sed -i 's/^Alcool=5/Alcool=8/' \"$2\"") << day19
                                      << QByteArray("[19/01/2009]\r\nBeer=1\r\nWine=3\r\nAlcool=8\r\n")
                                      << "3.9 verres/jours";
}

void TestTwoCopies::editorBetweenKeystrokes_nextWriteAndReadSeeIt()
{
    QFETCH(QString, editor);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, average);

    ProgramFolder folder;
    ProgramFolder staging;
    folder.Write("Conso.ini", "[PARAM]\r\nDate=19/01/2009\r\nMonth=1\r\nStop Date=02/01/2009\r\n" + history());
    Copy copy(folder, QDate(2009, 1, 20));
    QVERIFY2(copy.Opened(), copy.Transcript());
    QCOMPARE(copy.Type(Beer, "2"), QStringLiteral("3.5 verres/jours"));

    const QByteArray before = folder.Read("Conso.ini");
    QVERIFY(before.count(from) == 1);
    // A reader that has the file's contents already, as a window has between two keystrokes.
    const TIniFile reader(folder.File("Conso.ini"));
    QCOMPARE(reader.Contents().Bytes(), before);
    QByteArray edited = before;
    edited.replace(from, to);
    staging.Write("new", edited);
    QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), editor, QStringLiteral("sh"),
                                                      staging.File("new"), folder.File("Conso.ini")}),
             0);
    QCOMPARE(folder.Read("Conso.ini"), edited);
    QCOMPARE(reader.Contents().Bytes(), edited);

    // The next keystroke's write starts from the edited file, and its review reads the edited days.
    // Without the edit, it would read 3.6.
    const QString panel = copy.Type(Wine, "1");
    IniDocument expected(edited);
    expected.SetValue("20/01/2009", "Beer", "2");
    expected.SetValue("20/01/2009", "Wine", "1");
    expected.SetValue("20/01/2009", "Alcool", "0");
    QCOMPARE(folder.Read("Conso.ini"), expected.Bytes());
    QCOMPARE(panel, average);
    QVERIFY2(copy.Close(), copy.Transcript());
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
