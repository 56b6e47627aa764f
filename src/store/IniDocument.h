#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The text of one profile file, read the way Windows reads one and edited without disturbing any byte the edit does
// not concern. Names match without regard to ASCII case; where a section or a key is repeated the first one wins;
// comments and lines that mean nothing are kept as they are. The file's own line endings are kept, and a new file
// gets CRLF so that it stays readable on Windows.
class IniDocument
{
public:
    static constexpr qsizetype MaxValueLength = 2047;

    explicit IniDocument(QByteArray bytes = {});

    const QByteArray &Bytes() const { return m_bytes; }

    // The value up to its first NUL byte, with the blanks around it and one pair of matching quotes removed, cut to
    // MaxValueLength bytes; nothing when the section or the key is missing.
    std::optional<QByteArray> Value(QByteArrayView section, QByteArrayView key) const;

    // The values of several keys of one section, each as Value gives it, found in a single pass over the section.
    std::vector<std::optional<QByteArray>> Values(QByteArrayView section,
                                                  const std::vector<QByteArrayView> &keys) const;

    // The names of the sections Value can reach, in the order of the text: each name once, where it first appears,
    // without the blanks around it.
    QList<QByteArray> SectionNames() const;

    // Replaces the value in its own line, or adds the key at the end of its section, or the section at the end of
    // the text. Names and value must be single-line texts that read back as written: a section name cannot hold ']',
    // a key cannot hold '=' nor start with ';' or '['. Anything else throws std::invalid_argument and changes nothing.
    void SetValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // Removes the section: its header and every line up to the next header, for each section of that name, so that
    // no repeated one comes forward in its place. Every other byte stays as it was. Answers whether any was there.
    bool RemoveSection(QByteArrayView section);
    // Removes the key's lines from the section Value reads, every repeat of it included. Answers whether any was.
    bool RemoveKey(QByteArrayView section, QByteArrayView key);

private:
    struct Line
    {
        qsizetype from;       // first byte of the line
        qsizetype contentEnd; // first byte of its line ending
        qsizetype end;        // first byte after its line ending
    };

    struct Section
    {
        qsizetype headerFrom; // the line holding [name]
        qsizetype bodyFrom;   // the line after it
    };

    void Parse();
    Line LineAt(qsizetype from) const;
    qsizetype BodyEnd(std::size_t section) const;
    std::optional<std::size_t> FindSection(QByteArrayView name) const;
    std::optional<Line> FindKey(std::size_t section, QByteArrayView key) const;
    // Calls visit(line, content, entry) for each key line of the section, in the order of the text, until visit
    // answers true.
    template <typename Visit> void VisitKeys(std::size_t section, Visit &&visit) const;
    void Splice(std::size_t section, qsizetype at, qsizetype removed, const QByteArray &inserted);

    QByteArray m_bytes;
    QByteArray m_lineEnding = "\r\n";
    qsizetype m_textFrom = 0; // past a UTF-8 byte order mark
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_firstSection; // lower-case name -> index in m_sections
};
