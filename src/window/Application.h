#pragma once

#include "store/DateText.h"

#include <QString>

// Runs the program in an existing QApplication: runs the day's start-up, then, unless the day has been handled
// already, creates the main window and runs the event loop. Returns the exit code, which is always 0. The clock and
// the folder of the program's files default to the system clock and the executable's folder.
int RunApplication(TClock clock = SystemClock(), const QString &programFolder = QString());
