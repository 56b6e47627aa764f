#include "ReportSupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

// "Questionnaire AUDIT-C…" in the report: the three questions in the words of the French sources, the score of the
// answers and its reading beside the diary's own answers, the answers kept with their day in Questionnaire.ini, and
// the summary offering the questionnaire again four weeks after the last answers.
class TestReportQuestionnaire : public QObject
{
    Q_OBJECT

private slots:
    void questionsInTheSourcesWords();
    void scoreAndReadingFollowTheAnswers_data();
    void scoreAndReadingFollowTheAnswers();
    void answersAreKeptWithTheirDay_data();
    void answersAreKeptWithTheirDay();
    void offeredAgainFourWeeksAfter_data();
    void offeredAgainFourWeeksAfter();
    void refusedWriteChangesNothing();
};

using Answers = QList<int>;
Q_DECLARE_METATYPE(Answers)

namespace {

// Forty-one days from 10/12/2008 to yesterday, 19/01/2009, each with one glass of wine at the default 12 cl at 12 %,
// 1.152 standard glasses: the diary answers 4 (every day), 0 (1 or 2 glasses) and 0 (never 6), 4 in all.
QByteArray diaryLog()
{
    QList<std::pair<QDate, DayCounts>> days;
    for (QDate day(2008, 12, 10); day < QDate(2009, 1, 20); day = day.addDays(1)) {
        days.append({day, {0, 1, 0}});
    }
    return FirstLog(QDate(2009, 1, 20), days);
}

template <typename Control> Control *controlOf(QDialog &dialog, const QString &name)
{
    auto *control = dialog.findChild<Control *>(name);
    if (!control) {
        qFatal("the questionnaire has no %s", qPrintable(name));
    }
    return control;
}

QString textOf(QDialog &dialog, const char *name)
{
    return controlOf<QLabel>(dialog, QLatin1String(name))->text();
}

void showDialog(QDialog &dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

// Clicks the answers given, question by question; a negative one leaves its question unanswered.
void choose(QDialog &dialog, const Answers &answers)
{
    for (qsizetype question = 0; question < answers.size(); ++question) {
        if (answers[question] >= 0) {
            auto *radio =
                controlOf<QRadioButton>(dialog, QStringLiteral("RadioQ%1A%2").arg(question + 1).arg(answers[question]));
            // On its round mark: the button is as wide as the dialog, its words and mark on the left.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->height() / 2, radio->height() / 2));
        }
    }
}

// The user clicks the answers, then OK.
ReportBoxes::Hand answering(const Answers &answers)
{
    return [answers](QDialog &dialog) {
        showDialog(dialog);
        choose(dialog, answers);
        QTest::mouseClick(controlOf<QPushButton>(dialog, QStringLiteral("BtnOk")), Qt::LeftButton);
        return dialog.result();
    };
}

void askWithTheButton(ReportRun &run)
{
    QTest::mouseClick(run.Find<QPushButton>("BtnQuestionnaire"), Qt::LeftButton);
}

} // namespace

// Opened by its mnemonic, the dialog asks the three questions and offers their five answers each, word for word, and
// says beside each what the diary answers.
void TestReportQuestionnaire::questionsInTheSourcesWords()
{
    ReportRun run;
    run.folder.Write("Conso.ini", diaryLog());
    run.Start();
    QStringList questions;
    QList<QStringList> choices;
    QStringList diary;
    QString diaryScore;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        for (int question = 1; question <= 3; ++question) {
            questions.append(controlOf<QLabel>(dialog, QStringLiteral("LabelQ%1").arg(question))->text());
            QStringList texts;
            for (int choice = 0; choice < 5; ++choice) {
                texts.append(
                    controlOf<QRadioButton>(dialog, QStringLiteral("RadioQ%1A%2").arg(question).arg(choice))->text());
            }
            choices.append(texts);
            diary.append(controlOf<QLabel>(dialog, QStringLiteral("LabelDiaryQ%1").arg(question))->text());
        }
        diaryScore = textOf(dialog, "LabelDiaryScore");
        return int(QDialog::Rejected);
    });
    QTest::keyClick(run.form.get(), Qt::Key_Q, Qt::AltModifier);
    QTRY_COMPARE(run.boxes.Dialogs(), QStringList{"Questionnaire AUDIT-C"});

    QCOMPARE(questions, (QStringList{
                            "1. « Combien de fois vous arrive-t-il de boire de l'alcool ? »",
                            "2. « Combien de verres standard buvez-vous au cours d'une journée ordinaire où vous "
                            "buvez de l'alcool ? »",
                            "3. « Au cours d'une même occasion, combien de fois vous arrive-t-il de boire six verres "
                            "standard ou plus ? »",
                        }));
    QCOMPARE(choices[0], (QStringList{"Jamais", "1 fois par mois ou moins", "2 à 4 fois par mois",
                                      "2 à 3 fois par semaine", "Au moins 4 fois par semaine"}));
    QCOMPARE(choices[1], (QStringList{"1 ou 2", "3 ou 4", "5 ou 6", "7 à 9", "10 ou plus"}));
    QCOMPARE(choices[2], (QStringList{"Jamais", "Moins d'une fois par mois", "Une fois par mois",
                                      "Une fois par semaine", "Tous les jours ou presque"}));
    QCOMPARE(diary, (QStringList{"D'après le journal : Au moins 4 fois par semaine (4 points).",
                                 "D'après le journal : 1 ou 2 (0 point).", "D'après le journal : Jamais (0 point)."}));
    QCOMPARE(diaryScore, QStringLiteral("AUDIT-C d'après le journal : 4 sur 12"));
    // Cancelled: nothing is written.
    QVERIFY(!run.folder.Exists("Questionnaire.ini"));
}

