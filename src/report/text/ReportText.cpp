#include "ReportText.h"

#include "history/Progress.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <functional>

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
    return QString::number(count) + QLatin1Char(' ') + (count >= 2 || count <= -2 ? plural : singular);
}

QString decimal(double value)
{
    const double rounded = std::round(value * 10) / 10;
    return french().toString(rounded, 'f', rounded == std::trunc(rounded) ? 0 : 1);
}

// The months' and days' names in full, as the summary writes them.
QString monthName(int month)
{
    return french().monthName(month, QLocale::LongFormat);
}

// "le mardi 20 janvier 2009", "du jeudi 15 au samedi 17 janvier 2009", "du lundi 24 novembre au dimanche 21 décembre
// 2008": a span of days, each named in full, the month and year said once where both ends share them.
QString dayRange(QDate from, QDate to)
{
    if (from == to) {
        return QStringLiteral("le ") + LongDate(from);
    }
    QString first = LongWeekDay(from.dayOfWeek()) + QLatin1Char(' ') + DayOfMonth(from);
    if (from.year() != to.year()) {
        first = LongDate(from);
    } else if (from.month() != to.month()) {
        first += QLatin1Char(' ') + monthName(from.month());
    }
    return QStringLiteral("du %1 au %2").arg(first, LongDate(to));
}

// French writes a real minus sign before a negative change, and a plus before a positive one.
QString signedNumber(qint64 value)
{
    if (value > 0) {
        return QLatin1Char('+') + QString::number(value);
    }
    if (value < 0) {
        return QChar(u'\u2212') + QString::number(-value);
    }
    return QStringLiteral("0");
}

double rounded(double value)
{
    return std::round(value * 10) / 10;
}

// "2,1 → 1,4 verre (−33 %)". The change is worked out from the figures as shown, so that a reader who checks it
// finds the same; there is none from a figure of 0, where no share of it means anything.
QString change(std::optional<double> before, std::optional<double> now, const std::function<QString(double)> &unit)
{
    const QString missing = QStringLiteral("–");
    const QString text = (before ? decimal(*before) : missing) + QStringLiteral(" → ") + (now ? unit(*now) : missing);
    if (!before || !now || rounded(*before) == 0) {
        return text;
    }
    const double shownBefore = rounded(*before);
    const qint64 percent = std::llround((rounded(*now) - shownBefore) / shownBefore * 100);
    return text + QStringLiteral(" (") + signedNumber(percent) + noBreakSpace + QStringLiteral("%)");
}

std::optional<double> daysWithoutPerWeek(const PeriodSummary &summary)
{
    if (summary.recordedDays == 0) {
        return std::nullopt;
    }
    return 7.0 * summary.daysWithoutAlcohol / summary.recordedDays;
}

// The earlier period as the trend names it: as many weeks as the chosen one. Everything has none before it.
QString earlierPeriod(Period period)
{
    return QStringLiteral("%1 semaines précédentes").arg(WeeksOf(period));
}

// "3 jours en ce moment (du …)" or "aucun en ce moment"; "au plus 12 jours (du …)".
QString runText(const Run &current, const Run &longest, const QString &singular, const QString &plural,
                const QString &none)
{
    QString text;
    if (current.length == 0) {
        text = none + QStringLiteral(" en ce moment");
    } else {
        text = QStringLiteral("%1 en ce moment (%2)")
                   .arg(counted(current.length, singular, plural), dayRange(current.from, current.to));
    }
    if (longest.length == 0) {
        return text + QStringLiteral(" ; ") + none + QStringLiteral(" jusqu'ici.");
    }
    return text + QStringLiteral(" ; au plus %1 (%2).")
                      .arg(counted(longest.length, singular, plural), dayRange(longest.from, longest.to));
}

} // namespace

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

