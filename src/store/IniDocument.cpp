#include "IniDocument.h"

#include "Blanks.h"

#include <cstring>
#include <stdexcept>

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string lowerName(QByteArrayView name)
{
    std::string lower(std::size_t(name.size()), '\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        lower[std::size_t(i)] = asciiLower(name[i]);
    }
    return lower;
}

void requireSingleLine(QByteArrayView text)
{
    if (text.contains('\n') || text.contains('\r')) {
        throw std::invalid_argument("profile names and values must be single-line texts");
    }
}

// A reader of the file ends the section's name at its first ']', so a name holding one could be written but never
// found again, and the index would disagree with the file.
void requireSectionName(QByteArrayView name)
{
    requireSingleLine(name);
    if (name.contains(']')) {
        throw std::invalid_argument("profile section names cannot hold ']'");
    }
}

// The line a key is written on must read back as that key: a key holding '=' would be cut there, and one starting
// with ';' or '[' would make a comment or a section header of its line, which the index would not know about.
void requireKeyName(QByteArrayView name)
{
    requireSingleLine(name);
    const QByteArrayView text = TrimBlanks(name);
    if (name.contains('=') || text.startsWith(';') || text.startsWith('[')) {
        throw std::invalid_argument("profile keys cannot hold '=' nor start with ';' or '['");
    }
}

// The name between the brackets of a section header, or nothing when the line is something else.
std::optional<QByteArrayView> sectionName(QByteArrayView content)
{
    const QByteArrayView text = TrimBlanks(content);
    if (text.isEmpty() || text.front() != '[') {
        return std::nullopt;
    }
    const qsizetype close = text.indexOf(']');
    if (close < 0) {
        return std::nullopt;
    }
    return TrimBlanks(text.sliced(1, close - 1));
}

struct KeyLine
{
    QByteArrayView name;
    qsizetype valueFrom; // offset of the byte after '=' within the line
};

std::optional<KeyLine> keyLine(QByteArrayView content)
{
    const QByteArrayView text = TrimBlanks(content);
    if (text.isEmpty() || text.front() == ';' || text.front() == '[') {
        return std::nullopt;
    }
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) {
        return std::nullopt;
    }
    return KeyLine{TrimBlanks(content.first(equals)), equals + 1};
}

QByteArray cleanValue(QByteArrayView raw)
{
    // Windows reads a value as a C string: it ends at its first NUL byte, such as the zeros a crash can leave at
    // the end of a file. The bytes after it stay on disk until the value is written again.
    if (const qsizetype nul = raw.indexOf('\0'); nul >= 0) {
        raw = raw.first(nul);
    }
    QByteArrayView value = TrimBlanks(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.sliced(1, value.size() - 2);
    }
    return value.first(qMin(value.size(), IniDocument::MaxValueLength)).toByteArray();
}

} // namespace

IniDocument::IniDocument(QByteArray bytes) : m_bytes(std::move(bytes))
{
    Parse();
}

IniDocument::Line IniDocument::LineAt(qsizetype from) const
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    // Lines end with CRLF, LF or a lone CR; look for the LF first, then for a CR before it.
    const void *lf = std::memchr(data + from, '\n', std::size_t(size - from));
    const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : size;
    const void *cr = std::memchr(data + from, '\r', std::size_t(lfAt - from));
    if (cr) {
        const qsizetype crAt = static_cast<const char *>(cr) - data;
        const qsizetype end = (crAt + 1 < size && data[crAt + 1] == '\n') ? crAt + 2 : crAt + 1;
        return {from, crAt, end};
    }
    return {from, lfAt, lfAt < size ? lfAt + 1 : size};
}

void IniDocument::Parse()
{
    m_sections.clear();
    m_firstSection.clear();
    m_textFrom = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    m_lineEnding = "\r\n";
    bool endingKnown = false;

    for (qsizetype at = m_textFrom; at < m_bytes.size();) {
        const Line line = LineAt(at);
        if (!endingKnown && line.contentEnd < line.end) {
            m_lineEnding = m_bytes.sliced(line.contentEnd, line.end - line.contentEnd);
            endingKnown = true;
        }
        const QByteArrayView content(m_bytes.constData() + line.from, line.contentEnd - line.from);
        if (const auto name = sectionName(content)) {
            m_firstSection.try_emplace(lowerName(*name), m_sections.size());
            m_sections.push_back({line.from, line.end});
        }
        at = line.end;
    }
}

qsizetype IniDocument::BodyEnd(std::size_t section) const
{
    return section + 1 < m_sections.size() ? m_sections[section + 1].headerFrom : m_bytes.size();
}

std::optional<std::size_t> IniDocument::FindSection(QByteArrayView name) const
{
    const auto found = m_firstSection.find(lowerName(TrimBlanks(name)));
    if (found == m_firstSection.end()) {
        return std::nullopt;
    }
    return found->second;
}

template <typename Visit> void IniDocument::VisitKeys(std::size_t section, Visit &&visit) const
{
    const qsizetype bodyEnd = BodyEnd(section);
    for (qsizetype at = m_sections[section].bodyFrom; at < bodyEnd;) {
        const Line line = LineAt(at);
        const QByteArrayView content(m_bytes.constData() + line.from, line.contentEnd - line.from);
        if (const auto entry = keyLine(content); entry && visit(line, content, *entry)) {
            return;
        }
        at = line.end;
    }
}

std::optional<IniDocument::Line> IniDocument::FindKey(std::size_t section, QByteArrayView key) const
{
    key = TrimBlanks(key);
    std::optional<Line> found;
    VisitKeys(section, [&](const Line &line, QByteArrayView, const KeyLine &entry) {
        if (sameName(entry.name, key)) {
            found = line;
        }
        return found.has_value();
    });
    return found;
}

