#include "Starts.h"
#include "store/DurableFile.h"
#include "store/Errors.h"
#include "store/FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <vector>
#include <windows.h>
// The shell's own headers, after the declarations of windows.h that they need.
#include <knownfolders.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

// The Startup folder's shortcut, as the installer's CreateShortCut makes it (packaging/windows/verres.nsi): Verres.lnk,
// to verres.exe beside the program, started in its folder, with its icon. Windows has no daily start at a set time.

namespace {

const QString shortcutName = QStringLiteral("Verres.lnk");
const wchar_t description[] = L"Vos verres du jour";

// COM for the calls of one change: started here unless the thread has it already (Qt's window thread does), and
// left as it was found.
class ComScope
{
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope &) = delete;
    ComScope &operator=(const ComScope &) = delete;

private:
    HRESULT m_result;
};

template <class T> class ComPointer
{
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (m_pointer) {
            m_pointer->Release();
        }
    }
    ComPointer(const ComPointer &) = delete;
    ComPointer &operator=(const ComPointer &) = delete;

    T *operator->() const { return m_pointer; }
    T *get() const { return m_pointer; }
    void **out() { return reinterpret_cast<void **>(&m_pointer); }

private:
    T *m_pointer = nullptr;
};

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString startupFolder(const SessionPlaces &places)
{
    if (!places.startupFolder.isEmpty()) {
        return QDir::cleanPath(places.startupFolder);
    }
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_DEFAULT, nullptr, &path))) {
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    }
    CoTaskMemFree(path);
    return folder;
}

QString shortcutFile(const SessionPlaces &places)
{
    const QString folder = startupFolder(places);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + shortcutName;
}

QString executableOf(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).absolutePath() + QStringLiteral("/verres.exe"));
}

// Whether something stands at path. Asked of the system itself: Qt's file information takes a shortcut for a link,
// and answers for what it points at.
bool standsThere(const QString &path)
{
    return !path.isEmpty() && GetFileAttributesW(native(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The program the shortcut starts, as written in it; nothing when it is no shortcut that can be read.
std::optional<QString> shortcutTarget(const QString &file)
{
    const DWORD attributes = file.isEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(native(file).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    ComPointer<IShellLinkW> link;
    ComPointer<IPersistFile> persist;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, persist.out())) ||
        FAILED(persist->Load(native(file).c_str(), STGM_READ))) {
        return std::nullopt;
    }
    std::vector<wchar_t> target(32768, L'\0');
    if (link->GetPath(target.data(), int(target.size()), nullptr, 0) != S_OK) {
        return QString();
    }
    return QString::fromWCharArray(target.data());
}

// Whether the shortcut's program is this verres.exe, whatever letter case or short name leads to it.
bool isThis(const std::optional<QString> &target, const QString &executable)
{
    if (!target || target->isEmpty()) {
        return false;
    }
    const std::optional<FileIdentity> mine = IdentityOf(executable);
    if (mine) {
        return IdentityOf(QDir::fromNativeSeparators(*target)) == mine;
    }
    return QDir::cleanPath(QDir::fromNativeSeparators(*target)).compare(executable, Qt::CaseInsensitive) == 0;
}

// The bytes of the installer's shortcut to executable, made by the shell's own link object and saved to memory, so
// that the file is written by the store's durable write. Throws EIniFileException naming file when the shell cannot
// make it.
QByteArray shortcutBytes(const QString &executable, const QString &file)
{
    ComPointer<IShellLinkW> link;
    ComPointer<IPersistStream> persist;
    ComPointer<IStream> memory;
    const std::wstring target = native(executable);
    const std::wstring folder = native(QFileInfo(executable).absolutePath());
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out())) ||
        FAILED(link->SetPath(target.c_str())) || FAILED(link->SetArguments(L"")) ||
        FAILED(link->SetWorkingDirectory(folder.c_str())) || FAILED(link->SetIconLocation(target.c_str(), 0)) ||
        FAILED(link->SetShowCmd(SW_SHOWNORMAL)) || FAILED(link->SetDescription(description)) ||
        FAILED(link->QueryInterface(IID_IPersistStream, persist.out())) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, reinterpret_cast<IStream **>(memory.out()))) ||
        FAILED(persist->Save(memory.get(), TRUE))) {
        throw EIniFileException(file);
    }
    STATSTG stat{};
    HGLOBAL global = nullptr;
    if (FAILED(memory->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(memory.get(), &global))) {
        throw EIniFileException(file);
    }
    const void *data = GlobalLock(global);
    if (!data) {
        throw EIniFileException(file);
    }
    const QByteArray bytes(static_cast<const char *>(data), qsizetype(stat.cbSize.QuadPart));
    GlobalUnlock(global);
    return bytes;
}

