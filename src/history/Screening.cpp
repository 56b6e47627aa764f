#include "Screening.h"

#include "Guideline.h"

#include <algorithm>
#include <vector>

namespace {

// The answer to question 1 for drinkingDays of recordedDays, in whole numbers: d / n x 7 >= 4 is 7d >= 4n, and
// d / n x 365.25 / 12 >= 2 is 36525d >= 2400n.
int frequencyScore(qint64 drinking, qint64 recorded)
{
    if (drinking == 0) {
        return 0;
    }
    if (7 * drinking >= 4 * recorded) {
        return 4;
    }
    if (7 * drinking >= 2 * recorded) {
        return 3;
    }
    return 36525 * drinking >= 2400 * recorded ? 2 : 1;
}

// Question 3, the same way: five a week, one a week, one a month.
int heavyFrequencyScore(qint64 heavy, qint64 recorded)
{
    if (heavy == 0) {
        return 0;
    }
    if (7 * heavy >= 5 * recorded) {
        return 4;
    }
    if (7 * heavy >= recorded) {
        return 3;
    }
    return 36525 * heavy >= 1200 * recorded ? 2 : 1;
}

// Question 2, from the median day: 3, 5, 7 and 10 standard glasses start the bands.
int quantityScore(Alcohol typical)
{
    int score = 0;
    for (const qint64 from : {3, 5, 7, 10}) {
        if (typical >= Alcohol::OfStandardGlasses(from)) {
            ++score;
        }
    }
    return score;
}

} // namespace

std::array<qint64, 3> WhoUpperBounds(Sex sex)
{
    if (sex == Sex::Female) {
        return {20, 40, 60};
    }
    return {40, 60, 100};
}

WhoRisk WhoRiskOf(Alcohol total, int recordedDays, Sex sex)
{
    const std::array<qint64, 3> bounds = WhoUpperBounds(sex);
    for (std::size_t level = 0; level < bounds.size(); ++level) {
        // An average within the bound is a total within the bound on every day.
        if (total <= Alcohol::OfGrams(bounds[level]) * recordedDays) {
            return WhoRisk(level);
        }
    }
    return WhoRisk::VeryHigh;
}

DiaryAuditC AuditCOf(const History &history)
{
    DiaryAuditC audit;
    if (history.IsEmpty()) {
        return audit;
    }
    audit.to = history.Today();
    audit.from = std::max(history.FirstDay(), audit.to.addDays(1 - DiaryAuditC::YearDays));
    std::vector<Alcohol> drinking;
    for (QDate date = audit.from; date <= audit.to; date = date.addDays(1)) {
        ++audit.countedDays;
        const std::optional<Alcohol> day = history.AlcoholOn(date);
        if (!day) {
            continue;
        }
        ++audit.recordedDays;
        if (!day->IsNone()) {
            drinking.push_back(*day);
        }
        audit.heavyDays += IsHeavyDay(*day) ? 1 : 0;
    }
    audit.drinkingDays = int(drinking.size());
    if (!drinking.empty()) {
        const std::size_t middle = drinking.size() / 2;
        std::nth_element(drinking.begin(), drinking.begin() + qsizetype(middle), drinking.end());
        Alcohol median = drinking[middle];
        if (drinking.size() % 2 == 0) {
            // The other middle one is the largest of those below.
            const Alcohol lower = *std::max_element(drinking.begin(), drinking.begin() + qsizetype(middle));
            // Half of a whole number of micrograms is exact in a double.
            median = Alcohol::OfMicrograms((lower.Micrograms() + median.Micrograms()) / 2);
        }
        audit.typicalDay = median;
    }
    if (audit.Answered()) {
        audit.frequency = frequencyScore(audit.drinkingDays, audit.recordedDays);
        audit.quantity = audit.typicalDay ? quantityScore(*audit.typicalDay) : 0;
        audit.heavyFrequency = heavyFrequencyScore(audit.heavyDays, audit.recordedDays);
    }
    return audit;
}

int MisuseScore(Sex sex)
{
    return sex == Sex::Female ? 3 : 4;
}
