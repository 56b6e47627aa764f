#pragma once

#include "history/Export.h"
#include "history/Guideline.h"
#include "history/History.h"
#include "history/Progress.h"
#include "history/Screening.h"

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
// "1,3 verre standard", "2,0 verres standard": standard glasses, always with one decimal, rounded half up from their
// exact value.
QString StandardGlassesText(Alcohol alcohol);
// "2,6": the number alone.
QString StandardGlassesNumber(Alcohol alcohol);
// "12 %".
QString Percent(double share);
// "14/03/2026": the day as the log and the fill-in write it.
QString NumericDate(QDate date);

// "12", "12,5": a goal's number, as Setup.ini holds it but for the comma, which French always writes.
QString GoalNumber(qint64 tenths);
// The parts of the goal in words: "au plus 12 verres standard et au moins 2 jours sans alcool par semaine, au plus 3
// verres standard par jour"; empty without a goal.
QString GoalPartsText(const Goal &goal);
// A week against the goal in a word and the parts it misses, with their figures: "presque : 13,5 verres standard dans
// la semaine, pour 12 au plus ; 1 jour sans alcool, pour 2 au moins". A week not reviewed to the end says what it holds
// so far ("déjà", "au mieux"). Empty for a week with no review, as without a goal.
QString GoalVerdictWithParts(const Week &week);

// A calendar cell's tooltip and screen-reader name: the date, the day's state in the legend's words, its standard
// glasses, the three counts as typed, and when it was filled in afterwards: "mardi 20 janvier 2009, aujourd'hui : plus
// de 2 verres standard, soit 3,6 verres standard (bière 1, vin 2, alcool 0), saisi après coup le 14/03/2026".
QString DayDescription(QDate date, const History &history);
// "saisi après coup le 14/03/2026", or "saisi après coup" when the mark does not say when.
QString FilledInText(QDate filledInOn);

// "12 – 18 janv. 2009", "29 déc. – 4 janv. 2009": the seven days of the week of that Monday, with the year of its
// Sunday, which names its ISO week's year too.
QString WeekSpan(QDate monday);
// The same for any days: "1er – 28 déc. 2008", "14 déc. 2009 – 10 janv. 2010" (both years once they differ).
QString DaySpan(QDate from, QDate to);
// "semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009".
QString LongWeekSpan(QDate monday);
// "oui", "incomplet", or "non : " and the failing parts, joined by " ; ".
QString VerdictWithParts(const Week &week);
// A week's row for a screen reader, in one line: its days, its standard glasses and the glasses typed, and its verdict
// with the failing parts. "semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009, 12,7 verres standard (11
// verres notés), non : plus de 10 verres standard dans la semaine".
QString WeekRowName(const Week &week);
// The week and its verdict in a sentence: "Semaine du lundi 12 janvier 2009 au dimanche 18 janvier 2009 : non, plus
// de 10 verres standard dans la semaine ; plus de 2 verres standard en un jour."
QString WeekVerdictSentence(const Week &week);

// The weeks table, the same in the window and in the PDF: its columns, their captions and each week's cells.
enum class WeekColumn
{
    Week,        // "12 – 18 janv. 2009"
    Standard,    // the week's standard glasses, "12,7"; this and the five after it show "—" for a week with no day
    Total,       // the glasses typed, "11"
    Beer,        // "4"
    Wine,        // "7"
    Alcool,      // "0"
    Maximum,     // the most standard glasses in one recorded day, "4,6"
    Without,     // the days without alcohol, "2"
    NotRecorded, // the days not recorded, "1"
    Verdict,     // "oui", "non" or "incomplet"
    Goal,        // "atteint", "presque", "manqué", "en cours" or "incomplet"; shown only with a goal
    Count,
};

// The column's caption, the long ones on two lines: "Semaine", "Verres\nstandard", "Verres\nnotés", "Bière", "Vin",
// "Alcool", "Maximum\nd'un jour", "Jours sans\nalcool", "Jours non\nrenseignés", "Dans les\nrepères ?", "Objectif".
QString WeekCaption(WeekColumn column);
QString WeekCell(const Week &week, WeekColumn column);
// What a screen reader reads of a cell, where it says more than the cell shows: the week's first cell reads the whole
// row (WeekRowName), a sum of a week with no recorded day "non renseigné", the verdict its failing parts too.
QString SpokenWeekCell(const Week &week, WeekColumn column);
// Whether the column holds numbers, aligned right.
bool WeekColumnIsNumber(WeekColumn column);
// How many columns the table has, from the first: the goal's last, only with a goal.
int WeekColumnsShown(const Goal &goal);

// What the chart shows, for a screen reader and the PDF: the weeks it covers (the last 52 of weeks), the guideline,
// and each week above it by its date and total; with a goal, the goal's line and how many weeks reached it, and each
// week that missed it.
QString WeekChartDescription(const std::vector<Week> &weeks);
// The label of the goal's line on the chart: "objectif 12".
QString GoalChartLabel(qint64 tenths);
// A bar's tooltip: the week, its total and whether it is above the guideline.
QString WeekChartTip(const Week &week);

