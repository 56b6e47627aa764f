#pragma once

#include "IniDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

struct IniWrite
{
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

// One profile file, named by its full path. Creating or releasing one touches nothing on disk. Every read looks at
// the file as it is now, so it sees every change made before it by this or any other process; every write is on
// disk, durably, when the call returns.
class TIniFile
{
public:
    explicit TIniFile(QString fileName);

    // The whole file as it is now, for a caller that wants many values from one consistent state of it.
    const IniDocument &Contents() const;

    QByteArray ReadString(QByteArrayView section, QByteArrayView key, const QByteArray &defaultValue) const;
    qint32 ReadInteger(QByteArrayView section, QByteArrayView key, qint32 defaultValue) const;

    // Each write replaces the whole file atomically; a refused one throws EIniFileException and changes nothing.
    void WriteString(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void WriteInteger(QByteArrayView section, QByteArrayView key, qint32 value);
    // Several values in one replacement: they land together or not at all.
    void WriteValues(const QList<IniWrite> &writes);
    // Values that depend on what the file holds, such as a date moved only forward: writes(current contents) is
    // called while the file is locked, and what it returns lands in the same replacement, so that no other copy of
    // the program can change the file between the reading and the writing. An exception thrown by writes leaves
    // the file as it was.
    void UpdateValues(const std::function<QList<IniWrite>(const IniDocument &current)> &writes);
    // The same for any edit of the text, such as removing a section: edit(current) changes the document it is given
    // while the file is locked, and the result replaces the file.
    void Update(const std::function<void(IniDocument &current)> &edit);

    // Copies the file to archiveName, checks the copy, then starts the file afresh with what freshValues returns
    // (given the archived contents), all under one lock. The file is replaced only once the archive holds all of
    // it; a failed copy throws EIniFileException naming the archive and leaves the file as it was. Answers false
    // when the archive is whole but the file could not be started afresh: it is then as it was.
    bool ArchiveAndRestart(const QString &archiveName,
                           const std::function<QList<IniWrite>(const IniDocument &archived)> &freshValues);

private:
    QString m_fileName;
    // The last contents seen, parsed. It is only reused after the file has been read again and found byte for
    // byte identical, so it can never hide a change.
    mutable IniDocument m_seen;
};