QString anotherProgram(const std::optional<QString> &target)
{
    return target && !target->isEmpty() ? QStringLiteral("une autre installation de Verres (%1)").arg(*target)
                                        : QStringLiteral("un autre programme");
}

const StartOutcome unavailable{StartChange::Unavailable,
                               QStringLiteral("Sous Windows, Verres ne se lance pas chaque jour à une heure choisie : "
                                              "il se lance à l'ouverture de la session.")};

} // namespace

Starts::Starts(const QString &programFolder, SessionPlaces places)
    : m_programFolder(programFolder), m_places(std::move(places))
{}

QString Starts::AutostartFile() const
{
    return shortcutFile(m_places);
}

QString Starts::DailyTimerFile() const
{
    return {};
}

StartsState Starts::State() const
{
    const ComScope com;
    StartsState state;
    const QString file = shortcutFile(m_places);
    const std::optional<QString> target = shortcutTarget(file);
    state.autostart = isThis(target, executableOf(m_programFolder));
    if (!state.autostart && standsThere(file)) {
        state.autostartOther = target.value_or(QString());
    }
    return state;
}

StartOutcome Starts::SetAutostart(bool on) const
{
    const ComScope com;
    const QString file = shortcutFile(m_places);
    if (file.isEmpty()) {
        return {StartChange::Unavailable,
                QStringLiteral("Windows ne donne pas le dossier Démarrage de la session : Verres ne peut pas s'y "
                               "ajouter ni s'en retirer.")};
    }
    const QString executable = executableOf(m_programFolder);
    const LockHold hold(file);
    const std::optional<QString> target = shortcutTarget(file);
    const bool exists = standsThere(file);

    if (!on) {
        if (isThis(target, executable)) {
            if (!DeleteFileW(native(file).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
                throw EIniFileException(file);
            }
        } else if (exists) {
            return {StartChange::LeftAlone, QStringLiteral("Le raccourci %1 lance %2 : il reste tel quel.")
                                                .arg(QDir::toNativeSeparators(file), anotherProgram(target))};
        }
        return {StartChange::Done, QStringLiteral("Verres ne se lance plus à l'ouverture de la session.")};
    }

    const bool other = exists && !isThis(target, executable);
    const QByteArray bytes = shortcutBytes(executable, file);
    // A user's profile always has its Startup folder; one given that is not there yet is made, as ./run's mkdir -p.
    QDir().mkpath(QFileInfo(file).absolutePath());
    ReplaceFileContents(file, [&](const QByteArray &) { return bytes; });
    QString message =
        QStringLiteral("Verres se lancera à chaque ouverture de session (%1).").arg(QDir::toNativeSeparators(file));
    if (other) {
        message +=
            QStringLiteral(" Le raccourci lançait %1 : il lance désormais celle-ci.").arg(anotherProgram(target));
    }
    return {StartChange::Done, message};
}

StartOutcome Starts::SetDailyTime(const QString &) const
{
    return unavailable;
}

StartOutcome Starts::RemoveDaily() const
{
    return unavailable;
}
