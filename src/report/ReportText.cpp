/*
 * Puts the report into French: dates, counts, averages, verdicts, summary lines, captions and
 * warnings. The window and the PDF take their sentences from here, so both word a thing the same
 * way. Small functions for a number, a day or a month feed the longer sentences, and nothing is
 * remembered between calls but the fixed French locale. The results are plain text, so a caller
 * that builds HTML must escape them, as ReportPdf does.
 */
#include "ReportText.h"

#include "WeekChart.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// Built into Qt, whatever the system's locale: the report speaks French everywhere.
const QLocale &french()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// French writes a no-break space before "%", so that the sign never starts a line.
constexpr char16_t noBreakSpace = u'\u00A0';

// "2 jours", "1 jour", "0 jour": the French plural starts at 2.
QString counted(qint64 count, const QString &singular, const QString &plural)
{
    // The size decides, not the sign: -1 is singular and -2 plural.
    return QString::number(count) + QLatin1Char(' ') + (count >= 2 || count <= -2 ? plural : singular);
}

QString decimal(double value)
{
    // Rounded before looking for a fraction, so that 2.96 becomes 3 and prints as "3" rather than
    // "3,0", while 2.34 prints as "2,3".
    const double rounded = std::round(value * 10) / 10;
    return french().toString(rounded, 'f', rounded == std::trunc(rounded) ? 0 : 1);
}

} // namespace

// A day with no record is kept apart from a day recorded without alcohol, and is tested first
// because there are then no counts to read. The limit itself is still within: with a limit of 2, a
// total of 2 is Within and 3 is Above.
DayState StateOf(const std::optional<DayCounts> &day)
{
    if (!day) {
        return DayState::NotRecorded;
    }
    if (day->WithoutAlcohol()) {
        return DayState::NoAlcohol;
    }
    return day->Total() > DailyLimit ? DayState::Above : DayState::Within;
}

// French uses the ordinal for the first of the month only: "1er août", then "2 août".
QString DayOfMonth(QDate date)
{
    return date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
}

QString LongDate(QDate date)
{
    return LongWeekDay(date.dayOfWeek()) + QLatin1Char(' ') + DayMonthYear(date);
}

QString DayMonthYear(QDate date)
{
    return DayOfMonth(date) + QLatin1Char(' ') + french().monthName(date.month(), QLocale::LongFormat) +
           QLatin1Char(' ') + QString::number(date.year());
}

QString ShortDate(QDate date, bool withYear)
{
    QString text = DayOfMonth(date) + QLatin1Char(' ') + ShortMonth(date.month());
    if (withYear) {
        text += QLatin1Char(' ') + QString::number(date.year());
    }
    return text;
}

// Months run from 1 to 12, as QDate numbers them; Qt answers an empty string for any other number.
QString ShortMonth(int month)
{
    return french().monthName(month, QLocale::ShortFormat);
}

// Days run from 1 for Monday to 7 for Sunday, the numbering QDate and QLocale share.
QString ShortWeekDay(int dayOfWeek)
{
    return french().dayName(dayOfWeek, QLocale::ShortFormat);
}

QString LongWeekDay(int dayOfWeek)
{
    return french().dayName(dayOfWeek, QLocale::LongFormat);
}

QString Glasses(qint64 count)
{
    return counted(count, QStringLiteral("verre"), QStringLiteral("verres"));
}

QString AverageGlasses(double count)
{
    // The plural is chosen from the rounded value, the one the reader sees: 1.96 gives "2 verres"
    // and 1.94 gives "1,9 verre". Testing the raw value would give "2 verre" for the first.
    const double rounded = std::round(count * 10) / 10;
    return decimal(rounded) + (rounded >= 2 || rounded <= -2 ? QStringLiteral(" verres") : QStringLiteral(" verre"));
}

// Takes a fraction, not a percentage: 2 weeks out of 3 give 67. Rounding to the nearest whole
// number means that 0.996 already reads as 100.
QString Percent(double share)
{
    return QString::number(std::lround(share * 100)) + noBreakSpace + QLatin1Char('%');
}

QString DayDescription(QDate date, const std::optional<DayCounts> &day, bool today)
{
    QString text = LongDate(date);
    if (today) {
        text += QStringLiteral(", aujourd'hui");
    }
    const DayState state = StateOf(day);
    // The legend's wording is reused so that a day is described as the legend names its state, in
    // lower case because it follows a colon.
    text += QStringLiteral(" : ") + LegendText(state).toLower();
    // A day with no record ends here: there are no counts to read, and showing zeros would make it
    // look like a day without alcohol.
    if (!day) {
        return text;
    }
    const QString counts = QStringLiteral("bière %1, vin %2, alcool %3").arg(day->beer).arg(day->wine).arg(day->alcool);
    // The total is left out for a day without alcohol, where the state has already said it; the
    // three counts stay in brackets.
    if (state == DayState::NoAlcohol) {
        return text + QStringLiteral(" (%1)").arg(counts);
    }
    return text + QStringLiteral(", soit %1 (%2)").arg(day->Total()).arg(counts);
}

