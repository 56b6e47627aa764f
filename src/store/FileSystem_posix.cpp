#include "FileSystem.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<FileIdentity> IdentityOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<QStringList> FolderEntries(const QString &folder)
{
    // QDir answers an empty list for a folder it cannot read, which is no answer here: an unlistable folder must not
    // pass for an empty one.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        return std::nullopt;
    }
    QStringList names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(QFile::decodeName(entry->d_name));
        }
    }
    ::closedir(dir);
    return names;
}

bool MayRead(const QString &path)
{
    // The effective user's rights, the ones an open or a watch is judged by: access(2) alone would ask for the real
    // user's.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK, AT_EACCESS) == 0;
}

std::optional<QString> SystemFileName(const QString &path)
{
    return path;
}

bool MayBeShortNameOf(QStringView, QStringView)
{
    return false;
}
