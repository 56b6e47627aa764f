#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// Whole-file access for the program's small data files, built so that no crash, full disk or second copy of the
// program can tear or lose them.

// The file's bytes; empty when it is missing, unreadable or not a regular file. Never fails.
QByteArray ReadFileBytes(const QString &fileName);

// The same, for a caller that already holds the bytes it last read: reads the whole file again and answers nothing
// when it still holds exactly those bytes, without building a copy of them.
std::optional<QByteArray> ReadFileBytesIfChanged(const QString &fileName, const QByteArray &known);

// Replaces the file's contents with edit(current contents), atomically and durably, while holding a lock that other
// copies of the program respect. A symbolic link is written through to its target, and the file keeps its
// permission bits. Throws EIniFileException naming fileName when the system refuses, and then nothing on disk has
// changed. An exception thrown by edit leaves the file untouched too.
void ReplaceFileContents(const QString &fileName, const std::function<QByteArray(const QByteArray &)> &edit);

// Writes bytes to copyName as ReplaceFileContents would, then reads the copy back and checks it. For use inside an
// edit: it takes the lock of the copy's folder only when that is not the folder already locked. Throws
// EIniFileException naming copyName.
void WriteVerifiedCopy(const QString &copyName, const QByteArray &bytes);

// For tests only: where the eight hex digits of temporary file names come from (the system's random generator when
// empty), so that a test can plant something under the next name and see it left alone.
void SetTemporarySuffixSource(std::function<quint32()> source);
