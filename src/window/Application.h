#pragma once

#include "store/DateText.h"

#include <QString>

// The program, as main() runs it: the day's start-up first, before the application object exists, so that a second
// start of the day ends having connected to no display and loaded nothing it does not need; then, unless the day
// has been handled already, the QApplication, the main window and the event loop. Returns the exit code, always 0.
int RunProgram(int argc, char *argv[]);

// The same in an existing QApplication, with the clock and the folder of the program's files given (the system
// clock and the executable's folder by default).
int RunApplication(TClock clock = SystemClock(), const QString &programFolder = QString());
