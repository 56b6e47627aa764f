#include "History.h"

#include "store/ConsoLog.h"
#include "store/Errors.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <memory>

// Copies and records
//
// At the first start of a month the roll-over archives the log and starts a new one: PARAM "Date" (still the last
// day opened before) and "Month", then one section for each of the ten days N-9 to N, N being the day of that
// start, each holding the archive's three texts or "0" where the archive held nothing. Those sections repeat what
// the archive held, or stand for days nobody opened: they are copies, not records. The start then opens day N and
// writes PARAM "Date" = N.
//
// So, in a file F whose next-older archive P exists (by (year, month); a damaged P holds nothing), when F's first
// ten day sections are ten consecutive days N-9 to N:
//   - a day of that block whose three values are exactly what the carry-over writes from P is a copy, and the older
//     files decide that day, so a carried zero of a day P never held is not recorded;
//   - a day whose values differ was changed afterwards, and F's values are the record;
//   - day N is a record once F's PARAM "Date" is N or later: the day was opened, and its zeros are a real day
//     without alcohol.
// A section holding a non-empty "FilledIn" was entered afterwards on purpose and is a record whatever its values.
// Every other day section with a non-empty value is a record. The first log, with no older archive, has no copies.

namespace {

constexpr int carriedDays = 10;

// dd/MM/yyyy exactly, as the daily window names days: a section it could never have written is no day.
QDate dayOfKey(QByteArrayView key)
{
    if (key.size() != 10 || key[2] != '/' || key[5] != '/') {
        return {};
    }
    const auto number = [key](qsizetype from, qsizetype digits) {
        int value = 0;
        for (qsizetype at = from; at < from + digits; ++at) {
            if (key[at] < '0' || key[at] > '9') {
                return -1;
            }
            value = value * 10 + (key[at] - '0');
        }
        return value;
    };
    const int day = number(0, 2);
    const int month = number(3, 2);
    const int year = number(6, 4);
    return day < 0 || month < 0 || year < 0 ? QDate() : QDate(year, month, day);
}

// PARAM "Date", read the way the roll-over reads it.
QDate paramDate(const IniDocument &file)
{
    const auto text = file.Value(ParamSection, DateKey);
    if (!text) {
        return {};
    }
    try {
        return StrToDateTime(*text).date();
    } catch (const EConvertError &) {
        return {};
    }
}

struct ArchiveName
{
    int year;
    int month;
    QString name;
};

// Decimal digits without a leading zero, within [1, max].
std::optional<int> plainNumber(QStringView text, int max)
{
    if (text.isEmpty() || text.size() > 4 || text.front() == u'0') {
        return std::nullopt;
    }
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

// Conso<year>-<month>.ini exactly, as the roll-over names an archive: month 1 to 12 and no leading zeros.
std::optional<ArchiveName> archiveName(const QString &name)
{
    if (!name.startsWith(QLatin1String("Conso")) || !name.endsWith(QLatin1String(".ini"))) {
        return std::nullopt;
    }
    const QStringView middle = QStringView(name).sliced(5, name.size() - 9);
    const qsizetype dash = middle.indexOf(u'-');
    if (dash < 0) {
        return std::nullopt;
    }
    const auto year = plainNumber(middle.first(dash), 9999);
    const auto month = plainNumber(middle.sliced(dash + 1), 12);
    if (!year || !month) {
        return std::nullopt;
    }
    return ArchiveName{*year, *month, name};
}

struct DaySection
{
    QDate date;
    QByteArray key;
};

// One of the files, read once.
struct LogFile
{
    QString name;
    std::unique_ptr<TIniFile> reader; // owns the text, which stays put however the list of files moves
    const IniDocument *text = nullptr;
    std::vector<DaySection> days; // in the order of the text
    bool usable = false;          // it holds PARAM or a day: something a profile-file reader recognises
};

LogFile readLogFile(const QDir &folder, const QString &name)
{
    LogFile file;
    file.name = name;
    file.reader = std::make_unique<TIniFile>(folder.filePath(name));
    file.text = &file.reader->Contents();
    for (QByteArray &section : file.text->SectionNames()) {
        if (const QDate date = dayOfKey(section); date.isValid()) {
            file.days.push_back({date, std::move(section)});
        } else if (section.compare(ParamSection, Qt::CaseInsensitive) == 0) {
            file.usable = true;
        }
    }
    file.usable = file.usable || !file.days.empty();
    return file;
}

// The files in the order their days win: the log, then the archives from the newest (year, month) back.
std::vector<LogFile> readLogFiles(const QDir &folder)
{
    std::vector<ArchiveName> archives;
    bool hasLog = false;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        if (entry == QLatin1String(ConsoFile)) {
            hasLog = true;
        } else if (auto archive = archiveName(entry)) {
            archives.push_back(std::move(*archive));
        }
    }
    std::sort(archives.begin(), archives.end(), [](const ArchiveName &a, const ArchiveName &b) {
        return std::pair(a.year, a.month) > std::pair(b.year, b.month);
    });

    std::vector<LogFile> files;
    files.reserve(archives.size() + 1);
    if (hasLog) {
        files.push_back(readLogFile(folder, QLatin1String(ConsoFile)));
    }
    for (const ArchiveName &archive : archives) {
        files.push_back(readLogFile(folder, archive.name));
    }
    return files;
}

// Day N of the ten days a roll-over carried into a file, or nothing when the file does not start with ten days in a
// row.
std::optional<QDate> carriedBlockEnd(const std::vector<DaySection> &days)
{
    if (days.size() < carriedDays) {
        return std::nullopt;
    }
    for (int i = 1; i < carriedDays; ++i) {
        if (days[i].date != days[0].date.addDays(i)) {
            return std::nullopt;
        }
    }
    return days[carriedDays - 1].date;
}

// A day's section as the history reads it: "Beer", "Wine", "Alcool", then "FilledIn"; empty when absent.
struct DayTexts
{
    std::array<QByteArray, 3> drinks;
    QByteArray filledIn;
};

DayTexts dayTexts(const IniDocument &file, QByteArrayView day)
{
    static const std::vector<QByteArrayView> keys = {BeerKey, WineKey, AlcoolKey, FilledInKey};
    std::vector<std::optional<QByteArray>> values = file.Values(day, keys);
    DayTexts texts;
    for (std::size_t i = 0; i < texts.drinks.size(); ++i) {
        texts.drinks[i] = std::move(values[i]).value_or(QByteArray());
    }
    texts.filledIn = std::move(values[3]).value_or(QByteArray());
    return texts;
}

// What the carry-over writes for a day from the archive it copies.
bool isCarriedCopy(const DayTexts &texts, const IniDocument &previous, QByteArrayView day)
{
    const DayTexts archived = dayTexts(previous, day);
    for (std::size_t i = 0; i < texts.drinks.size(); ++i) {
        const QByteArray &carried = archived.drinks[i];
        if (texts.drinks[i] != (carried.isEmpty() ? QByteArrayView("0") : QByteArrayView(carried))) {
            return false;
        }
    }
    return true;
}

DayCounts countsOf(const DayTexts &texts)
{
    // An empty value adds nothing; any other counts by the integer-text rule, 0 when it is not integer text.
    const auto &[beer, wine, alcool] = texts.drinks;
    return {IntegerTextOr(beer, 0), IntegerTextOr(wine, 0), IntegerTextOr(alcool, 0)};
}

} // namespace

