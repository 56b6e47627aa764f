/*
 * Lays out the period's figures, the comparison, the AUDIT-C and the runs in one column, and fills
 * them from a ready-made overview. Picking a period only emits a signal; the new figures come back
 * through SetSummary, which writes the labels and hides the optional ones that have nothing to
 * say. EssentialHeight walks the same column from the top down to the comparison, so the order in
 * which the constructor adds items decides what it counts.
 */
#include "SummaryPane.h"

#include "PaneParts.h"
#include "report/text/ReportText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

TSummaryPane::TSummaryPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(Heading(this, "LabelSummary", SummaryHeading()));
    auto *periodRow = new QHBoxLayout;
    auto *labelPeriod = Named<QLabel>(this, "LabelPeriod", QStringLiteral("&Période :"));
    ComboPeriod = Named<QComboBox>(this, "ComboPeriod");
    for (const Period period : {Period::FourWeeks, Period::ThreeMonths, Period::TwelveMonths, Period::Everything}) {
        // The enum's value travels as the item's data, and ChosenPeriod reads it back from there,
        // so the items can be reordered or renamed without changing what a choice means.
        ComboPeriod->addItem(PeriodName(period), int(period));
    }
    // The buddy makes the label's mnemonic, Alt+P, move the focus to the combo box.
    labelPeriod->setBuddy(ComboPeriod);
    periodRow->addWidget(labelPeriod);
    periodRow->addWidget(ComboPeriod);
    periodRow->addStretch(1);
    column->addLayout(periodRow);
    LabelRange = TextLine(this, "LabelRange");
    LabelPerWeek = TextLine(this, "LabelPerWeek");
    LabelGrams = TextLine(this, "LabelGrams");
    LabelDaysWithout = TextLine(this, "LabelDaysWithout");
    LabelHeavyDays = TextLine(this, "LabelHeavyDays");
    LabelHighestDay = TextLine(this, "LabelHighestDay");
    LabelWeeksWithin = TextLine(this, "LabelWeeksWithin");
    LabelRisk = TextLine(this, "LabelRisk");
    // The order of this list is the order on screen, whatever order the labels were created in.
    for (QLabel *label : {LabelRange, LabelPerWeek, LabelGrams, LabelDaysWithout, LabelHeavyDays, LabelHighestDay,
                          LabelWeeksWithin, LabelRisk}) {
        column->addWidget(label);
    }
    // Is it going down? The earlier period, then the AUDIT-C, then the runs, which may sit below the fold.
    column->addSpacing(6);
    LabelTrendHeading = TextLine(this, "LabelTrendHeading");
    QFont bold = LabelTrendHeading->font();
    bold.setBold(true);
    LabelTrendHeading->setFont(bold);
    LabelTrend = TextLine(this, "LabelTrend");
    LabelAuditC = TextLine(this, "LabelAuditC");
    LabelAuditC->setFont(bold);
    LabelAuditCDetail = TextLine(this, "LabelAuditCDetail");
    LabelAuditCAnswered = TextLine(this, "LabelAuditCAnswered");
    BtnQuestionnaire = Named<QPushButton>(this, "BtnQuestionnaire", QStringLiteral("&Questionnaire AUDIT-C…"));
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then open
    // the questionnaire.
    BtnQuestionnaire->setAutoDefault(false);
    LabelRunsDays = TextLine(this, "LabelRunsDays");
    LabelRunsWeeks = TextLine(this, "LabelRunsWeeks");
    LabelRunsReached = TextLine(this, "LabelRunsReached");
    LabelRunsNote = TextLine(this, "LabelRunsNote");
    column->addWidget(LabelTrendHeading);
    column->addWidget(LabelTrend);
    // With a goal, the weeks that reached it: after the comparison, which a small screen keeps in view first; the
    // caveat under the window states the goal.
    LabelWeeksReached = TextLine(this, "LabelWeeksReached");
    column->addSpacing(6);
    column->addWidget(LabelWeeksReached);
    column->addSpacing(6);
    column->addWidget(LabelAuditC);
    column->addWidget(LabelAuditCDetail);
    // The person's own answers right under the diary's, and the questionnaire that asks for them.
    column->addWidget(LabelAuditCAnswered);
    auto *questionnaireRow = new QHBoxLayout;
    questionnaireRow->addWidget(BtnQuestionnaire);
    questionnaireRow->addStretch(1);
    column->addLayout(questionnaireRow);
    column->addSpacing(6);
    for (QLabel *label : {LabelRunsDays, LabelRunsWeeks, LabelRunsReached, LabelRunsNote}) {
        column->addWidget(label);
    }
    column->addStretch(1);
    setFocusProxy(ComboPeriod);
    // Connected only once the items are in: the first addItem makes its item current, which would
    // otherwise emit PeriodChosen during construction. The signal also fires when code changes the
    // index, but SetSummary leaves the combo box alone, so showing new figures does not ask for
    // them again.
    connect(ComboPeriod, &QComboBox::currentIndexChanged, this, [this] { emit PeriodChosen(ChosenPeriod()); });
    connect(BtnQuestionnaire, &QPushButton::clicked, this, &TSummaryPane::QuestionnaireRequested);
}

