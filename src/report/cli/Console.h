#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// The program's arguments, as the user typed them, without the program's name: on Windows from the UTF-16 command
// line, since argv holds them in the ANSI code page, where most of Unicode has no place.
QStringList ProgramArguments(int argc, char *argv[]);

// Writes text to stdout or stderr and flushes it, so that the French messages read right where they land: a terminal,
// a pipe or a file on Linux, in the locale's encoding; on Windows a console window (in UTF-16), a pipe (in the
// console's code page, which more and PowerShell decode it with) or a file (in UTF-8 with a byte order mark, for
// Notepad).
void WriteToConsole(std::FILE *stream, const QString &text);

// The report is a console program, so that its command line prints and gives its exit status in a console; started
// from a shortcut, Windows opens a console for it alone, which the window does not need. Closes that console, and
// leaves alone one it shares with a shell.
void LeaveOwnConsole();
