/*
 * Drives the report window through its real buttons, keys, menus and dialogs, and checks what it
 * then shows, speaks and leaves on disk when a past day is filled in, corrected or erased. A test
 * puts a log in its own folder with prepare(), starts the window through ReportRun, and hands
 * ReportBoxes a function that plays the user. The window calls that function when it opens a
 * dialog, so it has to be set before the click or key that opens one; with none set the dialog is
 * cancelled, and a question is answered no. Results are read back from the calendar cells, the
 * weeks table, the log and snapshots of the folder.
 */
#include "ReportSupport.h"
#include "history/HistorySupport.h"
#include "store/IniDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

// "Saisir ce jour…" in the report: a past day entered or corrected in a small dialog, opened by the button, the
// calendar's Enter, a double click or the right-click menu, and shown at once; today and the days after it refused.
// "Effacer ce jour" undoes it, for a day filled in that way alone, after a question.
class TestReportFillIn : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row built by the slot of the same name ending in _data,
    // and once alone when there is none, as for keyboardAlone(). The two are tied by name, and
    // QFETCH finds a column by its name and type, so a rename has to be made on both sides.
    void everyWayOpensTheDialog_data();
    void everyWayOpensTheDialog();
    void dialogHoldsTheDaysRecord_data();
    void dialogHoldsTheDaysRecord();
    void filledInDayIsShownAtOnce_data();
    void filledInDayIsShownAtOnce();
    void fieldsTakeWholeNumbersUpTo99_data();
    void fieldsTakeWholeNumbersUpTo99();
    void todayAndLaterAreRefused_data();
    void todayAndLaterAreRefused();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void keyboardAlone();
    void dayLongBeforeTheHistoryIsRefused();
    void erasedDayShowsWhatTheArchivesHold_data();
    void erasedDayShowsWhatTheArchivesHold();
    void eraseIsOfferedOnlyForADayFilledIn_data();
    void eraseIsOfferedOnlyForADayFilledIn();
    void eraseAnsweredNoChangesNothing();
    void eraseRefusedByTheLogShowsWhy();
    void todayIsCorrectedOnceTheDailyWindowOpened_data();
    void todayIsCorrectedOnceTheDailyWindowOpened();
    void todayIsNotCorrectedBeforeTheDailyWindow();
};

// How the user asks for the dialog.
enum class Opening
{
    Button,
    // Alt+J. The window treats a mnemonic unlike a mouse click: the button is pressed first and
    // clicked later, so open() has to wait for it.
    ButtonMnemonic,
    EnterOnTheDay,
    DoubleClickOnTheDay,
    RightClickMenu,
    MenuKey,
    ShiftF10,
    KeyboardMenuEvent, // a context menu the platform makes from a key of its own
    // Works for a Monday alone: Enter in the weeks table puts the calendar on the Monday of the
    // week, whatever day was chosen before.
    EnterOnAWeekThenOnItsMonday,
};
// A test column stores its values as QVariant through Qt's meta-type system, so an enum used as a
// column is declared to it here, at file level and after its definition.
Q_DECLARE_METATYPE(Opening)

enum class Sample
{
    ThreeWeeks,       // 05/01/2009 to today, 20/01/2009, with 15/01 and 19/01 not recorded
    // Also moves the clock to that day in prepare(); the other two samples keep the 20/01/2009
    // that ReportRun starts with.
    CarriedOver,      // December's log over November's archive, read on 05/12/2009
    RecordOutOfRange, // ThreeWeeks with a day of 150 beers, typed into the daily window
};
Q_DECLARE_METATYPE(Sample)

enum class Input
{
    Typed,
    Pasted,
};
Q_DECLARE_METATYPE(Input)

// A day that cannot be filled in, as the window meets it.
enum class Refused
{
    Today,
    DayAfterTheClock, // the clock set back after the calendar was drawn
    DayBefore,        // with DayBefore=1 in Setup.ini: today's glasses come tomorrow, yesterday's today
};
Q_DECLARE_METATYPE(Refused)

// How the user asks to erase the chosen day.
enum class Erasing
{
    // Both ways ask the same question before erasing, so a test sets its answer first.
    Button,
    Menu,
};
Q_DECLARE_METATYPE(Erasing)

enum class Refusal
{
    ReadOnlyFolder,
    ReadOnlyLog,
    // Nothing is locked in this case: the dialog opens on a past day, which has become today by
    // the time OK is clicked.
    ClockSetBackWhileOpen,
};
Q_DECLARE_METATYPE(Refusal)

