#pragma once

#include "history/Export.h"
#include "history/Guideline.h"
#include "history/History.h"
#include "history/Progress.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The report's words, in French: what the window, its tooltips, its screen-reader names and its PDF say. Each
// depends on its arguments alone.

// "20", or "1er" for the first of a month, as French writes it.
QString DayOfMonth(QDate date);
// "mardi 20 janvier 2009".
QString LongDate(QDate date);
// "20 janvier 2009".
QString DayMonthYear(QDate date);
// "20 janv. 2009", or "20 janv." without the year.
QString ShortDate(QDate date, bool withYear = true);
// "janvier 2009".
QString MonthYear(QDate date);
// "janv.": the month as the calendar's rows and the chart's axis name it.
QString ShortMonth(int month);
// "lun." to "dim.", Monday being 1.
QString ShortWeekDay(int dayOfWeek);
// "lundi" to "dimanche".
QString LongWeekDay(int dayOfWeek);

// "0 verre", "1 verre", "3 verres": French takes the plural from 2 on.
QString Glasses(qint64 count);
// "2 bières, 1 vin, 0 alcool": a day's three counts in words, each with its own plural.
QString DrinkCounts(const DayCounts &counts);
// "1,4 verre", "9,8 verres": an average, to one decimal, with a comma.
QString AverageGlasses(double count);
// "12 %".
QString Percent(double share);

// A calendar cell's tooltip and screen-reader name: the date, the day's state in the legend's words, then its total
// and the three counts. "mardi 20 janvier 2009, aujourd'hui : plus de 2 verres, soit 3 (bière 1, vin 2, alcool 0)".
QString DayDescription(QDate date, const std::optional<DayCounts> &day, bool today);

// "12 – 18 janv. 2009", "29 déc. – 4 janv. 2009": the seven days of the week of that Monday, with the year of its
// Sunday, which names its ISO week's year too.
QString WeekSpan(QDate monday);
// "semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009".
QString LongWeekSpan(QDate monday);
// "oui", "incomplet", or "non : " and the failing parts, joined by " ; ".
QString VerdictWithParts(const Week &week);
// A week's row for a screen reader, in one line: its days, its total and its verdict with the failing parts.
// "semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009, 11 verres, non : plus de 10 verres dans la semaine".
QString WeekRowName(const Week &week);
// The week and its verdict in a sentence: "Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : non, plus
// de 10 verres dans la semaine ; plus de 2 verres en un jour."
QString WeekVerdictSentence(const Week &week);

// The weeks table, the same in the window and in the PDF: its columns, their captions and each week's cells.
enum class WeekColumn
{
    Week,        // "12 – 18 janv. 2009"
    Total,       // "11"; this and the four sums after it show "—" for a week with no recorded day
    Beer,        // "4"
    Wine,        // "7"
    Alcool,      // "0"
    Maximum,     // the most in one recorded day, "4"
    Without,     // the days without alcohol, "2"
    NotRecorded, // the days not recorded, "1"
    Verdict,     // "oui", "non" or "incomplet"
    Count,
};

// The column's caption, the long ones on two lines: "Semaine", "Total", "Bière", "Vin", "Alcool", "Maximum\nd'un
// jour", "Jours sans\nalcool", "Jours non\nrenseignés", "Dans les repères ?".
QString WeekCaption(WeekColumn column);
QString WeekCell(const Week &week, WeekColumn column);
// What a screen reader reads of a cell, where it says more than the cell shows: the week's first cell reads the whole
// row (WeekRowName), a sum of a week with no recorded day "non renseigné", the verdict its failing parts too.
QString SpokenWeekCell(const Week &week, WeekColumn column);
// Whether the column holds numbers, aligned right.
bool WeekColumnIsNumber(WeekColumn column);

// What the chart shows, for a screen reader and the PDF: the weeks it covers (the last 52 of weeks), the guideline,
// and each week above it by its date and total.
QString WeekChartDescription(const std::vector<Week> &weeks);
// A bar's tooltip: the week, its total and whether it is above the guideline.
QString WeekChartTip(const Week &week);

// The summary's lines, for the period the user picked.
struct SummaryLines
{
    QString range;           // "Du lundi 22 décembre 2008 au mardi 20 janvier 2009 : 30 jours, dont 28 renseignés."
    QString averagePerDay;   // "Moyenne par jour : 1,4 verre"
    QString averagePerWeek;  // "Moyenne par semaine : 9,8 verres"
    QString weeksWithin;     // "Semaines dans les repères : 3 sur 4 (75 %), sans compter 1 semaine incomplète"
    QString daysWithout;     // "Jours sans alcool : 12"
    QString daysNotRecorded; // "Jours non renseignés : 2"
};

