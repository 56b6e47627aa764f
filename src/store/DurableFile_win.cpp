#include "DurableFile.h"
#include "DurableFileNames.h"
#include "Errors.h"
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstring>
#include <optional>
#include <vector>
#include <windows.h>
#include <winioctl.h>

namespace {

// Raised inside this file and turned into EIniFileException with the name the caller knows the file by.
struct Refused
{
};

// The lock file of a folder. It is deleted when its last holder closes it, so that the folder keeps no trace of it.
const QString lockName = QStringLiteral(".verres.lock");

// How long a replacement waits out another program that holds the file open without letting it be replaced (a
// virus scanner, a backup, a search indexer): a few tries a quarter of a second apart.
constexpr int replaceAttempts = 8;
constexpr DWORD replaceWaitMilliseconds = 250;

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : m_handle(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { Close(); }

    HANDLE Get() const { return m_handle; }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    void Adopt(HANDLE handle)
    {
        Close();
        m_handle = handle;
    }
    bool Close()
    {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
    }

private:
    HANDLE m_handle;
};

QString directoryOf(const QString &path)
{
    return QFileInfo(path).path();
}

QString baseNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString inFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The parts of a symbolic link's or a junction's reparse data that say where it points (REPARSE_DATA_BUFFER, from
// the driver kit's headers, which MinGW's user-mode ones lack).
constexpr std::size_t reparseHeader = 8;
constexpr std::size_t symlinkPathsAt = reparseHeader + 12;
constexpr std::size_t mountPointPathsAt = reparseHeader + 8;
constexpr ULONG symlinkFlagRelative = 1;
constexpr DWORD maxReparseData = 16 * 1024;

template <typename T> T readAt(const std::vector<char> &data, std::size_t offset)
{
    T value{};
    if (offset + sizeof value > data.size()) {
        throw Refused{};
    }
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

QString nameAt(const std::vector<char> &data, std::size_t paths, USHORT offset, USHORT length)
{
    const std::size_t start = paths + offset;
    if (length % 2 != 0 || start + length > data.size()) {
        throw Refused{};
    }
    QString name(qsizetype(length / 2), Qt::Uninitialized);
    std::memcpy(name.data(), data.data() + start, length);
    return name;
}

// Where a symbolic link or a junction at path points, as written in it; nothing when path is none. Other reparse
// points (a file kept in the cloud, a deduplicated one) are files in their own right and are opened as such.
std::optional<QString> linkTarget(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return std::nullopt;
    }
    const Handle link(CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                  nullptr));
    if (!link.Valid()) {
        throw Refused{};
    }
    std::vector<char> data(maxReparseData);
    DWORD got = 0;
    if (!DeviceIoControl(link.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(), DWORD(data.size()), &got,
                         nullptr)) {
        throw Refused{};
    }
    data.resize(got);
    const auto tag = readAt<ULONG>(data, 0);
    if (!IsReparseTagNameSurrogate(tag)) {
        return std::nullopt;
    }
    if (tag != IO_REPARSE_TAG_SYMLINK && tag != IO_REPARSE_TAG_MOUNT_POINT) {
        // A name surrogate of a kind not known here: following it blindly could write anywhere.
        throw Refused{};
    }
    const std::size_t paths = tag == IO_REPARSE_TAG_SYMLINK ? symlinkPathsAt : mountPointPathsAt;
    const auto substituteOffset = readAt<USHORT>(data, reparseHeader);
    const auto substituteLength = readAt<USHORT>(data, reparseHeader + 2);
    const auto printOffset = readAt<USHORT>(data, reparseHeader + 4);
    const auto printLength = readAt<USHORT>(data, reparseHeader + 6);
    const bool relative =
        tag == IO_REPARSE_TAG_SYMLINK && (readAt<ULONG>(data, reparseHeader + 8) & symlinkFlagRelative) != 0;

    QString target = nameAt(data, paths, printOffset, printLength);
    if (target.isEmpty() || (!relative && QDir::isRelativePath(target))) {
        // The name the system itself follows, in its own namespace: \??\C:\… or \??\UNC\server\share\….
        target = nameAt(data, paths, substituteOffset, substituteLength);
        if (target.startsWith(QLatin1String("\\??\\UNC\\"))) {
            target = QLatin1String("\\\\") + target.sliced(8);
        } else if (target.startsWith(QLatin1String("\\??\\"))) {
            target = target.sliced(4);
        }
    }
    if (target.isEmpty()) {
        throw Refused{};
    }
    return QDir::fromNativeSeparators(target);
}

// The file a path finally names, following symbolic links and junctions, so that a log kept elsewhere through a link
// is written where it lives and the link survives.
QString resolveLinks(QString path)
{
    path = QDir::fromNativeSeparators(path);
    // Windows itself gives up after 63 links.
    for (int hops = 0; hops < 63; ++hops) {
        const std::optional<QString> target = linkTarget(path);
        if (!target) {
            return path;
        }
        path = QDir::isAbsolutePath(*target) ? *target : inFolder(directoryOf(path), *target);
    }
    throw Refused{};
}

// A handle that lets others read, write, rename and delete the file meanwhile, as a POSIX descriptor does: the
// daily window and the report each read what the other replaces.
HANDLE openForReading(const QString &path)
{
    return CreateFileW(native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A file on a disk, not a folder, and not a device: "nul.ini" or "COM1.ini" opens the device of that name.
bool isRegular(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool readAll(HANDLE handle, QByteArray &bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(buffer, qsizetype(got));
    }
}

std::optional<QByteArray> readRegularFile(const QString &path, bool *missing = nullptr)
{
    const Handle file(openForReading(path));
    if (missing) {
        const DWORD error = file.Valid() ? ERROR_SUCCESS : GetLastError();
        *missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size;
    if (!file.Valid() || !isRegular(file.Get()) || !GetFileSizeEx(file.Get(), &size)) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(size.QuadPart));
    if (!readAll(file.Get(), bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(HANDLE handle, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const auto chunk = DWORD(std::min<qsizetype>(left, 1 << 20));
        if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Holds an exclusive lock on a folder for as long as it lives, through a lock file in it: Windows locks byte ranges
// of files, not folders. Every holder opens the file for deletion on close, so the file goes with its last holder
// and is never left behind, even by a killed program. Two holders can never lock two different files: a file is
// deleted only once nobody holds it open. Every temporary file is made under the lock of its own folder, so that
// whoever holds that lock can take any temporary file there for the leftover of a crash.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder) : m_folder(folder)
    {
        const std::wstring name = native(inFolder(folder, lockName));
        // A file whose last holder just closed it is on its way out and cannot be opened until it is gone.
        for (int attempt = 0; !m_file.Valid(); ++attempt) {
            m_file.Adopt(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            if (m_file.Valid()) {
                break;
            }
            if (GetLastError() != ERROR_ACCESS_DENIED || attempt >= 200 || !lockFileStands(name)) {
                throw Refused{};
            }
            Sleep(1);
        }
        OVERLAPPED whole{};
        if (!LockFileEx(m_file.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
            throw Refused{};
        }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    const QString &Folder() const { return m_folder; }

private:
    // Whether the lock file is there, or on its way out: a folder that refuses the file altogether is no reason to
    // wait.
    static bool lockFileStands(const std::wstring &name)
    {
        return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() == ERROR_ACCESS_DENIED;
    }

    QString m_folder;
    Handle m_file;
};

// What a crash between creating a temporary file and renaming it left behind, whichever file it was for. Only called
// with the folder locked, when no other copy of the program can be in the middle of a write there.
void removeLeftovers(const QString &folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(native(inFolder(folder, QStringLiteral(".*"))).c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsTemporaryName(name.toUtf8())) {
            DeleteFileW(native(inFolder(folder, name)).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool replaceName(const QString &temporary, const QString &target)
{
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(native(temporary).c_str(), native(target).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (attempt + 1 >= replaceAttempts ||
            (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)) {
            return false;
        }
        Sleep(replaceWaitMilliseconds);
    }
}

// The attributes a file passes on to the file that replaces it, or that a copy of it takes. Read-only is not among
// them: it refuses the replacement itself.
constexpr DWORD inheritedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes bytes to a fresh temporary file beside target, flushes it to disk and renames it over target, written
// through, so that after a crash target is either the old file or the new one. The new file takes the attributes of
// like when given, else those of the file it replaces; its permissions are those the folder gives its new files.
void replaceDurably(const QString &folder, const QString &target, const QByteArray &bytes,
                    std::optional<DWORD> like = std::nullopt)
{
    const DWORD existing = GetFileAttributesW(native(target).c_str());
    const bool exists = existing != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        // Renaming over a file needs only the folder's permission; refuse what the file's own attribute refuses.
        if (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) {
            throw Refused{};
        }
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        throw Refused{};
    }
    const DWORD model = like ? *like : exists ? existing : 0;
    const DWORD attributes = (model & inheritedAttributes) ? (model & inheritedAttributes) : FILE_ATTRIBUTE_NORMAL;

    const QString prefix = QString::fromUtf8(TemporaryPrefix(baseNameOf(target).toUtf8()));
    removeLeftovers(folder);

    QString temporary;
    Handle file;
    for (int attempt = 0; attempt < 16 && !file.Valid(); ++attempt) {
        temporary = inFolder(folder, prefix + QString::fromLatin1(TemporarySuffix()));
        // CREATE_NEW fails on any name that stands, a link planted there included, so nothing is written through one.
        file.Adopt(CreateFileW(native(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        if (!file.Valid() && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            throw Refused{};
        }
    }
    if (!file.Valid()) {
        throw Refused{};
    }

    bool done = false;
    auto cleanup = qScopeGuard([&] {
        if (!done) {
            file.Close();
            DeleteFileW(native(temporary).c_str());
        }
    });
    if (!writeAll(file.Get(), bytes) || !FlushFileBuffers(file.Get()) || !file.Close()) {
        throw Refused{};
    }
    if (!replaceName(temporary, target)) {
        throw Refused{};
    }
    done = true;
}

// What target holds, read under its folder's lock before replacing it; empty when it is missing. Whatever else
// stands there and cannot be read cannot be rewritten without losing it.
QByteArray readForReplacement(const QString &target)
{
    bool missing = false;
    auto current = readRegularFile(target, &missing);
    if (!current && !missing) {
        throw Refused{};
    }
    return current ? std::move(*current) : QByteArray();
}

} // namespace

std::optional<QByteArray> ReadFileBytesIfChanged(const QString &fileName, const QByteArray &known)
{
    const Handle file(openForReading(fileName));
    LARGE_INTEGER size;
    if (!file.Valid() || !isRegular(file.Get()) || !GetFileSizeEx(file.Get(), &size)) {
        return known.isEmpty() ? std::nullopt : std::optional<QByteArray>(QByteArray());
    }
    if (size.QuadPart != known.size()) {
        return readRegularFile(fileName).value_or(QByteArray());
    }
    // On the path of every keystroke: read into a buffer one byte larger than the file, so that a single read
    // both fetches it and shows where it ends, and compare without building a copy.
    static thread_local std::vector<char> buffer;
    buffer.resize(std::size_t(size.QuadPart) + 1);
    DWORD got = 0;
    if (ReadFile(file.Get(), buffer.data(), DWORD(buffer.size()), &got, nullptr) && got == DWORD(known.size()) &&
        std::memcmp(buffer.data(), known.constData(), got) == 0) {
        return std::nullopt;
    }
    // Changed, or changing under our feet: read it all again from the start.
    return readRegularFile(fileName).value_or(QByteArray());
}

std::optional<QString> ReplacedFile(const QString &fileName)
{
    try {
        return resolveLinks(fileName);
    } catch (const Refused &) {
        return std::nullopt;
    }
}

void ReplaceFileContents(const QString &fileName, const std::function<QByteArray(const QByteArray &)> &edit)
{
    try {
        const QString target = resolveLinks(fileName);
        const FolderLock lock(directoryOf(target));
        replaceDurably(lock.Folder(), target, edit(readForReplacement(target)));
    } catch (const Refused &) {
        throw EIniFileException(fileName);
    }
}

bool ArchiveAndReplace(const QString &fileName, const QString &archiveName,
                       const std::function<QByteArray(const QByteArray &contents)> &fresh)
{
    try {
        const QString target = resolveLinks(fileName);
        const FolderLock lock(directoryOf(target));
        const QByteArray contents = readForReplacement(target);
        const DWORD attributes = GetFileAttributesW(native(target).c_str());
        const std::optional<DWORD> like =
            attributes != INVALID_FILE_ATTRIBUTES ? std::optional<DWORD>(attributes) : std::nullopt;

        try {
            const QString archive = resolveLinks(archiveName);
            const QString archiveFolder = directoryOf(archive);
            const std::optional<FileIdentity> archiveFolderIdentity = IdentityOf(archiveFolder);
            const std::optional<FileIdentity> folderIdentity = IdentityOf(lock.Folder());
            if (!archiveFolderIdentity || !folderIdentity) {
                throw Refused{};
            }
            // The archive goes beside the file, whose folder is locked already, unless a link sends one of them
            // elsewhere: then that folder is locked too.
            std::optional<FolderLock> archiveLock;
            if (*archiveFolderIdentity != *folderIdentity) {
                archiveLock.emplace(archiveFolder);
            }
            replaceDurably(archiveFolder, archive, contents, like);
            if (readRegularFile(archive) != contents) {
                throw Refused{};
            }
        } catch (const Refused &) {
            throw EIniFileException(archiveName);
        }

        const QByteArray replacement = fresh(contents);
        try {
            replaceDurably(lock.Folder(), target, replacement);
        } catch (const Refused &) {
            return false;
        }
        return true;
    } catch (const Refused &) {
        throw EIniFileException(fileName);
    }
}