namespace {

// The order beer, wine, spirits is shared by every list of three counts in these tests: what
// shownBy() reads, what typing() writes and what the rows expect. Index 1 is thus the wine field.
constexpr const char *fieldNames[] = {"EditNbBeer", "EditNbWine", "EditNbAlcool"};

// Ends the whole test program when the field is missing, so callers may use the result without
// checking it for null.
QLineEdit *fieldOf(QDialog &dialog, int index)
{
    auto *field = dialog.findChild<QLineEdit *>(QLatin1String(fieldNames[index]));
    if (!field) {
        qFatal("the dialog has no %s", fieldNames[index]);
    }
    return field;
}

QPushButton *okOf(QDialog &dialog)
{
    return dialog.findChild<QPushButton *>(QStringLiteral("BtnOk"));
}

// What the dialog shows: the three fields, then the line on what was recorded.
struct Shown
{
    // Kept as text and not as numbers, because an empty field (a day not recorded) and "0" (a day
    // recorded without alcohol) mean different things.
    QStringList fields;
    QString recorded;
    // OK is offered when the three fields hold numbers from 0 to 99; one empty or out-of-range
    // field is enough to withhold it.
    bool okOffered = false;
};

// Copies what it reads, so the result can be compared after the dialog is gone. The dialog need
// not be on the screen: texts and the enabled state can be read from a dialog that was never
// shown, which lets a test look and cancel at once.
Shown shownBy(QDialog &dialog)
{
    Shown shown;
    for (int i = 0; i < 3; ++i) {
        shown.fields.append(fieldOf(dialog, i)->text());
    }
    shown.recorded = dialog.findChild<QLabel *>(QStringLiteral("LabelRecorded"))->text();
    shown.okOffered = okOf(dialog)->isEnabled();
    return shown;
}

// A double click as the mouse makes one: a click, then the second press.
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// The dialog on the screen, with the keyboard, as the user meets it.
void showDialog(QDialog &dialog)
{
    // The hand stands in for the running of the dialog, so it has to show the dialog itself. Key
    // presses sent to the focused widget, and mnemonics, need the window to be active; hence the
    // two waits before anything is typed.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The keyboard follows the window a moment later.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
}

// The user writes the three counts over what the fields held, then clicks OK.
ReportBoxes::Hand typing(const QStringList &counts)
{
    // Captures the counts by value, since the function is called later, when the window opens its
    // dialog, and the list passed in may be gone by then. The list must hold three entries.
    return [counts](QDialog &dialog) {
        showDialog(dialog);
        for (int i = 0; i < 3; ++i) {
            QLineEdit *field = fieldOf(dialog, i);
            // Without the selection the digits would be added to what the field holds: "1" typed
            // after a recorded "2" would make 21 or 12, not 1.
            field->selectAll();
            QTest::keyClicks(field, counts[i]);
        }
        QTest::mouseClick(okOf(dialog), Qt::LeftButton);
        // A click on a disabled OK does nothing, and the result of a dialog nobody accepted is
        // Rejected. Counts the dialog refuses therefore come back to the window as a cancelled
        // dialog.
        return dialog.result();
    };
}

// Writes the log and sets the clock, so it comes before Start(), which makes the window read both.
void prepare(ReportRun &run, Sample sample)
{
    switch (sample) {
    case Sample::ThreeWeeks:
        run.folder.Write("Conso.ini", ThreeWeeksLog());
        return;
    case Sample::CarriedOver:
        CopyFixtureFolder(run.folder, "history/carried");
        run.Today(QDate(2009, 12, 5));
        return;
    case Sample::RecordOutOfRange:
        // Adds the section for 19/01, a day ThreeWeeksLog() leaves out, so no section is doubled.
        // The three values cover one above 99, one below 0, and hexadecimal text that the dialog
        // shows as 10.
        run.folder.Write("Conso.ini", ThreeWeeksLog() + "[19/01/2009]\r\nBeer=150\r\nWine=-1\r\nAlcool=$A\r\n");
        return;
    }
}

// Asks for the dialog on the day, the way the user does.
void open(ReportRun &run, Opening opening, QDate day)
{
    QTableView *calendar = run.Calendar();
    // In viewport coordinates, and good as long as the calendar does not scroll. The double click
    // scrolls first, so it measures the cell again instead of using this one.
    const QRect cell = calendar->visualRect(run.Cell(day));
    switch (opening) {
    case Opening::Button:
        // A failed QVERIFY in a helper marks the test as failed but returns from the helper alone;
        // the calling test goes on to its next line.
        QVERIFY(run.form->SelectDay(day));
        QTest::mouseClick(run.Find<QPushButton>("BtnFillIn"), Qt::LeftButton);
        return;
    case Opening::ButtonMnemonic: {
        QVERIFY(run.form->SelectDay(day));
        // A button's mnemonic presses it at once and clicks it as the press is shown, a moment later.
        QSignalSpy clicked(run.Find<QPushButton>("BtnFillIn"), &QPushButton::clicked);
        // The spy is connected before the key is sent, and wait() counts just the signals that
        // come after it starts. It works because the click follows the key press later, from the
        // event loop; on a button that clicked at once, wait() would run to its time limit and
        // fail.
        QTest::keyClick(run.form.get(), Qt::Key_J, Qt::AltModifier);
        QVERIFY(clicked.wait());
        return;
    }
    case Opening::EnterOnTheDay:
        QVERIFY(run.form->SelectDay(day));
        QTest::keyClick(calendar, Qt::Key_Return);
        return;
    case Opening::DoubleClickOnTheDay:
        calendar->scrollTo(run.Cell(day));
        doubleClick(calendar->viewport(), calendar->visualRect(run.Cell(day)).center());
        return;
    case Opening::RightClickMenu: {
        // Another day chosen first: the right click chooses its own.
        QVERIFY(run.form->SelectDay(day.addDays(1)));
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                                calendar->viewport()->mapToGlobal(cell.center()));
        // The event goes to the viewport, where a real right click on a cell lands, with the same
        // point given in viewport and in screen coordinates.
        QApplication::sendEvent(calendar->viewport(), &click);
        auto *menu = run.Find<QMenu>("CalendarMenu");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction *fillIn = menu->findChild<QAction *>(QStringLiteral("ActionFillIn"));
        QVERIFY(fillIn && fillIn->isEnabled());
        // The rectangle of an entry is known once the menu is laid out, so the click comes after
        // the wait for the menu to be exposed. The position is relative to the menu, not to the
        // screen.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fillIn).center());
        return;
    }
    case Opening::MenuKey:
    case Opening::ShiftF10:
    case Opening::KeyboardMenuEvent: {
        QVERIFY(run.form->SelectDay(day));
        if (opening == Opening::MenuKey) {
            QTest::keyClick(calendar, Qt::Key_Menu);
        } else if (opening == Opening::ShiftF10) {
            QTest::keyClick(calendar, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            // The point (1, 1) is the calendar's corner, far from the day's cell. If the window
            // opened its menu where the event says, the position check below would fail.
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), calendar->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(calendar, &key);
        }
        auto *menu = run.Find<QMenu>("CalendarMenu");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // On the chosen day's cell, wherever the mouse is.
        QCOMPARE(menu->geometry().topLeft(), calendar->viewport()->mapToGlobal(cell.center()));
        // S is the mnemonic of the fill-in entry in the menu, as E is that of the erasure in
        // erase().
        QTest::keyClick(menu, Qt::Key_S);
        return;
    }
    case Opening::EnterOnAWeekThenOnItsMonday: {
        // Another day of its week chosen in the calendar: the table comes in on that week.
        QVERIFY(run.form->SelectDay(day.addDays(2)));
        // With Monday 12/01 as the day, the calendar stands on Wednesday 14/01 here. The first
        // Enter, in the table, must move both the keyboard and the choice to the calendar's 12/01;
        // the second opens the dialog on it. Starting from Wednesday shows that the move to Monday
        // is made by the table.
        auto *weeks = run.Find<QTableView>("WeeksTable");
        weeks->setFocus();
        QTest::keyClick(weeks, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), calendar);
        QTest::keyClick(calendar, Qt::Key_Return);
        return;
    }
    }
}

// Fills in the day through the dialog, as the user does.
void fillIn(ReportRun &run, QDate day, const QStringList &counts)
{
    // Leaves the day selected, which erase() relies on, and leaves the typing hand in place for
    // later dialogs.
    QVERIFY(run.form->SelectDay(day));
    run.boxes.AnswerDialogs(typing(counts));
    QTest::mouseClick(run.Find<QPushButton>("BtnFillIn"), Qt::LeftButton);
    // Errors are kept for the whole run, so this helper suits a run that has met none so far.
    QVERIFY(run.boxes.Errors().isEmpty());
}

// "Effacer ce jour" on the chosen day, by its button or the right-click menu.
void erase(ReportRun &run, Erasing erasing)
{
    // Acts on the day chosen in the calendar and so needs SelectDay() or fillIn() first. The
    // answer to the question must be set before too, as the default is no and would erase nothing.
    switch (erasing) {
    case Erasing::Button:
        QTest::mouseClick(run.Find<QPushButton>("BtnErase"), Qt::LeftButton);
        return;
    case Erasing::Menu: {
        QTableView *calendar = run.Calendar();
        // The right click chooses the day under it, so it is aimed at the day already selected to
        // keep the choice where it was.
        const QRect cell = calendar->visualRect(run.Cell(run.form->SelectedDay()));
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                                calendar->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(calendar->viewport(), &click);
        auto *menu = run.Find<QMenu>("CalendarMenu");
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_E);
        return;
    }
    }
}

} // namespace

