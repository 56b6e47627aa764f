#include "Console.h"

#include <algorithm>
#include <io.h>
#include <windows.h>

// After windows.h, whose macros it uses.
#include <shellapi.h>

QStringList ProgramArguments(int, char *[])
{
    QStringList arguments;
    int count = 0;
    wchar_t **units = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!units) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.append(QString::fromWCharArray(units[i]));
    }
    LocalFree(units);
    return arguments;
}

void WriteToConsole(std::FILE *stream, const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    std::fflush(stream);
    // A console shows UTF-16 whatever its code page, where bytes in the ANSI or OEM code page would lose "é" and
    // "«" on the way; a pipe or a file gets UTF-8, the encoding of the CSV files and of every tool that reads them.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const auto *units = reinterpret_cast<const wchar_t *>(text.utf16());
        qsizetype left = text.size();
        while (left > 0) {
            DWORD written = 0;
            const auto chunk = DWORD(std::min<qsizetype>(left, 8192));
            if (!WriteConsoleW(handle, units, chunk, &written, nullptr) || written == 0) {
                return;
            }
            units += written;
            left -= written;
        }
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

void LeaveOwnConsole()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        FreeConsole();
    }
}
