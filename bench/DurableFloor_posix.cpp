/*
 * The folder stays open from construction to destruction, so that each Replace can end by flushing
 * it: fsync on the file covers its bytes, and the renamed entry becomes durable only with the
 * fsync on the folder.
 */
#include "DurableFloor.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

DurableFloor::DurableFloor(const QString &folder, const QString &path)
    : m_path(path), m_temporary(path + ".tmp"),
      m_folder(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY))
{}

DurableFloor::~DurableFloor()
{
    ::close(int(m_folder));
}

void DurableFloor::Replace(const QByteArray &bytes)
{
    const QByteArray temporary = QFile::encodeName(m_temporary);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), std::size_t(bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.constData(), QFile::encodeName(m_path).constData());
    ::fsync(int(m_folder));
}
