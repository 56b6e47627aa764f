#pragma once

#include "history/Progress.h"
#include "store/DateText.h"

#include <QObject>
#include <QString>

class QWidget;

// "Questionnaire AUDIT-C…": asks the three questions, then keeps the answers under today's date in Questionnaire.ini,
// through the store's durable write. A write the system refuses shows its error and changes nothing.
class TQuestionnaireCommand : public QObject
{
    Q_OBJECT

public:
    // window: where the dialog and the box open.
    TQuestionnaireCommand(TClock clock, QString programFolder, QWidget *window);

    // overview: the summary the window shows.
    void Ask(const PeriodOverview &overview);

signals:
    // A write was made or tried: the file may have changed.
    void Written();

private:
    TClock m_clock;
    QString m_programFolder;
    QWidget *m_window = nullptr;
};
