/*
 * Runs the report's dialogs through two replaceable function objects, falling back on a
 * QFileDialog or on QDialog::exec() while none is installed. An export choice starts from a base
 * name, goes through the file dialog, where a change of format renames the file, and ends in
 * FormatOfChoice(), which settles any conflict between the name's extension and the format picked.
 * The two handlers are shared by the whole process and have no lock, so one that is installed
 * stays in force until it is replaced.
 */
#include "ReportDialogs.h"

#include "NativeDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <utility>

namespace {

// The dialog's formats, in the order it offers them.
const std::pair<ExportFormat, QString> filters[] = {
    {ExportFormat::ReportPdf, QStringLiteral("PDF du bilan (*.pdf)")},
    {ExportFormat::DaysCsv, QStringLiteral("CSV des jours (*.csv)")},
    {ExportFormat::WeeksCsv, QStringLiteral("CSV des semaines (*.csv)")},
    {ExportFormat::MonthsCsv, QStringLiteral("CSV des mois (*.csv)")},
};

// Matches the whole displayed text, so the dialog must give back the table's strings unchanged; a
// text not in the table counts as PDF.
ExportFormat formatOfFilter(const QString &filter)
{
    for (const auto &[format, text] : filters) {
        if (text == filter) {
            return format;
        }
    }
    return ExportFormat::ReportPdf;
}

// Returned by reference, so that SetExportChooser() can assign to the one static, which starts out
// empty.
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

std::optional<ExportTarget> askForExport(QWidget *parent, const QString &folder, const QString &baseName)
{
    QFileDialog dialog(parent, QStringLiteral("Exporter le bilan"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList names;
    for (const auto &[format, text] : filters) {
        names.append(text);
    }
    dialog.setNameFilters(names);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Suffix and name agree with the first filter, PDF, before any choice of format is signalled.
    dialog.selectFile(ExportFileName(baseName, ExportFormat::ReportPdf));
    // The dialog's main words, in French even without Qt's translation.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Dossier :"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Format :"));
    // No accelerator mark: GTK's dialog, which GNOME's platform theme puts in place of Qt's, shows it as a letter.
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Exporter"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    // Choosing another format changes the name with it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, baseName](const QString &filter) {
        // The name is rebuilt from baseName, so one typed before the format was changed is
        // replaced.
        const ExportFormat format = formatOfFilter(filter);
        // Qt adds this suffix only to a name typed without one, so it has to follow the format.
        dialog.setDefaultSuffix(format == ExportFormat::ReportPdf ? QStringLiteral("pdf") : QStringLiteral("csv"));
        // Windows' dialog tells of its first format as it opens, too.
        SelectFileName(dialog, ExportFileName(baseName, format));
    });
    // An acceptance without any file counts as a cancel, and constFirst() below needs a list that
    // is not empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString fileName = dialog.selectedFiles().constFirst();
    return ExportTarget{FormatOfChoice(fileName, formatOfFilter(dialog.selectedNameFilter())), fileName};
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
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        // The extension cannot tell the three CSV formats apart, so the days' stands for them all
        // until FormatOfChoice() refines it.
        return ExportFormat::DaysCsv;
    }
    if (suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        return ExportFormat::ReportPdf;
    }
    return std::nullopt;
}

ExportFormat FormatOfChoice(const QString &fileName, ExportFormat picked)
{
    const std::optional<ExportFormat> named = FormatOfName(fileName);
    if (!named) {
        return picked;
    }
    // With the weeks' CSV picked, "a.csv" stays the weeks'; with PDF picked, it becomes the days'.
    // "a.pdf" is a PDF whatever was picked, and "a.txt" has already returned the format picked.
    if (*named == ExportFormat::DaysCsv && picked != ExportFormat::ReportPdf) {
        return picked;
    }
    return *named;
}

QString ExportFileName(const QString &baseName, ExportFormat format)
{
    // Without a default label, a compiler can warn when a new format is not handled here.
    switch (format) {
    case ExportFormat::DaysCsv:
        return baseName + QStringLiteral("-jours.csv");
    case ExportFormat::WeeksCsv:
        return baseName + QStringLiteral("-semaines.csv");
    case ExportFormat::MonthsCsv:
        return baseName + QStringLiteral("-mois.csv");
    case ExportFormat::ReportPdf:
        break;
    }
    return baseName + QStringLiteral(".pdf");
}

OkCancelButtons AddOkCancel(QDialog &dialog)
{
    OkCancelButtons buttons;
    buttons.box = new QDialogButtonBox(&dialog);
    // The role, not the text, makes the box emit accepted(), which is connected below to the
    // dialog's accept().
    buttons.ok = buttons.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons.ok->setObjectName(QStringLiteral("BtnOk"));
    buttons.ok->setDefault(true);
    buttons.cancel = buttons.box->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    buttons.cancel->setObjectName(QStringLiteral("BtnCancel"));
    QObject::connect(buttons.box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons.box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
