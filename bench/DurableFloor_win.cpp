/*
 * Each Replace opens and closes its own handle, so nothing is held between calls and the
 * constructor leaves the folder unnamed.
 */
#include "DurableFloor.h"

#include <QDir>

#include <windows.h>

DurableFloor::DurableFloor(const QString &, const QString &path) : m_path(path), m_temporary(path + ".tmp") {}

DurableFloor::~DurableFloor() = default;

void DurableFloor::Replace(const QByteArray &bytes)
{
    // Windows has no folder to flush: MOVEFILE_WRITE_THROUGH makes the rename itself durable.
    const std::wstring temporary = QDir::toNativeSeparators(m_temporary).toStdWString();
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    FlushFileBuffers(file);
    // The handle was opened with share mode 0, so it has to be closed before the move can open the
    // temporary file.
    CloseHandle(file);
    MoveFileExW(temporary.c_str(), QDir::toNativeSeparators(m_path).toStdWString().c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
