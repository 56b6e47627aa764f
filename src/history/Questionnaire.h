#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class IniDocument;

// The AUDIT-C as the person answers it, beside the one the diary gives (Screening.h): the gap between what one believes
// and what one records is the point of asking. Each set of answers is kept with the day it was given in
// "Questionnaire.ini", beside the log: one section a day, named by its ISO date ("[2026-03-14]"), the three answers as
// Q1, Q2 and Q3. An answer is the place of the one chosen among the question's five, 0 to 4, which is also its score.
struct AnsweredAuditC
{
    static constexpr int Questions = 3;
    static constexpr int Choices = 5;
    // Four weeks after the last answers, the report offers the questionnaire again.
    static constexpr int RepeatDays = 28;

    QDate date;
    std::array<int, Questions> answers{};

    // Out of 12, as the diary's.
    int Score() const { return answers[0] + answers[1] + answers[2]; }

    bool operator==(const AnsweredAuditC &) const = default;
};

// The keys of the three answers, in the order of the questions.
inline constexpr std::array<const char *, AnsweredAuditC::Questions> AuditCAnswerKeys = {"Q1", "Q2", "Q3"};

// Every set of answers the file holds, oldest first. A section is one when its name is a real date written yyyy-MM-dd
// and each of its three answers is a single digit from 0 to 4; any other section, edited by hand or written by a later
// version, is left out and left alone.
std::vector<AnsweredAuditC> ReadAnsweredAuditC(const IniDocument &file);
// Those of programFolder's Questionnaire.ini as it is now; none without the file. Writes nothing.
std::vector<AnsweredAuditC> LoadAnsweredAuditC(const QString &programFolder);

// Keeps the answers under their day in programFolder's Questionnaire.ini, in one durable replacement under the
// folder's lock: a second set the same day replaces that day's answers, in their own lines, and every other byte of the
// file stays as it was. Throws EIniFileException naming the file when the system refuses, and then nothing has changed.
void SaveAnsweredAuditC(const QString &programFolder, const AnsweredAuditC &answered);

// The day the questionnaire is offered again: RepeatDays after the last answers, by their dates; invalid when there are
// none, for then it is offered at once.
QDate AuditCOfferedAgainOn(const std::vector<AnsweredAuditC> &answered);
