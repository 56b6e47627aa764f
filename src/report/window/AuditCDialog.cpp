/*
 * Builds the questionnaire's widgets once, in the constructor, then keeps the score line, the
 * reading and the OK button in step with the radio buttons. Each question has its own button group
 * whose button ids are the answers' points, so Answers() reads the choices straight from the
 * groups and no copy of them is kept. Any toggle leads to UpdateScore(), which works everything
 * out again from Answers(). Nothing is written to disk here: the chosen answers leave through
 * Answers().
 */
#include "AuditCDialog.h"

#include "ReportDialogs.h"
#include "report/text/ReportText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The parent owns the label. Plain text is forced so that Qt never takes a character such as "<"
// in the wording for markup.
QLabel *textLine(QWidget *parent, const QString &name, int width, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A wrapped line's height follows its width, which a layout only asks for when the width is set.
    label->setFixedWidth(width);
    return label;
}

// What the diary answers to a question, in the questionnaire's own words.
QString diaryAnswer(const DiaryAuditC &diary, int question)
{
    if (!diary.Answered()) {
        return QStringLiteral("D'après le journal : trop peu de jours renseignés pour répondre (il en faut %1).")
            .arg(DiaryAuditC::LeastRecordedDays);
    }
    // The order must match the question numbers of AuditCQuestion: 0 frequency, 1 quantity, 2
    // heavy frequency. The value serves both as the choice's index and as its points: a quantity
    // of 2 shows choice 2 of question 1, then its 2 points.
    const int answer = std::array{diary.frequency, diary.quantity, diary.heavyFrequency}[std::size_t(question)];
    return QStringLiteral("D'après le journal : %1 (%2).").arg(AuditCChoice(question, answer), AuditCPoints(answer));
}

} // namespace

// The settings are copied because UpdateScore() needs them for as long as the dialog lives; the
// overview itself is read only during construction.
TAuditCDialog::TAuditCDialog(const PeriodOverview &overview, QWidget *parent)
    : QDialog(parent), m_settings(overview.settings)
{
    setObjectName(QStringLiteral("AuditCDialog"));
    setWindowTitle(QStringLiteral("Questionnaire AUDIT-C"));
    setModal(true);

    auto *root = new QVBoxLayout(this);
    // As wide as a question in bold, on two lines at most; as high as its wrapped lines then need.
    root->setSizeConstraint(QLayout::SetFixedSize);
    m_textWidth = fontMetrics().averageCharWidth() * 72;
    root->addWidget(textLine(this, QStringLiteral("LabelIntro"), m_textWidth,
                             QStringLiteral("Trois questions sur votre consommation d'alcool, celles que pose un "
                                            "médecin. Vos réponses sont gardées avec la date du jour dans "
                                            "Questionnaire.ini, à côté de votre journal, et placées à côté de ce que "
                                            "le journal répond.")));
    if (!overview.answered.empty()) {
        root->addWidget(textLine(this, QStringLiteral("LabelLast"), m_textWidth,
                                 AnsweredAuditCText(overview.answered, overview.today).last));
    }

    for (int question = 0; question < AnsweredAuditC::Questions; ++question) {
        const QString number = QString::number(question + 1);
        auto *group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("GroupQ") + number);
        const QString asked = number + QStringLiteral(". ") + AuditCQuestion(question);
        // The group box has no title, since the question is a wrapped label inside it, so a screen
        // reader gets the question from this name.
        group->setAccessibleName(asked);
        auto *column = new QVBoxLayout(group);
        auto *labelQuestion = textLine(group, QStringLiteral("LabelQ") + number, m_textWidth, asked);
        QFont bold = labelQuestion->font();
        bold.setBold(true);
        labelQuestion->setFont(bold);
        column->addWidget(labelQuestion);
        m_choices[std::size_t(question)] = new QButtonGroup(group);
        // Two to a row, read left to right: the dialog keeps to a 1024 x 768 screen.
        auto *grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        for (int choice = 0; choice < AnsweredAuditC::Choices; ++choice) {
            auto *radio = new QRadioButton(AuditCChoice(question, choice), group);
            radio->setObjectName(QStringLiteral("RadioQ%1A%2").arg(number).arg(choice));
            // The explicit id is what Answers() returns. Left out, Qt would assign negative ids,
            // which UpdateScore() takes for unanswered.
            m_choices[std::size_t(question)]->addButton(radio, choice);
            // Choice 3 goes to row 1, column 1; choice 4 stands alone on row 2.
            grid->addWidget(radio, choice / 2, choice % 2);
        }
        column->addLayout(grid);
        column->addWidget(textLine(group, QStringLiteral("LabelDiaryQ") + number, m_textWidth,
                                   diaryAnswer(overview.auditC, question)));
        root->addWidget(group);
        // Changing an answer toggles two buttons, so UpdateScore() runs twice; it starts afresh
        // each time, so the result is the same.
        connect(m_choices[std::size_t(question)], &QButtonGroup::idToggled, this, &TAuditCDialog::UpdateScore);
    }

    LabelScore = textLine(this, QStringLiteral("LabelScore"), m_textWidth);
    QFont bold = LabelScore->font();
    bold.setBold(true);
    LabelScore->setFont(bold);
    root->addWidget(LabelScore);
    root->addWidget(textLine(this, QStringLiteral("LabelDiaryScore"), m_textWidth,
                             AuditCText(overview.auditC, overview.settings).score));
    LabelReading = textLine(this, QStringLiteral("LabelReading"), m_textWidth);
    root->addWidget(LabelReading);
    root->addWidget(textLine(this, QStringLiteral("LabelCaution"), m_textWidth,
                             QStringLiteral("Ce questionnaire aide à faire le point : ce n'est pas un diagnostic.")));

    const OkCancelButtons buttons = AddOkCancel(*this);
    BtnOk = buttons.ok;
    BtnCancel = buttons.cancel;
    root->addWidget(buttons.box);

    // Must come after the labels and buttons exist, as it uses them: with nothing chosen yet, it
    // disables OK and hides the reading.
    UpdateScore();
}

std::array<int, AnsweredAuditC::Questions> TAuditCDialog::Answers() const
{
    std::array<int, AnsweredAuditC::Questions> answers{};
    for (std::size_t question = 0; question < answers.size(); ++question) {
        // checkedId() is -1 while the question has no answer.
        answers[question] = m_choices[question]->checkedId();
    }
    return answers;
}

void TAuditCDialog::UpdateScore()
{
    const std::array<int, AnsweredAuditC::Questions> answers = Answers();
    const bool whole = std::ranges::none_of(answers, [](int answer) { return answer < 0; });
    BtnOk->setEnabled(whole);
    if (!whole) {
        LabelScore->setText(QStringLiteral("Votre score : répondez aux trois questions pour l'obtenir."));
        LabelReading->clear();
        // A hidden label takes no room in the layout, so the dialog's fixed size follows when the
        // reading appears or goes.
        LabelReading->hide();
        return;
    }
    // The first member stays empty: only the answers are filled in for the score, out of 12 for
    // three questions of up to 4 points.
    const AnsweredAuditC answered{{}, answers};
    LabelScore->setText(QStringLiteral("Votre score : %1 sur 12 (question 1 : %2, question 2 : %3, question 3 : %4)")
                            .arg(answered.Score())
                            .arg(AuditCPoints(answers[0]), AuditCPoints(answers[1]), AuditCPoints(answers[2])));
    LabelReading->setText(AuditCReading(answered.Score(), m_settings));
    LabelReading->show();
}
