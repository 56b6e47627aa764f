/*
 * Turns the command line's arguments into one command, carries it out and reports it as text and
 * an exit status. ParseCommandLine finds the option in a table that says what must follow it, and
 * checks the values before anything is run; a mistake becomes a Wrong command with its complaint.
 * ExecuteCommand passes the command to the export, to a change of the log or to the help, and
 * gives the expected refusals back as messages and a status. RunCommand is the one step that
 * writes to the console.
 */
#include "CommandLine.h"

#include "Console.h"
#include "history/Export.h"
#include "history/FillIn.h"
#include "report/pdf/ExportBytes.h"
#include "report/text/ReportText.h"
#include "store/Errors.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

const QString seeHelp = QStringLiteral("Voir « verres-bilan --help ».");

// Laid out by hand for an 80-column console, broken between words: a line of 80 characters would leave a blank line
// after it in Windows' console, so 79 at most. The example's folder is written with the system's separator, from the
// user's own folder, where a command prompt, PowerShell and a terminal all start ("~/" means nothing to cmd).
QString usage(const QString &programFolder)
{
    // Both places are filled by a single call to arg: chained calls would search the inserted
    // folder again, and a folder with "%2" in its name would receive the example's path.
    return QStringLiteral("Usage : verres-bilan [OPTION]\n"
                          "Le bilan de consommation de Verres : tout l'historique, lu dans Conso.ini, les\n"
                          "archives Conso<année>-<mois>.ini et Setup.ini du dossier du programme :\n"
                          "  %1\n"
                          "\n"
                          "Sans option, ouvre la fenêtre du bilan. Les options, une seule à la fois :\n"
                          "  --csv FICHIER           écrit les jours dans FICHIER, en CSV\n"
                          "  --csv-semaines FICHIER  écrit les semaines dans FICHIER, en CSV\n"
                          "  --csv-mois FICHIER      écrit les mois dans FICHIER, en CSV\n"
                          "  --pdf FICHIER [--periode PÉRIODE]\n"
                          "                          écrit le bilan dans FICHIER, en PDF, à imprimer : le\n"
                          "                          résumé de la période (3-mois sans --periode ; sinon\n"
                          "                          4-semaines, 3-mois, 12-mois ou tout), le calendrier\n"
                          "                          de l'année, les mois et les semaines\n"
                          "  --saisir AAAA-MM-JJ BIÈRE VIN ALCOOL\n"
                          "                          saisit un jour passé oublié : ses verres de bière, de\n"
                          "                          vin et d'alcool, des nombres entiers de 0 à 99 (ni\n"
                          "                          aujourd'hui, que la fenêtre du jour enregistre, ni un\n"
                          "                          jour à venir)\n"
                          "  --effacer AAAA-MM-JJ    efface un jour saisi par erreur avec --saisir ou\n"
                          "                          « Saisir ce jour… » : le jour redevient ce que disent\n"
                          "                          les archives, ou non renseigné\n"
                          "  --help                  affiche cette aide\n"
                          "\n"
                          "Les fichiers CSV sont en UTF-8, avec « ; » entre les champs. Un FICHIER relatif\n"
                          "part du dossier courant. Un export ne remplace jamais les fichiers de Verres :\n"
                          "son historique, ses réglages, ses archives et ses programmes.\n"
                          "\n"
                          "Code de sortie : 0 quand tout est fait, 1 quand l'écriture est refusée, 2 quand\n"
                          "les arguments sont incorrects. Dans les deux derniers cas, rien n'est écrit.\n"
                          "\n"
                          "Exemples :\n"
                          "  verres-bilan --csv jours.csv\n"
                          "  verres-bilan --csv-semaines %2\n"
                          "  verres-bilan --csv-mois mois.csv\n"
                          "  verres-bilan --pdf bilan.pdf\n"
                          "  verres-bilan --pdf bilan.pdf --periode 12-mois\n"
                          "  verres-bilan --saisir 2009-01-19 0 2 0\n"
                          "  verres-bilan --effacer 2009-01-19\n")
        .arg(QDir::toNativeSeparators(programFolder),
             QDir::toNativeSeparators(QStringLiteral("Documents/semaines.csv")));
}