void TestReportQuestionnaire::scoreAndReadingFollowTheAnswers_data()
{
    QTest::addColumn<QByteArray>("sex");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("reading");

    const QString both =
        QStringLiteral("Seuils de la Société française d'alcoologie : un mésusage est suggéré à partir "
                       "de 3 pour une femme et de 4 pour un homme, une dépendance probable à partir de "
                       "10. Ici : ");
    const QString woman = QStringLiteral("Seuils de la Société française d'alcoologie : pour une femme, 3 ou plus "
                                         "suggère un mésusage, 10 ou plus une dépendance probable. Ici : ");
    const QString man = QStringLiteral("Seuils de la Société française d'alcoologie : pour un homme, 4 ou plus suggère "
                                       "un mésusage, 10 ou plus une dépendance probable. Ici : ");
    const QString three =
        QStringLiteral("Votre score : 3 sur 12 (question 1 : 2 points, question 2 : 1 point, question 3 : 0 point)");

    QTest::newRow("a question left") << QByteArray() << Answers{2, -1, 0}
                                     << "Votre score : répondez aux trois questions pour l'obtenir." << QString();
    QTest::newRow("2, sex not set")
        << QByteArray() << Answers{0, 1, 1}
        << "Votre score : 2 sur 12 (question 1 : 0 point, question 2 : 1 point, question 3 : 1 point)"
        << both + "pas de mésusage suggéré, pour une femme comme pour un homme.";
    QTest::newRow("3, sex not set") << QByteArray() << Answers{2, 1, 0} << three
                                    << both + "mésusage suggéré pour une femme, pas de mésusage suggéré pour un homme.";
    QTest::newRow("3, a woman") << QByteArray("F") << Answers{2, 1, 0} << three << woman + "mésusage suggéré.";
    QTest::newRow("3, a man") << QByteArray("m") << Answers{2, 1, 0} << three << man + "pas de mésusage suggéré.";
    QTest::newRow("4, a man") << QByteArray("M") << Answers{2, 1, 1}
                              << "Votre score : 4 sur 12 (question 1 : 2 points, question 2 : 1 point, question 3 : "
                                 "1 point)"
                              << man + "mésusage suggéré.";
    QTest::newRow("10, sex not set") << QByteArray() << Answers{4, 3, 3}
                                     << "Votre score : 10 sur 12 (question 1 : 4 points, question 2 : 3 points, "
                                        "question 3 : 3 points)"
                                     << both + "dépendance probable, pour une femme comme pour un homme.";
    QTest::newRow("12, a woman") << QByteArray("F") << Answers{4, 4, 4}
                                 << "Votre score : 12 sur 12 (question 1 : 4 points, question 2 : 4 points, question "
                                    "3 : 4 points)"
                                 << woman + "dépendance probable.";
}

