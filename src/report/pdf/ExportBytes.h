#pragma once

#include "history/Export.h"
#include "history/History.h"
#include "history/Progress.h"

#include <QByteArray>

// What an export writes, the same from the window and from the command line: the days', the weeks' or the months' CSV,
// or the report's PDF with the figures given, which are those of history. Writes no file.
QByteArray ExportBytes(ExportFormat format, const History &history, const ReportFigures &figures);
