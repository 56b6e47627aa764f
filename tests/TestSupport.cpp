/*
 * Gives tests a disposable program folder and the means to make its file system misbehave.
 * ProgramFolder reads and writes plain files; ActAsOrdinaryUser drops root's rights for a scope;
 * the two file system classes mount something over a folder and detach it when destroyed. Both
 * mounting classes first move the process into its own mount namespace, a step taken once and
 * shared. Without root the mounts are not made, so a test asks Usable() first.
 */
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

void chownTree(const QString &path, uid_t owner)
{
    // The iterator yields only what lies below the path, so the folder itself is changed here.
    QVERIFY(::chown(QFile::encodeName(path).constData(), owner, owner) == 0);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        ::lchown(QFile::encodeName(it.next()).constData(), owner, owner);
    }
}

} // namespace

TDateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return WallClock(QDate(year, month, day), QTime(hour, minute, second));
}

ProgramFolder::ProgramFolder()
{
    // QTemporaryDir creates its folder for the owner alone, which is why the mode is widened next.
    QVERIFY(m_dir.isValid());
    // Reachable by the ordinary user some tests act as.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
}

QString ProgramFolder::Path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolder::File(const QString &name) const
{
    return Path() + name;
}

// A file that cannot be opened and an empty file both give empty bytes; Exists tells them apart.
QByteArray ProgramFolder::Read(const QString &name) const
{
    QFile file(File(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

bool ProgramFolder::Exists(const QString &name) const
{
    return QFileInfo::exists(File(name));
}

void ProgramFolder::Write(const QString &name, const QByteArray &bytes) const
{
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList ProgramFolder::Entries() const
{
    return QDir(m_dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Subfolders are not entered: one appears under its name with empty bytes, because it cannot be
// opened as a file.
QMap<QString, QByteArray> Snapshot(const ProgramFolder &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : folder.Entries()) {
        files.insert(name, folder.Read(name));
    }
    return files;
}

ActAsOrdinaryUser::ActAsOrdinaryUser(const QString &ownedFolder)
{
    if (::geteuid() != 0) {
        return;
    }
    chownTree(ownedFolder, nobody);
    // The group changes first, since setegid needs the root rights that seteuid gives up. Only the
    // effective ids change; the real user id stays root, which lets the destructor switch back.
    if (::setegid(nobody) != 0 || ::seteuid(nobody) != 0) {
        qFatal("cannot act as an ordinary user");
    }
    m_switched = true;
}

ActAsOrdinaryUser::~ActAsOrdinaryUser()
{
    // The reverse order: root's user id must be back before the group can be restored. Failure
    // ends the process, as later tests would run with the wrong rights.
    if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0)) {
        qFatal("cannot return to root");
    }
}

// Expects bare line feeds: "a\nb\n" grows from 4 bytes to 6, while a line already in CRLF would
// get a second carriage return.
QByteArray Crlf(const QByteArray &lines)
{
    QByteArray text = lines;
    return text.replace("\n", "\r\n");
}

QString FixturePath(const QString &name)
{
    return QStringLiteral(VERRES_FIXTURES "/") + name;
}

QByteArray Fixture(const QString &name)
{
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture %s", qPrintable(name));
    }
    return file.readAll();
}

namespace {

bool enterPrivateMountNamespace()
{
    // The static keeps the first outcome, success or failure, for the life of the process. Making
    // every mount private, recursively from the root, keeps later mounts from spreading back to
    // the system's namespace.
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
    if (m_mounted) {
        ::umount2(m_folder.constData(), MNT_DETACH);
    }
}

CaseBlindFileSystem::CaseBlindFileSystem(const QString &folder) : m_folder(QFile::encodeName(folder))
{
    if (!enterPrivateMountNamespace() || !m_image.isValid()) {
        return;
    }
    // Children share the test's mount namespace, so the mount made by mount(8) stays private to this test.
    const QString image = m_image.filePath(QStringLiteral("vfat.img"));
    // A tool that is not installed, runs past 30 seconds, crashes or exits with a non-zero code
    // counts as failure, so the chain below moves on or gives up.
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

// This body runs before the members are destroyed, so the mount is detached before m_image deletes
// the image behind it.
CaseBlindFileSystem::~CaseBlindFileSystem()
{
    if (m_mounted) {
        // The loop device goes with its last mount: mount(8) sets it to clear itself.
        ::umount2(m_folder.constData(), MNT_DETACH);
    }
}

void ScratchFileSystem::MakeReadOnly()
{
    QVERIFY(::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
}

bool ScratchFileSystem::Fill(const QString &name)
{
    QFile filler(QFile::decodeName(m_folder) + QLatin1Char('/') + name);
    if (!filler.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    // Flushing each block brings a full disk to light at once instead of leaving the data in
    // QFile's buffer. With the default 256k, at most 64 blocks of 4096 bytes fit.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return filler.error() != QFileDevice::NoError;
}
