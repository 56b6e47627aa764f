#include "ReportDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString pdfFilter = QStringLiteral("PDF du bilan (*.pdf)");
const QString csvFilter = QStringLiteral("CSV des jours (*.csv)");

// Held in a function so that it is built at its first use, whatever the order in which other
// static objects are initialised. It starts empty, which means the real dialog.
ExportChooser &chooser()
{
    static ExportChooser installed;
    return installed;
}

ReportDialogRunner &dialogRunner()
{
    static ReportDialogRunner installed;
    return installed;
}

// Qt's own words in its dialogs (the file list's columns, its menus) are English unless its French translation is
// installed; it is loaded the first time a dialog opens, so that the window's start costs nothing for it.
void translateQtDialogs()
{
    // The static's initialiser runs once: later calls neither install a second translator nor try
    // again after a failed load. It needs the application object, which owns the translator.
    static const bool loaded = [] {
        auto *translator = new QTranslator(qApp);
        if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        // Nothing was installed, so the translator is dropped now rather than kept until the
        // application ends.
        delete translator;
        return false;
    }();
    Q_UNUSED(loaded);
}

QString suffixOf(ExportFormat format)
{
    return format == ExportFormat::DaysCsv ? QStringLiteral("csv") : QStringLiteral("pdf");
}

std::optional<ExportTarget> askForExport(QWidget *parent, const QString &folder, const QString &baseName)
{
    translateQtDialogs();
    QFileDialog dialog(parent, QStringLiteral("Exporter le bilan"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({pdfFilter, csvFilter});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(baseName + QStringLiteral(".pdf"));
    // The dialog's main words, in French even without Qt's translation.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Dossier :"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Format :"));
    // No accelerator mark: GTK's dialog, which GNOME's platform theme puts in place of Qt's, shows it as a letter.
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Exporter"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    // Choosing the other format changes the name's extension with it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, baseName](const QString &filter) {
        const QString suffix = suffixOf(filter == csvFilter ? ExportFormat::DaysCsv : ExportFormat::ReportPdf);
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(baseName + QLatin1Char('.') + suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString fileName = dialog.selectedFiles().constFirst();
    const ExportFormat chosen =
        dialog.selectedNameFilter() == csvFilter ? ExportFormat::DaysCsv : ExportFormat::ReportPdf;
    return ExportTarget{FormatOfName(fileName).value_or(chosen), fileName};
}

} // namespace

void SetExportChooser(ExportChooser newChooser)
{
    chooser() = std::move(newChooser);
}

void SetReportDialogRunner(ReportDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

std::optional<ExportTarget> ChooseExport(QWidget *parent, const QString &folder, const QString &baseName)
{
    // An empty std::function tests false, which is how an empty handler brings the real dialog
    // back.
    if (chooser()) {
        return chooser()(parent, folder, baseName);
    }
    return askForExport(parent, folder, baseName);
}

int RunReportDialog(QDialog &dialog)
{
    if (dialogRunner()) {
        return dialogRunner()(dialog);
    }
    return dialog.exec();
}

std::optional<ExportFormat> FormatOfName(const QString &fileName)
{
    // Only what follows the last dot counts: "bilan.csv.pdf" is a PDF, and "bilan" names no
    // format.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        return ExportFormat::DaysCsv;
    }
    if (suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        return ExportFormat::ReportPdf;
    }
    return std::nullopt;
}
