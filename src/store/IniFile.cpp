/*
 * Reads and writes one profile file through a single parsed copy, m_seen, whose bytes serve to
 * tell whether the file has changed. Reads go through Contents, which parses again only on a
 * change. Writes all funnel into Update, which edits the copy and hands its bytes back as the new
 * contents.
 */
#include "IniFile.h"

#include "DurableFile.h"
#include "IntegerText.h"

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName)) {}

const IniDocument &TIniFile::Contents() const
{
    // The returned reference is to m_seen itself, so a later read or write can change what it
    // shows.
    if (auto changed = ReadFileBytesIfChanged(m_fileName, m_seen.Bytes())) {
        m_seen = IniDocument(std::move(*changed));
    }
    return m_seen;
}

QByteArray TIniFile::ReadString(QByteArrayView section, QByteArrayView key, const QByteArray &defaultValue) const
{
    return Contents().Value(section, key).value_or(defaultValue);
}

qint32 TIniFile::ReadInteger(QByteArrayView section, QByteArrayView key, qint32 defaultValue) const
{
    const auto text = Contents().Value(section, key);
    return text ? IntegerTextOr(*text, defaultValue) : defaultValue;
}

void TIniFile::WriteString(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    WriteValues({{section.toByteArray(), key.toByteArray(), value.toByteArray()}});
}

void TIniFile::WriteInteger(QByteArrayView section, QByteArrayView key, qint32 value)
{
    WriteString(section, key, QByteArray::number(value));
}

void TIniFile::WriteValues(const QList<IniWrite> &writes)
{
    UpdateValues([&](const IniDocument &) { return writes; });
}

void TIniFile::UpdateValues(const std::function<QList<IniWrite>(const IniDocument &current)> &writes)
{
    Update([&](IniDocument &current) {
        // The list is built once, before the first SetValue, so the callback sees the values as
        // they were.
        for (const IniWrite &write : writes(current)) {
            current.SetValue(write.section, write.key, write.value);
        }
    });
}

void TIniFile::Update(const std::function<void(IniDocument &current)> &edit)
{
    try {
        ReplaceFileContents(m_fileName, [&](const QByteArray &current) {
            // The edit must start from the bytes given here: an older copy would undo changes made
            // since the last read.
            if (current != m_seen.Bytes()) {
                m_seen = IniDocument(current);
            }
            edit(m_seen);
            return m_seen.Bytes();
        });
    } catch (...) {
        // The copy may already hold edits that never reached the file, so it is dropped.
        m_seen = IniDocument();
        throw;
    }
}

bool TIniFile::ArchiveAndRestart(const QString &archiveName,
                                 const std::function<QList<IniWrite>(const IniDocument &archived)> &freshValues)
{
    // Starts empty, so only what freshValues returns is carried over.
    IniDocument fresh;
    const bool restarted = ArchiveAndReplace(m_fileName, archiveName, [&](const QByteArray &current) {
        for (const IniWrite &write : freshValues(IniDocument(current))) {
            fresh.SetValue(write.section, write.key, write.value);
        }
        return fresh.Bytes();
    });
    if (restarted) {
        m_seen = std::move(fresh);
    }
    return restarted;
}
