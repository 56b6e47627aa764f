#pragma once

#include "DurableFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The system's own calls that the durable write is made of, one set per system (DurableFile_posix.cpp and
// DurableFile_win.cpp). The steps that string them together, and their order, are the same everywhere and live in
// DurableFile.cpp alone. Private to the store.
namespace durable {

// Raised by these calls, and turned into EIniFileException with the name the caller knows the file by.
struct Refused
{
};

// A path in the system's own terms: bytes on POSIX, where a name need not be valid text; on Windows, UTF-16 with
// Qt's "/" separators.
#ifdef Q_OS_WIN
using SystemPath = QString;
#else
using SystemPath = QByteArray;
#endif

SystemPath ToSystemPath(const QString &fileName);
QString FromSystemPath(const SystemPath &path);
SystemPath FolderOf(const SystemPath &path);
// The last part of the path, in UTF-8 on Windows and as its bytes on POSIX: what a temporary name starts from.
QByteArray BaseNameOf(const SystemPath &path);

// The file a path finally names, its symbolic links (and Windows' junctions) followed to the end of the chain, even
// when the last one points at nothing yet, so that a log kept elsewhere through a link is written where it lives and
// the link survives. Refused when a link cannot be read or the chain never ends.
SystemPath FollowLinks(const SystemPath &path);

// What a file passes on to the file that replaces it, or to a copy of it: its permission bits and its owner on
// POSIX; on Windows its attributes, in bits.
struct FileLook
{
    quint32 bits = 0;
    quint32 owner = 0;
    quint32 group = 0;
};

// The look of whatever stands at path; nothing when nothing does.
std::optional<FileLook> LookOf(const SystemPath &path);
// The same for a file about to be replaced. Replacing a file by renaming needs only its folder's permission, so this
// is where the file's own refusal is honoured: Refused when what stands there is not a regular file, or one the user
// may not write, or when the system cannot say.
std::optional<FileLook> ReplaceableLook(const SystemPath &path);

// A file opened for reading that lets others read, write, rename and delete it meanwhile, as the daily window and
// the report each read what the other replaces. A FIFO planted under the name never blocks the open.
class ReadHandle
{
public:
    explicit ReadHandle(const SystemPath &path);
    ~ReadHandle();
    ReadHandle(const ReadHandle &) = delete;
    ReadHandle &operator=(const ReadHandle &) = delete;

    // Whether the open failed because nothing stands at the path.
    bool Missing() const { return m_missing; }
    // The file's size when it is open and a regular file on a disk; nothing for a folder, a device, a FIFO, or a
    // file that could not be opened.
    std::optional<qint64> RegularSize() const;
    // Up to size bytes from where the last read ended: 0 at the end, -1 when the system fails.
    qint64 Read(char *data, qint64 size) const;

private:
    qintptr m_native = -1;
    bool m_missing = false;
};

// A folder opened and locked, exclusively, against the other copies of the program, for as long as the object
// lives. Every temporary file is made under the lock of its own folder, so that whoever holds that lock can take any
// temporary file there for the leftover of a crash.
class LockedFolder
{
public:
    // Waits for the lock. Refused when the folder cannot be opened or locked.
    explicit LockedFolder(const SystemPath &folder);
    ~LockedFolder();
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    const SystemPath &Path() const { return m_path; }
    // Whether path names this very folder, whatever name, link or letter case leads to it. Refused when the system
    // cannot tell.
    bool IsFolder(const SystemPath &path) const;
    // Removes the temporary files a crash left here, whichever file they were for, and nothing else.
    void RemoveLeftovers() const;
    // Makes the renames made here durable, where the system needs a call of its own for that. Refused.
    void Flush() const;

private:
    friend class TemporaryFile;

    SystemPath m_path;
    qintptr m_native = -1;
};

// A new file in a locked folder, written and then renamed over the file it replaces. Removed when it goes unless
// it was renamed.
class TemporaryFile
{
public:
    explicit TemporaryFile(const LockedFolder &folder) : m_folder(folder) {}
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // Creates the file under name in the folder, where nothing stands yet, never through a link planted there, with
    // the look given (a file that takes a look is never readable by others before it has it), or else as access says
    // of a new file. False when the name is taken; Refused on any other failure.
    bool Create(const QByteArray &name, const std::optional<FileLook> &look, NewFileAccess access);
    // Writes the bytes, flushes them to the disk and closes the file. Refused.
    void WriteAndClose(const QByteArray &bytes);
    // Refused.
    void RenameOver(const SystemPath &target);

private:
    const LockedFolder &m_folder;
    SystemPath m_name;
    qintptr m_native = -1;
    bool m_created = false;
    bool m_renamed = false;
};

} // namespace durable