void TestReportFillIn::everyWayOpensTheDialog_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("title");
    // Beer, wine and spirits as the fields show them.
    QTest::addColumn<QStringList>("fields");

    // Wednesday 14/01 holds 2 beers and 2 wines in ThreeWeeksLog(), counts no other day there has,
    // so a dialog opened on the wrong day would show it in its fields as well as in its title.
    const QString wednesday = QStringLiteral("Saisir le mercredi 14 janvier 2009");
    const QStringList wednesdays = {"2", "2", "0"};
    QTest::newRow("the button") << Opening::Button << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("the button's mnemonic, Alt+J")
        << Opening::ButtonMnemonic << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("Enter on the day") << Opening::EnterOnTheDay << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("a double click on the day")
        << Opening::DoubleClickOnTheDay << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("the right-click menu") << Opening::RightClickMenu << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("the menu key") << Opening::MenuKey << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("Shift+F10") << Opening::ShiftF10 << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("the platform's keyboard menu")
        << Opening::KeyboardMenuEvent << QDate(2009, 1, 14) << wednesday << wednesdays;
    QTest::newRow("Enter on a week, then on its Monday")
        << Opening::EnterOnAWeekThenOnItsMonday << QDate(2009, 1, 12)
        << QStringLiteral("Saisir le lundi 12 janvier 2009") << QStringList{"0", "0", "0"};
    // Its three empty fields stand against the "0", "0", "0" of the row above: 12/01 is recorded
    // without alcohol, 01/01 is not recorded at all. The date also covers "1er", which the title
    // and the calendar cell write in place of "1".
    QTest::newRow("a day not recorded, the first of a month")
        << Opening::EnterOnTheDay << QDate(2009, 1, 1) << QStringLiteral("Saisir le jeudi 1er janvier 2009")
        << QStringList{"", "", ""};
}

void TestReportFillIn::everyWayOpensTheDialog()
{
    QFETCH(Opening, opening);
    QFETCH(QDate, day);
    QFETCH(QString, title);
    QFETCH(QStringList, fields);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    // The sample starts on 05/01/2009. For the row of 01/01 a record is added on 31/12/2008, which
    // puts that day inside the history, between two recorded days, and still leaves it without a
    // record of its own.
    if (day < QDate(2009, 1, 5)) {
        run.folder.Write("Conso.ini",
                         run.folder.Read("Conso.ini") + "[31/12/2008]\r\nBeer=0\r\nWine=1\r\nAlcool=0\r\n");
    }
    // Taken before the window starts, so the comparison at the end also shows that starting the
    // report writes nothing to its folder.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    run.Start();
    // Stays empty if the window opens no dialog; the check on it below tells that case apart from
    // a dialog with empty fields.
    std::optional<Shown> shown;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        shown = shownBy(dialog);
        return int(QDialog::Rejected);
    });
    open(run, opening, day);

    QCOMPARE(run.boxes.Dialogs(), QStringList{title});
    QCOMPARE(run.form->SelectedDay(), day);
    QVERIFY(shown);
    QCOMPARE(shown->fields, fields);
    // Cancelled: nothing written.
    QCOMPARE(Snapshot(run.folder), before);
    QVERIFY(run.boxes.Errors().isEmpty());
}

void TestReportFillIn::dialogHoldsTheDaysRecord_data()
{
    QTest::addColumn<Sample>("sample");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("okOffered");

    const QString notRecorded = QStringLiteral("Ce jour n'est pas renseigné.");
    QTest::newRow("a day of the log") << Sample::CarriedOver << QDate(2009, 12, 3) << QStringList{"0", "2", "0"}
                                      << "Enregistré jusqu'ici : bière 0, vin 2, alcool 0." << true;
    QTest::newRow("a day not recorded") << Sample::CarriedOver << QDate(2009, 12, 2) << QStringList{"", "", ""}
                                        << notRecorded << false;
    QTest::newRow("a day of the archived month only")
        << Sample::CarriedOver << QDate(2009, 11, 20) << QStringList{"1", "0", "0"}
        << "Enregistré jusqu'ici : bière 1, vin 0, alcool 0." << true;
    QTest::newRow("a day the roll-over carried over from the archive")
        << Sample::CarriedOver << QDate(2009, 11, 25) << QStringList{"0", "3", "0"}
        << "Enregistré jusqu'ici : bière 0, vin 3, alcool 0." << true;
    // The log has a section of zeros for 24/11, as for a day without alcohol, but the roll-over
    // put it there and the day was not opened. It counts as not recorded: the fields are empty
    // instead of "0", and OK waits for the user's numbers.
    QTest::newRow("a carried-over zero of a day nobody opened")
        << Sample::CarriedOver << QDate(2009, 11, 24) << QStringList{"", "", ""} << notRecorded << false;
    QTest::newRow("a value that is not integer text counts 0")
        << Sample::CarriedOver << QDate(2009, 11, 26) << QStringList{"0", "1", "0"}
        << "Enregistré jusqu'ici : bière 0, vin 1, alcool 0." << true;
    // Shown as recorded, to be mended before OK is offered.
    QTest::newRow("a record out of range")
        << Sample::RecordOutOfRange << QDate(2009, 1, 19) << QStringList{"150", "-1", "10"}
        << "Enregistré jusqu'ici : bière 150, vin -1, alcool 10." << false;
}

// Reads the dialog and cancels it. The three fields and the line under them come from the same
// record, so a row states both; OK is expected to be offered exactly when the three values shown
// are whole numbers from 0 to 99.
void TestReportFillIn::dialogHoldsTheDaysRecord()
{
    QFETCH(Sample, sample);
    QFETCH(QDate, day);
    QFETCH(QStringList, fields);
    QFETCH(QString, recorded);
    QFETCH(bool, okOffered);

    ReportRun run;
    prepare(run, sample);
    run.Start();
    std::optional<Shown> shown;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        shown = shownBy(dialog);
        return int(QDialog::Rejected);
    });
    QVERIFY(run.form->SelectDay(day));
    QTest::mouseClick(run.Find<QPushButton>("BtnFillIn"), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shown->fields, fields);
    QCOMPARE(shown->recorded, recorded);
    QCOMPARE(shown->okOffered, okOffered);
}

void TestReportFillIn::filledInDayIsShownAtOnce_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("spoken");
    // The row of the weeks table as text. After the span come the total in standard glasses, the
    // number of glasses, then beers, wines and spirits, and the heaviest day. In the first row 2
    // beers, 3 wines and 3 spirits make 8 glasses, and 2.64 + 3.456 + 4.8 = 10.896 shows as
    // "10,9".
    QTest::addColumn<QStringList>("week");

    // Worked by hand from the default measures (a beer 1.32 standard glasses, a wine 1.152, a spirit 1.6), the
    // fixture's days around the one filled in. Corrected to a wine, 03/12 leaves the week out of the guideline by
    // 30/11's wine and spirit, 2.752 standard glasses.
    QTest::newRow("a day not recorded")
        << QDate(2009, 12, 2) << QStringList{"1", "0", "2"}
        << "mercredi 2 décembre 2009 : plus de 2 verres standard, soit 4,5 verres standard (bière 1, vin 0, alcool 2), "
           "saisi après coup le 05/12/2009"
        << QStringList{"30 nov. – 6 déc. 2009", "10,9", "8", "2", "3", "3", "4,5", "0", "2", "non"};
    // 03/12 goes from two wines to one, 1.152, shown as "1,2" and now within 2. The week is then 1
    // beer, 2 wines and 1 spirit: 1.32 + 2.304 + 1.6 = 5.224, shown as "5,2". The row runs in a
    // folder of its own, so 02/12 is not recorded here, whatever the row before filled in.
    QTest::newRow("a recorded day, corrected")
        << QDate(2009, 12, 3) << QStringList{"0", "1", "0"}
        << "jeudi 3 décembre 2009 : jusqu'à 2 verres standard, soit 1,2 verre standard (bière 0, vin 1, alcool 0), "
           "saisi après coup le 05/12/2009"
        << QStringList{"30 nov. – 6 déc. 2009", "5,2", "4", "1", "2", "1", "2,8", "0", "3", "non"};
    // Two beers and a wine make 2.64 + 1.152 = 3.792, shown as "3,8". The day belongs to a month
    // already archived, yet the test expects the archive file to keep its bytes: the correction
    // goes to Conso.ini and wins over the archive when the report reads both.
    QTest::newRow("a day of the archived month")
        << QDate(2009, 11, 20) << QStringList{"2", "1", "0"}
        << "vendredi 20 novembre 2009 : plus de 2 verres standard, soit 3,8 verres standard (bière 2, vin 1, "
           "alcool 0), saisi après coup le 05/12/2009"
        << QStringList{"16 – 22 nov. 2009", "7,4", "6", "3", "3", "0", "3,8", "0", "1", "non"};
    // Written over the roll-over's zeros, the same zeros are a day without alcohol now.
    QTest::newRow("a carried-over zero day, with zeros")
        << QDate(2009, 11, 24) << QStringList{"0", "0", "0"}
        << "mardi 24 novembre 2009 : sans alcool (bière 0, vin 0, alcool 0), saisi après coup le 05/12/2009"
        << QStringList{"23 – 29 nov. 2009", "8,8", "7", "2", "4", "1", "3,5", "2", "1", "non"};
}

