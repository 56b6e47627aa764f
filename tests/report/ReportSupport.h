#pragma once

#include "TestSupport.h"
#include "history/History.h"
#include "report/ReportDialogs.h"
#include "report/ReportForm.h"
#include "store/DateText.h"

#include <QAccessible>
#include <QLabel>
#include <QList>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

// Answers the report's boxes instead of showing them: the export dialog gets the answer the test set, and the error
// boxes are remembered.
class ReportBoxes
{
public:
    ReportBoxes()
    {
        SetExportChooser([state = m_state](QWidget *, const QString &folder, const QString &baseName) {
            state->questions.append(folder + QLatin1Char('|') + baseName);
            return state->answer;
        });
        SetReportErrorHandler([state = m_state](QWidget *, const QString &text) { state->errors.append(text); });
    }
    ~ReportBoxes()
    {
        SetExportChooser({});
        SetReportErrorHandler({});
    }
    ReportBoxes(const ReportBoxes &) = delete;
    ReportBoxes &operator=(const ReportBoxes &) = delete;

    // What the export dialog answers from now on: a format and a file, or nothing as when the user cancels.
    void AnswerExport(std::optional<ExportTarget> answer) { m_state->answer = std::move(answer); }
    // Each time the dialog was asked: "folder|base name".
    const QStringList &ExportQuestions() const { return m_state->questions; }
    const QStringList &Errors() const { return m_state->errors; }

private:
    struct State
    {
        std::optional<ExportTarget> answer;
        QStringList questions;
        QStringList errors;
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

    // Creates the window as verres-bilan does, shows it and waits until it has the keyboard.
    TReportForm &Start()
    {
        form = std::make_unique<TReportForm>(clock.Clock(), folder.Path());
        form->show();
        [&] { QVERIFY(QTest::qWaitForWindowActive(form.get())); }();
        return *form;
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