int TSummaryPane::EssentialHeight(int width) const
{
    const QLayout *column = layout();
    const QMargins margins = column->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    int height = margins.top();
    for (int at = 0; at < column->count(); ++at) {
        QLayoutItem *item = column->itemAt(at);
        // A hidden label takes no room in the column, so neither its height nor its spacing
        // counts. isHidden looks at the label's own state, where isVisible would also be false for
        // every label while the window is not yet shown.
        if (item->widget() && item->widget()->isHidden()) {
            continue;
        }
        // Wrapped labels grow as the pane narrows, so they are asked for their height at the inner
        // width; items without that dependence give their size hint. Spacers count as items too:
        // an addSpacing(6) with the column's spacing of 4 adds 10.
        height +=
            (item->hasHeightForWidth() ? item->heightForWidth(inner) : item->sizeHint().height()) + column->spacing();
        // The comparison is the last item counted. When it has no lines its label is hidden and
        // skipped above, so the walk ends at the heading instead.
        if (item->widget() == LabelTrend || (item->widget() == LabelTrendHeading && LabelTrend->isHidden())) {
            break;
        }
    }
    return height;
}

// The constructor has filled the combo box, which makes its first item current, so there is a
// period to read before the user picks one.
Period TSummaryPane::ChosenPeriod() const
{
    return Period(ComboPeriod->currentData().toInt());
}

void TSummaryPane::SetSummary(const PeriodOverview &summary)
{
    const SummaryLines lines = SummaryText(summary.chosen, summary.settings);
    LabelRange->setText(lines.range);
    LabelPerWeek->setText(lines.perWeek);
    LabelGrams->setText(lines.grams);
    LabelDaysWithout->setText(lines.daysWithout);
    LabelHeavyDays->setText(lines.heavyDays);
    LabelHighestDay->setText(lines.highest);
    LabelWeeksWithin->setText(lines.weeksWithin);
    LabelWeeksReached->setText(lines.weeksReached);
    // Hidden rather than left empty, since an empty label would still take a line and its spacing.
    // The trend's heading and lines and the runs that reached the goal are treated alike; their
    // visibility is set again at each call, so they return when they have text.
    LabelWeeksReached->setVisible(!lines.weeksReached.isEmpty());
    LabelRisk->setText(lines.risk);

    const TrendLines trend = TrendText(summary.comparison);
    LabelTrendHeading->setText(trend.heading);
    LabelTrendHeading->setVisible(!trend.heading.isEmpty());
    // One label holds all the comparison's lines, so EssentialHeight has a single item to stop at.
    LabelTrend->setText(trend.lines.join(QLatin1Char('\n')));
    LabelTrend->setVisible(!trend.lines.isEmpty());

    const AuditCLines audit = AuditCText(summary.auditC, summary.settings);
    LabelAuditC->setText(audit.score);
    QStringList detail{audit.covers};
    detail += audit.answers;
    detail += {audit.reading, audit.caution};
    // Parts that came back empty are dropped before joining, so they leave no blank lines: with
    // three answers and no caution, six entries become five lines.
    detail.removeAll(QString());
    LabelAuditCDetail->setText(detail.join(QLatin1Char('\n')));
    const AnsweredAuditCLines answered = AnsweredAuditCText(summary.answered, summary.today);
    // The line break is added only with an offer, so that the label does not end in an empty line.
    LabelAuditCAnswered->setText(answered.offer.isEmpty() ? answered.last
                                                          : answered.last + QLatin1Char('\n') + answered.offer);
    const RunLines runs = RunsText(summary.runs, summary.settings.goal);
    LabelRunsDays->setText(runs.daysWithout);
    LabelRunsWeeks->setText(runs.weeksWithin);
    LabelRunsReached->setText(runs.weeksReached);
    LabelRunsReached->setVisible(!runs.weeksReached.isEmpty());
    LabelRunsNote->setText(runs.note);
}
