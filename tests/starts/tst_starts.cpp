/*
 * Runs the class Starts in process and bash functions in a child process against the same
 * temporary home, and compares the files, messages and systemctl calls that result. Session holds
 * that home: its environment map goes to bash through Run() and to Starts through Places(), so
 * both sides work out the same paths. The usual path through a test is to build a Session, let one
 * side write, record the bytes or the whole tree, let the other side act, and compare.
 * AddManager() adds a user manager where a test needs one; without it, writing the daily start is
 * expected to give StartChange::NotEnabled. Set() and AddManager() come before the Starts or Run()
 * that must see their effect.
 */
#include "TestSupport.h"
#include "starts/Starts.h"
#include "store/Errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The session's autostart entry and the daily start's systemd units, as the settings write and remove them, against
// what ./run's own shell functions (packaging/desktop.sh and packaging/daily.sh) write and remove for the same
// folder, in a home of the test's own.
class TestStarts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls each private slot as a test, once per row of the slot of the same name ending
    // in _data, which is itself not a test; a slot without such a partner runs once. Renaming one
    // of a pair therefore cuts the test off from its rows.
    void filesAreThoseOfRun_data();
    void filesAreThoseOfRun();
    void eitherUndoesTheOther_data();
    void eitherUndoesTheOther();
    void anotherInstallationIsLeftAlone_data();
    void anotherInstallationIsLeftAlone();
    void turningOnReplacesAnotherInstallation();
    void timeReadsBackAsRunReadsIt_data();
    void timeReadsBackAsRunReadsIt();
    void dailyTimeIsHoursAndMinutes_data();
    void dailyTimeIsHoursAndMinutes();
    void unstartableFolderIsRefused_data();
    void unstartableFolderIsRefused();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void userManagerEnablesAndDisables_data();
    void userManagerEnablesAndDisables();
    void managerRefusalIsSaid_data();
    void managerRefusalIsSaid();
    void silentManagerHoldsNothingUp();
};

// Who writes the files, the other one then reading and removing them.
enum class Writer
{
    // In eitherUndoesTheOther() the value also picks the branch of checks: Run makes Starts do the
    // reading and removing, Settings makes bash do it.
    Run,
    Settings,
};
// Lets addColumn(), the table rows and QFETCH carry the enum inside a QVariant. The macro has to
// stand at global scope, which is why these enums are outside the unnamed namespace below.
Q_DECLARE_METATYPE(Writer)

enum class Refusal
{
    // Each value names the operation attempted, then what is made read-only before it. The
    // switches of refusedWriteChangesNothing() turn it into a prepared home, a changed mode and a
    // call, so a new value needs a case in all three.
    AutostartOnConfigReadOnly,
    AutostartOffFolderReadOnly,
    DailyOnUnitsReadOnly,
    DailyOnTimerReadOnly,
    DailyOffUnitsReadOnly,
};
Q_DECLARE_METATYPE(Refusal)

enum class Manager
{
    // Each step adds something: no socket file at all, a socket of another owner beside a working
    // systemctl script, our own socket without that script, then our own socket with it.
    NoSocket,
    AnotherUsersSocket,
    SocketOnly,
    Answers,
};
Q_DECLARE_METATYPE(Manager)

Q_DECLARE_METATYPE(StartChange)