// ExecuteCommand prints the complaint, then the pointer to the help, and ends with ExitUsage.
// Starting from a fresh command drops whatever was read before the mistake.
ReportCommand wrong(const QString &complaint)
{
    ReportCommand command;
    command.action = ReportCommand::Action::Wrong;
    command.complaint = complaint;
    return command;
}

// yyyy-MM-dd exactly, and a day the calendar has.
std::optional<QDate> dayOf(const QString &text, QString &complaint)
{
    // Anchored at both ends, so "2009-1-19" and "2009-01-19x" both fail. Static, so the pattern is
    // built once.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})")));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) {
        complaint = QStringLiteral("« %1 » n'est pas une date écrite AAAA-MM-JJ (par exemple 2009-01-19).").arg(text);
        return std::nullopt;
    }
    // The pattern lets through only digits, so the conversions cannot fail, but it knows nothing
    // of month lengths: "2009-02-30" matches and is turned down by isValid, with its own
    // complaint.
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid()) {
        complaint = QStringLiteral("Le %1 n'existe pas dans le calendrier.").arg(text);
        return std::nullopt;
    }
    return day;
}

// The count of a drink, by the fill-in's one rule; drink is its place in DrinkKeys.
std::optional<qint32> countOf(const QString &text, std::size_t drink, QString &complaint)
{
    const std::optional<qint32> count = FilledInCountOf(text);
    // The complaint is written only on a refusal, so the empty result, not the text, is what
    // callers test.
    if (!count) {
        complaint = FilledInCountRefusal(drink, QStringLiteral("« %1 »").arg(text));
    }
    return count;
}

// The values of --periode, in the order of the window's choices.
struct PeriodName
{
    const char *name;
    Period period;
};

// Both the lookup and the list of choices in the complaints come from this table. The help spells
// the same names by hand, so a new period has to be added there too.
constexpr PeriodName periodNames[] = {
    {"4-semaines", Period::FourWeeks},
    {"3-mois", Period::ThreeMonths},
    {"12-mois", Period::TwelveMonths},
    {"tout", Period::Everything},
};

constexpr char periodOption[] = "--periode";

// What follows the PDF's file: nothing, or "--periode PÉRIODE"; false with the complaint otherwise.
bool readPeriod(const QStringList &rest, ReportCommand &command, QString &complaint)
{
    if (rest.isEmpty()) {
        return true;
    }
    if (rest.front() != QLatin1String(periodOption)) {
        // A surplus argument that looks like an option gets the longer explanation: after "--pdf
        // bilan.pdf", "--csv" is told that options go one at a time, while "autre.pdf" is merely
        // called surplus.
        complaint = rest.front().startsWith(QLatin1Char('-'))
                        ? QStringLiteral("Argument en trop : « %1 » (une seule option à la fois, et --pdf ne prend que "
                                         "--periode).")
                              .arg(rest.front())
                        : QStringLiteral("Argument en trop : « %1 ».").arg(rest.front());
        return false;
    }
    // Gathered before the checks because both a missing and an unknown period quote it:
    // "4-semaines, 3-mois, 12-mois, tout".
    QStringList names;
    for (const PeriodName &known : periodNames) {
        names.append(QLatin1String(known.name));
    }
    const QString choices = names.join(QStringLiteral(", "));
    if (rest.size() < 2) {
        complaint = QStringLiteral("--periode attend la période du résumé : %1.").arg(choices);
        return false;
    }
    // The whole name must match, case included: "tout" is found, "Tout" is not. rest[1] exists,
    // since a lone "--periode" was turned away above.
    const auto known = std::find_if(std::begin(periodNames), std::end(periodNames), [&](const PeriodName &candidate) {
        return rest[1] == QLatin1String(candidate.name);
    });
    if (known == std::end(periodNames)) {
        complaint = QStringLiteral("Période inconnue : « %1 » (%2).").arg(rest[1], choices);
        return false;
    }
    // Set before the check for a surplus argument; on false the caller drops this command and
    // returns a Wrong one, so the period does not outlive the complaint.
    command.period = known->period;
    if (rest.size() > 2) {
        complaint = QStringLiteral("Argument en trop : « %1 ».").arg(rest[2]);
        return false;
    }
    return true;
}

