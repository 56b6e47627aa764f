#include "ExportCommand.h"

#include "ReportDialogs.h"
#include "dialogs/MessageBox.h"
#include "history/Export.h"
#include "report/pdf/ExportBytes.h"
#include "report/text/ReportText.h"
#include "store/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include <optional>
#include <utility>

TExportCommand::TExportCommand(QString programFolder, QWidget *window)
    : QObject(window), m_programFolder(std::move(programFolder)), m_window(window)
{}

void TExportCommand::Export(const History &history, const ReportFigures &figures)
{
    if (m_exportFolder.isEmpty()) {
        m_exportFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (m_exportFolder.isEmpty() || !QDir(m_exportFolder).exists()) {
            m_exportFolder = QDir::homePath();
        }
    }
    const QString baseName = QStringLiteral("bilan-") + history.Today().toString(Qt::ISODate);
    const std::optional<ExportTarget> target = ChooseExport(m_window, m_exportFolder, baseName);
    if (!target) {
        return;
    }
    m_exportFolder = QFileInfo(target->fileName).absolutePath();
    try {
        // Checked before the PDF is drawn, which takes a moment, and again by the write itself.
        CheckExportTarget(m_programFolder, target->fileName);
        WriteExport(m_programFolder, target->fileName, ExportBytes(target->format, history, figures));
        emit Said(ExportedText(target->format, QFileInfo(target->fileName).absoluteFilePath()));
    } catch (const Exception &error) {
        // One of Verres's own files, or a write the system refused: nothing was written, and Exporter… again lets
        // the user pick another name.
        emit Said(NotExportedText(error.Message()));
        ShowErrorBox(error.Message(), m_window);
    }
}
