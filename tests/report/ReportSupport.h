#pragma once

#include "TestSupport.h"
#include "dialogs/MessageBox.h"
#include "history/History.h"
#include "report/window/ReportDialogs.h"
#include "report/window/ReportForm.h"
#include "store/DateText.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Answers the report's boxes instead of showing them: the export dialog gets the answer the test set, the message
// boxes are remembered (a question is answered "Non" unless the test says otherwise), and every other dialog is handed
// to the test's hand, which cancels it unless told otherwise.
class ReportBoxes
{
public:
    // What the user does with a dialog: answers QDialog::Accepted or Rejected.
    using Hand = std::function<int(QDialog &dialog)>;

    ReportBoxes()
    {
        SetExportChooser([state = m_state](QWidget *, const QString &folder, const QString &baseName) {
            state->questions.append(folder + QLatin1Char('|') + baseName);
            return state->answer;
        });
        SetDialogHandler([state = m_state](DialogKind kind, const QString &title, const QString &text) {
            (kind == DialogKind::Question ? state->questionsAsked : state->errors).append(text);
            state->titles.append(title);
        });
        SetQuestionAnswerer([state = m_state](const QString &, const QString &) {
            if (state->meanwhile) {
                state->meanwhile();
            }
            return state->yes;
        });
        SetReportDialogRunner([state = m_state](QDialog &dialog) {
            state->dialogs.append(dialog.windowTitle());
            return state->hand ? state->hand(dialog) : int(QDialog::Rejected);
        });
    }
    ~ReportBoxes()
    {
        SetExportChooser({});
        SetDialogHandler({});
        SetQuestionAnswerer({});
        SetReportDialogRunner({});
    }
    ReportBoxes(const ReportBoxes &) = delete;
    ReportBoxes &operator=(const ReportBoxes &) = delete;

    // What the export dialog answers from now on: a format and a file, or nothing as when the user cancels.
    void AnswerExport(std::optional<ExportTarget> answer) { m_state->answer = std::move(answer); }
    // Each time the dialog was asked: "folder|base name".
    const QStringList &ExportQuestions() const { return m_state->questions; }
    const QStringList &Errors() const { return m_state->errors; }
    // The questions asked, and the answer to those to come: "Oui" when true, after doing what the test says is done
    // while the question is on the screen.
    const QStringList &Questions() const { return m_state->questionsAsked; }
    void AnswerQuestions(bool yes, std::function<void()> meanwhile = {})
    {
        m_state->yes = yes;
        m_state->meanwhile = std::move(meanwhile);
    }
    // The caption of every message box, in order.
    const QStringList &Titles() const { return m_state->titles; }
    // What the user does with each dialog from now on.
    void AnswerDialogs(Hand hand) { m_state->hand = std::move(hand); }
    // Each dialog that opened, by its title.
    const QStringList &Dialogs() const { return m_state->dialogs; }

private:
    struct State
    {
        std::optional<ExportTarget> answer;
        QStringList questions;
        QStringList errors;
        QStringList questionsAsked;
        QStringList titles;
        bool yes = false;
        std::function<void()> meanwhile;
        Hand hand;
        QStringList dialogs;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A first log as the daily window writes it, before any roll-over: PARAM, then a section for each day opened, in
// CRLF. Every such section is a record.
inline QByteArray FirstLog(QDate lastOpened, const QList<std::pair<QDate, DayCounts>> &days)
{
    QByteArray log = "[PARAM]\r\nMonth=" + QByteArray::number(lastOpened.month()) +
                     "\r\nDate=" + DayKey(WallClock(lastOpened)) + "\r\n";
    for (const auto &[date, counts] : days) {
        log += '[' + DayKey(WallClock(date)) + "]\r\nBeer=" + QByteArray::number(counts.beer) +
               "\r\nWine=" + QByteArray::number(counts.wine) + "\r\nAlcool=" + QByteArray::number(counts.alcool) +
               "\r\n";
    }
    return log;
}

// One start of the report: its folder, its clock (21:00 on the day), its boxes and its window.
struct ReportRun
{
    ProgramFolder folder;
    FakeClock clock{At(2009, 1, 20, 21)};
    ReportBoxes boxes;
    std::unique_ptr<TReportForm> form;

    void Today(QDate day) { clock.Set(WallClock(day, QTime(21, 0))); }