std::optional<QByteArray> IniDocument::Value(QByteArrayView section, QByteArrayView key) const
{
    const auto index = FindSection(section);
    if (!index) {
        return std::nullopt;
    }
    const auto line = FindKey(*index, key);
    if (!line) {
        return std::nullopt;
    }
    const QByteArrayView content(m_bytes.constData() + line->from, line->contentEnd - line->from);
    return cleanValue(content.sliced(keyLine(content)->valueFrom));
}

std::vector<std::optional<QByteArray>> IniDocument::Values(QByteArrayView section,
                                                           const std::vector<QByteArrayView> &keys) const
{
    std::vector<std::optional<QByteArray>> values(keys.size());
    const auto index = FindSection(section);
    if (!index) {
        return values;
    }
    std::size_t missing = keys.size();
    VisitKeys(*index, [&](const Line &, QByteArrayView content, const KeyLine &entry) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!values[i] && sameName(entry.name, TrimBlanks(keys[i]))) {
                values[i] = cleanValue(content.sliced(entry.valueFrom));
                --missing;
            }
        }
        return missing == 0;
    });
    return values;
}

QList<QByteArray> IniDocument::SectionNames() const
{
    QList<QByteArray> names;
    names.reserve(qsizetype(m_sections.size()));
    for (std::size_t index = 0; index < m_sections.size(); ++index) {
        const Line header = LineAt(m_sections[index].headerFrom);
        const QByteArrayView name =
            *sectionName(QByteArrayView(m_bytes.constData() + header.from, header.contentEnd - header.from));
        if (m_firstSection.at(lowerName(name)) == index) {
            names.append(name.toByteArray());
        }
    }
    return names;
}

void IniDocument::Splice(std::size_t section, qsizetype at, qsizetype removed, const QByteArray &inserted)
{
    m_bytes.replace(at, removed, inserted);
    const qsizetype shift = inserted.size() - removed;
    for (std::size_t later = section + 1; later < m_sections.size(); ++later) {
        m_sections[later].headerFrom += shift;
        m_sections[later].bodyFrom += shift;
    }
}

void IniDocument::SetValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    requireSectionName(section);
    requireKeyName(key);
    requireSingleLine(value);

    const auto index = FindSection(section);
    if (!index) {
        QByteArray text;
        if (m_bytes.size() > m_textFrom && !m_bytes.endsWith('\n') && !m_bytes.endsWith('\r')) {
            text += m_lineEnding;
        }
        const qsizetype headerFrom = m_bytes.size() + text.size();
        text += '[' + section.toByteArray() + ']' + m_lineEnding;
        const qsizetype bodyFrom = m_bytes.size() + text.size();
        text += key.toByteArray() + '=' + value.toByteArray() + m_lineEnding;
        m_bytes += text;
        m_firstSection.try_emplace(lowerName(TrimBlanks(section)), m_sections.size());
        m_sections.push_back({headerFrom, bodyFrom});
        return;
    }

    if (const auto line = FindKey(*index, key)) {
        const QByteArrayView content(m_bytes.constData() + line->from, line->contentEnd - line->from);
        const qsizetype valueFrom = line->from + keyLine(content)->valueFrom;
        Splice(*index, valueFrom, line->contentEnd - valueFrom, value.toByteArray());
        return;
    }

    // A new key goes after the last line of its section that is not blank, so that blank lines separating it from
    // the next section stay where they are.
    Line last = LineAt(m_sections[*index].headerFrom);
    const qsizetype bodyEnd = BodyEnd(*index);
    for (qsizetype at = m_sections[*index].bodyFrom; at < bodyEnd;) {
        const Line line = LineAt(at);
        if (!TrimBlanks(QByteArrayView(m_bytes.constData() + line.from, line.contentEnd - line.from)).isEmpty()) {
            last = line;
        }
        at = line.end;
    }
    const QByteArray entry = key.toByteArray() + '=' + value.toByteArray();
    if (last.contentEnd == last.end) {
        // The section ends the text without a final line ending; keep it that way.
        Splice(*index, last.end, 0, m_lineEnding + entry);
    } else {
        Splice(*index, last.end, 0, entry + m_lineEnding);
    }
}

bool IniDocument::RemoveSection(QByteArrayView section)
{
    const std::string wanted = lowerName(TrimBlanks(section));
    bool removed = false;
    // From the end, so that the offsets of the sections still to look at stay true.
    for (std::size_t index = m_sections.size(); index-- > 0;) {
        const Line header = LineAt(m_sections[index].headerFrom);
        const QByteArrayView name =
            *sectionName(QByteArrayView(m_bytes.constData() + header.from, header.contentEnd - header.from));
        if (lowerName(name) == wanted) {
            m_bytes.remove(header.from, BodyEnd(index) - header.from);
            removed = true;
        }
    }
    if (removed) {
        Parse();
    }
    return removed;
}

bool IniDocument::RemoveKey(QByteArrayView section, QByteArrayView key)
{
    const auto index = FindSection(section);
    if (!index) {
        return false;
    }
    key = TrimBlanks(key);
    std::vector<Line> lines;
    VisitKeys(*index, [&](const Line &line, QByteArrayView, const KeyLine &entry) {
        if (sameName(entry.name, key)) {
            lines.push_back(line);
        }
        return false;
    });
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        m_bytes.remove(line->from, line->end - line->from);
    }
    if (!lines.empty()) {
        Parse();
    }
    return !lines.empty();
}