namespace {

struct ShellResult
{
    // -1 stands for a shell that did not end by itself, such as one killed at the timeout in
    // Run(). A real exit code lies between 0 and 255, so the two cannot be confused.
    int status = -1;
    QByteArray output;
};

// A home of the test's own, with a runtime folder, a folder for a stand-in systemctl first on PATH, and optionally XDG
// folders of the user's choosing.
class Session
{
public:
    // The environment starts empty rather than as a copy of the tester's, so variables such as the
    // real XDG_CONFIG_HOME do not reach bash. What a command needs has to be inserted here or with
    // Set().
    explicit Session(bool xdgFolders = false)
    {
        QVERIFY(m_dir.isValid());
        // QTemporaryDir creates its folder for the owner alone, while refusedWriteChangesNothing()
        // later works in this same root under ActAsOrdinaryUser.
        MakeReachableByOrdinaryUser(m_dir.path());
        QDir(m_dir.path()).mkpath(QStringLiteral("home"));
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        // Mode 0700, which the XDG base directory specification demands of XDG_RUNTIME_DIR.
        QFile::setPermissions(Root() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("HOME"), Root() + QStringLiteral("/home"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Root() + QStringLiteral("/run"));
        // The session's bin comes first so that the systemctl script written by AddManager() wins
        // over the system's. The rest of the real PATH has to follow, as bash and the tools its
        // functions call are found there.
        m_environment.insert(QStringLiteral("PATH"), Root() + QStringLiteral("/bin:") +
                                                         qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
        m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        m_environment.insert(QStringLiteral("CALLS"), Root() + QStringLiteral("/systemctl.log"));
        // Both names hold a space, so a path left unquoted in the shell functions would split in
        // two. Without this flag the variables stay unset, and ConfigHome() and DataHome() fall
        // back to the defaults under home.
        if (xdgFolders) {
            m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Root() + QStringLiteral("/config home"));
            m_environment.insert(QStringLiteral("XDG_DATA_HOME"), Root() + QStringLiteral("/data home"));
        }
        // Has to come after the XDG variables, since UnitFolder() reads XDG_CONFIG_HOME from this
        // same map. Inserted earlier, UNITS would point to home/.config/systemd/user even with XDG
        // folders, and the systemctl script would note the timer as absent.
        m_environment.insert(QStringLiteral("UNITS"), UnitFolder());
    }
    ~Session()
    {
        // The descriptor is -1 unless AddManager() opened a socket. The socket's file needs no
        // removal of its own, as it lies in m_dir, which is destroyed after this body.
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    // The descriptor has one owner: a copy would close the same number a second time, perhaps
    // after it had been given to something else.
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString Root() const { return m_dir.path(); }
    // The tests that change a variable with Set() do so before the Places() call whose result must
    // show it; managerRefusalIsSaid() builds a second Starts for that reason.
    SessionPlaces Places() const { return {m_environment, {}}; }
    void Set(const QString &name, const QString &value) { m_environment.insert(name, value); }

    QString ConfigHome() const
    {
        // The same fallback as the XDG specification's: with the variable unset, the autostart
        // entry is expected at home/.config/autostart/verres.desktop.
        return m_environment.value(QStringLiteral("XDG_CONFIG_HOME"), Root() + QStringLiteral("/home/.config"));
    }
    QString DataHome() const
    {
        return m_environment.value(QStringLiteral("XDG_DATA_HOME"), Root() + QStringLiteral("/home/.local/share"));
    }
    QString Autostart() const { return ConfigHome() + QStringLiteral("/autostart/verres.desktop"); }
    QString UnitFolder() const { return ConfigHome() + QStringLiteral("/systemd/user"); }
    QString Timer() const { return UnitFolder() + QStringLiteral("/verres.timer"); }
    QString Service() const { return UnitFolder() + QStringLiteral("/verres.service"); }
    // The link that systemctl enable makes for a timer wanted by timers.target. The script from
    // AddManager() makes no such link, so a test that needs one creates it itself.
    QString WantsLink() const { return UnitFolder() + QStringLiteral("/timers.target.wants/verres.timer"); }
    // systemd keeps here the last time a persistent timer fired, as an empty file whose date
    // counts. It belongs under the data folder, not beside the units.
    QString Stamp() const { return DataHome() + QStringLiteral("/systemd/timers/stamp-verres.timer"); }

    // ./run's functions, sourced as ./run sources them, run with bash in this session: commands get the packaging
    // folder as $0 and the arguments as "$@".
    ShellResult Run(const QString &commands, const QStringList &arguments = {}) const
    {
        QProcess shell;
        shell.setProcessEnvironment(m_environment);
        // Error text joins the normal output, so a failed check can print it and the searches for
        // "another copy" find it on either channel.
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(
            QStringLiteral("bash"),
            QStringList{QStringLiteral("-c"),
                        QStringLiteral("set -euo pipefail; source \"$0/desktop.sh\"; source \"$0/daily.sh\"; ") +
                            commands,
                        QStringLiteral(VERRES_PACKAGING)} +
                arguments);
        // The second wait, after the kill, lets QProcess take note of the end; exitStatus() is
        // then CrashExit and the result's status is -1.
        if (!shell.waitForFinished(60000)) {
            shell.kill();
            shell.waitForFinished();
        }
        return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1, shell.readAll()};
    }

    // A user manager, played by its socket and a stand-in for systemctl that notes every call and whether the timer
    // was on disk then; it fails the call named by MANAGER_FAILS, and never answers with MANAGER_HANGS. Another
    // user's socket is no manager of ours, nor is a socket nothing answers at.
    void AddManager(Manager manager)
    {
        if (manager == Manager::NoSocket) {
            return;
        }
        const QByteArray socketPath = QFile::encodeName(Root() + QStringLiteral("/run/systemd/private"));
        QDir().mkpath(Root() + QStringLiteral("/run/systemd"));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The zeroed structure supplies the final NUL, which memcpy does not copy. That is why the
        // length check is strict: on Linux sun_path holds 108 bytes, so a path of 107 fits and one
        // of 108 is turned down.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(socketPath.size() < qsizetype(sizeof address.sun_path));
        std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
        // bind() is what creates the socket file. The descriptor is kept in m_socket until the
        // Session ends.
        QVERIFY(::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        // Giving a file away takes root, so the test skips this case for others before calling
        // here. The method then goes on to write the script: a systemctl that would answer is on
        // PATH, and only the socket's owner tells that it must not be asked.
        if (manager == Manager::AnotherUsersSocket) {
            QVERIFY(::chown(socketPath.constData(), 65534, 65534) == 0);
        }
        if (manager == Manager::SocketOnly) {
            return;
        }
        QFile systemctl(Root() + QStringLiteral("/bin/systemctl"));
        QVERIFY(systemctl.open(QIODevice::WriteOnly));
        // The call is noted before the script hangs or fails, so it shows in the log either way;
        // "systemctl --user daemon-reload" with the timer on disk gives "--user daemon-reload
        // (timer present)". exec makes sleep take over the script's own process, so killing that
        // process leaves no sleep behind. The spaces around MANAGER_FAILS make it match a whole
        // argument: "enable" fails the enable call but not "--user show". In other cases the
        // script prints nothing and ends with 0.
        systemctl.write("#!/bin/bash\n"
                        "[ -e \"$UNITS/verres.timer\" ] && timer=present || timer=absent\n"
                        "echo \"$* (timer $timer)\" >>\"$CALLS\"\n"
                        "[ -z \"${MANAGER_HANGS:-}\" ] || exec sleep 600\n"
                        "if [ -n \"${MANAGER_FAILS:-}\" ] && [[ \" $* \" == *\" $MANAGER_FAILS \"* ]]; then\n"
                        "    echo \"Failed to $MANAGER_FAILS unit: Access denied\" >&2\n"
                        "    exit 1\n"
                        "fi\n");
        // The text has to reach the disk before the first call, and Linux can refuse to execute a
        // file still open for writing.
        systemctl.close();
        QVERIFY(systemctl.setPermissions(systemctl.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeOther));
    }

    // What systemctl was asked since the last look, questions about the manager aside.
    QStringList Calls() const
    {
        QFile log(m_environment.value(QStringLiteral("CALLS")));
        QStringList calls;
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : log.readAll().split('\n')) {
                // Calls that begin with "--user show" are left out, so the tests do not depend on
                // whether or how often a side asks about the manager.
                if (!line.isEmpty() && !line.startsWith("--user show ")) {
                    calls.append(QString::fromUtf8(line));
                }
            }
            log.remove();
        }
        return calls;
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    int m_socket = -1;
};

// A file that is missing or cannot be read gives the same empty array as an empty file. Two
// missing files would thus compare equal, so a test has to check first that the expected bytes are
// not empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders as needed and replaces the previous content entirely.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file, folder and link under root, with the bytes of each file: compared before and after, it shows that
// nothing was written or removed.
QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> entries;
    // Hidden is needed to enter .config and .local, and System to list links whose target is gone.
    // Links to folders are not followed, so the walk stays under root.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // The link test has to come first, as isDir() follows links: a link to a folder would
        // otherwise be recorded as a folder, and a change of its target would go unseen.
        entries.insert(path.mid(root.size()), info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
                                              : info.isDir()   ? QByteArray("folder")
                                                               : bytesOf(path));
    }
    return entries;
}

