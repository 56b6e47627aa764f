#include "FileSystem.h"

#include <QDir>

#include <windows.h>

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QString &path)
{
    // MinGW's stat() gives every folder inode 0, and NTFS ignores letter case, so neither a stat() nor a name says
    // whether two paths lead to one file: the volume's serial number and the file's index there do. No access is
    // asked, so that a file another program holds open, or one this user may not read, still answers; backup
    // semantics let a folder be opened at all. Links and junctions are followed to what they point at.
    const HANDLE handle =
        CreateFileW(nativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{quint64(info.dwVolumeSerialNumber), (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<QStringList> FolderEntries(const QString &folder)
{
    QString pattern = QDir::toNativeSeparators(folder);
    if (!pattern.endsWith(QLatin1Char('\\'))) {
        pattern += QLatin1Char('\\');
    }
    pattern += QLatin1Char('*');
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW(pattern.toStdWString().c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        // An empty folder still lists "." and ".."; only a drive's root can have nothing at all.
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional<QStringList>(QStringList()) : std::nullopt;
    }
    QStringList names;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name != QLatin1String(".") && name != QLatin1String("..")) {
            names.append(name);
        }
    } while (FindNextFileW(search, &found));
    const bool whole = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    if (!whole) {
        return std::nullopt;
    }
    return names;
}

bool MayRead(const QString &path)
{
    // Windows has no FIFO among a folder's files, so asking for read access is the honest test: it weighs the ACLs
    // as every later read will. Nothing is read, and the handle shares everything, so no other program is hindered.
    const HANDLE handle =
        CreateFileW(nativePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}
