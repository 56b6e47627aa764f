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

// The file a write of path reaches as the system itself names it, before any link is followed. On Windows: the full
// path after what Windows takes off every name it opens ("." and ".." by their letters, the dots and blanks that end
// a name, the "::$DATA" that names a file's own contents), its short 8.3 names given in full; nothing when it names an
// alternate data stream ("jours.csv:notes"), which is no file of its own. Elsewhere, path itself.
std::optional<QString> SystemFileName(const QString &path);

// Whether Windows could give name to longName as its short 8.3 alias ("VERRES~1.EXE" for "verres-bilan.exe",
// "CONSO~1.INI" for "Conso.ini"), the file existing or not. Never on a system without such names.
bool MayBeShortNameOf(QStringView name, QStringView longName);