QString refusedMessage(const QString &path)
{
    return QStringLiteral("Impossible d'écrire dans %1").arg(path);
}

// The program folders of the tables: names a shell, a desktop entry or systemd could misread.
void addTrickyFolders()
{
    QTest::newRow("plain") << QStringLiteral("verres");
    QTest::newRow("spaces") << QStringLiteral("mes programmes");
    QTest::newRow("apostrophe and accent") << QStringLiteral("l'été");
    QTest::newRow("double quotes") << QStringLiteral("\"copie\"");
    // If anything expanded these, the folder named in the file would differ from the one given.
    QTest::newRow("dollars") << QStringLiteral("$HOME ${HOME} $$");
    QTest::newRow("backquotes") << QStringLiteral("`id`");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("final backslash") << QStringLiteral("fin\\");
    // The C++ string holds the backslashes themselves, eight characters in all, not the letter A
    // and a line feed. A reader that decodes escapes once too often would change the path.
    QTest::newRow("escapes") << QStringLiteral("\\x41\\n");
    QTest::newRow("shell words") << QStringLiteral("x ; y & z");
    QTest::newRow("margins") << QStringLiteral(" marges ");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    // The z also ends the escape: \x takes every hexadecimal digit that follows, so a letter from
    // a to f there would become part of the character's number.
    QTest::newRow("control") << QStringLiteral("a\x01z");
    QTest::newRow("delete") << QStringLiteral("a\x7fz");
    QTest::newRow("next line, a C1 control") << QStringLiteral("a\u0085z");
    QTest::newRow("line separator") << QStringLiteral("a\u2028z");
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0z");
    QTest::newRow("all at once") << QStringLiteral("l'été $HOME \"copie\" a\\b `x` & c");
}

} // namespace

void TestStarts::filesAreThoseOfRun_data()
{
    QTest::addColumn<QString>("folderName");
    addTrickyFolders();
}

// Byte for byte what ./run writes for the same folder, at every time of day's edges, in XDG folders of the user's
// choosing as well.
void TestStarts::filesAreThoseOfRun()
{
    QFETCH(QString, folderName);
    for (const bool xdgFolders : {false, true}) {
        Session session(xdgFolders);
        // The folder is never created here: the files depend on the path's text alone.
        const QString folder = session.Root() + QLatin1Char('/') + folderName;
        for (const QString &time : {QStringLiteral("00:00"), QStringLiteral("07:30"), QStringLiteral("23:59")}) {
            const ShellResult run = session.Run(QStringLiteral("install_autostart_entry \"$1/verres\"; "
                                                               "install_daily \"$1/verres\" \"$2\""),
                                                {folder, time});
            QVERIFY2(run.status == 0, run.output.constData());
            const QByteArray entry = bytesOf(session.Autostart());
            const QByteArray service = bytesOf(session.Service());
            const QByteArray timer = bytesOf(session.Timer());
            // Without this check, files that neither side wrote would pass the comparisons below,
            // since bytesOf() gives an empty array for both.
            QVERIFY(!entry.isEmpty() && !service.isEmpty() && !timer.isEmpty());
            // Taking away what bash wrote leaves Starts nothing to lean on: the bytes compared
            // below can only be its own. On the next time of day, bash in turn writes over the
            // files Starts left.
            for (const QString &file : {session.Autostart(), session.Service(), session.Timer()}) {
                QVERIFY(QFile::remove(file));
            }

            const Starts starts(folder, session.Places());
            QCOMPARE(starts.SetAutostart(true).change, StartChange::Done);
            // This Session has no manager, so NotEnabled is the success expected here: both units
            // are written, and nothing enables them.
            QCOMPARE(starts.SetDailyTime(time).change, StartChange::NotEnabled);
            QCOMPARE(bytesOf(session.Autostart()), entry);
            QCOMPARE(bytesOf(session.Service()), service);
            QCOMPARE(bytesOf(session.Timer()), timer);
        }
    }
}

