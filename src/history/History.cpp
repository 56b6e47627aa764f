#include "History.h"

#include "store/ConsoLog.h"
#include "store/Errors.h"
#include "store/FileSystem.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"

#include <QDir>
#include <QFileInfo>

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
//
// All of this is about sections, named by the day they were typed on. The day their glasses belong to is the same, or
// the day before with DayBefore: that shift is made once every section is decided.

namespace {

// dd/MM/yyyy exactly, as the daily window names days: a section it could never have written is no day.
QDate dayOfKey(QByteArrayView key)
{
    if (key.size() != 10 || key[2] != '/' || key[5] != '/') {
        return {};
    }
    const auto day = PlainDigits(key.first(2), 2);
    const auto month = PlainDigits(key.sliced(3, 2), 2);
    const auto year = PlainDigits(key.sliced(6), 4);
    return day && month && year ? QDate(*year, *month, *day) : QDate();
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

// The files in the order their days win: the log, then the archives from the newest (year, month) back. A folder
// that cannot be listed hides its archives, but its log can still be opened by name; unlisted then says so.
std::vector<LogFile> readLogFiles(const QDir &folder, bool &unlisted)
{
    std::vector<ArchiveName> archives;
    const std::optional<QStringList> entries = FolderEntries(folder.path());
    unlisted = !entries;
    bool hasLog = !entries && QFileInfo::exists(folder.filePath(QLatin1String(ConsoFile)));
    for (const QString &entry : entries.value_or(QStringList())) {
        if (entry == QLatin1String(ConsoFile)) {
            hasLog = true;
        } else if (const auto archive = ArchiveMonthOf(entry)) {
            archives.push_back({archive->year, archive->month, entry});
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
    if (days.size() < CarriedDays) {
        return std::nullopt;
    }
    for (int i = 1; i < CarriedDays; ++i) {
        if (days[i].date != days[0].date.addDays(i)) {
            return std::nullopt;
        }
    }
    return days[CarriedDays - 1].date;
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
        if (texts.drinks[i] != CarriedText(archived.drinks[i])) {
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
    const TDateTime now = clock();
    const QDate today = now.date();
    const ReportSettings settings = LoadReportSettings(programFolder);
    const QDir folder(programFolder);
    bool unlisted = false;
    const std::vector<LogFile> files = readLogFiles(folder, unlisted);

    // One slot a day from the earliest day any file names to today; a slot once filled is decided.
    QDate earliest = today;
    for (const LogFile &file : files) {
        for (const DaySection &day : file.days) {
            earliest = std::min(earliest, day.date);
        }
    }
    std::vector<std::optional<DayCounts>> recorded(std::size_t(earliest.daysTo(today) + 1));

    QStringList skipped;
    QSet<QDate> erasable;
    QHash<QDate, QDate> filledInOn;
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
            const bool carried = blockEnd && day.date > blockEnd->addDays(-CarriedDays) && day.date <= *blockEnd;
            const bool opened = carried && day.date == *blockEnd && lastOpened.isValid() && lastOpened >= day.date;
            if (carried && !filledIn && !opened && isCarriedCopy(texts, *previous, day.key)) {
                continue;
            }
            recorded[std::size_t(earliest.daysTo(day.date))] = countsOf(texts);
            if (filledIn) {
                // The day key of the day it was filled in on, which the mark holds; a mark edited into something else
                // still says the day was filled in.
                filledInOn.insert(day.date, dayOfKey(texts.filledIn));
                if (file.name == QLatin1String(ConsoFile)) {
                    erasable.insert(day.date);
                }
            }
        }
    }

    // A section's date is the day it was typed on; with DayBefore its glasses belong to the day before. Today's own
    // glasses are then still to come.
    const int shift = settings.dayBefore ? -1 : 0;
    if (settings.dayBefore) {
        recorded.push_back(std::nullopt);
    }
    History history(today, earliest.addDays(shift), std::move(recorded), settings);
    history.m_skippedFiles = std::move(skipped);
    history.m_dailyWindowOpenedToday = std::any_of(files.begin(), files.end(), [&](const LogFile &file) {
        return file.usable && file.name == QLatin1String(ConsoFile) && DayOpenedIn(*file.text, now);
    });
    for (const QDate section : erasable) {
        history.m_erasable.insert(section.addDays(shift));
    }
    for (auto mark = filledInOn.constBegin(); mark != filledInOn.constEnd(); ++mark) {
        history.m_filledInOn.insert(mark.key().addDays(shift), mark.value());
    }
    if (unlisted) {
        history.m_unlistedFolder = QDir::toNativeSeparators(folder.absolutePath());
    }
    history.m_answered = LoadAnsweredAuditC(programFolder);
    return history;
}

bool History::ReadsFile(const QString &fileName)
{
    return fileName == QLatin1String(ConsoFile) || fileName == QLatin1String(SetupFile) ||
           fileName == QLatin1String(QuestionnaireFile) || ArchiveMonthOf(fileName).has_value();
}

History::History(QDate today, const QMap<QDate, DayCounts> &recorded, ReportSettings settings,
                 const QMap<QDate, QDate> &filledInOn, std::vector<AnsweredAuditC> answered)
    : m_today(today), m_settings(std::move(settings)), m_answered(std::move(answered))
{
    if (recorded.isEmpty() || recorded.firstKey() > today) {
        return;
    }
    m_firstDay = recorded.firstKey();
    m_days.resize(std::size_t(m_firstDay.daysTo(today) + 1));
    for (auto day = recorded.constBegin(); day != recorded.constEnd() && day.key() <= today; ++day) {
        m_days[std::size_t(m_firstDay.daysTo(day.key()))] = day.value();
    }
    for (auto mark = filledInOn.constBegin(); mark != filledInOn.constEnd(); ++mark) {
        if (Day(mark.key())) {
            m_filledInOn.insert(mark.key(), mark.value());
        }
    }
}

History::History(QDate today, QDate from, std::vector<std::optional<DayCounts>> days, ReportSettings settings)
    : m_today(today), m_days(std::move(days)), m_settings(std::move(settings))
{
    const auto first = std::find_if(m_days.begin(), m_days.end(), [](const auto &day) { return day.has_value(); });
    if (first == m_days.end()) {
        m_days.clear();
        return;
    }
    m_firstDay = from.addDays(first - m_days.begin());
    m_days.erase(m_days.begin(), first);
}

bool History::ErasableFillIn(QDate date) const
{
    return m_erasable.contains(date);
}

bool History::StillOpen(QDate date) const
{
    return date <= m_today && date >= m_today.addDays(m_settings.dayBefore ? -1 : 0);
}

std::optional<DayCounts> History::Day(QDate date) const
{
    if (IsEmpty() || date < m_firstDay || date > m_today) {
        return std::nullopt;
    }
    return m_days[std::size_t(m_firstDay.daysTo(date))];
}

std::optional<Alcohol> History::AlcoholOn(QDate date) const
{
    const std::optional<DayCounts> day = Day(date);
    return day ? std::optional<Alcohol>(m_settings.AlcoholOf(*day)) : std::nullopt;
}

std::optional<std::array<QByteArray, 3>> CarriedOverTexts(const QString &programFolder, const IniDocument &log,
                                                          QDate day)
{
    std::vector<DaySection> days;
    for (QByteArray &section : log.SectionNames()) {
        if (const QDate date = dayOfKey(section); date.isValid()) {
            days.push_back({date, std::move(section)});
        }
    }
    const std::optional<QDate> blockEnd = carriedBlockEnd(days);
    if (!blockEnd || day <= blockEnd->addDays(-CarriedDays) || day > *blockEnd) {
        return std::nullopt;
    }
    bool unlisted = false;
    const std::vector<LogFile> files = readLogFiles(QDir(programFolder), unlisted);
    const auto previous = std::find_if(files.begin(), files.end(),
                                       [](const LogFile &file) { return file.name != QLatin1String(ConsoFile); });
    if (previous == files.end()) {
        // The first log: no roll-over started it, so none of its days is a copy.
        return std::nullopt;
    }
    const DayTexts archived = dayTexts(*previous->text, days[std::size_t(blockEnd->daysTo(day) + CarriedDays - 1)].key);
    std::array<QByteArray, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = CarriedText(archived.drinks[i]);
    }
    return texts;
}
