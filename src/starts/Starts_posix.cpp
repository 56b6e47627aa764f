#include "StartFiles.h"
#include "Starts.h"
#include "store/DurableFile.h"
#include "store/Errors.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// The XDG autostart entry and the systemd user units, as packaging/desktop.sh and packaging/daily.sh write, find and
// remove them: the same places, the same checks and the same order of steps.

namespace {

constexpr int managerQuestionDeadline = 5000;
constexpr int managerChangeDeadline = 30000;
const QString enableCommand = QStringLiteral("systemctl --user enable --now verres.timer");

// The places desktop.sh and daily.sh name, from the session's environment.
struct Places
{
    explicit Places(const QProcessEnvironment &environment)
    {
        QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty()) {
            home = QDir::homePath();
        }
        const auto xdg = [&](const char *name, const QString &fallback) {
            const QString value = environment.value(QLatin1String(name));
            return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::cleanPath(home + fallback);
        };
        const QString configHome = xdg("XDG_CONFIG_HOME", QStringLiteral("/.config"));
        const QString dataHome = xdg("XDG_DATA_HOME", QStringLiteral("/.local/share"));
        autostartEntry = configHome + QStringLiteral("/autostart/verres.desktop");
        menuEntry = dataHome + QStringLiteral("/applications/verres.desktop");
        unitFolder = configHome + QStringLiteral("/systemd/user");
        timer = unitFolder + QStringLiteral("/verres.timer");
        service = unitFolder + QStringLiteral("/verres.service");
        wantsLink = unitFolder + QStringLiteral("/timers.target.wants/verres.timer");
        stamp = dataHome + QStringLiteral("/systemd/timers/stamp-verres.timer");
        const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
        managerSocket =
            (runtime.isEmpty() ? QStringLiteral("/nonexistent") : runtime) + QStringLiteral("/systemd/private");
    }

    QString autostartEntry;
    QString menuEntry;
    QString unitFolder;
    QString timer;
    QString service;
    QString wantsLink;
    QString stamp;
    QString managerSocket;
};

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// rm -f: gone, or the refusal the user sees.
void removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        throw EIniFileException(path);
    }
}

void makeFolderOf(const QString &file)
{
    // As mkdir -p: a folder that cannot be made is said by the write that needs it.
    QDir().mkpath(QFileInfo(file).absolutePath());
}

// This installation's daily window, as the files name it: the path ./run gave it (its menu entry, written by every
// ./run, or the file's own), when that path leads to it, else the program folder's.
class ThisProgram
{
public:
    ThisProgram(const QString &programFolder, const Places &places)
        : m_path(QDir::cleanPath(QDir(programFolder).absolutePath() + QStringLiteral("/verres"))),
          m_resolved(QFileInfo(m_path).canonicalFilePath()), m_menuEntry(places.menuEntry)
    {}

    bool IsThis(const std::optional<QString> &path) const
    {
        if (!path || !QDir::isAbsolutePath(*path)) {
            return false;
        }
        return *path == m_path || (!m_resolved.isEmpty() && QFileInfo(*path).canonicalFilePath() == m_resolved);
    }

    // Whether one of the file's key lines starts this installation.
    bool StartedBy(const std::optional<QByteArray> &file, QByteArrayView key,
                   std::optional<QString> (*pathOf)(QStringView)) const
    {
        return file && std::ranges::any_of(ValuesOf(*file, key), [&](const QString &v) { return IsThis(pathOf(v)); });
    }

    // The path to write into a file that holds own (or nothing).
    QString Spelling(const std::optional<QByteArray> &own, QByteArrayView key,
                     std::optional<QString> (*pathOf)(QStringView)) const
    {
        QList<std::optional<QString>> candidates;
        if (const std::optional<QByteArray> menu = readFile(m_menuEntry)) {
            for (const QString &value : ValuesOf(*menu, "Exec=")) {
                candidates.append(PathOfDesktopExec(value));
            }
        }
        if (own) {
            for (const QString &value : ValuesOf(*own, key)) {
                candidates.append(pathOf(value));
            }
        }
        for (const std::optional<QString> &candidate : candidates) {
            if (IsThis(candidate)) {
                return *candidate;
            }
        }
        return m_path;
    }

private:
    QString m_path;
    QString m_resolved;
    QString m_menuEntry;
};

