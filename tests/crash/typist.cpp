// A stand-in user for the crash and two-copy tests: it runs the program's real window on an injected clock and
// folder and types into it, telling the test on its standard output what it is about to do. Each line is written
// with one write(2) before the action it announces, so a test that kills the process still holds every line that
// was printed before the kill.
//
//   verres_typist type FOLDER                        for each line "YYYY-MM-DD SEED KEYS" on standard input, a
//                                                    fresh copy types KEYS seeded keystrokes, then Enter
//   verres_typist serve FOLDER YYYY-MM-DD            obeys commands read from standard input, one a line
//   verres_typist hammer FILE SECTION PREFIX COUNT   after one line on standard input, writes COUNT distinct keys
//   verres_typist value FILE SECTION KEY...          prints each value as the program reads it, or <absent>
//   verres_typist contains FILE PART                 succeeds when FILE holds the bytes of PART exactly once

#include "dialogs/MessageBox.h"
#include "store/DateText.h"
#include "store/IniFile.h"
#include "window/MainUnit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    const char *data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, std::size_t(left));
        if (written <= 0) {
            std::_Exit(3);
        }
        data += written;
        left -= written;
    }
}

[[noreturn]] void quit(const QByteArray &why)
{
    say("error " + why);
    std::_Exit(2);
}

// Every box the window would show is a failure here: the test reads it from the output.
void reportBoxes()
{
    SetDialogHandler([](DialogKind, const QString &, const QString &text) { say("box " + text.toUtf8()); });
}

TClock fixedClock(const char *day)
{
    const QDate date = QDate::fromString(QLatin1String(day), Qt::ISODate);
    if (!date.isValid()) {
        quit("bad day");
    }
    return [moment = WallClock(date, QTime(8, 0))] { return moment; };
}

template <typename Control> Control *control(const TMainForm &form, const char *name)
{
    auto *found = form.findChild<Control *>(QLatin1String(name));
    if (!found) {
        quit(QByteArray("no control ") + name);
    }
    return found;
}

struct Window
{
    TMainForm form;
    std::array<QLineEdit *, 3> fields;

    Window(const char *folder, const char *day)
        : form(fixedClock(day), QString::fromLocal8Bit(folder)), fields{control<QLineEdit>(form, "EditNbBeer"),
                                                                        control<QLineEdit>(form, "EditNbWine"),
                                                                        control<QLineEdit>(form, "EditNbAlcool")}
    {}

    // Shows the window; false when the start-up closed it (the day was handled already).
    bool Open()
    {
        say("show");
        form.StartUpAndShow();
        if (form.IsClosed()) {
            say("closed-at-start");
            return false;
        }
        if (!QTest::qWaitForWindowActive(&form)) {
            quit("window never active");
        }
        say("shown");
        return true;
    }

    std::array<QString, 3> Texts() const { return {fields[0]->text(), fields[1]->text(), fields[2]->text()}; }

    // The three counts as the log holds them. The fields hold up to three digits, or nothing, which counts 0.
    static QByteArray Counts(const std::array<QString, 3> &texts)
    {
        QByteArray line;
        for (const QString &text : texts) {
            line += (line.isEmpty() ? "" : " ") + QByteArray::number(text.toInt());
        }
        return line;
    }

    // The keystroke lands at the end of the field's text, as after a click there.
    void Press(QLineEdit *field, Qt::Key key)
    {
        field->setFocus();
        field->end(false);
        QTest::keyClick(field, key);
    }

    void Close()
    {
        say("close " + Counts(Texts()));
        QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!form.IsClosed()) {
            quit("window still open after Enter");
        }
        say("end");
    }
};

int fieldIndex(const std::string &name)
{
    if (name == "beer") {
        return 0;
    }
    if (name == "wine") {
        return 1;
    }
    if (name == "alcool") {
        return 2;
    }
    quit("bad field");
}

// Typed keys and Backspace, at most three digits to a field, drawn from the seed so that a run can be replayed.
void typeSequence(const char *folder, const char *day, std::uint32_t seed, int keys)
{
    Window window(folder, day);
    if (!window.Open()) {
        return;
    }
    std::mt19937 random(seed);
    for (int i = 1; i <= keys; ++i) {
        const int f = int(random() % 3);
        QLineEdit *field = window.fields[std::size_t(f)];
        QString expected = field->text();
        Qt::Key key;
        if (!expected.isEmpty() && (expected.size() >= 3 || random() % 4 == 0)) {
            key = Qt::Key_Backspace;
            expected.chop(1);
        } else {
            const int digit = int(random() % 10);
            key = Qt::Key(Qt::Key_0 + digit);
            expected += QChar(u'0' + digit);
        }
        auto texts = window.Texts();
        const QByteArray before = Window::Counts(texts);
        texts[std::size_t(f)] = expected;
        say("key " + QByteArray::number(i) + " " + before + " > " + Window::Counts(texts));
        window.Press(field, key);
        if (field->text() != expected) {
            quit("the field holds " + field->text().toUtf8() + ", not " + expected.toUtf8());
        }
    }
    window.Close();
}