void TestStarts::eitherUndoesTheOther_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("./run writes, the settings remove") << Writer::Run << QStringLiteral("verres") << false;
    QTest::newRow("the settings write, ./run removes") << Writer::Settings << QStringLiteral("verres") << false;
    // The daily service starts the program through a shell there.
    QTest::newRow("./run writes, the settings remove, odd name")
        << Writer::Run << QStringLiteral("l'été \"copie\" a\\b") << false;
    QTest::newRow("the settings write, ./run removes, odd name")
        << Writer::Settings << QStringLiteral("l'été \"copie\" a\\b") << false;
    // ./run names the folder by the path it was given, links and all, while the program knows its folder with its
    // links resolved (a home folder under a link, as on Fedora Silverblue).
    QTest::newRow("./run writes through a link, the settings remove")
        << Writer::Run << QStringLiteral("verres") << true;
    QTest::newRow("the settings write, ./run removes through a link")
        << Writer::Settings << QStringLiteral("verres") << true;
}

void TestStarts::eitherUndoesTheOther()
{
    QFETCH(Writer, writer);
    QFETCH(QString, folderName);
    QFETCH(bool, throughLink);

    Session session;
    const QString folder = session.Root() + QLatin1Char('/') + folderName;
    QVERIFY(QDir().mkpath(folder));
    write(folder + QStringLiteral("/verres"), "");
    // Two names for one folder: bash gets runFolder, which may go through the link, while Starts
    // gets the real path. With throughLink false they are the same string.
    QString runFolder = folder;
    if (throughLink) {
        runFolder = session.Root() + QStringLiteral("/lien");
        QVERIFY(QFile::link(folder, runFolder));
    }
    // Every ./run writes the menu entries.
    QVERIFY(session.Run(QStringLiteral("install_menu_entries \"$1\""), {runFolder}).status == 0);
    const Starts starts(folder, session.Places());

    if (writer == Writer::Run) {
        const ShellResult run = session.Run(
            QStringLiteral("install_autostart_entry \"$1/verres\"; install_daily \"$1/verres\" 20:00"), {runFolder});
        QVERIFY2(run.status == 0, run.output.constData());
        // As a user manager leaves them once it has enabled the timer and fired it.
        QVERIFY(QDir().mkpath(QFileInfo(session.WantsLink()).path()));
        // The arguments are target, then link name. With no manager in this Session, the link and
        // the stamp have to be made by hand.
        QVERIFY(QFile::link(session.Timer(), session.WantsLink()));
        write(session.Stamp(), "");

        const StartsState state = starts.State();
        QVERIFY(state.autostart);
        QVERIFY(!state.autostartOther);
        QVERIFY(state.daily);
        QCOMPARE(state.dailyTime, QStringLiteral("20:00"));
        // No manager can be asked here, so this has to be read from what is on disk.
        QVERIFY(state.dailyEnabled);
        QVERIFY(!state.dailyOther);

        QCOMPARE(starts.SetAutostart(false).change, StartChange::Done);
        // Without a manager the removal still counts as Done, unlike the writing, because nothing
        // is left to ask of one.
        QCOMPARE(starts.RemoveDaily().change, StartChange::Done);
    } else {
        QCOMPARE(starts.SetAutostart(true).change, StartChange::Done);
        QCOMPARE(starts.SetDailyTime(QStringLiteral("20:00")).change, StartChange::NotEnabled);
        // ./run's upgrade finds them its own, and keeps them.
        ShellResult run = session.Run(QStringLiteral("entry_starts \"$AUTOSTART_ENTRY\" \"$1/verres\" && "
                                                     "daily_starts \"$1/verres\" && [ \"$(daily_time)\" == 20:00 ]"),
                                      {runFolder});
        QVERIFY2(run.status == 0, run.output.constData());
        run = session.Run(QStringLiteral("remove_entry \"$AUTOSTART_ENTRY\" \"$1/verres\"; remove_daily \"$1/verres\""),
                          {runFolder});
        QVERIFY2(run.status == 0, run.output.constData());
        // A status of 0 is not enough: remove_daily also ends with 0 when it leaves another
        // installation's units in place, and only its words tell, as
        // anotherInstallationIsLeftAlone() shows.
        QVERIFY2(!run.output.contains("another copy"), run.output.constData());
    }
    for (const QString &file :
         {session.Autostart(), session.Timer(), session.Service(), session.Stamp(), session.WantsLink()}) {
        // Both questions are needed for the wants link: once the timer is gone, exists() follows
        // the link and answers false even if the link itself was left behind.
        QVERIFY2(!QFileInfo(file).exists() && !QFileInfo(file).isSymLink(), qPrintable(file));
    }
    const StartsState state = starts.State();
    QVERIFY(!state.autostart && !state.daily && !state.autostartOther && !state.dailyOther);
}

void TestStarts::anotherInstallationIsLeftAlone_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::newRow("./run's files of another installation") << Writer::Run;
    QTest::newRow("the settings' files of another installation") << Writer::Settings;
}