QString MonthYear(QDate date)
{
    return monthName(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

QString ShortMonth(int month)
{
    return french().monthName(month, QLocale::ShortFormat);
}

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

QString DrinkCounts(const DayCounts &counts)
{
    return counted(counts.beer, QStringLiteral("bière"), QStringLiteral("bières")) + QStringLiteral(", ") +
           counted(counts.wine, QStringLiteral("vin"), QStringLiteral("vins")) + QStringLiteral(", ") +
           counted(counts.alcool, QStringLiteral("alcool"), QStringLiteral("alcools"));
}

QString AverageGlasses(double count)
{
    const double rounded = std::round(count * 10) / 10;
    return decimal(rounded) + (rounded >= 2 || rounded <= -2 ? QStringLiteral(" verres") : QStringLiteral(" verre"));
}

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
    text += QStringLiteral(" : ") + LegendText(state).toLower();
    if (!day) {
        return text;
    }
    const QString counts = QStringLiteral("bière %1, vin %2, alcool %3").arg(day->beer).arg(day->wine).arg(day->alcool);
    if (state == DayState::NoAlcohol) {
        return text + QStringLiteral(" (%1)").arg(counts);
    }
    return text + QStringLiteral(", soit %1 (%2)").arg(day->Total()).arg(counts);
}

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

QString VerdictWithParts(const Week &week)
{
    if (week.verdict != Verdict::Exceeded) {
        return VerdictText(week.verdict);
    }
    return VerdictText(week.verdict) + QStringLiteral(" : ") + week.FailingParts().join(QStringLiteral(" ; "));
}

QString WeekRowName(const Week &week)
{
    const QString total = week.recordedDays == 0 ? QStringLiteral("aucun jour renseigné") : Glasses(week.total);
    return QStringLiteral("%1, %2, %3").arg(LongWeekSpan(week.monday), total, VerdictWithParts(week));
}

QString WeekVerdictSentence(const Week &week)
{
    QString text = LongWeekSpan(week.monday);
    text[0] = text[0].toUpper();
    text += QStringLiteral(" : ");
    text += VerdictText(week.verdict) + QStringLiteral(", ");
    switch (week.verdict) {
    case Verdict::Within:
        return text + QStringLiteral("dans les repères.");
    case Verdict::Exceeded:
        return text + week.FailingParts().join(QStringLiteral(" ; ")) + QLatin1Char('.');
    case Verdict::Incomplete:
        break;
    }
    return text +
           QStringLiteral("%1 sur 7, aucun repère dépassé pour l'instant.")
               .arg(counted(week.recordedDays, QStringLiteral("jour renseigné"), QStringLiteral("jours renseignés")));
}

QString WeekCaption(WeekColumn column)
{
    switch (column) {
    case WeekColumn::Week:
        return QStringLiteral("Semaine");
    case WeekColumn::Total:
        return QStringLiteral("Total");
    case WeekColumn::Beer:
        return QStringLiteral("Bière");
    case WeekColumn::Wine:
        return QStringLiteral("Vin");
    case WeekColumn::Alcool:
        return QStringLiteral("Alcool");
    case WeekColumn::Maximum:
        return QStringLiteral("Maximum\nd'un jour");
    case WeekColumn::Without:
        return QStringLiteral("Jours sans\nalcool");
    case WeekColumn::NotRecorded:
        return QStringLiteral("Jours non\nrenseignés");
    case WeekColumn::Verdict:
    case WeekColumn::Count:
        break;
    }
    return QStringLiteral("Dans les repères ?");
}

QString WeekCell(const Week &week, WeekColumn column)
{
    // A sum of nothing is no sum: a dash, never a 0 that would pass for a week without a glass.
    const auto sum = [&](qint64 value) {
        return week.recordedDays == 0 ? QStringLiteral("—") : QString::number(value);
    };
    switch (column) {
    case WeekColumn::Week:
        return WeekSpan(week.monday);
    case WeekColumn::Total:
        return sum(week.total);
    case WeekColumn::Beer:
        return sum(week.beer);
    case WeekColumn::Wine:
        return sum(week.wine);
    case WeekColumn::Alcool:
        return sum(week.alcool);
    case WeekColumn::Maximum:
        return sum(week.maximum.value_or(0));
    case WeekColumn::Without:
        return QString::number(week.daysWithoutAlcohol);
    case WeekColumn::NotRecorded:
        return QString::number(week.DaysNotRecorded());
    case WeekColumn::Verdict:
    case WeekColumn::Count:
        break;
    }
    // The column holds the word; the failing parts, which would not fit, are in what a screen reader reads.
    return VerdictText(week.verdict);
}

QString SpokenWeekCell(const Week &week, WeekColumn column)
{
    switch (column) {
    case WeekColumn::Week:
        // A screen reader reads a row by its first cell: the whole week in a line.
        return WeekRowName(week);
    case WeekColumn::Total:
    case WeekColumn::Beer:
    case WeekColumn::Wine:
    case WeekColumn::Alcool:
    case WeekColumn::Maximum:
        return week.recordedDays == 0 ? QStringLiteral("non renseigné") : WeekCell(week, column);
    case WeekColumn::Without:
    case WeekColumn::NotRecorded:
        return WeekCell(week, column);
    case WeekColumn::Verdict:
    case WeekColumn::Count:
        break;
    }
    return VerdictWithParts(week);
}

bool WeekColumnIsNumber(WeekColumn column)
{
    return column != WeekColumn::Week && column != WeekColumn::Verdict;
}

QString WeekChartDescription(const std::vector<Week> &weeks)
{
    const std::vector<Week> shown = LastWeeks(weeks);
    if (shown.empty()) {
        return QStringLiteral("Aucune semaine à montrer.");
    }
    const QString weeksShown =
        shown.size() == 1 ? QStringLiteral("pour la seule semaine du %1").arg(DayMonthYear(shown.front().monday))
                          : QStringLiteral("de la semaine du %1 à celle du %2")
                                .arg(DayMonthYear(shown.front().monday), DayMonthYear(shown.back().monday));
    QString text = QStringLiteral("Verres par semaine, %1, avec le repère de %2 verres par semaine.")
                       .arg(weeksShown)
                       .arg(WeeklyLimit);
    QStringList above;
    int notRecorded = 0;
    for (const Week &week : shown) {
        if (week.verdict == Verdict::Exceeded) {
            above.append(QStringLiteral("semaine du %1, %2").arg(DayMonthYear(week.monday), Glasses(week.total)));
        }
        if (week.recordedDays == 0) {
            ++notRecorded;
        }
    }
    if (above.isEmpty()) {
        text += QStringLiteral(" Aucune semaine hors des repères.");
    } else {
        text += QStringLiteral(" Hors des repères : ") + above.join(QStringLiteral(" ; ")) + QLatin1Char('.');
    }
    if (notRecorded > 0) {
        text += QStringLiteral(" Semaines sans aucun jour renseigné : %1.").arg(notRecorded);
    }
    return text;
}

QString WeekChartTip(const Week &week)
{
    QString text =
        QStringLiteral("Semaine du %1 au %2 : ").arg(DayMonthYear(week.monday), DayMonthYear(week.monday.addDays(6)));
    if (week.recordedDays == 0) {
        return text + QStringLiteral("aucun jour renseigné");
    }
    text += Glasses(week.total);
    if (week.recordedDays < week.countedDays) {
        text += QStringLiteral(" (%1 sur %2)")
                    .arg(week.recordedDays == 1 ? QStringLiteral("1 jour renseigné")
                                                : QStringLiteral("%1 jours renseignés").arg(week.recordedDays))
                    .arg(week.countedDays);
    }
    return text + QStringLiteral(", dans les repères : ") + VerdictWithParts(week);
}

SummaryLines SummaryText(const PeriodSummary &summary)
{
    SummaryLines lines;
    QString recorded;
    if (summary.recordedDays == 0) {
        recorded = QStringLiteral("aucun renseigné");
    } else if (summary.recordedDays == summary.countedDays) {
        recorded = summary.countedDays >= 2 ? QStringLiteral("tous renseignés") : QStringLiteral("renseigné");
    } else {
        recorded = QStringLiteral("dont ") +
                   counted(summary.recordedDays, QStringLiteral("renseigné"), QStringLiteral("renseignés"));
    }
    const QString days = counted(summary.countedDays, QStringLiteral("jour"), QStringLiteral("jours"));
    if (summary.from == summary.to) {
        lines.range = QStringLiteral("Le %1 : %2, %3.").arg(LongDate(summary.from), days, recorded);
    } else {
        lines.range =
            QStringLiteral("Du %1 au %2 : %3, %4.").arg(LongDate(summary.from), LongDate(summary.to), days, recorded);
    }

    const auto perDay = summary.AveragePerDay();
    const auto perWeek = summary.AveragePerWeek();
    const QString noDay = QStringLiteral("aucun jour renseigné");
    lines.averagePerDay = QStringLiteral("Moyenne par jour : ") + (perDay ? AverageGlasses(*perDay) : noDay);
    lines.averagePerWeek = QStringLiteral("Moyenne par semaine : ") + (perWeek ? AverageGlasses(*perWeek) : noDay);

    lines.weeksWithin = QStringLiteral("Semaines dans les repères : ");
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
        lines.weeksWithin += QStringLiteral("pas encore de semaine entièrement renseignée");
    }
    lines.daysWithout = QStringLiteral("Jours sans alcool : %1").arg(summary.daysWithoutAlcohol);
    lines.daysNotRecorded = QStringLiteral("Jours non renseignés : %1").arg(summary.daysNotRecorded);
    return lines;
}

