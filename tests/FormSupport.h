#pragma once

#include "TestSupport.h"
#include "dialogs/MessageBox.h"
#include "window/MainUnit.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Answers every modal box instead of showing it, and remembers what it was asked.
class DialogRecorder
{
public:
    struct Box
    {
        DialogKind kind;
        QString title;
        QString text;
    };

    DialogRecorder();
    ~DialogRecorder();

    const QList<Box> &Boxes() const { return *m_boxes; }
    QStringList Errors() const;
    void Clear() { m_boxes->clear(); }

private:
    std::shared_ptr<QList<Box>> m_boxes = std::make_shared<QList<Box>>();
};

// One start of the program: its folder, its clock, its boxes and its window.
struct ProgramRun
{
    ProgramFolder folder;
    FakeClock clock{At(2009, 1, 12, 8)};
    DialogRecorder boxes;
    std::unique_ptr<TMainForm> form;

    // Starts the program as the user does: the window is created, runs its start-up and shows unless it closed.
    TMainForm &Start();
    // Starts again as the user would the next time: a fresh window on the same folder.
    TMainForm &Restart();

    // A control of the window, found by its designed name the way a user finds it by its place. A name the window
    // does not have ends the test.
    template <typename Control = QWidget> Control *Find(const char *name) const
    {
        auto *control = form ? form->findChild<Control *>(QLatin1String(name)) : nullptr;
        if (!control) {
            qFatal("the window has no %s", name);
        }
        return control;
    }
    QLineEdit *Field(const char *name) const { return Find<QLineEdit>(name); }
    QPushButton *Button(const char *name) const { return Find<QPushButton>(name); }
    // What a label or a panel shows.
    QString Text(const char *name) const { return Find<QLabel>(name)->text(); }

    // The chart as the screen shows it, and in the words a screen reader gives the user.
    QImage Chart() const;
    QString ChartWords() const;
    // The ten day totals the chart's words list, oldest first; empty before the first analysis.
    QList<qint64> ShownDayTotals() const;
    // The tolerance the chart's words give, as written there; empty before the first analysis.
    QString ShownTolerance() const;

    QByteArray Log() const { return folder.Read("Conso.ini"); }
    QByteArray Value(const QByteArray &section, const QByteArray &key) const;
};

// Types into a field the way the user does, one character at a time.
inline void Type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}
