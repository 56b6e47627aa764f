/*
 * Runs the window on a temporary folder with a hand-set clock and reads back what it shows. Start
 * must come before any lookup of a control. Totals and tolerance are parsed from the chart's
 * accessible description, so these patterns depend on its exact French wording.
 */
#include "FormSupport.h"

#include <QRegularExpression>

TMainForm &ProgramRun::Start()
{
    form = std::make_unique<TMainForm>(clock.Clock(), folder.Path());
    form->StartUpAndShow();
    if (form->isVisible()) {
        // A failing QVERIFY returns without a value, which this function cannot do, hence the void
        // lambda.
        [&] { QVERIFY(QTest::qWaitForWindowActive(form.get())); }();
    }
    return *form;
}

TMainForm &ProgramRun::Restart()
{
    // The old window must go first: the assignment in Start would build the new one while the old
    // still lived.
    form.reset();
    return Start();
}

QImage ProgramRun::Chart() const
{
    return Find("PaintBox1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString ProgramRun::ChartWords() const
{
    return Find("PaintBox1")->accessibleDescription();
}

QList<qint64> ProgramRun::ShownDayTotals() const
{
    // "Verres par jour, du plus ancien à aujourd'hui : 0, 4 (excès), ... Un excès dépasse 3 verres."
    static const QRegularExpression list(QStringLiteral("^Verres par jour, du plus ancien à aujourd'hui : (.*)\\. "
                                                        "Un excès dépasse"));
    const QRegularExpressionMatch match = list.match(ChartWords());
    QList<qint64> totals;
    if (match.hasMatch()) {
        // "0, 4 (excès)" splits into "0" and "4 (excès)", which give 0 and 4.
        for (QString day : match.captured(1).split(QStringLiteral(", "))) {
            totals.append(day.remove(QStringLiteral(" (excès)")).toLongLong());
        }
    }
    return totals;
}

QString ProgramRun::ShownTolerance() const
{
    static const QRegularExpression excess(QStringLiteral("Un excès dépasse (-?[0-9]+) verres?\\.$"));
    return excess.match(ChartWords()).captured(1);
}

QByteArray ProgramRun::Value(const QByteArray &section, const QByteArray &key) const
{
    return TIniFile(folder.File("Conso.ini")).ReadString(section, key, "<absent>");
}

DialogRecorder::DialogRecorder()
{
    // The handler holds its own share of the list, so the list lives as long as either of them.
    SetDialogHandler([boxes = m_boxes](DialogKind kind, const QString &title, const QString &text) {
        boxes->append({kind, title, text});
    });
}

DialogRecorder::~DialogRecorder()
{
    SetDialogHandler({});
}

QStringList DialogRecorder::Errors() const
{
    QStringList errors;
    for (const Box &box : *m_boxes) {
        if (box.kind == DialogKind::Error) {
            errors.append(box.text);
        }
    }
    return errors;
}