void TestReportFillIn::filledInDayIsShownAtOnce()
{
    QFETCH(QDate, day);
    QFETCH(QStringList, typed);
    QFETCH(QString, spoken);
    QFETCH(QStringList, week);

    ReportRun run;
    prepare(run, Sample::CarriedOver);
    const QByteArray archive = run.folder.Read("Conso2009-11.ini");
    run.Start();
    QVERIFY(run.form->SelectDay(day));
    // Makes sure the calendar does not already say the expected words, so that the same comparison
    // after the click proves a change.
    QVERIFY(run.SpokenDay(day) != spoken);
    run.boxes.AnswerDialogs(typing(typed));
    QTest::mouseClick(run.Find<QPushButton>("BtnFillIn"), Qt::LeftButton);

    // At once: no event loop has run since the click.
    QCOMPARE(run.SpokenDay(day), spoken);
    QCOMPARE(run.ShownWeek(week.constFirst()), week);
    QCOMPARE(run.form->SelectedDay(), day);
    QVERIFY(run.boxes.Errors().isEmpty());
    QCOMPARE(run.folder.Read("Conso2009-11.ini"), archive);
    // No file is added: neither a new archive for a November day nor a temporary file left from
    // the write.
    QCOMPARE(run.folder.Entries(), QStringList({"Conso.ini", "Conso2009-11.ini"}));
}

void TestReportFillIn::fieldsTakeWholeNumbersUpTo99_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("okOffered");
    // What the calendar then says of the day, after its date: one beer, the wine field, no spirits.
    QTest::addColumn<QString>("day");

    const QString notRecorded = QStringLiteral("non renseigné");
    // Worked by hand from the default measures: a beer 1.32 standard glasses, a wine 1.152; the day is marked as
    // filled in today.
    const auto filled = [](const char *words) {
        // The words hold accented letters in UTF-8, so they are decoded as such. Rows whose text
        // leaves the wine field empty do not use this: OK is withheld for them and the day stays
        // unrecorded.
        return QString::fromUtf8(words) + QStringLiteral(", saisi après coup le 20/01/2009");
    };
    QTest::newRow("nothing") << Input::Typed << ""
                             << "" << false << notRecorded;
    QTest::newRow("0") << Input::Typed << "0"
                       << "0" << true
                       << filled("jusqu'à 2 verres standard, soit 1,3 verre standard (bière 1, vin 0, alcool 0)");
    QTest::newRow("99") << Input::Typed << "99"
                        << "99" << true
                        << filled("plus de 2 verres standard, soit 115,4 verres standard (bière 1, vin 99, alcool 0)");
    // Keys arrive one at a time: "1" and "10" are accepted, the third digit would make 100 and is
    // refused, which leaves 10. The day is then 1.32 + 10 × 1.152 = 12.84 standard glasses, shown
    // as "12,8".
    QTest::newRow("100 stops at 10")
        << Input::Typed << "100"
        << "10" << true << filled("plus de 2 verres standard, soit 12,8 verres standard (bière 1, vin 10, alcool 0)");
    QTest::newRow("a minus sign")
        << Input::Typed << "-1"
        << "1" << true << filled("plus de 2 verres standard, soit 2,5 verres standard (bière 1, vin 1, alcool 0)");
    QTest::newRow("a plus sign")
        << Input::Typed << "+4"
        << "4" << true << filled("plus de 2 verres standard, soit 5,9 verres standard (bière 1, vin 4, alcool 0)");
    // The comma is refused and the digits on both sides of it are kept, so "1,5" becomes 15 and
    // not 1 or 2: 1.32 + 15 × 1.152 = 18.6.
    QTest::newRow("a fraction")
        << Input::Typed << "1,5"
        << "15" << true << filled("plus de 2 verres standard, soit 18,6 verres standard (bière 1, vin 15, alcool 0)");
    QTest::newRow("a blank") << Input::Typed << " 3"
                             << "3" << true
                             << filled(
                                    "plus de 2 verres standard, soit 4,8 verres standard (bière 1, vin 3, alcool 0)");
    QTest::newRow("words") << Input::Typed << "deux"
                           << "" << false << notRecorded;
    QTest::newRow("hexadecimal") << Input::Typed << "$A"
                                 << "" << false << notRecorded;
    // A paste is taken or refused as a whole, unlike typing. "100" typed leaves 10, but pasted it
    // leaves the field empty, and OK is not offered.
    QTest::newRow("100 pasted") << Input::Pasted << "100"
                                << "" << false << notRecorded;
    QTest::newRow("12 pasted")
        << Input::Pasted << "12"
        << "12" << true << filled("plus de 2 verres standard, soit 15,1 verres standard (bière 1, vin 12, alcool 0)");
    QTest::newRow("a pasted number with a blank") << Input::Pasted << "1 2"
                                                  << "" << false << notRecorded;
}

void TestReportFillIn::fieldsTakeWholeNumbersUpTo99()
{
    QFETCH(Input, input);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, okOffered);
    QFETCH(QString, day);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    std::optional<Shown> seen;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        // The other two fields hold a number; the wine field gets the text.
        QTest::keyClicks(fieldOf(dialog, 0), QStringLiteral("1"));
        QTest::keyClicks(fieldOf(dialog, 2), QStringLiteral("0"));
        QLineEdit *wine = fieldOf(dialog, 1);
        switch (input) {
        case Input::Typed:
            QTest::keyClicks(wine, text);
            break;
        case Input::Pasted:
            // The text is put on the clipboard just before Ctrl+V, so nothing copied earlier can
            // be pasted instead.
            QApplication::clipboard()->setText(text);
            QTest::keyClick(wine, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        // Read before Enter is sent, because Enter may close the dialog.
        seen = shownBy(dialog);
        QTest::keyClick(wine, Qt::Key_Return);
        return dialog.result();
    });
    // The calendar starts on today, Tuesday 20/01; one step to the left is Monday 19/01, which the
    // sample leaves unrecorded. The test has no click, so it also follows the keyboard's way to
    // the dialog.
    QTest::keyClick(run.Calendar(), Qt::Key_Left);
    QTest::keyClick(run.Calendar(), Qt::Key_Return);
    QVERIFY(seen);
    QCOMPARE(seen->fields.at(1), shown);
    QCOMPARE(seen->okOffered, okOffered);
    // Enter takes the counts only when OK is offered.
    QCOMPARE(run.SpokenDay(QDate(2009, 1, 19)), QStringLiteral("lundi 19 janvier 2009 : ") + day);
}