// Only one autostart entry and one daily start fit in a home: removing them for one installation leaves those of
// another alone, whoever wrote them.
void TestStarts::anotherInstallationIsLeftAlone()
{
    QFETCH(Writer, writer);
    Session session;
    const QString thisFolder = session.Root() + QStringLiteral("/cette installation");
    const QString otherFolder = session.Root() + QStringLiteral("/l'autre");

    if (writer == Writer::Run) {
        QVERIFY(session
                    .Run(QStringLiteral("install_autostart_entry \"$1/verres\"; install_daily \"$1/verres\" 21:15"),
                         {otherFolder})
                    .status == 0);
    } else {
        const Starts other(otherFolder, session.Places());
        QCOMPARE(other.SetAutostart(true).change, StartChange::Done);
        QCOMPARE(other.SetDailyTime(QStringLiteral("21:15")).change, StartChange::NotEnabled);
    }
    // Taken between the writing and the attempted removal, so the comparison at the end covers the
    // bytes, the folders and any file that would be added.
    const QMap<QString, QByteArray> before = tree(session.Root() + QStringLiteral("/home"));

    if (writer == Writer::Run) {
        const Starts starts(thisFolder, session.Places());
        const StartsState state = starts.State();
        QVERIFY(!state.autostart);
        // The other installation is reported by the path of its program, not of its folder, while
        // the messages below need only contain the folder.
        QCOMPARE(state.autostartOther, otherFolder + QStringLiteral("/verres"));
        QVERIFY(!state.daily);
        QCOMPARE(state.dailyOther, otherFolder + QStringLiteral("/verres"));

        const StartOutcome autostart = starts.SetAutostart(false);
        QCOMPARE(autostart.change, StartChange::LeftAlone);
        QVERIFY2(autostart.message.contains(otherFolder), qPrintable(autostart.message));
        const StartOutcome daily = starts.RemoveDaily();
        QCOMPARE(daily.change, StartChange::LeftAlone);
        QVERIFY2(daily.message.contains(otherFolder), qPrintable(daily.message));
    } else {
        // remove_entry fails on another installation's entry, and the "||" keeps set -e from
        // ending the shell before remove_daily runs.
        const ShellResult run = session.Run(
            QStringLiteral("remove_entry \"$AUTOSTART_ENTRY\" \"$1/verres\" || echo \"$AUTOSTART_ENTRY starts another "
                           "copy\"; remove_daily \"$1/verres\""),
            {thisFolder});
        QVERIFY2(run.status == 0, run.output.constData());
        // One mention comes from the echo above, for the autostart entry, and one from
        // remove_daily itself, for the daily start.
        QCOMPARE(run.output.count("starts another copy"), 2);
    }
    QCOMPARE(tree(session.Root() + QStringLiteral("/home")), before);
}

// As ./run --autostart and --daily: one installation's start takes the place of another's, with a word.
void TestStarts::turningOnReplacesAnotherInstallation()
{
    Session session;
    const QString thisFolder = session.Root() + QStringLiteral("/cette installation");
    const QString otherFolder = session.Root() + QStringLiteral("/l'autre");
    QVERIFY(session
                .Run(QStringLiteral("install_autostart_entry \"$1/verres\"; install_daily \"$1/verres\" 21:15"),
                     {otherFolder})
                .status == 0);

    const Starts starts(thisFolder, session.Places());
    const StartOutcome autostart = starts.SetAutostart(true);
    QCOMPARE(autostart.change, StartChange::Done);
    QVERIFY2(autostart.message.contains(otherFolder), qPrintable(autostart.message));
    const StartOutcome daily = starts.SetDailyTime(QStringLiteral("06:00"));
    QCOMPARE(daily.change, StartChange::NotEnabled);
    const StartsState state = starts.State();
    // Only one of the two can describe an entry: now that it starts this installation, the path of
    // another must be gone.
    QVERIFY(state.autostart && !state.autostartOther);
    QVERIFY(state.daily && !state.dailyOther);
    QCOMPARE(state.dailyTime, QStringLiteral("06:00"));
}

void TestStarts::timeReadsBackAsRunReadsIt_data()
{
    // An empty array stands for no timer file at all, and an empty time for a timer from which no
    // single daily time can be read.
    QTest::addColumn<QByteArray>("timer");
    QTest::addColumn<QString>("time");

    QTest::newRow("as written") << QByteArray("[Timer]\nOnCalendar=*-*-* 20:00:00\nPersistent=true\n")
                                << QStringLiteral("20:00");
    QTest::newRow("no final line feed") << QByteArray("[Timer]\nOnCalendar=*-*-* 07:05:00") << QStringLiteral("07:05");
    // The carriage return stays at the end of the line, so the value is no longer exactly a time
    // and the line is not accepted.
    QTest::newRow("CRLF") << QByteArray("[Timer]\r\nOnCalendar=*-*-* 20:00:00\r\n") << QString();
    QTest::newRow("two times") << QByteArray("OnCalendar=*-*-* 20:00:00\nOnCalendar=*-*-* 08:00:00\n") << QString();
    QTest::newRow("on weekdays only") << QByteArray("OnCalendar=Mon..Fri *-*-* 20:00:00\n") << QString();
    QTest::newRow("with seconds") << QByteArray("OnCalendar=*-*-* 20:00:30\n") << QString();
    QTest::newRow("not a time") << QByteArray("OnCalendar=*-*-* 25:00:00\n") << QString();
    QTest::newRow("no timer") << QByteArray() << QString();
}