// The summary's lines, for the period the user picked: what a doctor reads first, the same in the window and on the
// PDF's first page. Averages are over the recorded days.
struct SummaryLines
{
    // "Du lundi 22 décembre 2008 au mardi 20 janvier 2009 : 30 jours, dont 28 renseignés (dont 6 jours saisis après
    // coup)."
    QString range;
    QString perWeek;     // "Verres standard : 9,8 par semaine, 1,4 par jour"
    QString grams;       // "Alcool pur : 14,0 g par jour"
    QString daysWithout; // "Jours sans alcool : 3,5 par semaine (14 jours)"
    QString heavyDays;   // "Jours à 6 verres standard ou plus : 4, soit 4,3 par mois"
    QString highest;     // "Jour le plus chargé : 7,9 verres standard, le samedi 14 mars 2009"
    QString weeksWithin; // "Semaines dans les repères : 3 sur 4 (75 %), sans compter 1 semaine incomplète"
    // With a goal, empty without: "Objectif : au plus 12 verres standard par semaine, …", and "Objectif atteint : 3
    // semaines sur 5 (60 %), presque 1, manqué 1, sans compter la semaine en cours".
    QString goal;
    QString weeksReached;
    // The WHO's level of the grams a day, for the sex set, or for both: "Niveau de risque de l'OMS à 24,0 g par jour :
    // moyen pour une femme, faible pour un homme".
    QString risk;
};

SummaryLines SummaryText(const PeriodSummary &summary, const ReportSettings &settings);

// The comparison, on recorded days only. heading says what is compared with what, by real dates and length: "Par
// rapport aux 4 semaines précédentes (24 nov. – 21 déc. 2008) :", and lines give each figure as "avant → maintenant":
//   "Verres standard par jour : 2,1 → 1,4 (−33 %)", "Verres standard par semaine : 14,7 → 9,8 (−33 %)",
//   "Jours sans alcool par semaine : 1,5 → 3,0 (+1,5 jour)", "Jours à 6 verres standard ou plus par mois : …",
//   "Semaines dans les repères : 25 % → 60 % (+35 points)".
// A change in percent only for the glasses a day and a week, worked out from the exact figures, and only from an
// earlier pace of at least one standard glass a week; days change by a number of days, shares by points. Without a
// comparison, heading says why in one line and lines is empty; both are empty for an empty history.
struct TrendLines
{
    QString heading;
    QStringList lines;
};

TrendLines TrendText(const Comparison &comparison);

// The AUDIT-C answered from the diary: its score, what it covers, its three answers, how the Société française
// d'alcoologie reads the score (for the sex set, or for both), and that it is no diagnosis.
struct AuditCLines
{
    QString score;       // "AUDIT-C d'après le journal : 7 sur 12", or why it cannot be worked out
    QString covers;      // "Sur les 340 jours renseignés des 365 derniers jours." or the shorter history's months
    QStringList answers; // the three questions, each with its answer, its points and the diary's figure
    QString reading;     // the thresholds and where the score stands
    QString caution;     // computed from the diary, not a diagnosis
};

AuditCLines AuditCText(const DiaryAuditC &audit, const ReportSettings &settings);

// How the Société française d'alcoologie reads an AUDIT-C score, for the sex set or for both: the thresholds, then
// "Ici : mésusage suggéré …".
QString AuditCReading(int score, const ReportSettings &settings);

// The questionnaire in the words of the French sources (Société française d'alcoologie; Santé publique France): the
// question, 0 to 2, in « », and each of its five answers, 0 to 4, which is also its score.
QString AuditCQuestion(int question);
QString AuditCChoice(int question, int choice);
// "0 point", "3 points".
QString AuditCPoints(int points);

// The person's own answers in the summary: the last ones, or that there are none yet; and, once there are, when the
// questionnaire is offered again, four weeks after them ("Quatre semaines ont passé : …" once today reaches it).
struct AnsweredAuditCLines
{
    QString last;
    QString offer; // empty while there are no answers: the questionnaire is offered at once
};

AnsweredAuditCLines AnsweredAuditCText(const std::vector<AnsweredAuditC> &answered, QDate today);

// The PDF's line under the diary's AUDIT-C: the last two sets of answers, newest first, each with its date, score and
// the points of each question; or that there is none.
QString AnsweredAuditCPrinted(const std::vector<AnsweredAuditC> &answered);

// How the figures were made, for the PDF's method box: the guideline, the goal and how a week is reviewed against it
// when one is set, how each glass was converted, which day the glasses belong to, that a day closed without typing
// counts 0 glasses, the WHO's levels, and how many days were filled in afterwards.
QStringList MethodText(const ReportSettings &settings, const PeriodSummary &summary);

// Which day the glasses typed on a day belong to, in a sentence.
QString DayConventionText(const ReportSettings &settings);