void TestReportFillIn::todayAndLaterAreRefused_data()
{
    QTest::addColumn<Refused>("refused");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("why");

    QTest::newRow("today")
        << Refused::Today << QDate(2009, 1, 20)
        << "Le 20/01/2009 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, pas le bilan.";
    QTest::newRow("a day the clock has not reached")
        << Refused::DayAfterTheClock << QDate(2009, 1, 21)
        << "Le 21/01/2009 n'est pas encore passé : seul un jour passé peut être saisi.";
    // With DayBefore=1 the glasses of a day are noted the day after. Two days are then out of the
    // report's reach, today and yesterday, each with a reason of its own.
    QTest::newRow("DayBefore: today") << Refused::DayBefore << QDate(2009, 1, 20)
                                      << "Le 20/01/2009 est aujourd'hui : ses verres se notent demain dans la fenêtre "
                                         "du jour (réglage DayBefore=1), pas dans le bilan.";
    QTest::newRow("DayBefore: yesterday")
        << Refused::DayBefore << QDate(2009, 1, 19)
        << "Le 19/01/2009 est hier : ses verres sont ceux que la fenêtre du jour note "
           "aujourd'hui (réglage DayBefore=1), pas le bilan.";
}

void TestReportFillIn::todayAndLaterAreRefused()
{
    QFETCH(Refused, refused);
    QFETCH(QDate, day);
    QFETCH(QString, why);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    switch (refused) {
    case Refused::Today:
        run.Start();
        break;
    case Refused::DayAfterTheClock:
        // The window draws its calendar with the clock on 21/01, so that day has a cell. The clock
        // then goes back to 20/01, which leaves a day on the screen that has not come yet.
        run.Today(QDate(2009, 1, 21));
        run.Start();
        run.Today(QDate(2009, 1, 20));
        // Another day is chosen first, so that choosing 21/01 below is a real change of selection,
        // made under the clock set back.
        QVERIFY(run.form->SelectDay(QDate(2009, 1, 19)));
        break;
    case Refused::DayBefore:
        run.folder.Write("Setup.ini", Crlf("[BILAN]\nDayBefore=1\n"));
        run.Start();
        QVERIFY(run.form->SelectDay(QDate(2009, 1, 18)));
        // The setting moves the limit by one day and no more: 18/01 can still be filled in, while
        // 19/01 and 20/01 cannot.
        QVERIFY(run.Find<QPushButton>("BtnFillIn")->isEnabled());
        break;
    }
    // Taken after Setup.ini is written, so the comparison at the end sees just what the refused
    // attempts did.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    QVERIFY(run.form->SelectDay(day));

    auto *button = run.Find<QPushButton>("BtnFillIn");
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->toolTip(), why);
    QCOMPARE(ReportRun::Spoken(button, QAccessible::Description), why);

    // The reason is in view under the calendar, not in a tooltip alone, and said again when the keyboard asks anyway.
    // A screen reader hears it with the day's cell, which has the keyboard.
    QVERIFY(run.Find("LabelDayStatus")->isVisible());
    QCOMPARE(run.Text("LabelDayStatus"), why);
    QTableView *calendar = run.Calendar();
    QCOMPARE(ReportRun::SpokenCell(calendar, run.Cell(day).row(), run.Cell(day).column(), QAccessible::Description),
             why);
    // From here the test asks for the dialog in the remaining ways, Enter, double click, Alt+J and
    // the menu, though the button is disabled. Each goes through its own path in the window; the
    // checks at the end expect no dialog, no error box and no write from them together.
    QTest::keyClick(calendar, Qt::Key_Return);
    QCOMPARE(run.Text("LabelDayStatus"), why);
    doubleClick(calendar->viewport(), calendar->visualRect(run.Cell(day)).center());
    QTest::keyClick(run.form.get(), Qt::Key_J, Qt::AltModifier);
    QCOMPARE(run.Text("LabelDayStatus"), why);
    const QPoint centre = calendar->visualRect(run.Cell(day)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, calendar->viewport()->mapToGlobal(centre));
    QApplication::sendEvent(calendar->viewport(), &click);
    auto *menu = run.Find<QMenu>("CalendarMenu");
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction *fillIn = menu->findChild<QAction *>(QStringLiteral("ActionFillIn"));
    QVERIFY(!fillIn->isEnabled());
    QCOMPARE(fillIn->toolTip(), why);
    // A disabled entry triggers nothing when clicked, so the test closes the menu itself on the
    // next line.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fillIn).center());
    menu->hide();

    QCOMPARE(run.boxes.Dialogs(), QStringList());
    QCOMPARE(run.boxes.Errors(), QStringList());
    QCOMPARE(Snapshot(run.folder), before);
}

void TestReportFillIn::refusedWriteChangesNothing_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("error");
    // What the calendar then says of the day.
    QTest::addColumn<QString>("spoken");

    const QString notRecorded = QStringLiteral("lundi 19 janvier 2009 : non renseigné");
    QTest::newRow("a read-only folder") << Refusal::ReadOnlyFolder << "Impossible d'écrire dans <folder>Conso.ini."
                                        << notRecorded;
    QTest::newRow("a read-only log") << Refusal::ReadOnlyLog << "Impossible d'écrire dans <folder>Conso.ini."
                                     << notRecorded;
    // The report follows the clock: the day is today now.
    QTest::newRow("the clock set back to the day while the dialog is open")
        << Refusal::ClockSetBackWhileOpen
        << "Le 19/01/2009 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, pas le bilan."
        << "lundi 19 janvier 2009, aujourd'hui : non renseigné";
}

void TestReportFillIn::refusedWriteChangesNothing()
{
    QFETCH(Refusal, refusal);
    QFETCH(QString, error);
    QFETCH(QString, spoken);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    // Taken while the files still have their usual rights; the rights themselves change below, the
    // contents must not.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    // Root may write whatever the mode bits say, so the two read-only cases act as an ordinary
    // user. The variable is declared after the run and before the guard below: the rights come
    // back first, then the user is given up, and the folder goes last.
    std::optional<ActAsOrdinaryUser> user;
    QByteArray locked;
    switch (refusal) {
    case Refusal::ReadOnlyFolder:
        user.emplace(run.folder.Path());
        locked = QFile::encodeName(run.folder.Path());
        QCOMPARE(::chmod(locked.constData(), 0555), 0);
        break;
    case Refusal::ReadOnlyLog:
        user.emplace(run.folder.Path());
        locked = QFile::encodeName(run.folder.File("Conso.ini"));
        QCOMPARE(::chmod(locked.constData(), 0444), 0);
        break;
    case Refusal::ClockSetBackWhileOpen:
        break;
    }
    // Gives the rights back however the test ends, a failed check included, since a failed check
    // returns at once. Without it the program's folder would stay locked when the run cleans up.
    // It does nothing when the clock is the reason of the refusal and no path was locked.
    const auto writable = qScopeGuard([&] {
        if (!locked.isEmpty()) {
            ::chmod(locked.constData(), refusal == Refusal::ReadOnlyFolder ? 0755 : 0644);
        }
    });
    run.Start();
    const QDate day(2009, 1, 19);
    QVERIFY(run.form->SelectDay(day));
    // Built once outside the hand, which wraps it to change the clock first and then types as
    // usual.
    const ReportBoxes::Hand type = typing({"1", "2", "3"});
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        if (refusal == Refusal::ClockSetBackWhileOpen) {
            // The dialog was opened on a past day; with the clock now on 19/01 that day is today.
            // The refusal has to come when the counts are written, since the check made on opening
            // has already passed.
            run.Today(day);
        }
        return type(dialog);
    });
    QTest::mouseClick(run.Find<QPushButton>("BtnFillIn"), Qt::LeftButton);

    QCOMPARE(run.boxes.Dialogs().size(), 1);
    // The path of the folder differs from run to run, so the rows hold a placeholder for it,
    // replaced here. The rows write the file name right after it, as the folder's path brings its
    // own separator.
    QCOMPARE(run.boxes.Errors(), QStringList{error.replace(QStringLiteral("<folder>"), run.folder.Path())});
    QCOMPARE(Snapshot(run.folder), before);
    QCOMPARE(run.SpokenDay(day), spoken);
    QVERIFY(run.form->isVisible());
}