    // Creates the window as verres-bilan does, shows it and waits until it has the keyboard. It reads its own folder,
    // or the given one, where another program writes.
    TReportForm &Start(const ProgramFolder *on = nullptr)
    {
        form = std::make_unique<TReportForm>(clock.Clock(), (on ? on : &folder)->Path());
        form->show();
        [&] { QVERIFY(QTest::qWaitForWindowActive(form.get())); }();
        Settle();
        return *form;
    }
    // Lets the window settle its rows: the row above the calendar takes its height in a pass or two of the layouts
    // after the window shows or changes size.
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    // A control found by its object name. A name the window does not have ends the test.
    template <typename Control = QWidget> Control *Find(const char *name) const
    {
        auto *control = form ? form->findChild<Control *>(QLatin1String(name)) : nullptr;
        if (!control) {
            qFatal("the report has no %s", name);
        }
        return control;
    }
    QString Text(const char *name) const { return Find<QLabel>(name)->text(); }
    // What a screen reader reads for a control.
    static QString Spoken(QObject *control, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(text) : QString();
    }

    QTableView *Calendar() const { return Find<QTableView>("Calendar"); }
    // Whether a row of the calendar is a month's band, which spans the seven days.
    bool IsBand(int row) const { return Calendar()->columnSpan(row, 0) == 7; }
    // A day's cell in the calendar, found as a person finds it: under its month's band ("Janvier 2009"), in its day's
    // column, the cell that shows its number ("20", "1er"). Invalid for a day the calendar does not have.
    QModelIndex Cell(QDate day) const
    {
        static const char *const months[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                             "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
        const QString band =
            QString::fromUtf8(months[day.month() - 1]) + QLatin1Char(' ') + QString::number(day.year());
        const QString number = day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day());
        const QAbstractItemModel *model = Calendar()->model();
        bool inMonth = false;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (IsBand(row)) {
                inMonth = model->index(row, 0).data().toString() == band;
            } else if (const QModelIndex cell = model->index(row, day.dayOfWeek() - 1);
                       inMonth && cell.data().toString() == number) {
                return cell;
            }
        }
        return {};
    }
    // What a screen reader reads for a day of the calendar, or for a cell of the weeks table.
    QString SpokenDay(QDate day) const
    {
        const QModelIndex cell = Cell(day);
        return cell.isValid() ? SpokenCell(Calendar(), cell.row(), cell.column()) : QStringLiteral("<no such day>");
    }
    static QString SpokenCell(QTableView *table, int row, int column, QAccessible::Text text = QAccessible::Name)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(table);
        if (!accessible || !accessible->tableInterface()) {
            return QStringLiteral("<no table>");
        }
        QAccessibleInterface *cell = accessible->tableInterface()->cellAt(row, column);
        const QString name = cell ? cell->text(text) : QStringLiteral("<no cell>");
        // Qt's accessible table keeps the cells it made, and hears of a reload only while a screen reader listens,
        // which none does here: it is made afresh for every reading, as a listening reader would find it.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(accessible));
        return name;
    }
    // A row of a table, as it shows.
    static QStringList ShownRow(QTableView *table, int row)
    {
        QStringList cells;
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            cells.append(table->model()->index(row, column).data().toString());
        }
        return cells;
    }
    // The row of the weeks table that shows the week's span ("12 – 18 janv. 2009") in its first cell, as it shows;
    // empty for a week the table does not have.
    QStringList ShownWeek(const QString &span) const
    {
        auto *table = Find<QTableView>("WeeksTable");
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toString() == span) {
                return ShownRow(table, row);
            }
        }
        return {};
    }
};

// Sixteen days from Monday 05/01/2009 to today, Tuesday 20/01/2009, with the default tolerance of 3:
//   - the week of 05/01 recorded whole and within the guideline;
//   - the week of 12/01 with a day not recorded (15/01), a day of four glasses and eleven in all;
//   - the current week, with 19/01 not recorded and today within the tolerance.
inline QByteArray ThreeWeeksLog()
{
    return FirstLog(QDate(2009, 1, 20), {{QDate(2009, 1, 5), {1, 0, 0}},
                                         {QDate(2009, 1, 6), {0, 1, 0}},
                                         {QDate(2009, 1, 7), {0, 0, 1}},
                                         {QDate(2009, 1, 8), {1, 0, 0}},
                                         {QDate(2009, 1, 9), {0, 1, 0}},
                                         {QDate(2009, 1, 10), {0, 0, 0}},
                                         {QDate(2009, 1, 11), {0, 0, 0}},
                                         {QDate(2009, 1, 12), {0, 0, 0}},
                                         {QDate(2009, 1, 13), {1, 1, 0}},
                                         {QDate(2009, 1, 14), {2, 2, 0}},
                                         {QDate(2009, 1, 16), {0, 3, 0}},
                                         {QDate(2009, 1, 17), {1, 1, 0}},
                                         {QDate(2009, 1, 18), {0, 0, 0}},
                                         {QDate(2009, 1, 20), {0, 1, 0}}});
}
