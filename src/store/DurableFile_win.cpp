#include "DurableFileNames.h"
#include "DurableSystem.h"
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <optional>
#include <vector>
#include <windows.h>
#include <winioctl.h>

namespace durable {

namespace {

// The lock file of a folder. It is deleted when its last holder closes it, so that the folder keeps no trace of it.
const QString lockName = QStringLiteral(".verres.lock");

// How long a replacement waits out another program that holds the file open without letting it be replaced (a
// virus scanner, a backup, a search indexer): a few tries a quarter of a second apart.
constexpr int replaceAttempts = 8;
constexpr DWORD replaceWaitMilliseconds = 250;

// The attributes a file passes on to the file that replaces it, or that a copy of it takes. Read-only is not among
// them: it refuses the replacement itself.
constexpr DWORD inheritedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(qintptr native)
{
    return reinterpret_cast<HANDLE>(native);
}

qintptr nativeOf(HANDLE handle)
{
    return reinterpret_cast<qintptr>(handle);
}

constexpr qintptr noHandle = -1;
static_assert(sizeof(qintptr) == sizeof(HANDLE));

bool closeHandle(qintptr &handle)
{
    const qintptr closing = handle;
    handle = noHandle;
    return closing == noHandle || CloseHandle(handleOf(closing));
}

class Handle
{
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (Valid()) {
            CloseHandle(m_handle);
        }
    }

    HANDLE Get() const { return m_handle; }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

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

// A file on a disk, not a folder, and not a device: "nul.ini" or "COM1.ini" opens the device of that name.
bool isRegular(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether the lock file is there, or on its way out: a folder that refuses the file altogether is no reason to wait.
bool lockFileStands(const std::wstring &name)
{
    return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace

SystemPath ToSystemPath(const QString &fileName)
{
    return QDir::fromNativeSeparators(fileName);
}

QString FromSystemPath(const SystemPath &path)
{
    return path;
}

SystemPath FolderOf(const SystemPath &path)
{
    return QFileInfo(path).path();
}

QByteArray BaseNameOf(const SystemPath &path)
{
    return QFileInfo(path).fileName().toUtf8();
}

SystemPath FollowLinks(const SystemPath &start)
{
    QString path = QDir::fromNativeSeparators(start);
    // Windows itself gives up after 63 links.
    for (int hops = 0; hops < 63; ++hops) {
        const std::optional<QString> target = linkTarget(path);
        if (!target) {
            return path;
        }
        path = QDir::isAbsolutePath(*target) ? *target : inFolder(FolderOf(path), *target);
    }
    throw Refused{};
}

std::optional<FileLook> LookOf(const SystemPath &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return std::nullopt;
    }
    return FileLook{attributes};
}

std::optional<FileLook> ReplaceableLook(const SystemPath &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) {
            throw Refused{};
        }
        return std::nullopt;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) {
        throw Refused{};
    }
    return FileLook{attributes};
}

ReadHandle::ReadHandle(const SystemPath &path)
    : m_native(nativeOf(CreateFileW(native(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr)))
{
    if (m_native == noHandle) {
        const DWORD error = GetLastError();
        m_missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
}

ReadHandle::~ReadHandle()
{
    closeHandle(m_native);
}

std::optional<qint64> ReadHandle::RegularSize() const
{
    LARGE_INTEGER size;
    if (m_native == noHandle || !isRegular(handleOf(m_native)) || !GetFileSizeEx(handleOf(m_native), &size)) {
        return std::nullopt;
    }
    return qint64(size.QuadPart);
}

qint64 ReadHandle::Read(char *data, qint64 size) const
{
    DWORD got = 0;
    if (!ReadFile(handleOf(m_native), data, DWORD(std::min<qint64>(size, 1 << 30)), &got, nullptr)) {
        return -1;
    }
    return qint64(got);
}

// Windows locks byte ranges of files, not folders: the lock is on a lock file in the folder. Every holder opens it
// for deletion on close, so the file goes with its last holder and is never left behind, even by a killed program.
// Two holders can never lock two different files: a file is deleted only once nobody holds it open.
LockedFolder::LockedFolder(const SystemPath &folder) : m_path(folder)
{
    const std::wstring name = native(inFolder(folder, lockName));
    // A file whose last holder just closed it is on its way out and cannot be opened until it is gone.
    for (int attempt = 0; m_native == noHandle; ++attempt) {
        m_native = nativeOf(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (m_native != noHandle) {
            break;
        }
        if (GetLastError() != ERROR_ACCESS_DENIED || attempt >= 200 || !lockFileStands(name)) {
            throw Refused{};
        }
        Sleep(1);
    }
    OVERLAPPED whole{};
    if (!LockFileEx(handleOf(m_native), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        closeHandle(m_native);
        throw Refused{};
    }
}

LockedFolder::~LockedFolder()
{
    closeHandle(m_native);
}

bool LockedFolder::IsFolder(const SystemPath &path) const
{
    const std::optional<FileIdentity> mine = IdentityOf(m_path);
    const std::optional<FileIdentity> theirs = IdentityOf(path);
    if (!mine || !theirs) {
        throw Refused{};
    }
    return *mine == *theirs;
}

void LockedFolder::RemoveLeftovers() const
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(native(inFolder(m_path, QStringLiteral(".*"))).c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsTemporaryName(name.toUtf8())) {
            DeleteFileW(native(inFolder(m_path, name)).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The rename is written through (MOVEFILE_WRITE_THROUGH): the folder has no flush of its own to make.
void LockedFolder::Flush() const {}

TemporaryFile::~TemporaryFile()
{
    closeHandle(m_native);
    if (m_created && !m_renamed) {
        DeleteFileW(native(m_name).c_str());
    }
}

bool TemporaryFile::Create(const QByteArray &name, const std::optional<FileLook> &look, NewFileAccess)
{
    // Who may read a new file is the ACL its folder passes on, as for every program's files, the user's alone under
    // their own profile: an owner-only file asks for nothing more.
    const DWORD model = look ? DWORD(look->bits) : 0;
    const DWORD attributes = (model & inheritedAttributes) ? (model & inheritedAttributes) : FILE_ATTRIBUTE_NORMAL;
    const QString path = inFolder(m_folder.m_path, QString::fromUtf8(name));
    // CREATE_NEW fails on any name that stands, a link planted there included, so nothing is written through one.
    // Its permissions are those the folder gives its new files.
    const HANDLE file = CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) {
            return false;
        }
        throw Refused{};
    }
    m_native = nativeOf(file);
    m_name = path;
    m_created = true;
    return true;
}

void TemporaryFile::WriteAndClose(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const auto chunk = DWORD(std::min<qsizetype>(left, 1 << 20));
        if (!WriteFile(handleOf(m_native), data, chunk, &written, nullptr) || written == 0) {
            throw Refused{};
        }
        data += written;
        left -= written;
    }
    if (!FlushFileBuffers(handleOf(m_native)) || !closeHandle(m_native)) {
        throw Refused{};
    }
}

void TemporaryFile::RenameOver(const SystemPath &target)
{
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(native(m_name).c_str(), native(target).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            m_renamed = true;
            return;
        }
        const DWORD error = GetLastError();
        if (attempt + 1 >= replaceAttempts ||
            (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)) {
            throw Refused{};
        }
        Sleep(replaceWaitMilliseconds);
    }
}

} // namespace durable