// What an option takes after its name.
enum class Takes
{
    Nothing,
    File,         // FILE
    Day,          // AAAA-MM-JJ
    DayAndCounts, // AAAA-MM-JJ BIÈRE VIN ALCOOL
};

// How many arguments must follow the option's name. DayAndCounts leaves the switch for the final
// return: one day and three counts make 4. A new kind without a case of its own would also count
// as 4.
qsizetype valuesOf(Takes takes)
{
    switch (takes) {
    case Takes::Nothing:
        return 0;
    case Takes::File:
    case Takes::Day:
        return 1;
    case Takes::DayAndCounts:
        break;
    }
    return 4;
}

// The options, one at a time: each names its command and what it takes, and says what it awaits when that is missing.
struct Option
{
    const char *name;
    ReportCommand::Action action;
    ExportFormat format; // for an export
    Takes takes;
    // Ends the sentence "--csv attend …" in ParseCommandLine, so it is worded to follow that verb.
    // It is read as UTF-8.
    const char *awaits;
};

constexpr char aFile[] = "le nom du fichier à écrire";
constexpr char aDayToFillIn[] = "le jour et ses trois nombres de verres : --saisir AAAA-MM-JJ BIÈRE VIN ALCOOL";
constexpr char aDayToErase[] = "le jour à effacer : --effacer AAAA-MM-JJ";

// Names are compared whole, so "--csv" does not catch "--csv-mois" and the order of the rows has
// no effect. The {} given as format for the other actions is only a filler: format has a meaning
// when the action is Export.
const Option options[] = {
    {"--help", ReportCommand::Action::Help, {}, Takes::Nothing, ""},
    {"-h", ReportCommand::Action::Help, {}, Takes::Nothing, ""},
    {"--csv", ReportCommand::Action::Export, ExportFormat::DaysCsv, Takes::File, aFile},
    {"--csv-semaines", ReportCommand::Action::Export, ExportFormat::WeeksCsv, Takes::File, aFile},
    {"--csv-mois", ReportCommand::Action::Export, ExportFormat::MonthsCsv, Takes::File, aFile},
    {"--pdf", ReportCommand::Action::Export, ExportFormat::ReportPdf, Takes::File, aFile},
    {"--saisir", ReportCommand::Action::FillIn, {}, Takes::DayAndCounts, aDayToFillIn},
    {"--effacer", ReportCommand::Action::Erase, {}, Takes::Day, aDayToErase},
};

// Reads what follows the option, all of it there, into the command; false with the complaint for a value that cannot
// be used.
bool readValues(Takes takes, const QStringList &arguments, ReportCommand &command, QString &complaint)
{
    // Relies on ParseCommandLine having counted the arguments: the option is at 0 and its values
    // start at 1, and they are indexed without another check.
    switch (takes) {
    case Takes::Nothing:
        return true;
    case Takes::File:
        // A name starting with "-" is far more often a forgotten name than a file.
        if (arguments[1].startsWith(QLatin1Char('-'))) {
            // "--csv -jours.csv" is refused and the message proposes "./-jours.csv", which passes
            // because it starts with a dot and names the same file.
            complaint = QStringLiteral("%1 attend le nom du fichier à écrire, pas « %2 » (pour un fichier dont le nom "
                                       "commence par « - », écrivez ./%2).")
                            .arg(arguments[0], arguments[1]);
            return false;
        }
        // Kept as typed; exportHistory resolves it against the current folder.
        command.file = arguments[1];
        return true;
    case Takes::Day:
    case Takes::DayAndCounts:
        break;
    }
    const std::optional<QDate> day = dayOf(arguments[1], complaint);
    if (!day) {
        return false;
    }
    command.day = *day;
    if (takes == Takes::Day) {
        return true;
    }
    // Each count is read only if the one before it was accepted, so the complaint is about the
    // first bad one: with "0 x y", beer is read, "x" is refused and "y" is never looked at. A
    // value in alcool therefore proves that all three are there, which the dereferences below rely
    // on.
    const auto beer = countOf(arguments[2], 0, complaint);
    const auto wine = beer ? countOf(arguments[3], 1, complaint) : std::nullopt;
    const auto alcool = wine ? countOf(arguments[4], 2, complaint) : std::nullopt;
    if (!alcool) {
        return false;
    }
    command.counts = {*beer, *wine, *alcool};
    return true;
}