// The time a daily service of this installation is set to, as ./run reads it back to keep it on an upgrade: a timer
// changed by hand has none, and ./run leaves it as it is.
void TestStarts::timeReadsBackAsRunReadsIt()
{
    QFETCH(QByteArray, timer);
    QFETCH(QString, time);

    Session session;
    const QString folder = session.Root() + QStringLiteral("/verres");
    const Starts starts(folder, session.Places());
    // Writes the service, which is what makes State() report a daily start below even when the
    // timer is missing. 12:00 appears in no row, so a time that was remembered rather than read
    // from the file would show.
    QCOMPARE(starts.SetDailyTime(QStringLiteral("12:00")).change, StartChange::NotEnabled);
    if (timer.isEmpty()) {
        QVERIFY(QFile::remove(session.Timer()));
    } else {
        write(session.Timer(), timer);
    }
    // Only the printed text is compared, not the status: for a timer without a readable time
    // nothing is printed, which equals the row's empty string.
    const ShellResult run = session.Run(QStringLiteral("daily_time || true"));
    QCOMPARE(QString::fromUtf8(run.output.trimmed()), time);

    const StartsState state = starts.State();
    QVERIFY(state.daily);
    // value_or() turns an absent time into an empty string, the form the table uses for it.
    QCOMPARE(state.dailyTime.value_or(QString()), time);
}

void TestStarts::dailyTimeIsHoursAndMinutes_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("valid");

    for (const char *time : {"00:00", "09:05", "19:59", "20:00", "23:59"}) {
        QTest::newRow(time) << QString::fromLatin1(time) << true;
    }
    // Some of these look right to the eye or to a loose check: full-width and Arabic-Indic digits
    // are digits to Unicode, and "2O:00" has a letter O. The last one ends in a line feed, which a
    // pattern anchored with "$" can let through.
    for (const QString &time :
         {QStringLiteral("24:00"), QStringLiteral("7:30"), QStringLiteral("07:60"), QStringLiteral("0730"),
          QStringLiteral("07:30:00"), QString(), QStringLiteral(" 07:30"), QStringLiteral("07:30 "),
          QStringLiteral("7h30"), QStringLiteral("２０:００"), QStringLiteral("٠٧:٣٠"), QStringLiteral("2O:00"),
          QStringLiteral("-1:00"), QStringLiteral("07:3"), QStringLiteral("07:30\n")}) {
        // The quotation marks make margins visible in the row's name and give the empty string a
        // name of its own.
        QTest::newRow(qPrintable(QStringLiteral("«%1»").arg(time))) << time << false;
    }
}

// The rule of ./run --daily, whose refusal changes nothing.
void TestStarts::dailyTimeIsHoursAndMinutes()
{
    QFETCH(QString, time);
    QFETCH(bool, valid);

    Session session;
    QCOMPARE(session.Run(QStringLiteral("daily_time_valid \"$1\""), {time}).status == 0, valid);
    const Starts starts(session.Root() + QStringLiteral("/verres"), session.Places());
    const StartOutcome outcome = starts.SetDailyTime(time);
    if (valid) {
        QCOMPARE(outcome.change, StartChange::NotEnabled);
        // Seconds are added as 00, so 09:05 has to give the line "OnCalendar=*-*-* 09:05:00".
        QVERIFY(bytesOf(session.Timer()).contains("OnCalendar=*-*-* " + time.toUtf8() + ":00\n"));
    } else {
        QCOMPARE(outcome.change, StartChange::Refused);
        QVERIFY2(outcome.message.contains(QStringLiteral("HH:MM")), qPrintable(outcome.message));
        // A new Session has an empty home without .config, so the refusal must come before even a
        // folder is created.
        QVERIFY(!QFileInfo::exists(session.ConfigHome()));
    }
}

void TestStarts::unstartableFolderIsRefused_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::newRow("percent") << QStringLiteral("100%");
    QTest::newRow("line feed") << QStringLiteral("ligne\ncoupée");
    QTest::newRow("final line feed") << QStringLiteral("fin\n");
}

// No desktop entry can start a program whose path holds a line break, nor, for GLib, a "%": ./run refuses to install
// there, and the settings write nothing that could not start it.
void TestStarts::unstartableFolderIsRefused()
{
    QFETCH(QString, folderName);
    Session session;
    const Starts starts(session.Root() + QLatin1Char('/') + folderName, session.Places());
    // Both calls are made, in this order, while the list is built, before the first check runs.
    // The absence of the configuration folder below therefore answers for the two together.
    for (const StartOutcome &outcome : {starts.SetAutostart(true), starts.SetDailyTime(QStringLiteral("20:00"))}) {
        QCOMPARE(outcome.change, StartChange::Refused);
        QVERIFY2(outcome.message.contains(QStringLiteral("autre dossier")), qPrintable(outcome.message));
    }
    QVERIFY(!QFileInfo::exists(session.ConfigHome()));
}

void TestStarts::refusedWriteChangesNothing_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("autostart on, configuration folder read-only") << Refusal::AutostartOnConfigReadOnly;
    QTest::newRow("autostart off, its folder read-only") << Refusal::AutostartOffFolderReadOnly;
    QTest::newRow("daily start on, units' folder read-only") << Refusal::DailyOnUnitsReadOnly;
    // The service is written, then the timer refused: the service goes back to what it was.
    QTest::newRow("daily start on, timer read-only") << Refusal::DailyOnTimerReadOnly;
    QTest::newRow("daily start off, units' folder read-only") << Refusal::DailyOffUnitsReadOnly;
}

