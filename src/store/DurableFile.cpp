#include "DurableFile.h"

#include "DurableFileTesting.h"
#include "Errors.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Raised inside this file and turned into EIniFileException with the name the caller knows the file by.
struct Refused
{
};

// Temporary files carry this mark so that the leftovers of a crash can be recognised and removed, and nothing else.
constexpr char temporaryMark[] = ".verres-tmp.";
// The longest file name that Linux's file systems (and NTFS, in UTF-16 units) take.
constexpr qsizetype maxNameLength = 255;
constexpr qsizetype suffixLength = 8;

// The start of a temporary name: "." and the file's own name, cut short where the mark and the suffix would take the
// whole past the longest name a folder holds, so that a file whose name is itself long enough can still be written.
// The cut never splits a UTF-8 character.
QByteArray temporaryPrefix(const QByteArray &baseName)
{
    const qsizetype room = maxNameLength - 1 - qsizetype(sizeof temporaryMark - 1) - suffixLength;
    qsizetype length = std::min(baseName.size(), room);
    while (length > 0 && length < baseName.size() && (uchar(baseName[length]) & 0xC0) == 0x80) {
        --length;
    }
    return '.' + baseName.first(length) + temporaryMark;
}

std::function<quint32()> &temporarySuffixSource()
{
    static std::function<quint32()> source;
    return source;
}

quint32 temporarySuffix()
{
    return temporarySuffixSource() ? temporarySuffixSource()() : QRandomGenerator::system()->generate();
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { Reset(); }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    void Adopt(int fd)
    {
        Reset();
        m_fd = fd;
    }
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void Reset() { Close(); }

private:
    int m_fd;
};

QByteArray directoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return ".";
    }
    return slash == 0 ? QByteArray("/") : path.first(slash);
}

QByteArray baseNameOf(const QByteArray &path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

// The file a path finally names, following symbolic links, so that a log kept elsewhere through a link is written
// where it lives and the link survives.
QByteArray resolveLinks(QByteArray path)
{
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
        path = target.startsWith('/') ? target : directoryOf(path) + '/' + target;
    }
    throw Refused{};
}

bool readAll(int fd, QByteArray &bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.append(buffer, got);
    }
}

// Regular files only: O_NONBLOCK keeps a FIFO planted under the file's name from hanging the program.
std::optional<QByteArray> readRegularFile(const QByteArray &path, bool *missing = nullptr)
{
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (missing) {
        *missing = !fd.Valid() && errno == ENOENT;
    }
    struct stat st;
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    if (!readAll(fd.Get(), bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Holds an exclusive lock on a folder for as long as it lives. Locking the folder rather than the file survives
// the file being replaced by rename, and leaves no lock file behind. Every temporary file is made under the lock of
// its own folder, so that whoever holds that lock can take any temporary file there for the leftover of a crash.
class FolderLock
{
public:
    explicit FolderLock(const QByteArray &folder) : m_fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (!m_fd.Valid()) {
            throw Refused{};
        }
        while (::flock(m_fd.Get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                throw Refused{};
            }
        }
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    int Folder() const { return m_fd.Get(); }

private:
    FileDescriptor m_fd;
};

bool sameFile(int a, int b)
{
    struct stat first;
    struct stat second;
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// What a crash between creating a temporary file and renaming it left behind, whichever file it was for: a kill
// while a month's archive was written leaves one that no later write of that archive would clear. Only called with
// the folder locked, when no other copy of the program can be in the middle of a write there.
void removeLeftovers(int folderFd)
{
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        return;
    }
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    constexpr qsizetype markLength = sizeof temporaryMark - 1;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() <= 1 + markLength + suffixLength || !name.startsWith('.') ||
            name.sliced(name.size() - suffixLength - markLength, markLength) != QByteArrayView(temporaryMark)) {
            continue;
        }
        const QByteArrayView suffix = name.last(suffixLength);
        if (!std::all_of(suffix.begin(), suffix.end(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); })) {
            continue;
        }
        struct stat st;
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Writes bytes to a fresh temporary file beside target, flushes it to disk, renames it over target and flushes the
// folder, so that after a crash target is either the old file or the new one. The new file takes the permission
// bits and the owner of like when given, else those of the file it replaces, else the umask's bits.
void replaceDurably(int folderFd, const QByteArray &target, const QByteArray &bytes, const struct stat *like = nullptr)
{
    struct stat existing;
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists) {
        // Renaming over a file needs only the folder's permission; refuse what the file's own permission refuses.
        if (!S_ISREG(existing.st_mode) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
            throw Refused{};
        }
    } else if (errno != ENOENT) {
        throw Refused{};
    }

    const struct stat *model = like ? like : exists ? &existing : nullptr;
    const QByteArray prefix = temporaryPrefix(baseNameOf(target));
    removeLeftovers(folderFd);

    QByteArray temporary;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 16 && !fd.Valid(); ++attempt) {
        temporary = prefix + QByteArray::number(temporarySuffix(), 16).rightJustified(suffixLength, '0');
        // O_EXCL with O_NOFOLLOW: never write through a link someone planted under the temporary name. A new file
        // gets the user's umask through the 0666 mode. One that takes a file's bits starts private until it gets
        // them: whoever opened it in between could otherwise read a log its owner had made private.
        fd.Adopt(::openat(folderFd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          model ? 0600 : 0666));
        if (!fd.Valid() && errno != EEXIST) {
            throw Refused{};
        }
    }
    if (!fd.Valid()) {
        throw Refused{};
    }

    bool done = false;
    auto cleanup = qScopeGuard([&] {
        if (!done) {
            ::unlinkat(folderFd, temporary.constData(), 0);
        }
    });
    if (model) {
        if (::fchmod(fd.Get(), model->st_mode & 07777) != 0) {
            throw Refused{};
        }
        if (model->st_uid != ::geteuid() || model->st_gid != ::getegid()) {
            // Only root can do this; it keeps a log that root edits, and its archives, owned by its user.
            [[maybe_unused]] const int ignored = ::fchown(fd.Get(), model->st_uid, model->st_gid);
        }
    }
    if (!writeAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        throw Refused{};
    }
    if (::renameat(folderFd, temporary.constData(), AT_FDCWD, target.constData()) != 0) {
        throw Refused{};
    }
    done = true;
    if (::fsync(folderFd) != 0) {
        throw Refused{};
    }
}