// Goes from the cheapest refusal to the writing: the target, then the folder's listing, then the
// bytes. The two early returns leave before WriteExport.
CommandOutcome exportHistory(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    CommandOutcome outcome;
    // "sub\jours.csv" is a folder and a file on Windows, where "/" and "\" both part names.
    const QString file = QDir::current().absoluteFilePath(QDir::fromNativeSeparators(command.file));
    try {
        // Before anything else is said: a refused target makes every other message beside the point.
        CheckExportTarget(programFolder, file);
    } catch (const EExportRefused &refusal) {
        return {ExitRefused, {}, refusal.Message() + QLatin1Char('\n')};
    }
    const History history = History::Load(programFolder, clock);
    if (!history.UnlistedFolder().isEmpty()) {
        // Its archives are out of sight: an export of the log alone would pass for the whole history.
        return {ExitRefused,
                {},
                QStringLiteral("Impossible de lister le dossier %1 : ses archives mensuelles ne peuvent pas être lues, "
                               "l'export serait incomplet. Rien n'est écrit.\n")
                    .arg(history.UnlistedFolder())};
    }
    // An unreadable file is a warning: its days are missing, but the export goes on and the status
    // is not changed. The messages gather in errors, apart from the output.
    for (const QString &skipped : history.SkippedFiles()) {
        outcome.errors += QStringLiteral("Attention : %1 est illisible ou abîmé ; ses jours manquent à l'export.\n")
                              .arg(QDir::toNativeSeparators(QDir(programFolder).filePath(skipped)));
    }
    // An empty history is still exported, after a message that says what the file will hold.
    if (history.IsEmpty()) {
        outcome.errors +=
            (command.format == ExportFormat::ReportPdf
                 ? QStringLiteral("Aucun jour enregistré dans %1 : le PDF ne dit que cela.\n")
                 : QStringLiteral("Aucun jour enregistré dans %1 : l'export ne contient que l'en-tête.\n"))
                .arg(QDir::toNativeSeparators(programFolder));
    }
    // The arguments are worked out before WriteExport is entered, so the content is complete in
    // memory by the time writing starts. A failure to build it is caught here as well and ends as
    // ExitRefused.
    try {
        // The PDF's summary is of the period asked for; the CSV files hold every day, week or month whatever it is.
        WriteExport(programFolder, file, ExportBytes(command.format, history, FiguresOf(history, command.period)));
    } catch (const Exception &error) {
        outcome.status = ExitRefused;
        // Added to the text, not put in its place, so that the warnings gathered above are still
        // shown.
        outcome.errors += error.Message() + QLatin1Char('\n');
    }
    return outcome;
}

// A change to the log: write() does it and says what it did. A day that cannot be changed is a wrong argument (2),
// a write the system refused is a refusal (1); either way nothing was written.
CommandOutcome changeLog(const std::function<QString()> &write)
{
    CommandOutcome outcome;
    // The output is assigned only once write() has returned, so a refusal never comes with a
    // sentence claiming success. Exceptions of other types are not caught here and go on to the
    // caller.
    try {
        outcome.output = write();
    } catch (const EFillInRefused &refusal) {
        outcome.status = ExitUsage;
        outcome.errors = refusal.Message() + QLatin1Char('\n');
    } catch (const EIniFileException &error) {
        outcome.status = ExitRefused;
        outcome.errors = error.Message() + QLatin1Char('\n');
    }
    return outcome;
}

CommandOutcome fillIn(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    // Capturing by reference is enough, since changeLog calls the function before it returns. The
    // confirmation is put together after FillInDay, which leaves by an exception when it refuses.
    return changeLog([&] {
        FillInDay(programFolder, command.day, command.counts, clock);
        return QStringLiteral("Le %1 est enregistré : %2.\n")
            .arg(command.day.toString(u"dd/MM/yyyy"), DrinkCounts(command.counts));
    });
}

