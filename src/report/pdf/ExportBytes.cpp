/*
 * Picks the writer for a format; the CSV ones read history alone, so figures matter only to the
 * PDF.
 */
#include "ExportBytes.h"

#include "ReportPdf.h"

QByteArray ExportBytes(ExportFormat format, const History &history, const ReportFigures &figures)
{
    switch (format) {
    case ExportFormat::DaysCsv:
        return DaysCsv(history);
    case ExportFormat::WeeksCsv:
        return WeeksCsv(history);
    case ExportFormat::MonthsCsv:
        return MonthsCsv(history);
    case ExportFormat::ReportPdf:
        // Leaves the switch so that the function ends on a return.
        break;
    }
    return ReportPdf(history, figures);
}
