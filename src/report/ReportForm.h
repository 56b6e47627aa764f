#pragma once

#include "store/DateText.h"

#include <QWidget>

// The report of the whole history: every recorded day, week by week, against the French guideline. It reads the
// files of the program's folder and shows them; it never writes them.
class TReportForm : public QWidget
{
    Q_OBJECT

public:
    // The clock and the folder of the program's files default to the system clock and the executable's folder.
    explicit TReportForm(TClock clock = SystemClock(), const QString &programFolder = QString(),
                         QWidget *parent = nullptr);
    ~TReportForm() override;

private:
    TClock m_clock;
    QString m_programFolder;
};