// Qt starts once; each request "DAY SEED KEYS" then runs in a fresh child process, a whole start of the program
// from its window's creation on, so that hundreds of runs can be killed in the time a few cold starts would take.
int typeServer(int argc, char **argv)
{
    if (argc != 3) {
        quit("usage");
    }
    QApplication application(argc, argv);
    reportBoxes();
    {
        // Fonts and styles load once here rather than in every child. A window that is not shown touches no file.
        Window warmUp(argv[2], "2000-01-01");
        warmUp.form.grab();
    }
    say("ready");
    std::string day;
    std::uint32_t seed = 0;
    int keys = 0;
    // The last child stays a zombie until the next request, so that its number cannot go to another process while
    // the test may still send it SIGKILL.
    pid_t ended = 0;
    const auto reap = [&ended] {
        if (ended > 0) {
            ::waitpid(ended, nullptr, 0);
            ended = 0;
        }
    };
    while (std::cin >> day >> seed >> keys) {
        reap();
        const pid_t child = ::fork();
        if (child < 0) {
            quit("fork");
        }
        if (child == 0) {
            typeSequence(argv[2], day.c_str(), seed, keys);
            std::_Exit(0);
        }
        say("child " + QByteArray::number(child));
        siginfo_t status{};
        while (::waitid(P_PID, id_t(child), &status, WEXITED | WNOWAIT) < 0) {
            if (errno != EINTR) {
                quit("waitid");
            }
        }
        ended = child;
        say(status.si_code == CLD_EXITED ? "status exit " + QByteArray::number(status.si_status)
                                         : "status signal " + QByteArray::number(status.si_status));
    }
    reap();
    return 0;
}

// Commands: "type FIELD TEXT" (characters at the end of the field), "erase FIELD" (one Backspace), "close".
// Each is answered "ok <average panel>|<abstinence panel>" once the window has handled it.
int serve(int argc, char **argv)
{
    if (argc != 4) {
        quit("usage");
    }
    QApplication application(argc, argv);
    reportBoxes();
    Window window(argv[2], argv[3]);
    if (!window.Open()) {
        return 0;
    }
    std::string command;
    while (std::cin >> command) {
        if (command == "close") {
            window.Close();
            return 0;
        }
        std::string field;
        std::cin >> field;
        QLineEdit *target = window.fields[std::size_t(fieldIndex(field))];
        if (command == "type") {
            std::string text;
            std::cin >> text;
            for (const char c : text) {
                window.Press(target, Qt::Key(c));
            }
        } else if (command == "erase") {
            window.Press(target, Qt::Key_Backspace);
        } else {
            quit("bad command");
        }
        QCoreApplication::processEvents();
        say("ok " + control<QLabel>(window.form, "Panel1")->text().toUtf8() + "|" +
            control<QLabel>(window.form, "PanelAbstinence")->text().toUtf8());
    }
    return 0;
}

// Many small writes through one TIniFile, as a window's keystrokes make them.
int hammer(int argc, char **argv)
{
    if (argc != 6) {
        quit("usage");
    }
    TIniFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray section = argv[3];
    const QByteArray prefix = argv[4];
    const int count = std::stoi(argv[5]);
    say("ready");
    std::string go;
    std::getline(std::cin, go);
    for (int i = 0; i < count; ++i) {
        file.WriteString(section, prefix + QByteArray::number(i), QByteArray::number(i * 7));
    }
    say("done");
    return 0;
}

int value(int argc, char **argv)
{
    if (argc < 5 || argc % 2 == 0) {
        quit("usage");
    }
    const TIniFile file(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i + 1 < argc; i += 2) {
        say(file.ReadString(argv[i], argv[i + 1], "<absent>"));
    }
    return 0;
}

// A file's bytes, empty when it cannot be read.
QByteArray bytesOf(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int contains(int argc, char **argv)
{
    if (argc != 4) {
        quit("usage");
    }
    const QByteArray file = bytesOf(argv[2]);
    const QByteArray part = bytesOf(argv[3]);
    const qsizetype at = file.indexOf(part);
    return !part.isEmpty() && at >= 0 && file.indexOf(part, at + 1) < 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "type") {
            return typeServer(argc, argv);
        }
        if (mode == "serve") {
            return serve(argc, argv);
        }
        if (mode == "hammer") {
            return hammer(argc, argv);
        }
        if (mode == "value") {
            return value(argc, argv);
        }
        if (mode == "contains") {
            return contains(argc, argv);
        }
    } catch (const std::exception &error) {
        quit(error.what());
    }
    quit("usage");
}
