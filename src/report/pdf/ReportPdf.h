#pragma once

#include "history/History.h"
#include "history/Progress.h"

#include <QByteArray>

// The report as a PDF, drawn by Qt's own PDF writer: the title and the day it was made, any file that could not be
// read, the guideline and its source, the summary of the period, the chart of the last 52 weeks with the weeks above
// the guideline in words, the year's calendar, and every month and every week, newest first. figures are those of
// history. Writes no file.
QByteArray ReportPdf(const History &history, const ReportFigures &figures);
