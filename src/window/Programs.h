#pragma once

#include <QString>

#include <functional>

// Starting another program of the family goes through here, so that tests can see what would start without starting
// anything.

// Starts the program; answers whether it started.
using ProgramStarter = std::function<bool(const QString &program)>;

// Replaces the real start; an empty starter brings it back.
void SetProgramStarter(ProgramStarter starter);

// Starts the executable at that absolute path with no arguments, directly (no shell reads its name), in its own
// folder and detached, so that it lives on when this program ends. Answers whether it started.
bool StartProgram(const QString &program);