// From the calendar to a filled-in day and back with the keyboard alone, as a screen reader announces the dialog.
void TestReportFillIn::keyboardAlone()
{
    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    run.Start();
    QStringList spoken;
    QStringList focused;
    bool stillOpenOnEmptyField = false;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        spoken.append(ReportRun::Spoken(&dialog));
        for (int i = 0; i < 3; ++i) {
            spoken.append(ReportRun::Spoken(fieldOf(dialog, i)));
        }
        // Keys go to whichever widget has the keyboard, not to a field looked up by name. A wrong
        // tab order would then put the numbers in the wrong fields and show in the day's text.
        const auto type = [](const QString &keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            // Names the widget that has the keyboard after the key was handled. A key that closes
            // the dialog may leave no widget focused, hence the test for null.
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("<none>");
        };
        focused.append(QApplication::focusWidget()->objectName());
        type(QStringLiteral("1"));
        focused.append(press(Qt::Key_Tab));
        type(QStringLiteral("0"));
        focused.append(press(Qt::Key_Tab));
        // Enter while a field is empty: OK is not offered yet, and the dialog stays.
        press(Qt::Key_Return);
        stillOpenOnEmptyField = dialog.isVisible();
        type(QStringLiteral("2"));
        // Alt+V goes back to the wine field by its label's mnemonic. The four Tabs that follow
        // pass through the spirits, OK and Cancel and come round to the beer field, which shows
        // that the order closes on itself.
        focused.append(press(Qt::Key_V, Qt::AltModifier));
        focused.append(press(Qt::Key_Tab));
        focused.append(press(Qt::Key_Tab));
        focused.append(press(Qt::Key_Tab));
        focused.append(press(Qt::Key_Tab));
        // Enter from the beer field, with the three numbers in place, accepts the dialog. The day
        // holds 1 beer and 2 spirits: 1.32 + 3.2 = 4.52, shown as "4,5".
        press(Qt::Key_Return);
        return dialog.result();
    });
    QTest::keyClick(run.Calendar(), Qt::Key_Left);
    QTest::keyClick(run.Calendar(), Qt::Key_Return);

    QCOMPARE(spoken,
             QStringList({"Saisir le lundi 19 janvier 2009", "Verres de bière", "Verres de vin", "Verres d'alcool"}));
    QCOMPARE(focused, QStringList({"EditNbBeer", "EditNbWine", "EditNbAlcool", "EditNbWine", "EditNbAlcool", "BtnOk",
                                   "BtnCancel", "EditNbBeer"}));
    QVERIFY(stillOpenOnEmptyField);
    QCOMPARE(
        run.SpokenDay(QDate(2009, 1, 19)),
        QStringLiteral("lundi 19 janvier 2009 : plus de 2 verres standard, soit 4,5 verres standard (bière 1, vin 0, "
                       "alcool 2), saisi après coup le 20/01/2009"));
    // The window's keyboard is still on the calendar, for the next day.
    QCOMPARE(run.form->focusWidget(), run.Calendar());

    // Escape leaves the day as it was.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    // Types a digit before Escape, so there is a change to throw away and the snapshot proves it
    // was not written.
    run.boxes.AnswerDialogs([](QDialog &dialog) {
        showDialog(dialog);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return dialog.result();
    });
    QTest::keyClick(run.Calendar(), Qt::Key_Return);
    // Counts the dialogs of the whole run: the one filled in above and this one.
    QCOMPARE(run.boxes.Dialogs().size(), 2);
    QCOMPARE(Snapshot(run.folder), before);
}

// The calendar offers no day more than a year before the first recorded one, but the log can lose its older days
// while the dialog is open: the write is refused with its reason, and nothing is written.
void TestReportFillIn::dayLongBeforeTheHistoryIsRefused()
{
    ReportRun run;
    // The added record of 03/01/2008 makes the history start there, which gives 04/01/2008 a cell
    // to choose.
    run.folder.Write("Conso.ini", ThreeWeeksLog() + "[03/01/2008]\r\nBeer=1\r\nWine=0\r\nAlcool=0\r\n");
    run.Start();
    const QDate day(2008, 1, 4);
    QVERIFY(run.form->SelectDay(day));
    const ReportBoxes::Hand type = typing({"1", "0", "0"});
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        // Takes that record away while the dialog is open, so the first recorded day becomes
        // 05/01/2009. A year before it is 05/01/2008, and 04/01/2008 falls one day beyond: the
        // nearest day that must be refused.
        run.folder.Write("Conso.ini", ThreeWeeksLog());
        return type(dialog);
    });
    QTest::mouseClick(run.Find<QPushButton>("BtnFillIn"), Qt::LeftButton);

    QCOMPARE(run.boxes.Dialogs(), QStringList{"Saisir le vendredi 4 janvier 2008"});
    QCOMPARE(run.boxes.Errors(), QStringList{"Le 04/01/2008 est plus d'un an avant le premier jour enregistré, le "
                                             "05/01/2009 : vérifiez l'année."});
    QCOMPARE(run.folder.Entries(), QStringList{"Conso.ini"});
    QCOMPARE(run.folder.Read("Conso.ini"), ThreeWeeksLog());
    // After the refusal the window has read the shorter log again, and its calendar no longer
    // reaches that day.
    QVERIFY(!run.Cell(day).isValid());
}

void TestReportFillIn::erasedDayShowsWhatTheArchivesHold_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<Erasing>("erasing");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("a day recorded nowhere else, by the button")
        << QDate(2009, 12, 2) << QStringList{"1", "0", "2"} << Erasing::Button
        << "Effacer les verres saisis pour le mercredi 2 décembre 2009 ? Le bilan montrera alors ce que les archives "
           "gardent de ce jour, ou « non renseigné »."
        << "mercredi 2 décembre 2009 : non renseigné";
    // The archive holds one beer for that day, 1.32 standard glasses, shown as "1,3". Erasing the
    // corrected 2 beers and 1 wine uncovers that record instead of leaving the day empty, and the
    // words "saisi après coup" go with the correction.
    QTest::newRow("a day of the archived month, by the menu")
        << QDate(2009, 11, 20) << QStringList{"2", "1", "0"} << Erasing::Menu
        << "Effacer les verres saisis pour le vendredi 20 novembre 2009 ? Le bilan montrera alors ce que les archives "
           "gardent de ce jour, ou « non renseigné »."
        << "vendredi 20 novembre 2009 : jusqu'à 2 verres standard, soit 1,3 verre standard (bière 1, vin 0, alcool 0)";
    QTest::newRow("a day the roll-over carried over")
        << QDate(2009, 11, 24) << QStringList{"0", "3", "0"} << Erasing::Button
        << "Effacer les verres saisis pour le mardi 24 novembre 2009 ? Le bilan montrera alors ce que les archives "
           "gardent de ce jour, ou « non renseigné »."
        << "mardi 24 novembre 2009 : non renseigné";
}