// Expects a Monday and doesn't check it: the end is simply six days later. The month is named once
// when both ends share it, as in "3 – 9 août", and twice otherwise, as in "28 juil. – 3 août".
// Comparing months is enough at the turn of the year too, since December and January differ.
QString WeekSpan(QDate monday)
{
    const QDate sunday = monday.addDays(6);
    QString first;
    if (monday.month() != sunday.month()) {
        first = ShortDate(monday, false);
    } else {
        first = DayOfMonth(monday);
    }
    return first + QStringLiteral(" – ") + ShortDate(sunday);
}

QString LongWeekSpan(QDate monday)
{
    return QStringLiteral("semaine du %1 au %2").arg(LongDate(monday), LongDate(monday.addDays(6)));
}

// The failing parts are added only to an exceeded week; the other verdicts stand alone.
QString VerdictWithParts(const Week &week)
{
    if (week.verdict != Verdict::Exceeded) {
        return VerdictText(week.verdict);
    }
    return VerdictText(week.verdict) + QStringLiteral(" : ") + week.FailingParts().join(QStringLiteral(" ; "));
}

QString WeekRowName(const Week &week)
{
    // A week with nothing recorded says so instead of "0 verre", which would read as a week
    // without alcohol.
    const QString total = week.recordedDays == 0 ? QStringLiteral("aucun jour renseigné") : Glasses(week.total);
    return QStringLiteral("%1, %2, %3").arg(LongWeekSpan(week.monday), total, VerdictWithParts(week));
}

QString WeekVerdictSentence(const Week &week)
{
    QString text = LongWeekSpan(week.monday);
    // The span always starts with the word "semaine", so there is a first letter to raise.
    text[0] = text[0].toUpper();
    text += QStringLiteral(" : ");
    text += VerdictText(week.verdict) + QStringLiteral(", ");
    switch (week.verdict) {
    case Verdict::Within:
        return text + QStringLiteral("dans les repères.");
    case Verdict::Exceeded:
        return text + week.FailingParts().join(QStringLiteral(" ; ")) + QLatin1Char('.');
    // An incomplete week leaves the switch for the sentence below. That sentence says no limit is
    // exceeded so far, so it relies on this verdict being given only to weeks where that holds.
    case Verdict::Incomplete:
        break;
    }
    return text +
           QStringLiteral("%1 sur 7, aucun repère dépassé pour l'instant.")
               .arg(counted(week.recordedDays, QStringLiteral("jour renseigné"), QStringLiteral("jours renseignés")));
}

