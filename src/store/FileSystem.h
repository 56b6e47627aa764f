#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program asks of the file system beyond reading and replacing its own files, in the system's own terms.

// What makes a file itself, whatever name, link or letter case leads to it: the volume it lives on and its number
// there.
struct FileIdentity
{
    quint64 volume = 0;
    quint64 file = 0;

    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file or folder that path names, its links followed; nothing when it cannot be reached.
std::optional<FileIdentity> IdentityOf(const QString &path);

// The names in a folder, hidden ones included, without "." and ".."; nothing when the folder cannot be listed, even
// though its files may still be opened by name (a folder that may be searched but not read).
std::optional<QStringList> FolderEntries(const QString &folder);

// Whether this program, as the user it runs as, may read the file or list the folder, without opening it (opening a
// FIFO would wait for a writer).
bool MayRead(const QString &path);