TrendLines TrendText(Period period, const PeriodSummary &chosen, const PeriodSummary &before)
{
    TrendLines trend;
    if (period == Period::Everything || !chosen.from.isValid()) {
        return trend;
    }
    if (!before.from.isValid()) {
        trend.heading = QStringLiteral("Pas de comparaison avec les %1 : l'historique ne remonte pas jusque-là.")
                            .arg(earlierPeriod(period));
        return trend;
    }
    const QString earlier = QStringLiteral("%1 (%2)").arg(earlierPeriod(period), dayRange(before.from, before.to));
    if (!ComparableWith(before)) {
        trend.heading = QStringLiteral("Pas de comparaison avec les %1 : %2 sur %3, trop peu pour comparer.")
                            .arg(earlier, counted(before.recordedDays, QStringLiteral("jour renseigné"),
                                                  QStringLiteral("jours renseignés")))
                            .arg(before.countedDays);
        return trend;
    }
    trend.heading = QStringLiteral("Par rapport aux %1, sur les jours renseignés :").arg(earlier);
    trend.lines.append(QStringLiteral("Par jour : ") +
                       change(before.AveragePerDay(), chosen.AveragePerDay(), &AverageGlasses));
    trend.lines.append(QStringLiteral("Par semaine : ") +
                       change(before.AveragePerWeek(), chosen.AveragePerWeek(), &AverageGlasses));
    trend.lines.append(QStringLiteral("Jours sans alcool par semaine : ") +
                       change(daysWithoutPerWeek(before), daysWithoutPerWeek(chosen), &decimal));

    // A share already reads in percent: its change is in points, which "+88 %" of a share would hide.
    const auto shareBefore = before.ShareWithin();
    const auto shareNow = chosen.ShareWithin();
    const QString missing = QStringLiteral("–");
    QString share = (shareBefore ? Percent(*shareBefore) : missing) + QStringLiteral(" → ") +
                    (shareNow ? Percent(*shareNow) : missing);
    if (shareBefore && shareNow) {
        const qint64 points = std::lround(*shareNow * 100) - std::lround(*shareBefore * 100);
        share += QStringLiteral(" (%1)").arg(signedNumber(points) + (points >= 2 || points <= -2
                                                                         ? QStringLiteral(" points")
                                                                         : QStringLiteral(" point")));
    }
    trend.lines.append(QStringLiteral("Semaines dans les repères : ") + share);
    return trend;
}