// What a file that does not start this installation starts: the first program read from its key lines, or empty.
QString otherProgram(const std::optional<QByteArray> &file, QByteArrayView key,
                     std::optional<QString> (*pathOf)(QStringView))
{
    if (file) {
        for (const QString &value : ValuesOf(*file, key)) {
            if (const std::optional<QString> path = pathOf(value)) {
                return *path;
            }
        }
    }
    return {};
}

QString anotherInstallation(const QString &program)
{
    return program.isEmpty() ? QStringLiteral("un autre programme")
                             : QStringLiteral("une autre installation de Verres (%1)").arg(program);
}

QString unstartableFolder(const QString &program)
{
    return QStringLiteral("Le chemin du programme, %1, contient un retour à la ligne ou un %, qu'aucune entrée de "
                          "démarrage ne peut lancer : installez Verres dans un autre dossier.")
        .arg(program);
}

// The user's systemd manager, through systemctl, found on the session's PATH and run in its environment, each call
// with a deadline, so that a manager that does not answer never holds the settings up for long.
class UserManager
{
public:
    UserManager(const QProcessEnvironment &environment, const QString &socket)
        : m_environment(environment), m_socket(socket)
    {}

    // Its socket is looked for first, so that a session without one costs nothing.
    bool Running()
    {
        struct stat st;
        if (::stat(QFile::encodeName(m_socket).constData(), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            st.st_uid != ::geteuid()) {
            return false;
        }
        return Run({QStringLiteral("show"), QStringLiteral("--property=Version")}, managerQuestionDeadline);
    }

    bool Run(const QStringList &arguments, int deadline = managerChangeDeadline)
    {
        m_said.clear();
        const QStringList path =
            m_environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        const QString systemctl =
            path.isEmpty() ? QString() : QStandardPaths::findExecutable(QStringLiteral("systemctl"), path);
        if (systemctl.isEmpty()) {
            return false;
        }
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        const QDeadlineTimer timer(deadline);
        process.start(systemctl, QStringList{QStringLiteral("--user")} + arguments);
        if (!process.waitForStarted(int(timer.remainingTime()))) {
            return false;
        }
        if (!process.waitForFinished(int(timer.remainingTime()))) {
            process.kill();
            process.waitForFinished(-1);
            return false;
        }
        m_said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // What systemctl said of its last refusal, for the message: " (its words)" or nothing.
    QString Said() const { return m_said.isEmpty() ? QString() : QStringLiteral(" (systemctl : %1)").arg(m_said); }

private:
    QProcessEnvironment m_environment;
    QString m_socket;
    QString m_said;
};

} // namespace

Starts::Starts(const QString &programFolder, SessionPlaces places)
    : m_programFolder(programFolder), m_places(std::move(places))
{}

QString Starts::AutostartFile() const
{
    return Places(m_places.environment).autostartEntry;
}

QString Starts::DailyTimerFile() const
{
    return Places(m_places.environment).timer;
}

StartsState Starts::State() const
{
    const Places places(m_places.environment);
    const ThisProgram program(m_programFolder, places);
    StartsState state;

    const std::optional<QByteArray> entry = readFile(places.autostartEntry);
    state.autostart = program.StartedBy(entry, "Exec=", PathOfDesktopExec);
    if (!state.autostart && QFileInfo::exists(places.autostartEntry)) {
        state.autostartOther = otherProgram(entry, "Exec=", PathOfDesktopExec);
    }

    state.dailyAvailable = true;
    const std::optional<QByteArray> service = readFile(places.service);
    state.daily = program.StartedBy(service, "ExecStart=", PathOfSystemdExec);
    if (state.daily) {
        state.dailyTime = TimeOfTimer(readFile(places.timer).value_or(QByteArray()));
        state.dailyEnabled = QFileInfo(places.wantsLink).isSymLink();
    } else if (QFileInfo::exists(places.service)) {
        state.dailyOther = otherProgram(service, "ExecStart=", PathOfSystemdExec);
    }
    state.userManager = UserManager(m_places.environment, places.managerSocket).Running();
    return state;
}

StartOutcome Starts::SetAutostart(bool on) const
{
    const Places places(m_places.environment);
    const ThisProgram program(m_programFolder, places);
    const QString &entryFile = places.autostartEntry;

    if (!on) {
        const LockHold hold(entryFile);
        const std::optional<QByteArray> entry = readFile(entryFile);
        if (program.StartedBy(entry, "Exec=", PathOfDesktopExec)) {
            removeFile(entryFile);
        } else if (QFileInfo::exists(entryFile)) {
            return {StartChange::LeftAlone,
                    QStringLiteral("L'entrée de démarrage automatique %1 lance %2 : elle reste telle quelle.")
                        .arg(entryFile, anotherInstallation(otherProgram(entry, "Exec=", PathOfDesktopExec)))};
        }
        return {StartChange::Done, QStringLiteral("Verres ne se lance plus à l'ouverture de la session.")};
    }

    // Held before the folder is made when it is there already; a folder made here holds nothing to decide from.
    const LockHold hold(entryFile);
    const std::optional<QByteArray> entry = readFile(entryFile);
    const QString executable = program.Spelling(entry, "Exec=", PathOfDesktopExec);
    if (!StartablePath(executable)) {
        return {StartChange::Refused, unstartableFolder(executable)};
    }
    makeFolderOf(entryFile);
    const bool other = QFileInfo::exists(entryFile) && !program.StartedBy(entry, "Exec=", PathOfDesktopExec);
    const QString replaced = other ? otherProgram(entry, "Exec=", PathOfDesktopExec) : QString();
    ReplaceFileContents(entryFile, [&](const QByteArray &) { return AutostartEntry(executable); });
    QString message = QStringLiteral("Verres se lancera à chaque ouverture de session (%1).").arg(entryFile);
    if (other) {
        message +=
            QStringLiteral(" L'entrée lançait %1 : elle lance désormais celle-ci.").arg(anotherInstallation(replaced));
    }
    return {StartChange::Done, message};
}

StartOutcome Starts::SetDailyTime(const QString &time) const
{
    if (!DailyTimeValid(time)) {
        return {StartChange::Refused, QStringLiteral("L'heure du lancement quotidien s'écrit HH:MM, de 00:00 à 23:59 "
                                                     "(par exemple 20:00 ou 07:30), et non « %1 ».")
                                          .arg(time)};
    }
    const Places places(m_places.environment);
    const ThisProgram program(m_programFolder, places);

    const LockHold hold(places.service);
    const std::optional<QByteArray> service = readFile(places.service);
    const QString executable = program.Spelling(service, "ExecStart=", PathOfSystemdExec);
    if (!StartablePath(executable)) {
        return {StartChange::Refused, unstartableFolder(executable)};
    }
    makeFolderOf(places.service);
    const bool other =
        QFileInfo::exists(places.service) && !program.StartedBy(service, "ExecStart=", PathOfSystemdExec);
    const QString replaced = other ? otherProgram(service, "ExecStart=", PathOfSystemdExec) : QString();

    // The service first, as ./run: a timer never names a service that is not there. When the timer cannot follow,
    // the service goes back to what it was, so that no service is left without its timer.
    const std::optional<QString> serviceTarget = ReplacedFile(places.service);
    ReplaceFileContents(places.service, [&](const QByteArray &) { return DailyService(executable); });
    try {
        ReplaceFileContents(places.timer, [&](const QByteArray &) { return DailyTimer(time); });
    } catch (const EIniFileException &) {
        try {
            if (service) {
                ReplaceFileContents(places.service, [&](const QByteArray &) { return *service; });
            } else {
                removeFile(serviceTarget.value_or(places.service));
            }
        } catch (const EIniFileException &) {
            // The timer's refusal is the one to show; whatever refused it refuses this too.
        }
        throw;
    }

    const QString formerly = other ? QStringLiteral(" Le lancement quotidien lançait %1 : il lance désormais celle-ci.")
                                         .arg(anotherInstallation(replaced))
                                   : QString();
    UserManager manager(m_places.environment, places.managerSocket);
    if (!manager.Running()) {
        return {StartChange::NotEnabled,
                QStringLiteral("Le lancement de chaque jour à %1 est écrit (%2), mais pas encore activé : aucun "
                               "gestionnaire systemd de l'utilisateur ne répond ici. Depuis votre session de bureau, "
                               "lancez « %3 », ou refaites ce réglage.")
                        .arg(time, places.timer, enableCommand) +
                    formerly};
    }
    if (!manager.Run({QStringLiteral("daemon-reload")}) ||
        !manager.Run({QStringLiteral("enable"), QStringLiteral("--now"), QStringLiteral("verres.timer")})) {
        return {StartChange::ManagerRefused,
                QStringLiteral("Le lancement de chaque jour à %1 est écrit (%2), mais le gestionnaire systemd de "
                               "l'utilisateur ne l'a pas activé%3 : essayez « %4 ».")
                        .arg(time, places.timer, manager.Said(), enableCommand) +
                    formerly};
    }
    return {StartChange::Done,
            QStringLiteral("Verres se lancera chaque jour à %1 (%2).").arg(time, places.timer) + formerly};
}

StartOutcome Starts::RemoveDaily() const
{
    const Places places(m_places.environment);
    const ThisProgram program(m_programFolder, places);
    const StartOutcome removed{StartChange::Done, QStringLiteral("Verres ne se lance plus chaque jour.")};

    const LockHold hold(places.service);
    if (!QFileInfo::exists(places.service)) {
        return removed;
    }
    const std::optional<QByteArray> service = readFile(places.service);
    if (!program.StartedBy(service, "ExecStart=", PathOfSystemdExec)) {
        return {StartChange::LeftAlone,
                QStringLiteral("Le lancement quotidien %1 lance %2 : il reste tel quel.")
                    .arg(places.service, anotherInstallation(otherProgram(service, "ExecStart=", PathOfSystemdExec)))};
    }
    // Disabled first, so that the timer never fires with its units gone.
    UserManager manager(m_places.environment, places.managerSocket);
    const bool running = manager.Running();
    if (running && !manager.Run({QStringLiteral("disable"), QStringLiteral("--now"), QStringLiteral("verres.timer")})) {
        return {StartChange::ManagerRefused,
                QStringLiteral("Le gestionnaire systemd de l'utilisateur n'a pas désactivé verres.timer%1 : rien "
                               "n'est supprimé.")
                    .arg(manager.Said())};
    }
    // The timer first: a service left alone is still this installation's to remove, a timer alone is nobody's. The
    // stamp goes too, so that a timer added again later starts afresh instead of catching up a time from long ago;
    // and the link of a timer enabled in a session whose manager is not running now.
    removeFile(places.timer);
    removeFile(places.service);
    removeFile(places.stamp);
    if (QFileInfo(places.wantsLink).isSymLink()) {
        removeFile(places.wantsLink);
    }
    if (running && !manager.Run({QStringLiteral("daemon-reload")})) {
        return {StartChange::Done, removed.message + QStringLiteral(" Le gestionnaire systemd de l'utilisateur "
                                                                    "connaît encore verres.timer jusqu'à son "
                                                                    "prochain rechargement.")};
    }
    return removed;
}