// A write the system refuses throws the store's French message, naming the file, and every file stays as it was.
void TestStarts::refusedWriteChangesNothing()
{
    QFETCH(Refusal, refusal);
    Session session;
    const QString folder = session.Root() + QStringLiteral("/verres");
    const Starts starts(folder, session.Places());
    // Takes a folder or an existing file and creates the folder if it is missing. Mode 0555 still
    // lets tree() list and enter a folder but allows no entry to be added or removed; 0444 does
    // the same for a file's content.
    const auto readOnly = [](const QString &path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).isFile() ? QFileInfo(path).path() : path));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0555 : 0444) == 0);
    };

    QString refused;
    // What the case needs on disk is written here, while everything is still writable, and refused
    // receives the path the error message must name.
    switch (refusal) {
    case Refusal::AutostartOnConfigReadOnly:
        refused = session.Autostart();
        break;
    case Refusal::AutostartOffFolderReadOnly:
        QCOMPARE(starts.SetAutostart(true).change, StartChange::Done);
        refused = session.Autostart();
        break;
    case Refusal::DailyOnUnitsReadOnly:
        refused = session.Service();
        break;
    case Refusal::DailyOnTimerReadOnly: {
        // Units an older install left, the service without what a newer one adds.
        QCOMPARE(starts.SetDailyTime(QStringLiteral("07:30")).change, StartChange::NotEnabled);
        // Makes the service on disk differ from the one SetDailyTime() is about to write. If they
        // were the same, a service that was rewritten and not put back would leave the tree
        // unchanged and go unnoticed.
        write(session.Service(), bytesOf(session.Service()).replace("PartOf=graphical-session.target\n", ""));
        refused = session.Timer();
        break;
    }
    case Refusal::DailyOffUnitsReadOnly:
        QCOMPARE(starts.SetDailyTime(QStringLiteral("07:30")).change, StartChange::NotEnabled);
        // The timer, not the service, is the file the removal is expected to name.
        refused = session.Timer();
        break;
    }
    // Mode bits do not hold root back, so under root the changes below would refuse nothing. The
    // object has to exist before readOnly() and the calls, and it lives until the function
    // returns, past the last tree().
    const ActAsOrdinaryUser user(session.Root());
    switch (refusal) {
    case Refusal::AutostartOnConfigReadOnly:
        readOnly(session.ConfigHome());
        break;
    case Refusal::AutostartOffFolderReadOnly:
        readOnly(QFileInfo(session.Autostart()).path());
        break;
    case Refusal::DailyOnUnitsReadOnly:
    case Refusal::DailyOffUnitsReadOnly:
        readOnly(session.UnitFolder());
        break;
    case Refusal::DailyOnTimerReadOnly:
        // The folder stays writable here, so the service can be written first and the refusal
        // falls on the timer alone.
        readOnly(session.Timer());
        break;
    }
    // Has to follow readOnly(), which may itself create the folder it protects.
    const QMap<QString, QByteArray> before = tree(session.Root() + QStringLiteral("/home"));

    try {
        switch (refusal) {
        case Refusal::AutostartOnConfigReadOnly:
            starts.SetAutostart(true);
            break;
        case Refusal::AutostartOffFolderReadOnly:
            starts.SetAutostart(false);
            break;
        case Refusal::DailyOnUnitsReadOnly:
        case Refusal::DailyOnTimerReadOnly:
            starts.SetDailyTime(QStringLiteral("20:00"));
            break;
        case Refusal::DailyOffUnitsReadOnly:
            starts.RemoveDaily();
            break;
        }
        // Reached only if the call did not throw.
        QFAIL("the write was not refused");
    } catch (const EIniFileException &e) {
        QCOMPARE(e.Message(), refusedMessage(refused));
    }
    QCOMPARE(tree(session.Root() + QStringLiteral("/home")), before);
}

void TestStarts::userManagerEnablesAndDisables_data()
{
    QTest::addColumn<Manager>("manager");
    QTest::addColumn<StartChange>("written");
    // The lines expected from Calls(), in order. The note on the timer ties each call to the
    // files: "present" on the disable call shows that it came before the deletion, "absent" on the
    // reload that it came after.
    QTest::addColumn<QStringList>("enableCalls");
    QTest::addColumn<QStringList>("disableCalls");

    QTest::newRow("no manager") << Manager::NoSocket << StartChange::NotEnabled << QStringList() << QStringList();
    QTest::newRow("another user's manager")
        << Manager::AnotherUsersSocket << StartChange::NotEnabled << QStringList() << QStringList();
    // The system's own systemctl, if any, finds no manager there.
    QTest::newRow("a socket no manager answers at")
        << Manager::SocketOnly << StartChange::NotEnabled << QStringList() << QStringList();
    // The units are reloaded, then the timer enabled; the timer is disabled while its unit is still there, then the
    // manager reloads.
    QTest::newRow("a manager answers")
        << Manager::Answers << StartChange::Done
        << QStringList{QStringLiteral("--user daemon-reload (timer present)"),
                       QStringLiteral("--user enable --now verres.timer (timer present)")}
        << QStringList{QStringLiteral("--user disable --now verres.timer (timer present)"),
                       QStringLiteral("--user daemon-reload (timer absent)")};
}

