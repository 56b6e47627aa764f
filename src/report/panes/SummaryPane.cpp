#include "SummaryPane.h"

#include "PaneParts.h"
#include "report/text/ReportText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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
        ComboPeriod->addItem(PeriodName(period), int(period));
    }
    labelPeriod->setBuddy(ComboPeriod);
    periodRow->addWidget(labelPeriod);
    periodRow->addWidget(ComboPeriod);
    periodRow->addStretch(1);
    column->addLayout(periodRow);
    LabelRange = TextLine(this, "LabelRange");
    LabelAveragePerDay = TextLine(this, "LabelAveragePerDay");
    LabelAveragePerWeek = TextLine(this, "LabelAveragePerWeek");
    LabelWeeksWithin = TextLine(this, "LabelWeeksWithin");
    LabelDaysWithout = TextLine(this, "LabelDaysWithout");
    LabelDaysNotRecorded = TextLine(this, "LabelDaysNotRecorded");
    for (QLabel *label : {LabelRange, LabelAveragePerDay, LabelAveragePerWeek, LabelWeeksWithin, LabelDaysWithout,
                          LabelDaysNotRecorded}) {
        column->addWidget(label);
    }
    // Is it going down? The period before, then the runs.
    column->addSpacing(6);
    LabelTrendHeading = TextLine(this, "LabelTrendHeading");
    QFont bold = LabelTrendHeading->font();
    bold.setBold(true);
    LabelTrendHeading->setFont(bold);
    LabelTrend = TextLine(this, "LabelTrend");
    LabelRunsDays = TextLine(this, "LabelRunsDays");
    LabelRunsWeeks = TextLine(this, "LabelRunsWeeks");
    LabelRunsNote = TextLine(this, "LabelRunsNote");
    for (QLabel *label : {LabelTrendHeading, LabelTrend, LabelRunsDays, LabelRunsWeeks, LabelRunsNote}) {
        column->addWidget(label);
    }
    column->addStretch(1);
    setFocusProxy(ComboPeriod);
    connect(ComboPeriod, &QComboBox::currentIndexChanged, this, [this] { emit PeriodChosen(ChosenPeriod()); });
}

Period TSummaryPane::ChosenPeriod() const
{
    return Period(ComboPeriod->currentData().toInt());
}

void TSummaryPane::SetSummary(const PeriodOverview &summary)
{
    const SummaryLines lines = SummaryText(summary.chosen);
    LabelRange->setText(lines.range);
    LabelAveragePerDay->setText(lines.averagePerDay);
    LabelAveragePerWeek->setText(lines.averagePerWeek);
    LabelWeeksWithin->setText(lines.weeksWithin);
    LabelDaysWithout->setText(lines.daysWithout);
    LabelDaysNotRecorded->setText(lines.daysNotRecorded);

    const TrendLines trend = TrendText(summary.period, summary.chosen, summary.before);
    LabelTrendHeading->setText(trend.heading);
    LabelTrendHeading->setVisible(!trend.heading.isEmpty());
    LabelTrend->setText(trend.lines.join(QLatin1Char('\n')));
    LabelTrend->setVisible(!trend.lines.isEmpty());
    const RunLines runs = RunsText(summary.runs);
    LabelRunsDays->setText(runs.daysWithout);
    LabelRunsWeeks->setText(runs.weeksWithin);
    LabelRunsNote->setText(runs.note);
}