RunLines RunsText(const Runs &runs)
{
    RunLines lines;
    lines.daysWithout = QStringLiteral("Jours sans alcool d'affilée : ") +
                        runText(runs.currentDaysWithout, runs.longestDaysWithout, QStringLiteral("jour"),
                                QStringLiteral("jours"), QStringLiteral("aucun"));
    lines.weeksWithin = QStringLiteral("Semaines dans les repères d'affilée : ") +
                        runText(runs.currentWeeksWithin, runs.longestWeeksWithin, QStringLiteral("semaine"),
                                QStringLiteral("semaines"), QStringLiteral("aucune"));
    lines.note = QStringLiteral("Un jour non renseigné interrompt une série, comme un jour avec alcool ; aujourd'hui "
                                "n'y compte qu'une fois renseigné.");
    return lines;
}

QString MonthCaption(MonthColumn column)
{
    switch (column) {
    case MonthColumn::Month:
        return QStringLiteral("Mois");
    case MonthColumn::Total:
        return QStringLiteral("Total");
    case MonthColumn::PerDay:
        return QStringLiteral("Par jour renseigné");
    case MonthColumn::DaysRecorded:
        return QStringLiteral("Jours renseignés");
    case MonthColumn::DaysWithout:
        return QStringLiteral("Jours sans alcool");
    case MonthColumn::DaysAbove:
        return QStringLiteral("Jours au-delà de %1").arg(DailyLimit);
    case MonthColumn::WeeksWithin:
    case MonthColumn::Count:
        break;
    }
    return QStringLiteral("Semaines dans les repères");
}