// The runs, each with its dates: "Jours sans alcool d'affilée : 3 jours en ce moment (du jeudi 15 au samedi 17
// janvier 2009) ; au plus 12 jours (du …)." and the same for the weeks within the guideline; note says that a day
// not recorded ends a run.
struct RunLines
{
    QString daysWithout;
    QString weeksWithin;
    QString weeksReached; // "Semaines à l'objectif d'affilée : …", with a goal; empty without
    QString note;
};

RunLines RunsText(const Runs &runs, const Goal &goal);

// The months table, the same in the window and in the PDF: its columns, their captions and each month's cells.
enum class MonthColumn
{
    Month,        // "janvier 2009", "janvier 2009 (depuis le 29)", "mars 2009 (jusqu'au 3)"
    Standard,     // the month's standard glasses, "35,7", or "–" when no day is recorded
    PerDay,       // the standard glasses per recorded day, "1,2", or "–" when no day is recorded
    Total,        // the glasses typed, "31", or "–" when no day is recorded
    DaysRecorded, // "28 sur 31"
    DaysWithout,  // "12"; this and the next two "–" when no day is recorded
    DaysAbove,    // days with more than 2 standard glasses, "4"
    HeavyDays,    // days with 6 standard glasses or more, "1"
    WeeksWithin,  // "3 sur 4": within the guideline among the settled weeks, or "–" when none is settled
    GoalWeeks,    // "2 sur 4": the goal reached among the weeks reviewed to the end; shown only with a goal
    Count,
};

// The column's caption, on one line: "Mois", "Verres standard", "Par jour renseigné", "Verres notés", "Jours
// renseignés", "Jours sans alcool", "Jours au-delà de 2", "Jours à 6 ou plus", "Semaines dans les repères",
// "Semaines à l'objectif".
QString MonthCaption(MonthColumn column);
QString MonthCell(const Month &month, MonthColumn column);
// Whether the column holds numbers, aligned right.
bool MonthColumnIsNumber(MonthColumn column);
// How many columns the table has, from the first: the goal's last, only with a goal.
int MonthColumnsShown(const Goal &goal);
// A month's row for a screen reader, in one line, each figure named: "janvier 2009, Total : 31, Par jour renseigné :
// 1,1, …"; the goal's only with a goal.
QString MonthRowName(const Month &month);

// The period's name in the chooser and the PDF: "4 dernières semaines" …
QString PeriodName(Period period);

// The guideline and its source, the glasses' measures and the day convention, shown wherever the verdicts are; with a
// goal, the goal too, and that the colours follow it while the guideline keeps its column and its line.
QString CaveatText(const ReportSettings &settings);

// The warning for the files that could not be read: "Fichier illisible ou endommagé, ignoré : Conso2009-3.ini. Le
// reste de l'historique est affiché." Empty when there are none.
QString SkippedFilesText(const QStringList &files);

// What the window says instead of an empty report.
QString NoHistoryText();

// The headings of the report's parts, the same in the window and in the PDF. The window's headings that a mnemonic
// reaches take their "&" where they are shown.
QString ReportTitle();    // "Bilan de consommation"
QString SummaryHeading(); // "Résumé"
QString ChartHeading();   // "Verres standard par semaine, sur les 52 dernières semaines"
QString ChartLegend();    // what the chart's line, colours and marks mean
// The same with a goal, whose review the colours then follow; ChartLegend() without one.
QString ChartLegend(const Goal &goal);
QString CalendarHeading(); // "Calendrier"
// "Sans alcool", "Jusqu'à 2 verres standard", "Plus de 2 verres standard", "Non renseigné".
QString LegendText(DayState state);
// The same by the day's yardstick of the settings: with GoalDay "Jusqu'à 3 verres standard (objectif)", "Plus de 3
// verres standard (objectif)".
QString LegendText(DayState state, const ReportSettings &settings);
QString TodayLegend();    // "Aujourd'hui (cadre)"
QString FilledInLegend(); // "Saisi après coup (coin noir)"

// The PDF's first line: "Établi le mardi 20 janvier 2009, d'après les jours du … au …".
QString MadeOnText(QDate today, QDate firstDay);

// What "Saisir ce jour…" and "Effacer ce jour" would do for a day.
QString FillInWhat(QDate day);
QString EraseWhat(QDate day);
// What "Corriger aujourd'hui…" does: today's glasses, or with DayBefore yesterday's, which the daily window notes
// today.
QString CorrectTodayWhat(bool dayBefore);
// The question "Effacer ce jour" asks before it erases anything.
QString EraseQuestion(QDate day);

// What an export holds, "le bilan en PDF", "les semaines en CSV"; the status line once it is written: "Exporté : le
// bilan en PDF, dans /home/…/bilan.pdf." (C:\…\bilan.pdf on Windows); and once it is refused, with the reason.
QString ExportWhat(ExportFormat format);
QString ExportedText(ExportFormat format, const QString &file);
QString NotExportedText(const QString &reason);

// The warning for a program folder that could be opened but not listed, naming it.
QString UnlistedFolderText(const QString &folder);
