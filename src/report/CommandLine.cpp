/*
 * Turns the program's arguments into a ReportCommand, carries it out and gives back an exit status
 * with two texts, one for each output stream. ParseCommandLine looks at the arguments alone and
 * touches no file; what it cannot accept becomes a command whose action is Wrong and which carries
 * the complaint. ExecuteCommand then leads to an export, to a change of the log, to the help or to
 * that complaint, and returns a CommandOutcome without printing it. RunCommand does the printing.
 * Inside the helpers, refusals thrown by the export and log functions are caught and become a
 * status and a message.
 */
#include "CommandLine.h"

#include "Console.h"
#include "ReportPdf.h"
#include "history/Export.h"
#include "history/FillIn.h"
#include "store/Errors.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

namespace {

// Ends the error text of a command that cannot be run, on the line after its complaint.
const QString seeHelp = QStringLiteral("Voir « verres-bilan --help ».");

// Laid out by hand for an 80-column console, broken between words: a line of 80 characters would leave a blank line
// after it in Windows' console, so 79 at most. The example's folder is written with the system's separator, from the
// user's own folder, where a command prompt, PowerShell and a terminal all start ("~/" means nothing to cmd).
QString usage(const QString &programFolder)
{
    // One call of arg fills both places. With two calls in a row, a program folder whose name
    // holds "%2" would have that part replaced by the example's path.
    return QStringLiteral("Usage : verres-bilan [OPTION]\n"
                          "Le bilan de consommation de Verres : tout l'historique, lu dans Conso.ini, les\n"
                          "archives Conso<année>-<mois>.ini et Setup.ini du dossier du programme :\n"
                          "  %1\n"
                          "\n"
                          "Sans option, ouvre la fenêtre du bilan. Les options, une seule à la fois :\n"
                          "  --csv FICHIER           écrit les jours dans FICHIER, en CSV\n"
                          "  --csv-semaines FICHIER  écrit les semaines dans FICHIER, en CSV\n"
                          "  --csv-mois FICHIER      écrit les mois dans FICHIER, en CSV\n"
                          "  --pdf FICHIER           écrit le bilan dans FICHIER, en PDF, à imprimer : le\n"
                          "                          résumé des 4 dernières semaines, le calendrier de\n"
                          "                          l'année, les mois et les semaines\n"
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
                          "  verres-bilan --saisir 2009-01-19 0 2 0\n"
                          "  verres-bilan --effacer 2009-01-19\n")
        .arg(QDir::toNativeSeparators(programFolder),
             QDir::toNativeSeparators(QStringLiteral("Documents/semaines.csv")));
}

// Fields other than the action and the complaint keep their defaults, so values read before the
// mistake are dropped with the command under construction.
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
    // Compiled once, at the first call. The anchoring makes the pattern cover the whole text:
    // "2009-1-19" and "2009-01-19 " both fail here, before any number is read.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})")));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) {
        complaint = QStringLiteral("« %1 » n'est pas une date écrite AAAA-MM-JJ (par exemple 2009-01-19).").arg(text);
        return std::nullopt;
    }
    // The pattern checks the shape, QDate the calendar: "2009-02-30" matches, gives an invalid
    // date and gets the second complaint.
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid()) {
        complaint = QStringLiteral("Le %1 n'existe pas dans le calendrier.").arg(text);
        return std::nullopt;
    }
    return day;
}

// Decimal digits alone, from 0 to 99: no sign, no blank, no fraction.
std::optional<qint32> countOf(const QString &text, const QString &drink, QString &complaint)
{
    // Leading zeros are taken by "0*" and at most two digits are left for the capture: "007" gives
    // 7, "0" gives 0, while "100" leaves a digit over and is refused. The upper bound of 99 thus
    // lies in the pattern itself; MaxFilledInCount is merely quoted in the complaint, so the two
    // have to change together.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("0*([0-9]{1,2})")));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch()) {
        // The typed text goes in last, so a "%1" or "%2" inside it is shown as typed instead of
        // being taken for a place to fill.
        complaint = QStringLiteral("Le nombre de verres %1 doit être un nombre entier de 0 à %2, et non « %3 ».")
                        .arg(drink)
                        .arg(MaxFilledInCount)
                        .arg(text);
        return std::nullopt;
    }
    // One or two digits were captured, so the conversion can neither fail nor overflow.
    return match.captured(1).toInt();
}

// One FILE after an option. A name starting with "-" is far more often a forgotten name than a file.
std::optional<QString> fileArgument(const QStringList &arguments, const QString &option, QString &complaint)
{
    if (arguments.size() < 2 || arguments[1].isEmpty()) {
        complaint = QStringLiteral("%1 attend le nom du fichier à écrire.").arg(option);
        return std::nullopt;
    }
    // The way out given in the complaint works because "./-jours.csv" starts with a dot and passes
    // this test.
    if (arguments[1].startsWith(QLatin1Char('-'))) {
        complaint = QStringLiteral("%1 attend le nom du fichier à écrire, pas « %2 » (pour un fichier dont le nom "
                                   "commence par « - », écrivez ./%2).")
                        .arg(option, arguments[1]);
        return std::nullopt;
    }
    return arguments[1];
}

