#pragma once

#include "store/DateText.h"

#include <QStringList>

#include <optional>

// What verres-bilan does when it is given arguments: exports for scripts, with no display needed. Answers the exit
// status, or nothing when the arguments ask for the window.
std::optional<int> RunCommandLine(const QStringList &arguments, const QString &programFolder,
                                  const TClock &clock = SystemClock());