History History::Load(const QString &programFolder, const TClock &clock)
{
    const QDate today = clock().date();
    const QDir folder(programFolder);
    const std::vector<LogFile> files = readLogFiles(folder);

    // One slot a day from the earliest day any file names to today; a slot once filled is decided.
    QDate earliest = today;
    for (const LogFile &file : files) {
        for (const DaySection &day : file.days) {
            earliest = std::min(earliest, day.date);
        }
    }
    std::vector<std::optional<DayCounts>> recorded(std::size_t(earliest.daysTo(today) + 1));

    QStringList skipped;
    for (std::size_t index = 0; index < files.size(); ++index) {
        const LogFile &file = files[index];
        if (!file.usable) {
            skipped.append(file.name);
            continue;
        }
        // The archive the roll-over copied from when it started this file. One that cannot be used holds no day,
        // so only what cannot be a carried zero counts among the days it would have decided.
        const IniDocument *previous = index + 1 < files.size() ? files[index + 1].text : nullptr;
        const std::optional<QDate> blockEnd = previous ? carriedBlockEnd(file.days) : std::nullopt;
        const QDate lastOpened = paramDate(*file.text);

        for (const DaySection &day : file.days) {
            if (day.date > today || recorded[std::size_t(earliest.daysTo(day.date))]) {
                continue;
            }
            const DayTexts texts = dayTexts(*file.text, day.key);
            const bool filledIn = !texts.filledIn.isEmpty();
            const bool holdsValues = std::any_of(texts.drinks.begin(), texts.drinks.end(),
                                                 [](const QByteArray &text) { return !text.isEmpty(); });
            if (!filledIn && !holdsValues) {
                continue;
            }
            const bool carried = blockEnd && day.date > blockEnd->addDays(-carriedDays) && day.date <= *blockEnd;
            const bool opened = carried && day.date == *blockEnd && lastOpened.isValid() && lastOpened >= day.date;
            if (carried && !filledIn && !opened && isCarriedCopy(texts, *previous, day.key)) {
                continue;
            }
            recorded[std::size_t(earliest.daysTo(day.date))] = countsOf(texts);
        }
    }

    const qint32 tolerance =
        TIniFile(folder.filePath(QLatin1String(SetupFile))).ReadInteger(ParamSection, ToleranceKey, DefaultTolerance);
    return History(today, earliest, std::move(recorded), tolerance, std::move(skipped));
}

bool History::ReadsFile(const QString &fileName)
{
    return fileName == QLatin1String(ConsoFile) || fileName == QLatin1String(SetupFile) ||
           archiveName(fileName).has_value();
}

History::History(QDate today, const QMap<QDate, DayCounts> &recorded, qint32 tolerance, QStringList skippedFiles)
    : m_today(today), m_tolerance(tolerance), m_skippedFiles(std::move(skippedFiles))
{
    if (recorded.isEmpty() || recorded.firstKey() > today) {
        return;
    }
    m_firstDay = recorded.firstKey();
    m_days.resize(std::size_t(m_firstDay.daysTo(today) + 1));
    for (auto day = recorded.constBegin(); day != recorded.constEnd() && day.key() <= today; ++day) {
        m_days[std::size_t(m_firstDay.daysTo(day.key()))] = day.value();
    }
}

History::History(QDate today, QDate from, std::vector<std::optional<DayCounts>> days, qint32 tolerance,
                 QStringList skippedFiles)
    : m_today(today), m_days(std::move(days)), m_tolerance(tolerance), m_skippedFiles(std::move(skippedFiles))
{
    const auto first = std::find_if(m_days.begin(), m_days.end(), [](const auto &day) { return day.has_value(); });
    if (first == m_days.end()) {
        m_days.clear();
        return;
    }
    m_firstDay = from.addDays(first - m_days.begin());
    m_days.erase(m_days.begin(), first);
}

std::optional<DayCounts> History::Day(QDate date) const
{
    if (IsEmpty() || date < m_firstDay || date > m_today) {
        return std::nullopt;
    }
    return m_days[std::size_t(m_firstDay.daysTo(date))];
}