SummaryLines SummaryText(const PeriodSummary &summary)
{
    SummaryLines lines;
    QString recorded;
    // Zero is tested first: otherwise a period with no counted day would have equal numbers and be
    // called recorded. With 28 days counted, 20 recorded ones give "28 jours, dont 20 renseignés",
    // and 28 give "28 jours, tous renseignés".
    if (summary.recordedDays == 0) {
        recorded = QStringLiteral("aucun renseigné");
    } else if (summary.recordedDays == summary.countedDays) {
        recorded = summary.countedDays >= 2 ? QStringLiteral("tous renseignés") : QStringLiteral("renseigné");
    } else {
        recorded = QStringLiteral("dont ") +
                   counted(summary.recordedDays, QStringLiteral("renseigné"), QStringLiteral("renseignés"));
    }
    const QString days = counted(summary.countedDays, QStringLiteral("jour"), QStringLiteral("jours"));
    // A period of a single day is written as one date, not as a range from a day to itself.
    if (summary.from == summary.to) {
        lines.range = QStringLiteral("Le %1 : %2, %3.").arg(LongDate(summary.from), days, recorded);
    } else {
        lines.range =
            QStringLiteral("Du %1 au %2 : %3, %4.").arg(LongDate(summary.from), LongDate(summary.to), days, recorded);
    }

    // Both averages are optional values, read only after the test; an absent one is put in words,
    // so that it isn't mistaken for an average of zero.
    const auto perDay = summary.AveragePerDay();
    const auto perWeek = summary.AveragePerWeek();
    const QString noDay = QStringLiteral("aucun jour renseigné");
    lines.averagePerDay = QStringLiteral("Moyenne par jour : ") + (perDay ? AverageGlasses(*perDay) : noDay);
    lines.averagePerWeek = QStringLiteral("Moyenne par semaine : ") + (perWeek ? AverageGlasses(*perWeek) : noDay);

    lines.weeksWithin = QStringLiteral("Semaines dans les repères : ");
    // The share is taken over the weeks that have a firm verdict: 6 within and 2 exceeded read "6
    // sur 8 (75 %)". Incomplete weeks are left out of the 8 and mentioned after it, when there are
    // some.
    if (const auto share = summary.ShareWithin()) {
        lines.weeksWithin += QStringLiteral("%1 sur %2 (%3)")
                                 .arg(summary.weeksWithin)
                                 .arg(summary.weeksWithin + summary.weeksExceeded)
                                 .arg(Percent(*share));
        if (summary.weeksIncomplete > 0) {
            lines.weeksWithin += QStringLiteral(", sans compter ") + counted(summary.weeksIncomplete,
                                                                             QStringLiteral("semaine incomplète"),
                                                                             QStringLiteral("semaines incomplètes"));
        }
    } else {
        // With no share to show, the line says that no week is fully recorded yet rather than
        // printing "0 sur 0".
        lines.weeksWithin += QStringLiteral("pas encore de semaine entièrement renseignée");
    }
    // The number follows a colon, so the wording needs no singular or plural.
    lines.daysWithout = QStringLiteral("Jours sans alcool : %1").arg(summary.daysWithoutAlcohol);
    lines.daysNotRecorded = QStringLiteral("Jours non renseignés : %1").arg(summary.daysNotRecorded);
    return lines;
}

QString PeriodName(Period period)
{
    switch (period) {
    case Period::FourWeeks:
        return QStringLiteral("4 dernières semaines");
    case Period::ThreeMonths:
        return QStringLiteral("3 derniers mois");
    case Period::TwelveMonths:
        return QStringLiteral("12 derniers mois");
    case Period::Everything:
        // Everything is answered after the switch, which gives the function a result on every
        // path.
        break;
    }
    return QStringLiteral("Tout l'historique");
}

QString CaveatText()
{
    // The figures 10 and 2 are written into the sentence, not taken from WeeklyLimit and
    // DailyLimit: a change to those constants must be made here by hand.
    return QStringLiteral("Les repères comptent des verres standard de 10 g d'alcool pur : au plus 10 par semaine, au "
                          "plus 2 par jour, et des jours sans alcool chaque semaine. Un verre servi à la maison en "
                          "contient souvent davantage. Source : Santé publique France, 2017.");
}

QString SkippedFilesText(const QStringList &files)
{
    // No file, no warning: the opening words below assume at least one name.
    if (files.isEmpty()) {
        return {};
    }
    const QString head = files.size() == 1 ? QStringLiteral("Fichier illisible ou endommagé, ignoré : ")
                                           : QStringLiteral("Fichiers illisibles ou endommagés, ignorés : ");
    return head + files.join(QStringLiteral(", ")) + QStringLiteral(". Le reste de l'historique est affiché.");
}

QString NoHistoryText()
{
    return QStringLiteral("Aucune consommation n'est encore enregistrée. Le bilan se remplira dès que vous aurez "
                          "noté vos verres d'une journée dans Verres.");
}

QString ReportTitle()
{
    return QStringLiteral("Bilan de consommation");
}

QString SummaryHeading()
{
    return QStringLiteral("Résumé");
}

QString ChartHeading()
{
    return QStringLiteral("Total par semaine, sur les %1 dernières semaines").arg(ChartWeeks);
}

QString ChartName()
{
    return QStringLiteral("Graphique des totaux par semaine");
}

QString ChartLegend()
{
    // Describes the chart's colours and marks in words, so it has to change along with the
    // painting. The limit and the length of the average come from the constants and follow them by
    // themselves.
    return QStringLiteral("Barre verte : semaine dans les repères (oui). Barre rouge et ▲ : semaine hors des repères "
                          "(non). Barre hachurée : semaine incomplète. Petit carré vide : semaine sans jour renseigné. "
                          "Trait noir : %1 verres par semaine. Ligne bleue : moyenne sur %2 semaines, d'après les "
                          "jours renseignés.")
        .arg(WeeklyLimit)
        .arg(AverageWeeks);
}

QString CalendarHeading()
{
    return QStringLiteral("Calendrier");
}

QString CalendarName()
{
    return QStringLiteral("Calendrier des jours");
}

QString WeeksHeading()
{
    return QStringLiteral("Semaines, de la plus récente à la plus ancienne");
}