// Each click shows the score so far and how the Société française d'alcoologie reads it, by Setup.ini's Sex; OK waits
// for the three answers.
void TestReportQuestionnaire::scoreAndReadingFollowTheAnswers()
{
    QFETCH(QByteArray, sex);
    QFETCH(Answers, answers);
    QFETCH(QString, score);
    QFETCH(QString, reading);

    ReportRun run;
    run.folder.Write("Conso.ini", diaryLog());
    if (!sex.isEmpty()) {
        run.folder.Write("Setup.ini", "[BILAN]\r\nSex=" + sex + "\r\n");
    }
    run.Start();
    QString shownScore;
    QString shownReading;
    bool readingShown = false;
    bool okOffered = false;
    run.boxes.AnswerDialogs([&](QDialog &dialog) {
        showDialog(dialog);
        choose(dialog, answers);
        shownScore = textOf(dialog, "LabelScore");
        shownReading = textOf(dialog, "LabelReading");
        readingShown = controlOf<QLabel>(dialog, QStringLiteral("LabelReading"))->isVisible();
        okOffered = controlOf<QPushButton>(dialog, QStringLiteral("BtnOk"))->isEnabled();
        return int(QDialog::Rejected);
    });
    askWithTheButton(run);

    QCOMPARE(shownScore, score);
    QCOMPARE(shownReading, reading);
    QCOMPARE(readingShown, !reading.isEmpty());
    QCOMPARE(okOffered, !answers.contains(-1));
}

void TestReportQuestionnaire::answersAreKeptWithTheirDay_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("summary");

    const QString today = QStringLiteral("Vos réponses du mardi 20 janvier 2009 : 4 sur 12 (question 1 : 3 points, "
                                         "question 2 : 1 point, question 3 : 0 point).\nLe questionnaire vous sera "
                                         "proposé de nouveau à partir du mardi 17 février 2009.");
    QTest::newRow("the first answers") << QByteArray() << Answers{3, 1, 0}
                                       << QByteArray("[2009-01-20]\r\nQ1=3\r\nQ2=1\r\nQ3=0\r\n") << today;
    // The file is the user's: a comment, LF line endings, a section of their own and earlier answers stay as they are.
    QTest::newRow("after earlier answers, in the user's file")
        << QByteArray("; mes réponses\n[2008-12-20]\nQ1=4\nQ2=2\nQ3=1\n\n[notes]\nmédecin = 12/02\n")
        << Answers{3, 1, 0}
        << QByteArray("; mes réponses\n[2008-12-20]\nQ1=4\nQ2=2\nQ3=1\n\n[notes]\nmédecin = 12/02\n"
                      "[2009-01-20]\nQ1=3\nQ2=1\nQ3=0\n")
        << today;
    // A second set the same day replaces the day's answers in their own lines.
    QTest::newRow("again the same day")
        << QByteArray("[2009-01-20]\r\nQ1 = 1\r\nQ2=1\r\n; avant le repas\r\nQ3=1\r\n[2009-01-21]\r\nQ1=9\r\n")
        << Answers{3, 1, 0}
        << QByteArray("[2009-01-20]\r\nQ1 =3\r\nQ2=1\r\n; avant le repas\r\nQ3=0\r\n[2009-01-21]\r\nQ1=9\r\n") << today;
}

// OK keeps the answers under today's ISO date, through the store's write, and the summary shows them at once.
void TestReportQuestionnaire::answersAreKeptWithTheirDay()
{
    QFETCH(QByteArray, before);
    QFETCH(Answers, answers);
    QFETCH(QByteArray, after);
    QFETCH(QString, summary);

    ReportRun run;
    run.folder.Write("Conso.ini", diaryLog());
    if (!before.isEmpty()) {
        run.folder.Write("Questionnaire.ini", before);
    }
    run.Start();
    run.boxes.AnswerDialogs(answering(answers));
    askWithTheButton(run);

    QCOMPARE(run.boxes.Errors(), QStringList());
    QCOMPARE(run.folder.Read("Questionnaire.ini"), after);
    QCOMPARE(run.Text("LabelAuditCAnswered"), summary);
}

