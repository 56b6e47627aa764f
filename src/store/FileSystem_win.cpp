#include "FileSystem.h"

#include <QDir>

#include <algorithm>
#include <windows.h>

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The answer of a Win32 function that writes a path of its own length (GetFullPathNameW, GetLongPathNameW): asked once
// with no room to learn that length, then with it. Nothing when the function fails.
template <typename Call> std::optional<std::wstring> pathAnswer(Call call)
{
    DWORD room = call(nullptr, 0);
    // The answer may grow between two calls (a folder renamed meanwhile): a few tries.
    for (int attempt = 0; room != 0 && attempt < 3; ++attempt) {
        std::wstring answer(room, L'\0');
        const DWORD length = call(answer.data(), room);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < room) {
            answer.resize(length);
            return answer;
        }
        room = length;
    }
    return std::nullopt;
}

// What follows a file's name from its first ":" when it names the file's own contents, its unnamed stream of type
// $DATA, rather than a stream of its own.
bool namesOwnContents(QStringView suffix)
{
    return suffix.compare(u"::$DATA", Qt::CaseInsensitive) == 0 || suffix.compare(u":$DATA", Qt::CaseInsensitive) == 0;
}

// The letters of part of a long name as a short name keeps them: in capitals, without blanks and dots, and "_" for
// what a short name may not hold.
QString shortNameLetters(QStringView part)
{
    QString letters;
    for (const QChar c : part) {
        if (c == u' ' || c == u'.') {
            continue;
        }
        letters += QStringView(u"+,;=[]").contains(c) ? QChar(u'_') : c.toUpper();
    }
    return letters;
}

bool isHexadecimal(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    });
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

std::optional<QString> SystemFileName(const QString &path)
{
    QString native = QDir::toNativeSeparators(path);
    // A colon belongs to the drive ("C:", after "\\?\" too) or else starts a stream's name: an alternate stream of
    // a file, or one of a folder, which is no file an export may stand in.
    qsizetype namesStart =
        native.startsWith(QLatin1String("\\\\?\\")) || native.startsWith(QLatin1String("\\\\.\\")) ? 4 : 0;
    if (native.size() >= namesStart + 2 && native[namesStart].isLetter() && native[namesStart + 1] == u':') {
        namesStart += 2;
    }
    const qsizetype colon = native.indexOf(u':', namesStart);
    if (colon >= 0) {
        if (colon < native.lastIndexOf(u'\\') || !namesOwnContents(QStringView(native).sliced(colon))) {
            return std::nullopt;
        }
        native.truncate(colon);
    }
    // The name as Windows resolves it before anything reaches the disk: "." and ".." by their letters, and the dots
    // and blanks that end the last name dropped, so that "Setup.ini." and "Setup.ini " are Setup.ini. A "\\?\"
    // path is taken literally, by Windows as here.
    const std::wstring given = native.toStdWString();
    std::optional<std::wstring> full =
        pathAnswer([&](wchar_t *answer, DWORD room) { return GetFullPathNameW(given.c_str(), room, answer, nullptr); });
    if (!full) {
        return path;
    }
    // Short 8.3 names ("PROGRA~1", "CONSO2~1.INI") in full, from what exists of the path: the whole path, or its
    // folder when the file is still to be made. Only where one may be, so that the names keep their letters' case.
    if (full->find(L'~') != std::wstring::npos) {
        const auto longName = [](const std::wstring &name) {
            return pathAnswer(
                [&](wchar_t *answer, DWORD room) { return GetLongPathNameW(name.c_str(), answer, room); });
        };
        if (const std::optional<std::wstring> whole = longName(*full)) {
            full = whole;
        } else if (const std::size_t separator = full->rfind(L'\\'); separator != std::wstring::npos) {
            if (const std::optional<std::wstring> folder = longName(full->substr(0, separator))) {
                full = *folder + full->substr(separator);
            }
        }
    }
    return QDir::fromNativeSeparators(QString::fromStdWString(*full));
}

bool MayBeShortNameOf(QStringView name, QStringView longName)
{
    // Windows makes a short name of the first letters of the long one's name, "~" and a number, in eight letters at
    // most ("VERRES~1" for "verres-bilan", "CONSO~10"), then the first three of its extension. After a few names
    // alike it keeps two letters and four hexadecimal digits of a hash before "~" ("VE3F1A~1"). An alias that does
    // not exist yet may be given to the long name later, and reads as that name to the user either way.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView base = dot < 0 ? name : name.first(dot);
    const QStringView extension = dot < 0 ? QStringView() : name.sliced(dot + 1);
    const qsizetype tilde = base.lastIndexOf(u'~');
    if (base.size() > 8 || extension.size() > 3 || tilde < 1 || tilde == base.size() - 1) {
        return false;
    }
    const QStringView letters = base.first(tilde);
    const QStringView number = base.sliced(tilde + 1);
    if (!std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return false;
    }
    const qsizetype longDot = longName.lastIndexOf(u'.');
    const QString longBase = shortNameLetters(longDot < 0 ? longName : longName.first(longDot));
    const QString longExtension = longDot < 0 ? QString() : shortNameLetters(longName.sliced(longDot + 1)).left(3);
    if (extension.compare(longExtension, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString kept = longBase.left(std::min<qsizetype>(longBase.size(), 7 - number.size()));
    if (letters.compare(kept, Qt::CaseInsensitive) == 0) {
        return true;
    }
    return letters.size() == 6 && letters.first(2).compare(longBase.left(2), Qt::CaseInsensitive) == 0 &&
           isHexadecimal(letters.sliced(2));
}