// An action without a case of its own gets the months' table. ExecuteCommand sends four actions
// this way, so that means MonthsCsv; a new kind of export needs its case here, or it would write
// the months.
QByteArray exportBytes(ReportCommand::Action action, const History &history)
{
    switch (action) {
    case ReportCommand::Action::DaysCsv:
        return DaysCsv(history);
    case ReportCommand::Action::WeeksCsv:
        return WeeksCsv(history);
    case ReportCommand::Action::Pdf:
        // The period the window opens on, so that both give the same document.
        return ReportPdf(history, Weeks(history), Period::FourWeeks);
    default:
        break;
    }
    return MonthsCsv(history);
}

// The steps go from what forbids the export to what merely limits it. A refused target or an
// unlisted folder returns at once with nothing written; skipped files and an empty history add a
// warning and let the export go on. Warnings gather in outcome.errors, so a command that wrote its
// file may still have text for the error stream.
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
    // Loaded once: the checks, the warnings and the exported bytes all come from this same
    // reading.
    const History history = History::Load(programFolder, clock);
    if (!history.UnlistedFolder().isEmpty()) {
        // Its archives are out of sight: an export of the log alone would pass for the whole history.
        return {ExitRefused,
                {},
                QStringLiteral("Impossible de lister le dossier %1 : ses archives mensuelles ne peuvent pas être lues, "
                               "l'export serait incomplet. Rien n'est écrit.\n")
                    .arg(history.UnlistedFolder())};
    }
    // One line for each skipped file. The status is left alone, since the other days are still
    // exported.
    for (const QString &skipped : history.SkippedFiles()) {
        outcome.errors += QStringLiteral("Attention : %1 est illisible ou abîmé ; ses jours manquent à l'export.\n")
                              .arg(QDir::toNativeSeparators(QDir(programFolder).filePath(skipped)));
    }
    // An empty history is still written out, so a script finds the file it asked for. The sentence
    // is appended, because skipped files may be the very reason why no day was found.
    if (history.IsEmpty()) {
        outcome.errors +=
            (command.action == ReportCommand::Action::Pdf
                 ? QStringLiteral("Aucun jour enregistré dans %1 : le PDF ne dit que cela.\n")
                 : QStringLiteral("Aucun jour enregistré dans %1 : l'export ne contient que l'en-tête.\n"))
                .arg(QDir::toNativeSeparators(programFolder));
    }
    try {
        // The bytes are complete before WriteExport is entered, as arguments are evaluated first:
        // an exception while they are being made leaves the target untouched.
        WriteExport(programFolder, file, exportBytes(command.action, history));
    } catch (const Exception &error) {
        outcome.status = ExitRefused;
        // Appended as well, so that warnings about skipped files stay ahead of the reason for the
        // failure.
        outcome.errors += error.Message() + QLatin1Char('\n');
    }
    return outcome;
}