// The daily start enabled through the user manager when one answers, and saying so when none does; as ./run, whose
// calls the same stand-in sees.
void TestStarts::userManagerEnablesAndDisables()
{
    QFETCH(Manager, manager);
    QFETCH(StartChange, written);
    QFETCH(QStringList, enableCalls);
    QFETCH(QStringList, disableCalls);

    // Has to come before AddManager(), whose chown() would otherwise fail the test instead of
    // skipping it.
    if (manager == Manager::AnotherUsersSocket && ::geteuid() != 0) {
        QSKIP("only root can give a socket to another user");
    }
    Session session;
    session.AddManager(manager);
    const QString folder = session.Root() + QStringLiteral("/verres");
    const Starts starts(folder, session.Places());
    QCOMPARE(starts.State().userManager, manager == Manager::Answers);

    const StartOutcome outcome = starts.SetDailyTime(QStringLiteral("20:00"));
    QCOMPARE(outcome.change, written);
    // The units are written whether or not a manager takes them up.
    QVERIFY(QFileInfo::exists(session.Timer()) && QFileInfo::exists(session.Service()));
    if (written == StartChange::NotEnabled) {
        QVERIFY2(outcome.message.contains(QStringLiteral("pas encore activé")), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(QStringLiteral("« systemctl --user enable --now verres.timer »")),
                 qPrintable(outcome.message));
    } else {
        QVERIFY2(outcome.message.contains(QStringLiteral("chaque jour à 20:00")), qPrintable(outcome.message));
    }
    // Reading the calls also clears them, so the next look holds only those of RemoveDaily().
    // Dropping this line would mix the two lists.
    QCOMPARE(session.Calls(), enableCalls);
    QCOMPARE(starts.RemoveDaily().change, StartChange::Done);
    QVERIFY(!QFileInfo::exists(session.Timer()) && !QFileInfo::exists(session.Service()));
    QCOMPARE(session.Calls(), disableCalls);

    // ./run asks the same of the same manager.
    const ShellResult run = session.Run(QStringLiteral("install_daily \"$1\" 20:00; remove_daily \"$1\""),
                                        {folder + QStringLiteral("/verres")});
    QVERIFY2(run.status == 0, run.output.constData());
    // Enabling and disabling ran in one shell with no look between them, hence the two lists
    // joined.
    QCOMPARE(session.Calls(), enableCalls + disableCalls);
}

void TestStarts::managerRefusalIsSaid_data()
{
    QTest::addColumn<QString>("fails");
    QTest::newRow("enabling") << QStringLiteral("enable");
    QTest::newRow("disabling") << QStringLiteral("disable");
}

// A manager that refuses to enable the timer leaves the units written, and one that refuses to disable it leaves them
// all in place; either way the message says so, in the manager's own words too.
void TestStarts::managerRefusalIsSaid()
{
    QFETCH(QString, fails);
    Session session;
    session.AddManager(Manager::Answers);
    const Starts starts(session.Root() + QStringLiteral("/verres"), session.Places());
    // There has to be something to disable, so the daily start is set up first, while the manager
    // still agrees to everything.
    if (fails == QStringLiteral("disable")) {
        QCOMPARE(starts.SetDailyTime(QStringLiteral("20:00")).change, StartChange::Done);
    }
    const QMap<QString, QByteArray> before = tree(session.Root() + QStringLiteral("/home"));
    session.Set(QStringLiteral("MANAGER_FAILS"), fails);
    // Built after Set(), so that its environment holds MANAGER_FAILS. The question about the
    // manager still succeeds: only the call named is refused.
    const Starts refusing(session.Root() + QStringLiteral("/verres"), session.Places());

    const StartOutcome outcome =
        fails == QStringLiteral("enable") ? refusing.SetDailyTime(QStringLiteral("20:00")) : refusing.RemoveDaily();
    QCOMPARE(outcome.change, StartChange::ManagerRefused);
    QVERIFY2(outcome.message.contains(QStringLiteral("Access denied")), qPrintable(outcome.message));
    if (fails == QStringLiteral("enable")) {
        QVERIFY2(outcome.message.contains(QStringLiteral("« systemctl --user enable --now verres.timer »")),
                 qPrintable(outcome.message));
        // The refusal comes after the units were written, so they count as this installation's
        // daily start although nothing enabled them.
        QVERIFY(refusing.State().daily);
    } else {
        QVERIFY2(outcome.message.contains(QStringLiteral("rien n'est supprimé")), qPrintable(outcome.message));
        // The disable call comes before any deletion, so a refusal there leaves the whole home as
        // it was. The enable case has no such comparison, since its units are new.
        QCOMPARE(tree(session.Root() + QStringLiteral("/home")), before);
    }
}

// A manager whose socket is there but which never answers is given 5 s, as by ./run: the units are written and the
// message says that they are not enabled.
void TestStarts::silentManagerHoldsNothingUp()
{
    Session session;
    session.AddManager(Manager::Answers);
    // Every call to the script now sleeps for 600 s, questions about the manager included. Waiting
    // it out would exceed the five minutes Qt Test allows a function by default, so the test can
    // only pass if the caller gives up.
    session.Set(QStringLiteral("MANAGER_HANGS"), QStringLiteral("yes"));
    const Starts starts(session.Root() + QStringLiteral("/verres"), session.Places());
    const StartOutcome outcome = starts.SetDailyTime(QStringLiteral("20:00"));
    // Silence is told apart from a refusal, which managerRefusalIsSaid() expects as
    // ManagerRefused.
    QCOMPARE(outcome.change, StartChange::NotEnabled);
    QVERIFY(QFileInfo::exists(session.Timer()) && QFileInfo::exists(session.Service()));
}

// Supplies main() with a QCoreApplication, so the tests need no display. The include after it is
// required because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestStarts)
#include "tst_starts.moc"
