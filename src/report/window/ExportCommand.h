#pragma once

#include "history/History.h"
#include "history/Progress.h"

#include <QObject>
#include <QString>

class QWidget;

// "Exporter…": asks where and in which format, starting where the last export went (the documents folder at first),
// then writes the export, never over one of Verres's files. It says where the export went, or why it was refused, in
// the window's status line, and a refusal in an error box too.
class TExportCommand : public QObject
{
    Q_OBJECT

public:
    // window: where the dialog and the box open.
    TExportCommand(QString programFolder, QWidget *window);

    // figures are those the window shows of history, the PDF's summary among them.
    void Export(const History &history, const ReportFigures &figures);

signals:
    // The status line's new text, said before any error box opens over it.
    void Said(const QString &status);

private:
    QString m_programFolder;
    QWidget *m_window = nullptr;
    QString m_exportFolder;
};
