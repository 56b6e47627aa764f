#include "ReportForm.h"

#include <QCoreApplication>
#include <QDir>

TReportForm::TReportForm(TClock clock, const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(QStringLiteral("Bilan de consommation"));
}

TReportForm::~TReportForm() = default;