QString MonthCell(const Month &month, MonthColumn column)
{
    const QString missing = QStringLiteral("–");
    switch (column) {
    case MonthColumn::Month: {
        QString text = MonthYear(month.first);
        if (month.first.day() != 1) {
            text += QStringLiteral(" (depuis le %1)").arg(DayOfMonth(month.first));
        } else if (month.last.day() != month.last.daysInMonth()) {
            text += QStringLiteral(" (jusqu'au %1)").arg(DayOfMonth(month.last));
        }
        return text;
    }
    case MonthColumn::Total:
        return QString::number(month.total);
    case MonthColumn::PerDay:
        return month.recordedDays == 0 ? missing : month.AveragePerRecordedDay();
    case MonthColumn::DaysRecorded:
        return QStringLiteral("%1 sur %2").arg(month.recordedDays).arg(month.first.daysTo(month.last) + 1);
    case MonthColumn::DaysWithout:
        return QString::number(month.daysWithoutAlcohol);
    case MonthColumn::DaysAbove:
        return QString::number(month.daysAboveDailyLimit);
    case MonthColumn::WeeksWithin:
    case MonthColumn::Count:
        break;
    }
    const int settled = month.weeksWithin + month.weeksExceeded;
    return settled == 0 ? missing : QStringLiteral("%1 sur %2").arg(month.weeksWithin).arg(settled);
}

bool MonthColumnIsNumber(MonthColumn column)
{
    return column != MonthColumn::Month;
}

QString MonthRowName(const Month &month)
{
    QStringList parts{MonthCell(month, MonthColumn::Month)};
    for (int column = 1; column < int(MonthColumn::Count); ++column) {
        parts.append(MonthCaption(MonthColumn(column)) + QStringLiteral(" : ") + MonthCell(month, MonthColumn(column)));
    }
    return parts.join(QStringLiteral(", "));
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
        break;
    }
    return QStringLiteral("Tout l'historique");
}

QString CaveatText()
{
    return QStringLiteral("Les repères comptent des verres standard de 10 g d'alcool pur : au plus 10 par semaine, au "
                          "plus 2 par jour, et des jours sans alcool chaque semaine. Un verre servi à la maison en "
                          "contient souvent davantage. Source : Santé publique France, 2017.");
}

QString SkippedFilesText(const QStringList &files)
{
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

QString ChartLegend()
{
    return QStringLiteral("Vert : semaine dans les repères. Rouge et ▲ : hors des repères. Hachuré : incomplète. Carré "
                          "vide : aucun jour renseigné. Trait noir : %1 verres. Ligne bleue : moyenne sur %2 semaines "
                          "des jours renseignés.")
        .arg(WeeklyLimit)
        .arg(AverageWeeks);
}

QString CalendarHeading()
{
    return QStringLiteral("Calendrier");
}

QString LegendText(DayState state)
{
    switch (state) {
    case DayState::NoAlcohol:
        return QStringLiteral("Sans alcool");
    case DayState::Within:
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

QString MadeOnText(QDate today, QDate firstDay)
{
    if (!firstDay.isValid()) {
        return QStringLiteral("Établi le %1.").arg(LongDate(today));
    }
    return QStringLiteral("Établi le %1, d'après les jours du %2 au %3.")
        .arg(LongDate(today), LongDate(firstDay), LongDate(today));
}

QString FillInWhat(QDate day)
{
    return QStringLiteral("Saisir ou corriger les verres du %1 (Entrée ou double clic sur un jour du calendrier).")
        .arg(LongDate(day));
}

QString EraseWhat(QDate day)
{
    return QStringLiteral("Effacer les verres saisis après coup pour le %1 : le bilan montrera ce que les archives "
                          "gardent de ce jour, ou « non renseigné ».")
        .arg(LongDate(day));
}

QString EraseQuestion(QDate day)
{
    return QStringLiteral("Effacer les verres saisis pour le %1 ? Le bilan montrera alors ce que les archives gardent "
                          "de ce jour, ou « non renseigné ».")
        .arg(LongDate(day));
}

QString UnlistedFolderText(const QString &folder)
{
    return QStringLiteral("Le dossier %1 n'a pas pu être listé : ses archives mensuelles n'ont pas été lues, et le "
                          "bilan ne montre que ce que contient Conso.ini.")
        .arg(folder);
}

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
    return QStringLiteral("Exporté : %1, dans %2.").arg(ExportWhat(format), QDir::toNativeSeparators(file));
}

QString NotExportedText(const QString &reason)
{
    // The reason is an error box's message, which the box ends with a "." when it has none.
    const bool ended = reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!'));
    return QStringLiteral("Rien n'a été exporté : %1%2").arg(reason, ended ? QString() : QStringLiteral("."));
}
