#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

// A plain, slow reading of a profile file, written apart from IniDocument and line by line, to check it against:
// the first section of a name and the first key of a name in it win, names ignore ASCII case and surrounding
// blanks, a value ends at its first NUL byte, loses its surrounding blanks and one pair of matching quotes and is
// cut to 2047 bytes.
namespace ProfileModel {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline QByteArray Strip(const QByteArray &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from])) {
        ++from;
    }
    while (to > from && IsBlank(text[to - 1])) {
        --to;
    }
    return text.mid(from, to - from);
}

inline bool SameName(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] + 32) : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? char(b[i] + 32) : b[i];
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The lines' contents, without their endings (CRLF, LF or a lone CR) and past a UTF-8 byte order mark.
inline QByteArrayList Lines(const QByteArray &bytes)
{
    QByteArrayList lines;
    QByteArray line;
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (i >= bytes.size()) {
        return lines;
    }
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            if (i + 1 == bytes.size()) {
                return lines;
            }
        } else {
            line += c;
        }
    }
    lines.append(line);
    return lines;
}

inline std::optional<QByteArray> HeaderName(const QByteArray &line)
{
    const QByteArray text = Strip(line);
    if (!text.startsWith('[') || !text.contains(']')) {
        return std::nullopt;
    }
    return Strip(text.mid(1, text.indexOf(']') - 1));
}

inline std::optional<QByteArray> KeyName(const QByteArray &line)
{
    const QByteArray text = Strip(line);
    if (text.isEmpty() || text.startsWith(';') || text.startsWith('[') || !line.contains('=')) {
        return std::nullopt;
    }
    return Strip(line.left(line.indexOf('=')));
}

inline std::optional<QByteArray> Value(const QByteArrayList &lines, const QByteArray &section, const QByteArray &key)
{
    bool inside = false;
    for (const QByteArray &line : lines) {
        if (const auto name = HeaderName(line)) {
            if (inside) {
                return std::nullopt;
            }
            inside = SameName(*name, Strip(section));
            continue;
        }
        const auto name = KeyName(line);
        if (inside && name && SameName(*name, Strip(key))) {
            QByteArray value = line.mid(line.indexOf('=') + 1);
            if (value.contains('\0')) {
                value.truncate(value.indexOf('\0'));
            }
            value = Strip(value);
            if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')) &&
                value.back() == value.front()) {
                value = value.mid(1, value.size() - 2);
            }
            return value.left(2047);
        }
    }
    return std::nullopt;
}

// The names the file uses, at most limit of each kind: the queries worth asking it.
inline void Names(const QByteArray &bytes, qsizetype limit, QByteArrayList &sections, QByteArrayList &keys)
{
    for (const QByteArray &line : Lines(bytes)) {
        if (const auto name = HeaderName(line); name && sections.size() < limit) {
            sections.append(*name);
        } else if (const auto key = KeyName(line); key && keys.size() < limit) {
            keys.append(*key);
        }
    }
}

} // namespace ProfileModel
