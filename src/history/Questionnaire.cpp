/*
 * Keeps sets of answers in an INI file, one section per day, and reads them back. The writer names
 * a section through sectionOf and the reader takes only the names dayOfSection accepts, so the two
 * must agree on the format. Reading sorts by date, and AuditCOfferedAgainOn relies on that order.
 */
#include "Questionnaire.h"

#include "store/ConsoLog.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"

#include <QDir>

#include <algorithm>

namespace {

// The section's name as a day: exactly yyyy-MM-dd, a real date.
QDate dayOfSection(const QByteArray &name)
{
    // The size is checked first: the indexing and the slices below need all ten characters.
    if (name.size() != 10 || name[4] != '-' || name[7] != '-') {
        return {};
    }
    const std::optional<int> year = PlainDigits(QByteArrayView(name).first(4), 4);
    const std::optional<int> month = PlainDigits(QByteArrayView(name).sliced(5, 2), 2);
    const std::optional<int> day = PlainDigits(QByteArrayView(name).sliced(8, 2), 2);
    // QDate makes an impossible day such as 2026-02-30 an invalid date, which the reader skips
    // like a malformed name.
    return year && month && day ? QDate(*year, *month, *day) : QDate();
}

QByteArray sectionOf(QDate day)
{
    return day.toString(u"yyyy-MM-dd").toLatin1();
}

QString fileIn(const QString &programFolder)
{
    return QDir(programFolder).filePath(QLatin1String(QuestionnaireFile));
}

} // namespace

std::vector<AnsweredAuditC> ReadAnsweredAuditC(const IniDocument &file)
{
    static const std::vector<QByteArrayView> keys(AuditCAnswerKeys.begin(), AuditCAnswerKeys.end());
    std::vector<AnsweredAuditC> answered;
    for (const QByteArray &section : file.SectionNames()) {
        AnsweredAuditC set{dayOfSection(section), {}};
        if (!set.date.isValid()) {
            continue;
        }
        const std::vector<std::optional<QByteArray>> values = file.Values(section, keys);
        // A missing key, a text that is not one digit, or a digit from 5 up drops the whole day,
        // so the loop below can dereference each answer without asking again.
        const bool whole = std::ranges::all_of(values, [](const std::optional<QByteArray> &v) {
            const std::optional<int> answer = v ? PlainDigits(*v, 1) : std::nullopt;
            return answer && *answer < AnsweredAuditC::Choices;
        });
        if (!whole) {
            continue;
        }
        for (int question = 0; question < AnsweredAuditC::Questions; ++question) {
            set.answers[std::size_t(question)] = *PlainDigits(*values[std::size_t(question)], 1);
        }
        answered.push_back(set);
    }
    // In the order of their days, whatever the order of the text (a clock set back, a file edited by hand).
    std::ranges::stable_sort(answered, {}, &AnsweredAuditC::date);
    return answered;
}

std::vector<AnsweredAuditC> LoadAnsweredAuditC(const QString &programFolder)
{
    const TIniFile file(fileIn(programFolder));
    return ReadAnsweredAuditC(file.Contents());
}

void SaveAnsweredAuditC(const QString &programFolder, const AnsweredAuditC &answered)
{
    TIniFile file(fileIn(programFolder));
    QList<IniWrite> writes;
    // Answers are written as given: one outside 0 to 4 would make ReadAnsweredAuditC pass over the
    // whole day.
    for (int question = 0; question < AnsweredAuditC::Questions; ++question) {
        writes.append({sectionOf(answered.date), AuditCAnswerKeys[std::size_t(question)],
                       QByteArray::number(answered.answers[std::size_t(question)])});
    }
    file.WriteValues(writes);
}

QDate AuditCOfferedAgainOn(const std::vector<AnsweredAuditC> &answered)
{
    // Needs the oldest first, as the reader returns them: back() is then the latest. Answers of
    // 2026-03-14 give 2026-04-11.
    return answered.empty() ? QDate() : answered.back().date.addDays(AnsweredAuditC::RepeatDays);
}
