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

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// text in the code page, character by character, so that one a code page lacks costs only itself: "…" becomes "...",
// any other its nearest letter as Windows sees it ("È" without its accent in code page 437), or "?".
QByteArray inCodePage(const QString &text, UINT codePage)
{
    if (codePage == CP_UTF8) {
        return text.toUtf8();
    }
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size();) {
        const int units = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const auto *character = reinterpret_cast<const wchar_t *>(text.utf16() + at);
        char converted[16];
        BOOL lost = FALSE;
        int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, character, units, converted, sizeof converted,
                                         nullptr, &lost);
        if (length > 0 && !lost) {
            bytes.append(converted, length);
        } else if (text[at] == QChar(0x2026)) {
            bytes.append("...");
        } else if ((length = WideCharToMultiByte(codePage, 0, character, units, converted, sizeof converted, nullptr,
                                                 nullptr)) > 0) {
            bytes.append(converted, length);
        } else {
            bytes.append('?');
        }
        at += units;
    }
    return bytes;
}

void writeToConsoleWindow(HANDLE console, const QString &text)
{
    const auto *units = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const auto chunk = DWORD(std::min<qsizetype>(left, 8192));
        if (!WriteConsoleW(console, units, chunk, &written, nullptr) || written == 0) {
            return;
        }
        units += written;
        left -= written;
    }
}

} // namespace

void WriteToConsole(std::FILE *stream, const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    std::fflush(stream);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        // A console window shows UTF-16 whatever its code page.
        writeToConsoleWindow(handle, text);
        return;
    }
    // Redirected. A file (verres-bilan --help > aide.txt) is read later, in Notepad or a spreadsheet: UTF-8, the CSV
    // files' encoding, with a byte order mark at its start, which every Notepad takes for UTF-8 where a file without
    // one was read in the ANSI code page. A pipe (| more, | findstr, PowerShell) is read by a program that decodes it
    // in the console's code page, as more does (850 in a French console): the text goes in that code page, or in the
    // OEM one a console would have when none is attached. The C library's text mode ends each line with CRLF.
    QByteArray bytes;
    LARGE_INTEGER size{};
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK) {
        if (GetFileSizeEx(handle, &size) && size.QuadPart == 0) {
            bytes = byteOrderMark;
        }
        bytes += text.toUtf8();
    } else {
        const UINT console = GetConsoleOutputCP();
        bytes = inCodePage(text, console != 0 ? console : GetOEMCP());
    }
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