CommandOutcome erase(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    return changeLog([&] {
        EraseFilledInDay(programFolder, command.day, clock);
        return QStringLiteral("Le %1 est effacé du journal.\n").arg(command.day.toString(u"dd/MM/yyyy"));
    });
}

} // namespace

ReportCommand ParseCommandLine(const QStringList &arguments)
{
    // The list starts at the option, without the program's name. With nothing in it the default
    // command is returned, the case for which the help promises the window.
    if (arguments.isEmpty()) {
        return {};
    }
    const QString &name = arguments.front();
    const auto option = std::find_if(std::begin(options), std::end(options),
                                     [&](const Option &candidate) { return name == QLatin1String(candidate.name); });
    // "--periode" is not in the table, being no command of its own; tested ahead of the general
    // complaint, it gets a message showing where it belongs.
    if (option == std::end(options) && name == QLatin1String(periodOption)) {
        return wrong(QStringLiteral("--periode ne va qu'après --pdf FICHIER : verres-bilan --pdf FICHIER --periode "
                                    "PÉRIODE."));
    }
    if (option == std::end(options)) {
        return wrong(QStringLiteral("Option inconnue : « %1 ».").arg(name));
    }
    // Counts the option itself: 1 for --help, 2 for --csv, 5 for --saisir. It is thus also the
    // index of the first surplus argument. The size is tested first below, so arguments[1] is read
    // only when it exists.
    const qsizetype used = 1 + valuesOf(option->takes);
    // A FILE that is empty is as missing as one not given.
    if (arguments.size() < used || (option->takes == Takes::File && arguments[1].isEmpty())) {
        return wrong(QStringLiteral("%1 attend %2.").arg(name, QString::fromUtf8(option->awaits)));
    }
    ReportCommand command;
    command.action = option->action;
    command.format = option->format;
    if (QString complaint; !readValues(option->takes, arguments, command, complaint)) {
        return wrong(complaint);
    }
    // The PDF alone may have more after its file: in "--pdf bilan.pdf --periode 12-mois", used is
    // 2 and readPeriod gets the last two. Without them it gets an empty list and the command's own
    // period stands.
    if (command.action == ReportCommand::Action::Export && command.format == ExportFormat::ReportPdf) {
        if (QString complaint; !readPeriod(arguments.mid(used), command, complaint)) {
            return wrong(complaint);
        }
        return command;
    }
    // Leftovers make the whole command wrong instead of being ignored: "--csv a.csv --pdf b.pdf"
    // exports neither, and the complaint names "--pdf".
    if (arguments.size() > used) {
        const QString &extra = arguments[used];
        return wrong((extra.startsWith(QLatin1Char('-')) ? QStringLiteral("Argument en trop : « %1 » (une seule option "
                                                                          "à la fois).")
                                                         : QStringLiteral("Argument en trop : « %1 »."))
                         .arg(extra));
    }
    return command;
}

// The action is tested too, because format is a mere filler in a command that is not an export.
bool NeedsFonts(const ReportCommand &command)
{
    return command.action == ReportCommand::Action::Export && command.format == ExportFormat::ReportPdf;
}

CommandOutcome ExecuteCommand(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    switch (command.action) {
    case ReportCommand::Action::Help:
        return {ExitSuccess, usage(programFolder), {}};
    case ReportCommand::Action::Export:
        return exportHistory(command, programFolder, clock);
    case ReportCommand::Action::FillIn:
        return fillIn(command, programFolder, clock);
    case ReportCommand::Action::Erase:
        return erase(command, programFolder, clock);
    // Nothing here opens a window, so a Window command that gets this far ends like a wrong one,
    // with ExitUsage and the pointer to the help.
    case ReportCommand::Action::Wrong:
    case ReportCommand::Action::Window:
        break;
    }
    return {ExitUsage, {}, command.complaint + QLatin1Char('\n') + seeHelp + QLatin1Char('\n')};
}

int RunCommand(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    // The command has finished before the first text is written. Results go to stdout and
    // complaints to stderr, so redirecting one does not mix in the other.
    const CommandOutcome outcome = ExecuteCommand(command, programFolder, clock);
    WriteToConsole(stdout, outcome.output);
    WriteToConsole(stderr, outcome.errors);
    return outcome.status;
}