void TestReportQuestionnaire::offeredAgainFourWeeksAfter_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("writtenWhileOpen");
    QTest::addColumn<QString>("summary");

    const QString none = QStringLiteral("Vous n'avez pas encore répondu vous-même au questionnaire AUDIT-C : vos "
                                        "réponses se placeront à côté de celles du journal.");
    QTest::newRow("never answered") << QByteArray() << false << none;
    QTest::newRow("nothing the report can read")
        << QByteArray("[20/01/2009]\r\nQ1=1\r\nQ2=1\r\nQ3=1\r\n[2008-12-31]\r\nQ1=5\r\nQ2=1\r\nQ3=1\r\n"
                      "[2008-12-30]\r\nQ1=1\r\nQ2=1\r\n[2008-02-30]\r\nQ1=1\r\nQ2=1\r\nQ3=1\r\n")
        << false << none;
    QTest::newRow("27 days ago") << QByteArray("[2008-12-24]\r\nQ1=2\r\nQ2=0\r\nQ3=1\r\n") << false
                                 << "Vos réponses du mercredi 24 décembre 2008 : 3 sur 12 (question 1 : 2 points, "
                                    "question 2 : 0 point, question 3 : 1 point).\nLe questionnaire vous sera "
                                    "proposé de nouveau à partir du mercredi 21 janvier 2009.";
    // The last by their dates, whatever the order of the file.
    QTest::newRow("28 days ago, the last of two")
        << QByteArray("[2008-12-23]\r\nQ1=4\r\nQ2=4\r\nQ3=4\r\n[2008-11-02]\r\nQ1=0\r\nQ2=0\r\nQ3=0\r\n") << false
        << "Vos réponses du mardi 23 décembre 2008 : 12 sur 12 (question 1 : 4 points, question 2 : 4 points, "
           "question 3 : 4 points).\nQuatre semaines ont passé : le questionnaire vous est proposé de nouveau.";
    // Another copy of the report, or an editor, writes the file: the summary follows it.
    QTest::newRow("written while the report is open")
        << QByteArray("[2009-01-02]\r\nQ1=1\r\nQ2=0\r\nQ3=0\r\n") << true
        << "Vos réponses du vendredi 2 janvier 2009 : 1 sur 12 (question 1 : 1 point, question 2 : 0 point, "
           "question 3 : 0 point).\nLe questionnaire vous sera proposé de nouveau à partir du vendredi 30 janvier "
           "2009.";
}

// The summary shows the last answers and, four weeks after them, offers the questionnaire again.
void TestReportQuestionnaire::offeredAgainFourWeeksAfter()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, writtenWhileOpen);
    QFETCH(QString, summary);

    ReportRun run;
    run.folder.Write("Conso.ini", diaryLog());
    if (!file.isEmpty() && !writtenWhileOpen) {
        run.folder.Write("Questionnaire.ini", file);
    }
    run.Start();
    if (writtenWhileOpen) {
        run.folder.Write("Questionnaire.ini", file);
        QTRY_COMPARE(run.Text("LabelAuditCAnswered"), summary);
    }
    QCOMPARE(run.Text("LabelAuditCAnswered"), summary);
    QVERIFY(run.Find<QPushButton>("BtnQuestionnaire")->isEnabled());
}

// A write the system refuses shows the store's French error; the file and the summary stay as they were.
void TestReportQuestionnaire::refusedWriteChangesNothing()
{
    ReportRun run;
    run.folder.Write("Conso.ini", diaryLog());
    run.folder.Write("Questionnaire.ini", "[2008-12-01]\r\nQ1=1\r\nQ2=1\r\nQ3=1\r\n");
    const QMap<QString, QByteArray> before = Snapshot(run.folder);
    ActAsOrdinaryUser user(run.folder.Path());
    const QByteArray folder = QFile::encodeName(run.folder.Path());
    QCOMPARE(::chmod(folder.constData(), 0555), 0);
    const auto writable = qScopeGuard([&] { ::chmod(folder.constData(), 0755); });
    run.Start();
    const QString summary = run.Text("LabelAuditCAnswered");
    run.boxes.AnswerDialogs(answering({3, 1, 0}));
    askWithTheButton(run);

    QCOMPARE(run.boxes.Errors(), QStringList{"Impossible d'écrire dans " + run.folder.Path() + "Questionnaire.ini."});
    QCOMPARE(Snapshot(run.folder), before);
    QCOMPARE(run.Text("LabelAuditCAnswered"), summary);
    QVERIFY(summary.startsWith("Vos réponses du lundi 1er décembre 2008 : 3 sur 12"));
}

QTEST_MAIN(TestReportQuestionnaire)
#include "tst_reportquestionnaire.moc"