// A change to the log: write() does it and says what it did. A day that cannot be changed is a wrong argument (2),
// a write the system refused is a refusal (1); either way nothing was written.
CommandOutcome changeLog(const std::function<QString()> &write)
{
    CommandOutcome outcome;
    try {
        // If write() throws, this assignment does not happen: the sentence announcing success
        // cannot appear beside an error. Exceptions of types other than the two below pass through
        // to the caller.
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

// The confirmation is built after FillInDay has returned, from the values it was given. For
// 2009-01-19 with 0, 2 and 0 it reads "Le 19/01/2009 est enregistré : 0 bière, 2 vin, 0 alcool."
CommandOutcome fillIn(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    // Capturing by reference is enough here, since changeLog calls the function before it returns
    // and does not keep it.
    return changeLog([&] {
        FillInDay(programFolder, command.day, command.counts, clock);
        return QStringLiteral("Le %1 est enregistré : %2 bière, %3 vin, %4 alcool.\n")
            .arg(command.day.toString(u"dd/MM/yyyy"))
            .arg(command.counts.beer)
            .arg(command.counts.wine)
            .arg(command.counts.alcool);
    });
}

// Goes through changeLog as fillIn does, so both options give the same status for the same kind of
// refusal.
CommandOutcome erase(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    return changeLog([&] {
        EraseFilledInDay(programFolder, command.day, clock);
        return QStringLiteral("Le %1 est effacé du journal.\n").arg(command.day.toString(u"dd/MM/yyyy"));
    });
}

} // namespace

// Chooses by the first argument, reads the values that option needs, then refuses whatever is left
// over. The first mistake found ends the parsing, so a command has one complaint at most. No clock
// is passed in: a date is checked for its form and existence, not for lying in the past.
ReportCommand ParseCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        return {};
    }
    const QString &option = arguments.front();
    ReportCommand command;
    QString complaint;
    // How many arguments the option has claimed, itself included: 1 for --help, 2 with a file or a
    // day, 5 for --saisir. A new option taking values has to set it, or its own values would be
    // refused as extra.
    qsizetype used = 1;
    if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
        command.action = ReportCommand::Action::Help;
    } else if (option == QLatin1String("--csv") || option == QLatin1String("--csv-semaines") ||
               option == QLatin1String("--csv-mois") || option == QLatin1String("--pdf")) {
        const auto file = fileArgument(arguments, option, complaint);
        if (!file) {
            return wrong(complaint);
        }
        command.action = option == QLatin1String("--csv")            ? ReportCommand::Action::DaysCsv
                         : option == QLatin1String("--csv-semaines") ? ReportCommand::Action::WeeksCsv
                         : option == QLatin1String("--csv-mois")     ? ReportCommand::Action::MonthsCsv
                                                                     : ReportCommand::Action::Pdf;
        command.file = *file;
        used = 2;
    } else if (option == QLatin1String("--saisir")) {
        // Too few values are refused here, before they are indexed; too many are caught by the
        // common check at the end.
        if (arguments.size() < 5) {
            return wrong(QStringLiteral("--saisir attend le jour et ses trois nombres de verres : "
                                        "--saisir AAAA-MM-JJ BIÈRE VIN ALCOOL."));
        }
        const auto day = dayOf(arguments[1], complaint);
        if (!day) {
            return wrong(complaint);
        }
        const auto beer = countOf(arguments[2], QStringLiteral("de bière"), complaint);
        // Each count is read only if the one before it was good, so the complaint is about the
        // first wrong value: with "x 200 0" it names "x". It also makes the test of alcool enough
        // to cover all three. A count of 0 passes, since the optional is tested for holding a
        // value, not for that value.
        const auto wine = beer ? countOf(arguments[3], QStringLiteral("de vin"), complaint) : std::nullopt;
        const auto alcool = wine ? countOf(arguments[4], QStringLiteral("d'alcool"), complaint) : std::nullopt;
        if (!alcool) {
            return wrong(complaint);
        }
        command.action = ReportCommand::Action::FillIn;
        command.day = *day;
        command.counts = {*beer, *wine, *alcool};
        used = 5;
    } else if (option == QLatin1String("--effacer")) {
        if (arguments.size() < 2) {
            return wrong(QStringLiteral("--effacer attend le jour à effacer : --effacer AAAA-MM-JJ."));
        }
        const auto day = dayOf(arguments[1], complaint);
        if (!day) {
            return wrong(complaint);
        }
        command.action = ReportCommand::Action::Erase;
        command.day = *day;
        used = 2;
    } else {
        return wrong(QStringLiteral("Option inconnue : « %1 ».").arg(option));
    }
    // arguments[used] is the first one nobody claimed. In "--csv a.csv --pdf b.pdf", used is 2 and
    // the size 4, so "--pdf" is named, and its dash brings the reminder that options go one at a
    // time.
    if (arguments.size() > used) {
        const QString &extra = arguments[used];
        return wrong((extra.startsWith(QLatin1Char('-')) ? QStringLiteral("Argument en trop : « %1 » (une seule option "
                                                                          "à la fois).")
                                                         : QStringLiteral("Argument en trop : « %1 »."))
                         .arg(extra));
    }
    return command;
}

// Depends on the command alone, so it can be asked between parsing and execution. Of the actions,
// the PDF is the one laid out as pages of text.
bool NeedsFonts(const ReportCommand &command)
{
    return command.action == ReportCommand::Action::Pdf;
}

// Returns the texts instead of printing them, so a caller can examine the outcome without a
// console.
CommandOutcome ExecuteCommand(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    switch (command.action) {
    case ReportCommand::Action::Help:
        return {ExitSuccess, usage(programFolder), {}};
    case ReportCommand::Action::DaysCsv:
    case ReportCommand::Action::WeeksCsv:
    case ReportCommand::Action::MonthsCsv:
    case ReportCommand::Action::Pdf:
        return exportHistory(command, programFolder, clock);
    case ReportCommand::Action::FillIn:
        return fillIn(command, programFolder, clock);
    case ReportCommand::Action::Erase:
        return erase(command, programFolder, clock);
    // Listed by name rather than under a default, so that a compiler can warn when a new action
    // has no case.
    case ReportCommand::Action::Wrong:
    case ReportCommand::Action::Window:
        break;
    }
    // Reached by Wrong, and by Window, which has nothing to carry out here. The complaint comes
    // first, then the pointer to the help.
    return {ExitUsage, {}, command.complaint + QLatin1Char('\n') + seeHelp + QLatin1Char('\n')};
}

// Results and complaints go to separate streams: redirecting the standard output does not mix
// warnings into it.
int RunCommand(const ReportCommand &command, const QString &programFolder, const TClock &clock)
{
    const CommandOutcome outcome = ExecuteCommand(command, programFolder, clock);
    WriteToConsole(stdout, outcome.output);
    WriteToConsole(stderr, outcome.errors);
    return outcome.status;
}
