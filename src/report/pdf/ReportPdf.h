#pragma once

#include "history/Guideline.h"
#include "history/History.h"

#include <QByteArray>

#include <vector>

// The report as a PDF, drawn by Qt's own PDF writer: the title and the day it was made, any file that could not be
// read, the guideline and its source, the summary of the period, the chart of the last 52 weeks with the weeks above
// the guideline in words, and every week, newest first. weeks are Weeks(history). Writes no file.
QByteArray ReportPdf(const History &history, const std::vector<Week> &weeks, Period period);