SummaryLines SummaryText(const PeriodSummary &summary);

// The chosen period against the one before it of the same length, on recorded days only. heading says what is
// compared with what: "Par rapport aux 4 semaines précédentes (du lundi 24 novembre au dimanche 21 décembre 2008),
// sur les jours renseignés :", and lines give each figure as "avant → maintenant (±n %)":
//   "Par jour : 2,1 → 1,4 verre (−33 %)", "Par semaine : …", "Jours sans alcool par semaine : 1,5 → 3 (+100 %)",
//   "Semaines dans les repères : 25 % → 60 % (+35 points)".
// When the earlier period holds too few recorded days (ComparableWith), heading says so and lines is empty. Both are
// empty for Everything, which has nothing before it.
struct TrendLines
{
    QString heading;
    QStringList lines;
};

TrendLines TrendText(Period period, const PeriodSummary &chosen, const PeriodSummary &before);

// The runs, each with its dates: "Jours sans alcool d'affilée : 3 jours en ce moment (du jeudi 15 au samedi 17
// janvier 2009) ; au plus 12 jours (du …)." and the same for the weeks within the guideline; note says that a day
// not recorded ends a run.
struct RunLines
{
    QString daysWithout;
    QString weeksWithin;
    QString note;
};

RunLines RunsText(const Runs &runs);

// The months table, the same in the window and in the PDF: its columns, their captions and each month's cells.
enum class MonthColumn
{
    Month,        // "janvier 2009", "janvier 2009 (depuis le 29)", "mars 2009 (jusqu'au 3)"
    Total,        // "31"
    PerDay,       // the average per recorded day, "2,9", or "–" when no day is recorded
    DaysRecorded, // "28 sur 31"
    DaysWithout,  // "12"
    DaysAbove,    // days with more than 2 glasses, "4"
    WeeksWithin,  // "3 sur 4": within the guideline among the settled weeks, or "–" when none is settled
    Count,
};

// The column's caption, on one line: "Mois", "Total", "Par jour renseigné", "Jours renseignés", "Jours sans alcool",
// "Jours au-delà de 2", "Semaines dans les repères".
QString MonthCaption(MonthColumn column);
QString MonthCell(const Month &month, MonthColumn column);
// Whether the column holds numbers, aligned right.
bool MonthColumnIsNumber(MonthColumn column);
// A month's row for a screen reader, in one line, each figure named: "janvier 2009, Total : 31, Par jour renseigné :
// 1,1, …".
QString MonthRowName(const Month &month);

// The period's name in the chooser and the PDF: "4 dernières semaines" …
QString PeriodName(Period period);

// The guideline and its source, shown wherever the verdicts are.
QString CaveatText();

// The warning for the files that could not be read: "Fichier illisible ou endommagé, ignoré : Conso2009-3.ini. Le
// reste de l'historique est affiché." Empty when there are none.
QString SkippedFilesText(const QStringList &files);

// What the window says instead of an empty report.
QString NoHistoryText();

// The headings of the report's parts, the same in the window and in the PDF. The window's headings that a mnemonic
// reaches take their "&" where they are shown.
QString ReportTitle();              // "Bilan de consommation"
QString SummaryHeading();           // "Résumé"
QString ChartHeading();             // "Total par semaine, sur les 52 dernières semaines"
QString ChartLegend();              // what the chart's line, colours and marks mean
QString CalendarHeading();          // "Calendrier"
QString LegendText(DayState state); // "Sans alcool", "1 ou 2 verres", "Plus de 2 verres", "Non renseigné"
QString TodayLegend();              // "Aujourd'hui (cadre)"

// The PDF's first line: "Établi le mardi 20 janvier 2009, d'après les jours du … au …".
QString MadeOnText(QDate today, QDate firstDay);

// What "Saisir ce jour…" and "Effacer ce jour" would do for a day.
QString FillInWhat(QDate day);
QString EraseWhat(QDate day);
// The question "Effacer ce jour" asks before it erases anything.
QString EraseQuestion(QDate day);

// What an export holds, "le bilan en PDF", "les semaines en CSV"; the status line once it is written: "Exporté : le
// bilan en PDF, dans /home/…/bilan.pdf." (C:\…\bilan.pdf on Windows); and once it is refused, with the reason.
QString ExportWhat(ExportFormat format);
QString ExportedText(ExportFormat format, const QString &file);
QString NotExportedText(const QString &reason);

// The warning for a program folder that could be opened but not listed, naming it.
QString UnlistedFolderText(const QString &folder);
