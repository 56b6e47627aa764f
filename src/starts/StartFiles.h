#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The files that start the daily window without the user on a freedesktop.org desktop, byte for byte as ./run writes
// them (packaging/desktop.sh and packaging/daily.sh): the XDG autostart entry, and the systemd user service and timer
// of the daily start. The same templates (packaging/*.in, embedded at build time), the same quoting, so that ./run
// and the program recognise and remove each other's files.

// Whether a desktop entry and a unit can start a program at that path: not when it holds a line break (no entry can
// hold one) nor a "%" (GLib looks for the program before it reads "%%"). ./run refuses such a folder.
bool StartablePath(QStringView path);

// The path as the one quoted argument of an Exec key: inside the quotes '"', '`', '$' and '\' take a backslash; then,
// as for every string value, each backslash is doubled; and "%" is doubled for the field codes.
QString DesktopExec(QStringView path);
// The text as a string value of a desktop entry (TryExec): its backslashes doubled.
QString DesktopString(QStringView text);
// The path that DesktopExec wrote that value from; nothing when it did not write it.
std::optional<QString> PathOfDesktopExec(QStringView value);

// The text as one item of a systemd command line whose program is prefixed with ":" (so that no "$" is ever taken for
// a variable): in double quotes, with C-style escapes for '"' and '\', and "%" doubled for the specifiers.
QString SystemdWord(QStringView text);
// The value of an ExecStart= key that starts the program at path. systemd refuses quotes, backslashes and control
// characters in the path of the program it runs, though not in its arguments: such a path is handed to a shell that
// runs it in its stead. Control characters are those of the desktop's UTF-8 locales, where ./run runs.
QString SystemdExec(QStringView path);
// The path that SystemdExec wrote that value from; nothing when it did not write it.
std::optional<QString> PathOfSystemdExec(QStringView value);

// A time of day as HH:MM, 00:00 to 23:59, two ASCII digits each.
bool DailyTimeValid(QStringView text);

// The autostart entry, the daily service and the daily timer that start the program at executable (at time, HH:MM).
QByteArray AutostartEntry(QStringView executable);
QByteArray DailyService(QStringView executable);
QByteArray DailyTimer(QStringView time);

// Whether one of the file's lines is exactly line, the file split at its line feeds (as grep -x reads it).
bool HasLine(QByteArrayView file, QByteArrayView line);
// What follows key ("Exec=", "ExecStart=") on each of the file's lines that start with it, in order.
QList<QString> ValuesOf(QByteArrayView file, QByteArrayView key);
// The time the timer is set to, HH:MM, when it reads as DailyTimer writes it (and as ./run reads it back).
std::optional<QString> TimeOfTimer(QByteArrayView timer);
