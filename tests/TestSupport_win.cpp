#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <windows.h>

// Windows has no root whose permissions to shed and no mount namespace to make a small disk in: the tests that need
// these skip themselves when Usable() says no. Its folders already ignore letter case (Wine's too).

bool IsPosixSystem()
{
    return false;
}

bool MakeSymbolicLink(const QByteArray &target, const QString &link)
{
    const QString nativeTarget = QDir::toNativeSeparators(QFile::decodeName(target));
    const QString absolute = QDir::isAbsolutePath(QFile::decodeName(target))
                                 ? QFile::decodeName(target)
                                 : QFileInfo(link).dir().filePath(QFile::decodeName(target));
    const DWORD kind = QFileInfo(absolute).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    const std::wstring nativeLink = QDir::toNativeSeparators(link).toStdWString();
    if (!CreateSymbolicLinkW(nativeLink.c_str(), nativeTarget.toStdWString().c_str(),
                             kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        return false;
    }
    // Wine answers success with something that is no reparse point (a copy, or a Unix link Windows' own calls do not
    // see as one): a test of links on it would test nothing, so it counts as no link made.
    const DWORD attributes = GetFileAttributesW(nativeLink.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveDirectoryW(nativeLink.c_str());
        } else {
            DeleteFileW(nativeLink.c_str());
        }
        return false;
    }
    return true;
}

bool MakeHardLink(const QString &existing, const QString &link)
{
    return CreateHardLinkW(QDir::toNativeSeparators(link).toStdWString().c_str(),
                           QDir::toNativeSeparators(existing).toStdWString().c_str(), nullptr);
}

bool MakeFifo(const QString &)
{
    return false;
}

qsizetype PageSize()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return qsizetype(info.dwPageSize);
}

namespace {

HANDLE openForTimes(const QString &path)
{
    return CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                       FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
}

} // namespace

FileTimes::FileTimes(const QString &path) : m_path(path)
{
    const HANDLE file = openForTimes(path);
    FILETIME times[2];
    if (file != INVALID_HANDLE_VALUE && GetFileTime(file, nullptr, &times[0], &times[1])) {
        m_saved = QByteArray(reinterpret_cast<const char *>(times), sizeof times);
    }
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

bool FileTimes::Restore() const
{
    FILETIME times[2];
    if (m_saved.size() != qsizetype(sizeof times)) {
        return false;
    }
    std::memcpy(times, m_saved.constData(), sizeof times);
    const HANDLE file = openForTimes(m_path);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool restored = SetFileTime(file, nullptr, &times[0], &times[1]);
    CloseHandle(file);
    return restored;
}

void MakeReachableByOrdinaryUser(const QString &) {}

ActAsOrdinaryUser::ActAsOrdinaryUser(const QString &) {}

ActAsOrdinaryUser::~ActAsOrdinaryUser() = default;

ScratchFileSystem::ScratchFileSystem(const QString &folder, const QByteArray &) : m_folder(folder.toUtf8()) {}

ScratchFileSystem::~ScratchFileSystem() = default;

void ScratchFileSystem::MakeReadOnly() {}

bool ScratchFileSystem::Fill(const QString &)
{
    return false;
}

CaseBlindFileSystem::CaseBlindFileSystem(const QString &folder) : m_folder(folder.toUtf8()), m_mounted(true) {}

CaseBlindFileSystem::~CaseBlindFileSystem() = default;