// What target holds, read under its folder's lock before replacing it; empty when it is missing. Whatever else
// stands there and cannot be read cannot be rewritten without losing it.
QByteArray readForReplacement(const QByteArray &target)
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
    const QByteArray path = QFile::encodeName(fileName);
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st;
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return known.isEmpty() ? std::nullopt : std::optional<QByteArray>(QByteArray());
    }
    if (st.st_size != known.size()) {
        return readRegularFile(path).value_or(QByteArray());
    }
    // On the path of every keystroke: read into a buffer one byte larger than the file, so that a single read
    // both fetches it and shows where it ends, and compare without building a copy.
    static thread_local std::vector<char> buffer;
    buffer.resize(std::size_t(st.st_size) + 1);
    ssize_t got;
    do {
        got = ::read(fd.Get(), buffer.data(), buffer.size());
    } while (got < 0 && errno == EINTR);
    if (got == ssize_t(known.size()) && std::memcmp(buffer.data(), known.constData(), std::size_t(got)) == 0) {
        return std::nullopt;
    }
    // Changed, or changing under our feet: read it all again from the start.
    return readRegularFile(path).value_or(QByteArray());
}

std::optional<QString> ReplacedFile(const QString &fileName)
{
    try {
        return QFile::decodeName(resolveLinks(QFile::encodeName(fileName)));
    } catch (const Refused &) {
        return std::nullopt;
    }
}

void ReplaceFileContents(const QString &fileName, const std::function<QByteArray(const QByteArray &)> &edit)
{
    try {
        const QByteArray target = resolveLinks(QFile::encodeName(fileName));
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
        const QByteArray target = resolveLinks(QFile::encodeName(fileName));
        const FolderLock lock(directoryOf(target));
        const QByteArray contents = readForReplacement(target);
        struct stat info;
        const bool exists = ::stat(target.constData(), &info) == 0;

        try {
            const QByteArray archive = resolveLinks(QFile::encodeName(archiveName));
            const QByteArray archiveFolderName = directoryOf(archive);
            const FileDescriptor archiveFolder(
                ::open(archiveFolderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!archiveFolder.Valid()) {
                throw Refused{};
            }
            // The archive goes beside the file, whose folder is locked already, unless a link sends one of them
            // elsewhere: then that folder is locked too.
            std::optional<FolderLock> archiveLock;
            if (!sameFile(archiveFolder.Get(), lock.Folder())) {
                archiveLock.emplace(archiveFolderName);
            }
            replaceDurably(archiveLock ? archiveLock->Folder() : archiveFolder.Get(), archive, contents,
                           exists ? &info : nullptr);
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

void SetTemporarySuffixSource(std::function<quint32()> source)
{
    temporarySuffixSource() = std::move(source);
}
