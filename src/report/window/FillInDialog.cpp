#include "FillInDialog.h"

#include "ReportDialogs.h"
#include "history/FillIn.h"
#include "report/text/ReportText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// A field takes the counts the fill-in's rule allows, in no more digits than the largest of them: "007" is refused
// as it is typed or pasted, as "100" is.
class TCountValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty()) {
            return Intermediate;
        }
        const bool fits = input.size() <= QString::number(MaxFilledInCount).size();
        return fits && FilledInCountOf(input) ? Acceptable : Invalid;
    }
};

QString capitalised(QString text)
{
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

} // namespace

TFillInDialog::TFillInDialog(QDate day, const std::optional<DayCounts> &recorded, QWidget *parent, Purpose purpose)
    : QDialog(parent)
{
    const bool correcting = purpose == Purpose::CorrectToday;
    setObjectName(QLatin1String(correcting ? "CorrectTodayDialog" : "FillInDialog"));
    setWindowTitle((correcting ? QStringLiteral("Corriger le ") : QStringLiteral("Saisir le ")) + LongDate(day));
    setModal(true);

    auto *root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);

    auto *labelDay = new QLabel(capitalised(LongDate(day)), this);
    labelDay->setObjectName(QStringLiteral("LabelDay"));
    QFont bold = labelDay->font();
    bold.setBold(true);
    labelDay->setFont(bold);
    root->addWidget(labelDay);
    const QString hint =
        QStringLiteral("Un nombre entier de 0 à %1 dans chaque case, 0 pour aucun verre.").arg(MaxFilledInCount);
    LabelRecorded = new QLabel(this);
    LabelRecorded->setObjectName(QStringLiteral("LabelRecorded"));
    LabelRecorded->setText(
        recorded ? (correcting ? QStringLiteral("Noté par la fenêtre du jour : bière %1, vin %2, alcool %3.")
                               : QStringLiteral("Enregistré jusqu'ici : bière %1, vin %2, alcool %3."))
                       .arg(recorded->beer)
                       .arg(recorded->wine)
                       .arg(recorded->alcool)
                 : QStringLiteral("Ce jour n'est pas renseigné."));
    root->addWidget(LabelRecorded);
    if (correcting) {
        // The two write the same section, and neither waits for the other.
        auto *overwrite = new QLabel(QStringLiteral("Une fenêtre du jour encore ouverte écrira ses propres nombres par-"
                                                    "dessus à sa prochaine frappe et à sa fermeture : le dernier "
                                                    "enregistrement l'emporte. Fermez-la d'abord."),
                                     this);
        overwrite->setObjectName(QStringLiteral("LabelOverwrite"));
        overwrite->setWordWrap(true);
        // Fixed-size dialog: the sentence wraps at the width of a line of the hint rather than widen it.
        overwrite->setFixedWidth(fontMetrics().horizontalAdvance(hint));
        root->addWidget(overwrite);
    }

    auto *fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 2 * fontMetrics().height();
    const auto field = [&](const char *name, const QString &caption, const QString &spoken, qint32 value) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        // Digits alone: no sign, no blank, no fraction, nothing the integer-text rule would read otherwise.
        edit->setValidator(new TCountValidator(edit));
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(width);
        edit->setAccessibleName(spoken);
        edit->setAccessibleDescription(hint);
        if (recorded) {
            // As recorded, even out of range: the user sees it and mends it, rather than a value the dialog made up.
            edit->setText(QString::number(value));
        }
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        fields->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, &TFillInDialog::UpdateOk);
        return edit;
    };
    const DayCounts counts = recorded.value_or(DayCounts{});
    EditNbBeer =
        field("EditNbBeer", QStringLiteral("Verres de &bière :"), QStringLiteral("Verres de bière"), counts.beer);
    EditNbWine = field("EditNbWine", QStringLiteral("Verres de &vin :"), QStringLiteral("Verres de vin"), counts.wine);
    EditNbAlcool =
        field("EditNbAlcool", QStringLiteral("Verres d'&alcool :"), QStringLiteral("Verres d'alcool"), counts.alcool);
    root->addLayout(fields);

    LabelHint = new QLabel(hint, this);
    LabelHint->setObjectName(QStringLiteral("LabelHint"));
    root->addWidget(LabelHint);

    const OkCancelButtons buttons = AddOkCancel(*this);
    BtnOk = buttons.ok;
    BtnCancel = buttons.cancel;
    root->addWidget(buttons.box);

    UpdateOk();
    EditNbBeer->setFocus();
    // Typing replaces what the field holds, as when Tab leads into a field.
    EditNbBeer->selectAll();
}

DayCounts TFillInDialog::Counts() const
{
    return {EditNbBeer->text().toInt(), EditNbWine->text().toInt(), EditNbAlcool->text().toInt()};
}

void TFillInDialog::UpdateOk()
{
    BtnOk->setEnabled(EditNbBeer->hasAcceptableInput() && EditNbWine->hasAcceptableInput() &&
                      EditNbAlcool->hasAcceptableInput());
}
