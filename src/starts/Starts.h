#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// What starts an installation of the daily window without the user, turned on and off from the report's settings:
// on a freedesktop.org desktop, the XDG autostart entry and the daily systemd user timer with its service, exactly the
// files ./run --autostart and --daily HH:MM write and ./run --no-autostart and --no-daily remove, so that either undoes
// the other; on Windows, the Startup folder's shortcut that the installer makes (there is no daily start there).
//
// Every write goes through the store's durable write, under the lock of the file's folder, and what a change is
// decided from is read under that same hold. A write the system refuses throws EIniFileException, with its French
// message, and leaves the files as they were. The calls to the user manager (systemctl) wait for it, 5 s at most to
// learn whether it answers and 30 s for each change: run them off the window's thread where that matters.

// Where the user's session looks for the programs it starts.
struct SessionPlaces
{
    // On a freedesktop.org desktop: HOME and the XDG folders (XDG_CONFIG_HOME for the autostart entry and the units,
    // XDG_DATA_HOME for the menu entry and the timer's stamp, XDG_RUNTIME_DIR for the user manager's socket; a
    // relative one is no XDG folder and is ignored), and PATH for systemctl, which runs in this environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On Windows: the Startup folder; empty for the user's own.
    QString startupFolder;
};

// What starts the installation now, as the settings show it.
struct StartsState
{
    // The session starts this installation.
    bool autostart = false;
    // The autostart entry (the Startup shortcut) is there but starts another installation, or something else: the
    // program it starts, empty when that cannot be read from it.
    std::optional<QString> autostartOther;

    // Whether this system has a daily start at a set time (not Windows).
    bool dailyAvailable = false;
    // The daily service starts this installation.
    bool daily = false;
    // Then, the time its timer is set to, HH:MM; nothing when the timer does not read as written (changed by hand).
    std::optional<QString> dailyTime;
    // Then, whether the timer is enabled (its link in timers.target.wants): units written while no user manager
    // answered are not, until the manager enables them.
    bool dailyEnabled = false;
    // The daily service is there but starts another installation, or something else: as for autostartOther.
    std::optional<QString> dailyOther;
    // A systemd user manager answers, which enables and disables the timer.
    bool userManager = false;
};

// What a change did.
enum class StartChange
{
    Done,           // as asked
    NotEnabled,     // the daily units are written, but no user manager answers to enable the timer
    LeftAlone,      // the file starts another installation, and stays as it is
    ManagerRefused, // the user manager did not enable (the units are written) or did not disable the timer (nothing
                    // is removed)
    Refused,        // nothing done: a time that is not HH:MM, or a program folder that no entry can start
    Unavailable,    // nothing done: this system has no such start
};

struct StartOutcome
{
    StartChange change = StartChange::Done;
    // What happened, in French, ready to show.
    QString message;
};

class Starts
{
public:
    // The installation whose folder holds the daily window (verres, verres.exe), its absolute path as the program
    // knows it (its links resolved): an entry that starts it through another path that leads there starts it too,
    // and what is written keeps the path ./run wrote for it, so that ./run recognises it.
    explicit Starts(const QString &programFolder, SessionPlaces places = {});

    StartsState State() const;

    // On: the autostart entry (the shortcut) starts this installation, in place of any other. Off: removed when it
    // starts this installation, left alone otherwise.
    StartOutcome SetAutostart(bool on) const;
    // Writes the daily service and its timer at time (HH:MM, 00:00 to 23:59, two digits each), in place of any other,
    // and enables the timer when a user manager answers.
    StartOutcome SetDailyTime(const QString &time) const;
    // When the daily service starts this installation: disables the timer (when a user manager answers), then
    // removes both units, the manager's note of when the timer last fired and its enabling link.
    StartOutcome RemoveDaily() const;

    // The autostart entry (the Startup shortcut), and the daily timer (empty where there is none), to name them.
    QString AutostartFile() const;
    QString DailyTimerFile() const;

private:
    QString m_programFolder;
    SessionPlaces m_places;
};
