#pragma once

// Runs the program in an existing QApplication: creates the main window, runs its start-up and the event loop.
// Returns the exit code, which is always 0.
int RunApplication();