void TestReportFillIn::erasedDayShowsWhatTheArchivesHold()
{
    QFETCH(QDate, day);
    QFETCH(QStringList, typed);
    QFETCH(Erasing, erasing);
    QFETCH(QString, question);
    QFETCH(QString, spoken);

    ReportRun run;
    prepare(run, Sample::CarriedOver);
    // Taken before the fill-in, so the erasure is held to undoing the whole change, byte for byte.
    // For 24/11 this includes the zeros of the roll-over, which the fill-in had written over.
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    run.Start();
    fillIn(run, day, typed);
    auto *button = run.Find<QPushButton>("BtnErase");
    QVERIFY(button->isEnabled());

    run.boxes.AnswerQuestions(true);
    erase(run, erasing);
    QCOMPARE(run.boxes.Questions(), QStringList{question});
    QCOMPARE(run.boxes.Errors(), QStringList());
    // At once, and the files as they were before the fill-in.
    QCOMPARE(run.SpokenDay(day), spoken);
    QCOMPARE(Snapshot(run.folder), before);
    QCOMPARE(run.form->SelectedDay(), day);
    // With the mark of a filled-in day gone, the same day can no longer be erased, so a second
    // erasure cannot reach the record underneath.
    QVERIFY(!button->isEnabled());
}

void TestReportFillIn::eraseIsOfferedOnlyForADayFilledIn_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("why");

    QTest::newRow("today")
        << QDate(2009, 1, 20) << false
        << "Le 20/01/2009 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, pas le bilan.";
    QTest::newRow("a day the daily window recorded")
        << QDate(2009, 1, 13) << false
        << "Le mardi 13 janvier 2009 n'a pas été saisi après coup depuis le bilan : seul un jour saisi ainsi peut être "
           "effacé.";
    // A day not recorded gets the same reason as one recorded by the daily window: what counts is
    // the mark of a fill-in, not whether glasses are there.
    QTest::newRow("a day not recorded")
        << QDate(2009, 1, 15) << false
        << "Le jeudi 15 janvier 2009 n'a pas été saisi après coup depuis le bilan : seul un jour saisi ainsi peut être "
           "effacé.";
    QTest::newRow("a day filled in afterwards")
        << QDate(2009, 1, 19) << true
        << "Effacer les verres saisis après coup pour le lundi 19 janvier 2009 : le bilan montrera ce que les archives "
           "gardent de ce jour, ou « non renseigné ».";
}

void TestReportFillIn::eraseIsOfferedOnlyForADayFilledIn()
{
    QFETCH(QDate, day);
    QFETCH(bool, offered);
    QFETCH(QString, why);

    ReportRun run;
    // The FilledIn line, with the date of the entry, is what sets 19/01 apart. The same section
    // without it is an ordinary record, as eraseRefusedByTheLogShowsWhy() uses it.
    run.folder.Write("Conso.ini",
                     ThreeWeeksLog() + "[19/01/2009]\r\nBeer=0\r\nWine=2\r\nAlcool=0\r\nFilledIn=20/01/2009\r\n");
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    run.Start();
    QVERIFY(run.form->SelectDay(day));
    auto *button = run.Find<QPushButton>("BtnErase");
    QCOMPARE(button->isEnabled(), offered);
    QCOMPARE(button->toolTip(), why);
    // Looked up without opening the menu: the entry follows the chosen day together with the
    // button, in its state and its tooltip.
    QAction *action = run.Find<QMenu>("CalendarMenu")->findChild<QAction *>(QStringLiteral("ActionErase"));
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), offered);
    QCOMPARE(action->toolTip(), why);
    // Its own mnemonic, which does nothing while it is disabled.
    QCOMPARE(button->text(), QStringLiteral("&Effacer ce jour"));
    // Answered no, so the row where the erasure is offered leaves the files unchanged too, and the
    // snapshot can be compared for every row.
    run.boxes.AnswerQuestions(false);
    QTest::keyClick(run.form.get(), Qt::Key_E, Qt::AltModifier);
    // The mnemonic clicks the button a moment after the key, so the number of questions is polled
    // until it is the expected one.
    QTRY_COMPARE(run.boxes.Questions().size(), offered ? 1 : 0);
    QCOMPARE(Snapshot(run.folder), before);
}

void TestReportFillIn::eraseAnsweredNoChangesNothing()
{
    ReportRun run;
    prepare(run, Sample::CarriedOver);
    run.Start();
    fillIn(run, QDate(2009, 12, 2), {"1", "0", "2"});
    // Taken after the fill-in and before the question, so it is the filled-in state that the
    // answer no has to keep.
    const QMap<QString, QByteArray> filledIn = Snapshot(run.folder);
    run.boxes.AnswerQuestions(false);
    QTest::mouseClick(run.Find<QPushButton>("BtnErase"), Qt::LeftButton);
    QCOMPARE(run.boxes.Questions().size(), 1);
    QCOMPARE(Snapshot(run.folder), filledIn);
    QCOMPARE(run.SpokenDay(QDate(2009, 12, 2)),
             QStringLiteral(
                 "mercredi 2 décembre 2009 : plus de 2 verres standard, soit 4,5 verres standard (bière 1, vin 0, "
                 "alcool 2), saisi après coup le 05/12/2009"));
    QVERIFY(run.Find<QPushButton>("BtnErase")->isEnabled());
}

// An editor takes the mark away while the question is open: the log decides, and says why.
void TestReportFillIn::eraseRefusedByTheLogShowsWhy()
{
    ReportRun run;
    const QByteArray edited = ThreeWeeksLog() + "[19/01/2009]\r\nBeer=0\r\nWine=2\r\nAlcool=0\r\n";
    run.folder.Write("Conso.ini", ThreeWeeksLog() + "[19/01/2009]\r\nBeer=0\r\nWine=2\r\nAlcool=0\r\n"
                                                    "FilledIn=20/01/2009\r\n");
    run.Start();
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 19)));
    // The second argument runs while the question is open, before yes is returned. The mark is
    // thus there when the window offers the erasure and gone when it reads the log to carry it
    // out.
    run.boxes.AnswerQuestions(true, [&] { run.folder.Write("Conso.ini", edited); });
    QTest::mouseClick(run.Find<QPushButton>("BtnErase"), Qt::LeftButton);

    QCOMPARE(run.boxes.Errors(),
             QStringList{"Le 19/01/2009 n'a pas été saisi après coup depuis le bilan : seul un jour "
                         "saisi ainsi peut être effacé."});
    // The log stays as the editor left it. The calendar then shows that record, two wines or 2.304
    // standard glasses, without the words for a day filled in, so the window has read the file
    // again after the refusal.
    QCOMPARE(run.folder.Read("Conso.ini"), edited);
    QCOMPARE(
        run.SpokenDay(QDate(2009, 1, 19)),
        QStringLiteral("lundi 19 janvier 2009 : plus de 2 verres standard, soit 2,3 verres standard (bière 0, vin 2, "
                       "alcool 0)"));
    QVERIFY(!run.Find<QPushButton>("BtnErase")->isEnabled());
}

