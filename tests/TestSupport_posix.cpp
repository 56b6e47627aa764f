/*
 * Supplies the test helpers that rest on POSIX and Linux calls: links, pipes, file times, user
 * switching and mounts. The small functions report failure through their result and leave the
 * decision to the test. The scoped classes change the state of the whole process or of a folder
 * and undo it in their destructors, doing nothing there if the change never took effect. Both
 * kinds of mount depend on enterPrivateMountNamespace having succeeded.
 */
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

void chownTree(const QString &path, uid_t owner)
{
    QVERIFY(::chown(QFile::encodeName(path).constData(), owner, owner) == 0);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Links are not followed: lchown changes the link itself, so a link pointing outside the
    // folder leaves its target's owner alone.
    while (it.hasNext()) {
        ::lchown(QFile::encodeName(it.next()).constData(), owner, owner);
    }
}

} // namespace

bool IsPosixSystem()
{
    return true;
}

// The target is stored as given and need not exist, so relative and dangling links can be made. An
// existing entry at the link's path makes the call fail.
bool MakeSymbolicLink(const QByteArray &target, const QString &link)
{
    return ::symlink(target.constData(), QFile::encodeName(link).constData()) == 0;
}

// Both paths must lie on the same file system, and the existing file must be there already.
bool MakeHardLink(const QString &existing, const QString &link)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0;
}

// A plain open of the pipe for reading waits until something opens it for writing.
bool MakeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

qsizetype PageSize()
{
    return qsizetype(::sysconf(_SC_PAGESIZE));
}

// Keeps the access and modification times, in that order, as raw bytes. If the file cannot be
// examined, the bytes stay empty.
FileTimes::FileTimes(const QString &path) : m_path(path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        m_saved = QByteArray(reinterpret_cast<const char *>(times), sizeof times);
    }
}

bool FileTimes::Restore() const
{
    struct timespec times[2];
    // An empty record means the constructor read no times, so there is nothing to put back.
    if (m_saved.size() != qsizetype(sizeof times)) {
        return false;
    }
    // Copied out because a byte array promises no alignment for a timespec. The order matches what
    // utimensat expects: access first, then modification.
    std::memcpy(times, m_saved.constData(), sizeof times);
    return ::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), times, 0) == 0;
}

void MakeReachableByOrdinaryUser(const QString &folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

ActAsOrdinaryUser::ActAsOrdinaryUser(const QString &ownedFolder)
{
    // An ordinary user already meets real permission checks, so ownership and ids are left as they
    // are and the destructor has nothing to undo.
    if (::geteuid() != 0) {
        return;
    }
    // The ownership must change while the process is still root, as an ordinary user may not give
    // files away.
    chownTree(ownedFolder, nobody);
    if (::setegid(nobody) != 0 || ::seteuid(nobody) != 0) {
        qFatal("cannot act as an ordinary user");
    }
    m_switched = true;
}

ActAsOrdinaryUser::~ActAsOrdinaryUser()
{
    // The user id comes back first, because regaining the group needs root's rights.
    if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0)) {
        qFatal("cannot return to root");
    }
}

namespace {

bool enterPrivateMountNamespace()
{
    // Runs once per process: later callers reuse the namespace, or the failure, of the first.
    static const bool entered = [] {
        return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

} // namespace

ScratchFileSystem::ScratchFileSystem(const QString &folder, const QByteArray &options)
    : m_folder(QFile::encodeName(folder))
{
    m_mounted = enterPrivateMountNamespace() &&
                ::mount("verres-test", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    if (m_mounted) {
        ::chmod(m_folder.constData(), 0755);
    }
}

ScratchFileSystem::~ScratchFileSystem()
{
    // MNT_DETACH removes the mount from the tree at once, even while a file on it is still open.
    if (m_mounted) {
        ::umount2(m_folder.constData(), MNT_DETACH);
    }
}

CaseBlindFileSystem::CaseBlindFileSystem(const QString &folder) : m_folder(QFile::encodeName(folder))
{
    // Leaving early keeps m_mounted false, so Usable() reports it and the destructor unmounts
    // nothing.
    if (!enterPrivateMountNamespace() || !m_image.isValid()) {
        return;
    }
    // Children share the test's mount namespace, so the mount made by mount(8) stays private to this test.
    const QString image = m_image.filePath(QStringLiteral("vfat.img"));
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    // The kernel's own driver through a loop device where it has one; else the same image through FUSE's.
    m_mounted = run(QStringLiteral("mkfs.vfat"), {QStringLiteral("-C"), image, QStringLiteral("2048")}) &&
                (run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                               QStringLiteral("loop,uid=0,gid=0,umask=022"), image, folder}) ||
                 run(QStringLiteral("fusefat"), {QStringLiteral("-o"), QStringLiteral("rw+"), image, folder}));
}

CaseBlindFileSystem::~CaseBlindFileSystem()
{
    if (m_mounted) {
        // The loop device goes with its last mount: mount(8) sets it to clear itself.
        ::umount2(m_folder.constData(), MNT_DETACH);
    }
}

void ScratchFileSystem::MakeReadOnly()
{
    // The kernel refuses this while a file on the mount is open for writing, so writers must be
    // closed first.
    QVERIFY(::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
}

bool ScratchFileSystem::Fill(const QString &name)
{
    QFile filler(QFile::decodeName(m_folder) + QLatin1Char('/') + name);
    if (!filler.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // The loop ends only when a write or flush fails, and that error is the sign of success here;
    // false comes from a filler that could not be opened.
    return filler.error() != QFileDevice::NoError;
}
