#pragma once

#include "history/Export.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

// The report's own dialogs go through here, so that tests can answer them instead of blocking: the export's file
// dialog and the dialogs the report builds. Its message boxes are the family's, in dialogs/MessageBox.h.

struct ExportTarget
{
    ExportFormat format = ExportFormat::ReportPdf;
    QString fileName;

    bool operator==(const ExportTarget &) const = default;
};

// Asks where to export, and in which format, starting in folder with a name made of baseName; nothing when the user
// cancels.
using ExportChooser =
    std::function<std::optional<ExportTarget>(QWidget *parent, const QString &folder, const QString &baseName)>;
// Lets the user answer a dialog the report has built, and says how it ended: QDialog::Accepted or Rejected.
using ReportDialogRunner = std::function<int(QDialog &dialog)>;

// Replace the real boxes; an empty handler brings them back.
void SetExportChooser(ExportChooser chooser);
// A replacement gets the dialog as the user would meet it, hidden, and may show it, type into it and close it.
void SetReportDialogRunner(ReportDialogRunner runner);

std::optional<ExportTarget> ChooseExport(QWidget *parent, const QString &folder, const QString &baseName);
// Runs the dialog modally, as QDialog::exec does.
int RunReportDialog(QDialog &dialog);

// The buttons that end each of the report's dialogs: "OK", the default, which accepts it, and "Annuler", which
// rejects it, named BtnOk and BtnCancel for tests and assistive technologies. The box is the dialog's, to lay out.
struct OkCancelButtons
{
    QDialogButtonBox *box = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
OkCancelButtons AddOkCancel(QDialog &dialog);

// The format a file name asks for by its extension (".csv" the days', ".pdf", in any case); nothing for any other.
std::optional<ExportFormat> FormatOfName(const QString &fileName);
// The format of a file chosen with a format picked in the dialog: the name's extension wins, a ".csv" keeping the CSV
// picked.
ExportFormat FormatOfChoice(const QString &fileName, ExportFormat picked);
// "bilan-2009-01-20.pdf", "bilan-2009-01-20-semaines.csv": the file name offered for a format.
QString ExportFileName(const QString &baseName, ExportFormat format);