void TestReportFillIn::todayIsCorrectedOnceTheDailyWindowOpened_data()
{
    QTest::addColumn<bool>("dayBefore");
    QTest::addColumn<bool>("byMnemonic");
    QTest::addColumn<QDate>("day"); // whose glasses today's record holds
    QTest::addColumn<QString>("title");

    QTest::newRow("today, by its button")
        << false << false << QDate(2009, 1, 20) << QStringLiteral("Corriger le mardi 20 janvier 2009");
    QTest::newRow("today, by Alt+O") << false << true << QDate(2009, 1, 20)
                                     << QStringLiteral("Corriger le mardi 20 janvier 2009");
    // The section in the log is still that of 20/01/2009, but its glasses are those of the 19th.
    // The title and the calendar speak of the 19th, while the file checks at the end read
    // 20/01/2009 in each row.
    QTest::newRow("yesterday, with DayBefore")
        << true << false << QDate(2009, 1, 19) << QStringLiteral("Corriger le lundi 19 janvier 2009");
}

// The daily window has opened today (its PARAM "Date") and noted a glass of wine: the report corrects it through its
// dialog, in today's section, as the daily window would have written it.
void TestReportFillIn::todayIsCorrectedOnceTheDailyWindowOpened()
{
    QFETCH(bool, dayBefore);
    QFETCH(bool, byMnemonic);
    QFETCH(QDate, day);
    QFETCH(QString, title);

    ReportRun run;
    prepare(run, Sample::ThreeWeeks);
    if (dayBefore) {
        run.folder.Write("Setup.ini", Crlf("[BILAN]\nDayBefore=1\n"));
    }
    run.Start();
    // In the erasure's place while the day of today's record is chosen, and only then.
    auto *button = run.Find<QPushButton>("BtnCorrectToday");
    // The day before holds no record of today's, so the window shows the erasure there. Moving on
    // to the day itself must swap the two buttons, which share one place.
    QVERIFY(run.form->SelectDay(day.addDays(-1)));
    QVERIFY(button->isHidden());
    QVERIFY(!run.Find<QPushButton>("BtnErase")->isHidden());
    QVERIFY(run.form->SelectDay(day));
    QVERIFY(button->isVisible() && button->isEnabled());
    QVERIFY(run.Find<QPushButton>("BtnErase")->isHidden());
    // The day's right-click menu offers it too, in the erasure's place.
    auto *menu = run.Find<QMenu>("CalendarMenu");
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("ActionCorrectToday"))->isVisible());
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("ActionErase"))->isVisible());
    const QString what = dayBefore
                             ? QStringLiteral("Corriger les verres d'hier que la fenêtre du jour a notés aujourd'hui, "
                                              "sans attendre demain.")
                             : QStringLiteral("Corriger les verres du jour que la fenêtre du jour a notés aujourd'hui, "
                                              "sans attendre demain.");
    QCOMPARE(button->toolTip(), what);
    QCOMPARE(ReportRun::Spoken(button, QAccessible::Description), what);

    Shown shown;
    QString shownTitle;
    QString overwrite;
    // Differs from the recorded 0, 1, 0 in the three fields, so a count that was not written would
    // show.
    const ReportBoxes::Hand type = typing({"2", "0", "1"});
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        shown = shownBy(dialog);
        shownTitle = dialog.windowTitle();
        overwrite = dialog.findChild<QLabel *>(QStringLiteral("LabelOverwrite"))->text();
        return type(dialog);
    });
    if (byMnemonic) {
        // As for Alt+J, the spy is ready before the key, and the wait lets the delayed click come
        // and the dialog run.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(run.form.get(), Qt::Key_O, Qt::AltModifier);
        QVERIFY(clicked.wait());
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QCOMPARE(run.boxes.Dialogs().size(), 1);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shown.fields, QStringList({"0", "1", "0"}));
    QCOMPARE(shown.recorded, QStringLiteral("Noté par la fenêtre du jour : bière 0, vin 1, alcool 0."));
    QCOMPARE(overwrite, QStringLiteral("Une fenêtre du jour encore ouverte écrira ses propres nombres par-dessus à sa "
                                       "prochaine frappe et à sa fermeture : le dernier enregistrement l'emporte. "
                                       "Fermez-la d'abord."));
    QCOMPARE(run.boxes.Errors(), QStringList());
    // Today's section as the daily window writes it, no mark of a day filled in, the stop date moved to today.
    const IniDocument log(run.folder.Read("Conso.ini"));
    QCOMPARE(log.Value("20/01/2009", "Beer"), QByteArray("2"));
    QCOMPARE(log.Value("20/01/2009", "Wine"), QByteArray("0"));
    QCOMPARE(log.Value("20/01/2009", "Alcool"), QByteArray("1"));
    // Value() gives nothing when the key is missing. The mark must be absent, or the record would
    // be taken for a fill-in and be offered for erasure.
    QCOMPARE(log.Value("20/01/2009", "FilledIn"), std::nullopt);
    QCOMPARE(log.Value("PARAM", "Stop Date"), QByteArray("20/01/2009"));
    // Shown at once, as the daily window's record.
    QVERIFY2(run.SpokenDay(day).contains(QStringLiteral("bière 2, vin 0, alcool 1")), qPrintable(run.SpokenDay(day)));
    QVERIFY(!run.SpokenDay(day).contains(QStringLiteral("saisi après coup")));
}

// Until the daily window has asked for today's glasses the day is its own: the button is not offered and Alt+O says
// why; the daily window opening the day offers it within a moment, and Alt+O then corrects from any day chosen.
void TestReportFillIn::todayIsNotCorrectedBeforeTheDailyWindow()
{
    ReportRun run;
    QByteArray log = ThreeWeeksLog();
    // The PARAM date says which day the daily window last opened. The section of 20/01 stays in
    // the log, so what holds the correction back is this date and not a missing record. The
    // section headings have no "Date=" before them and are left alone.
    log.replace("Date=20/01/2009", "Date=18/01/2009");
    run.folder.Write("Conso.ini", log);
    run.Start();
    const QString why = QStringLiteral("La fenêtre du jour ne s'est pas encore ouverte aujourd'hui : c'est elle qui "
                                       "demande les verres du jour, et ils se corrigent ensuite ici.");
    auto *button = run.Find<QPushButton>("BtnCorrectToday");
    QVERIFY(button->isHidden());
    // The button is hidden, yet Alt+O is still answered, with the reason in the label. The label
    // is compared straight away, so the window must handle this key without the delay of a button
    // press.
    QTest::keyClick(run.form.get(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(run.Text("LabelDayStatus"), why);
    QCOMPARE(run.boxes.Dialogs(), QStringList());

    log.replace("Date=18/01/2009", "Date=20/01/2009");
    run.folder.Write("Conso.ini", log);
    // Nothing tells the window that the log has changed: it has to notice the new date by itself,
    // which the test allows a few seconds for while the event loop runs.
    QTRY_VERIFY(button->isVisible());
    // Alt+O from another day of the calendar too.
    QVERIFY(run.form->SelectDay(QDate(2009, 1, 14)));
    // Set before the key, because a dialog without a hand is cancelled. Three zeros are valid
    // counts and replace the one wine recorded for today, which the last check reads back as 0.
    run.boxes.AnswerDialogs(typing({"0", "0", "0"}));
    QTest::keyClick(run.form.get(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(run.boxes.Dialogs().size(), 1);
    QCOMPARE(IniDocument(run.folder.Read("Conso.ini")).Value("20/01/2009", "Wine"), QByteArray("0"));
}

// Provides main() with a QApplication and runs the class's slots. The include after it brings in
// the code moc generates for a Q_OBJECT class declared in a .cpp file, and has to follow the
// class.
QTEST_MAIN(TestReportFillIn)
#include "tst_reportfillin.moc"
