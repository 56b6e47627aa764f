#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Whole-file access for the program's small data files, built so that no crash, full disk or second copy of the
// program can tear or lose them.

// For a caller that holds the bytes it last read of a file: reads the whole file again and answers nothing when it
// still holds exactly those bytes, without building a copy of them; otherwise its bytes, empty when it is missing,
// unreadable or not a regular file. Never fails.
std::optional<QByteArray> ReadFileBytesIfChanged(const QString &fileName, const QByteArray &known);

// The file that ReplaceFileContents(fileName) would replace: fileName with its symbolic links followed the same
// way, to the end of the chain even when its last link points at nothing yet. Nothing when a link cannot be read.
std::optional<QString> ReplacedFile(const QString &fileName);

// Who may read a file that a replacement creates, where none stood: whom the system's defaults let (the user's umask
// on POSIX), as Verres's own files have always been made; or its owner alone, for a copy of the record written
// outside the program's private folder.
enum class NewFileAccess
{
    SystemDefault,
    OwnerOnly,
};

// Replaces the file's contents with edit(current contents), atomically and durably, while holding a lock that other
// copies of the program respect. A symbolic link is written through to its target, and the file keeps its
// permission bits; one that did not exist is created as access says. Throws EIniFileException naming fileName when
// the system refuses, and then nothing on disk has changed. An exception thrown by edit leaves the file untouched too.
void ReplaceFileContents(const QString &fileName, const std::function<QByteArray(const QByteArray &)> &edit,
                         NewFileAccess access = NewFileAccess::SystemDefault);

// Copies the file to archiveName and reads the copy back, then replaces the file with fresh(its contents), all under
// one hold of the lock, so that nothing can reach the file between its copy and its replacement. Both are written as
// ReplaceFileContents writes, and the archive takes the file's permission bits. Throws EIniFileException naming
// archiveName when the archive cannot be written or does not read back whole, or naming fileName when the file
// cannot be read; the file is then as it was. Answers false when the archive is whole but the file could not be
// replaced: the file is then as it was too, and the archive holds a copy of it.
bool ArchiveAndReplace(const QString &fileName, const QString &archiveName,
                       const std::function<QByteArray(const QByteArray &contents)> &fresh);

class HeldLock;

// Holds the lock that ReplaceFileContents and ArchiveAndReplace take, on the folder fileName lives in (its links
// followed), for as long as it lives. The replacements this thread makes meanwhile in that folder go under this one
// hold, and no other copy of the program can replace anything there, so what the holder reads to decide its writes
// is still what the file holds when they land. Reads take no lock and need none: every replacement is atomic. Where
// the folder cannot be locked nothing is held, and each replacement then refuses as it would without a hold.
class LockHold
{
public:
    explicit LockHold(const QString &fileName);
    ~LockHold();
    LockHold(const LockHold &) = delete;
    LockHold &operator=(const LockHold &) = delete;

private:
    std::unique_ptr<HeldLock> m_lock;
};
