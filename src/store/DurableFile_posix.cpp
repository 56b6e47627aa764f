#include "DurableFileNames.h"
#include "DurableSystem.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace durable {

namespace {

int fdOf(qintptr native)
{
    return int(native);
}

void closeFd(qintptr &native)
{
    if (native >= 0) {
        ::close(fdOf(native));
        native = -1;
    }
}

FileLook lookOf(const struct stat &st)
{
    return {quint32(st.st_mode & 07777), quint32(st.st_uid), quint32(st.st_gid)};
}

} // namespace

SystemPath ToSystemPath(const QString &fileName)
{
    return QFile::encodeName(fileName);
}

QString FromSystemPath(const SystemPath &path)
{
    return QFile::decodeName(path);
}

SystemPath FolderOf(const SystemPath &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return ".";
    }
    return slash == 0 ? QByteArray("/") : path.first(slash);
}

QByteArray BaseNameOf(const SystemPath &path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

SystemPath FollowLinks(const SystemPath &start)
{
    SystemPath path = start;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (length < 0 || length >= target.size()) {
            throw Refused{};
        }
        target.truncate(length);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    throw Refused{};
}

std::optional<FileLook> LookOf(const SystemPath &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        return std::nullopt;
    }
    return lookOf(st);
}

std::optional<FileLook> ReplaceableLook(const SystemPath &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT) {
            throw Refused{};
        }
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0) {
        throw Refused{};
    }
    return lookOf(st);
}

// O_NONBLOCK keeps a FIFO planted under the file's name from hanging the program.
ReadHandle::ReadHandle(const SystemPath &path)
    : m_native(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))
{
    m_missing = m_native < 0 && errno == ENOENT;
}

ReadHandle::~ReadHandle()
{
    closeFd(m_native);
}

std::optional<qint64> ReadHandle::RegularSize() const
{
    struct stat st;
    if (m_native < 0 || ::fstat(fdOf(m_native), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return qint64(st.st_size);
}

qint64 ReadHandle::Read(char *data, qint64 size) const
{
    for (;;) {
        const ssize_t got = ::read(fdOf(m_native), data, std::size_t(size));
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

// Locking the folder rather than the file survives the file being replaced by rename, and leaves no lock file
// behind.
LockedFolder::LockedFolder(const SystemPath &folder)
    : m_path(folder), m_native(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_native < 0) {
        throw Refused{};
    }
    while (::flock(fdOf(m_native), LOCK_EX) != 0) {
        if (errno != EINTR) {
            closeFd(m_native);
            throw Refused{};
        }
    }
}

LockedFolder::~LockedFolder()
{
    closeFd(m_native);
}

bool LockedFolder::IsFolder(const SystemPath &path) const
{
    const int other = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (other < 0) {
        throw Refused{};
    }
    struct stat mine;
    struct stat theirs;
    const bool same = ::fstat(fdOf(m_native), &mine) == 0 && ::fstat(other, &theirs) == 0 &&
                      mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
    ::close(other);
    return same;
}

void LockedFolder::RemoveLeftovers() const
{
    const int listFd = ::openat(fdOf(m_native), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        return;
    }
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsTemporaryName(QByteArrayView(entry->d_name))) {
            continue;
        }
        struct stat st;
        if (::fstatat(fdOf(m_native), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            ::unlinkat(fdOf(m_native), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

void LockedFolder::Flush() const
{
    if (::fsync(fdOf(m_native)) != 0) {
        throw Refused{};
    }
}

TemporaryFile::~TemporaryFile()
{
    closeFd(m_native);
    if (m_created && !m_renamed) {
        ::unlinkat(fdOf(m_folder.m_native), m_name.constData(), 0);
    }
}

bool TemporaryFile::Create(const QByteArray &name, const std::optional<FileLook> &look, NewFileAccess access)
{
    // O_EXCL with O_NOFOLLOW: never write through a link someone planted under the temporary name. A new file gets
    // the user's umask through the 0666 mode, or 0600, which no umask widens, when it is to be its owner's alone. One
    // that takes a file's bits starts private until it gets them: whoever opened it in between could otherwise read a
    // log its owner had made private. The private mode is given at creation only, never by chmod, which a file
    // system that keeps no bits (a vfat memory stick) refuses.
    const bool ownerOnly = look || access == NewFileAccess::OwnerOnly;
    const int fd = ::openat(fdOf(m_folder.m_native), name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw Refused{};
    }
    m_native = fd;
    m_name = name;
    m_created = true;
    if (look) {
        if (::fchmod(fd, mode_t(look->bits)) != 0) {
            throw Refused{};
        }
        if (look->owner != ::geteuid() || look->group != ::getegid()) {
            // Only root can do this; it keeps a log that root edits, and its archives, owned by its user.
            [[maybe_unused]] const int ignored = ::fchown(fd, uid_t(look->owner), gid_t(look->group));
        }
    }
    return true;
}

void TemporaryFile::WriteAndClose(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fdOf(m_native), data, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Refused{};
        }
        data += written;
        left -= written;
    }
    if (::fsync(fdOf(m_native)) != 0) {
        throw Refused{};
    }
    const int fd = fdOf(m_native);
    m_native = -1;
    if (::close(fd) != 0) {
        throw Refused{};
    }
}

void TemporaryFile::RenameOver(const SystemPath &target)
{
    if (::renameat(fdOf(m_folder.m_native), m_name.constData(), AT_FDCWD, target.constData()) != 0) {
        throw Refused{};
    }
    m_renamed = true;
}

} // namespace durable
