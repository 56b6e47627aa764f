#pragma once

#include "TestSupport.h"
#include "window/MainUnit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// One start of the program: its folder, its clock, its boxes and its window.
struct ProgramRun
{
    ProgramFolder folder;
    FakeClock clock{At(2009, 1, 12, 8)};
    DialogRecorder boxes;
    std::unique_ptr<TMainForm> form;

    TMainForm &Start()
    {
        form = std::make_unique<TMainForm>(clock.Clock(), folder.Path());
        form->Show();
        if (form->isVisible()) {
            [&] { QVERIFY(QTest::qWaitForWindowActive(form.get())); }();
        }
        return *form;
    }

    // Starts again as the user would the next time: a fresh window on the same folder.
    TMainForm &Restart()
    {
        form.reset();
        return Start();
    }

    QByteArray Log() const { return folder.Read("Conso.ini"); }
    QByteArray Value(const QByteArray &section, const QByteArray &key) const
    {
        return TIniFile(folder.File("Conso.ini")).ReadString(section, key, "<absent>");
    }
};

// Types into a field the way the user does, one character at a time.
inline void Type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}