QString WeeksName()
{
    return QStringLiteral("Semaines et repères");
}

QString WeeksTab()
{
    return QStringLiteral("Semaines");
}

QString MonthsTab()
{
    return QStringLiteral("Mois");
}

QString MonthsName()
{
    return QStringLiteral("Mois, du plus récent au plus ancien");
}

QString LegendText(DayState state)
{
    switch (state) {
    case DayState::NoAlcohol:
        return QStringLiteral("Sans alcool");
    case DayState::Within:
        // This wording reads correctly for a limit of 2 only; with 3 it would say "1 ou 3 verres"
        // and leave out 2.
        return QStringLiteral("1 ou %1 verres").arg(DailyLimit);
    case DayState::Above:
        return QStringLiteral("Plus de %1 verres").arg(DailyLimit);
    case DayState::NotRecorded:
        break;
    }
    return QStringLiteral("Non renseigné");
}

QString TodayLegend()
{
    return QStringLiteral("Aujourd'hui (cadre)");
}

QString WarningName()
{
    return QStringLiteral("Avertissement");
}

QString MadeOnText(QDate today, QDate firstDay)
{
    // An invalid first day is how a caller says that the history is empty; the sentence then gives
    // no range. Otherwise the range ends today, so the same date appears twice.
    if (!firstDay.isValid()) {
        return QStringLiteral("Établi le %1.").arg(LongDate(today));
    }
    return QStringLiteral("Établi le %1, d'après les jours du %2 au %3.")
        .arg(LongDate(today), LongDate(firstDay), LongDate(today));
}

QString FillInCaption()
{
    return QStringLiteral("Saisir ce jour…");
}

// Needs a valid day. The form asks for this text only once the day has passed its refusal check,
// which answers an invalid one with NoDayChosenText.
QString FillInWhat(QDate day)
{
    return QStringLiteral("Saisir ou corriger les verres du %1 (Entrée ou double clic sur un jour du calendrier).")
        .arg(LongDate(day));
}

QString NoDayChosenText()
{
    return QStringLiteral("Aucun jour n'est choisi.");
}

QString EraseCaption()
{
    return QStringLiteral("Effacer ce jour");
}

QString EraseWhat(QDate day)
{
    return QStringLiteral("Effacer les verres saisis après coup pour le %1 : le bilan montrera ce que les archives "
                          "gardent de ce jour, ou « non renseigné ».")
        .arg(LongDate(day));
}

// The reason given for a past day that has no entry made from the report: erasing removes such
// entries and nothing else, so what the archives hold can't be erased this way.
QString NotFilledInText(QDate day)
{
    return QStringLiteral("Le %1 n'a pas été saisi après coup depuis le bilan : seul un jour saisi ainsi peut être "
                          "effacé.")
        .arg(LongDate(day));
}

// Asked before anything is erased; a refusal leaves the log untouched. It says what will show
// afterwards, since an archived count may reappear in place of the erased one.
QString EraseQuestion(QDate day)
{
    return QStringLiteral("Effacer les verres saisis pour le %1 ? Le bilan montrera alors ce que les archives gardent "
                          "de ce jour, ou « non renseigné ».")
        .arg(LongDate(day));
}

// Stands apart from the skipped files because no file can be named here: the folder itself
// couldn't be listed. The form shows both warnings, one per line, when both apply.
QString UnlistedFolderText(const QString &folder)
{
    return QStringLiteral("Le dossier %1 n'a pas pu être listé : ses archives mensuelles n'ont pas été lues, et le "
                          "bilan ne montre que ce que contient Conso.ini.")
        .arg(folder);
}

// These phrases carry their article and start in lower case because ExportedText sets them in the
// middle of a sentence.
QString ExportWhat(ExportFormat format)
{
    switch (format) {
    case ExportFormat::DaysCsv:
        return QStringLiteral("les jours en CSV");
    case ExportFormat::WeeksCsv:
        return QStringLiteral("les semaines en CSV");
    case ExportFormat::MonthsCsv:
        return QStringLiteral("les mois en CSV");
    case ExportFormat::ReportPdf:
        break;
    }
    return QStringLiteral("le bilan en PDF");
}

QString ExportedText(ExportFormat format, const QString &file)
{
    // Both values are filled in one pass, so a file name containing "%1" or "%2" is shown as it
    // is.
    return QStringLiteral("Exporté : %1, dans %2.").arg(ExportWhat(format), file);
}

QString NotExportedText(const QString &reason)
{
    // No full stop is added after the reason, which is expected to bring its own.
    return QStringLiteral("Rien n'a été exporté : %1").arg(reason);
}
