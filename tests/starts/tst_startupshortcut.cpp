#include "TestSupport.h"
#include "starts/Starts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vector>
#include <windows.h>
// The shell's own headers, after the declarations of windows.h that they need.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

// The Startup folder's shortcut on Windows, as the settings make, read and remove it, against what the installer's
// CreateShortCut makes (packaging/windows/verres.nsi); under Wine, in folders of the test's own.
class TestStartupShortcut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shortcutIsTheInstallers();
    void thisInstallationWhateverTheSpelling_data();
    void thisInstallationWhateverTheSpelling();
    void anotherInstallationIsLeftAlone();
    void noDailyStartOnWindows();
    void installersShortcutIsThisInstallation();
};

namespace {

// What the shortcut's properties show: where it starts what, with which icon, under which words.
struct ShortcutFields
{
    QString target;
    QString arguments;
    QString workingDirectory;
    QString icon;
    int iconIndex = -1;
    QString description;
    int showCommand = 0;

    bool operator==(const ShortcutFields &) const = default;
};

char *toString(const ShortcutFields &f)
{
    return QTest::toString(QStringLiteral("%1 [%2] in %3, icon %4,%5, «%6», show %7")
                               .arg(f.target, f.arguments, f.workingDirectory, f.icon)
                               .arg(f.iconIndex)
                               .arg(f.description)
                               .arg(f.showCommand));
}

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

IShellLinkW *newLink()
{
    IShellLinkW *link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&link)))) {
        return nullptr;
    }
    return link;
}

std::optional<ShortcutFields> fieldsOf(const QString &file)
{
    IShellLinkW *link = newLink();
    IPersistFile *persist = nullptr;
    std::optional<ShortcutFields> fields;
    if (link && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist))) &&
        SUCCEEDED(persist->Load(native(file).c_str(), STGM_READ))) {
        std::vector<wchar_t> text(32768, L'\0');
        ShortcutFields read;
        const auto take = [&](HRESULT result, QString &into) {
            into = SUCCEEDED(result) ? QString::fromWCharArray(text.data()) : QStringLiteral("?");
        };
        const int size = int(text.size());
        take(link->GetPath(text.data(), size, nullptr, 0), read.target);
        take(link->GetArguments(text.data(), size), read.arguments);
        take(link->GetWorkingDirectory(text.data(), size), read.workingDirectory);
        take(link->GetIconLocation(text.data(), size, &read.iconIndex), read.icon);
        take(link->GetDescription(text.data(), size), read.description);
        link->GetShowCmd(&read.showCommand);
        fields = read;
    }
    if (persist) {
        persist->Release();
    }
    if (link) {
        link->Release();
    }
    return fields;
}

// A shortcut to target, as another program (or another installer) might have made it.
bool makeShortcut(const QString &file, const QString &target)
{
    IShellLinkW *link = newLink();
    IPersistFile *persist = nullptr;
    const bool made = link && SUCCEEDED(link->SetPath(native(target).c_str())) &&
                      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&persist))) &&
                      SUCCEEDED(persist->Save(native(file).c_str(), TRUE));
    if (persist) {
        persist->Release();
    }
    if (link) {
        link->Release();
    }
    return made;
}

// Whether something stands at path, asked of the system itself: Qt's file information takes a shortcut for a link
// to what it points at.
bool stands(const QString &path)
{
    return GetFileAttributesW(native(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder holding a verres.exe, and a Startup folder, of the test's own.
class Installation
{
public:
    Installation()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Programs/Verres")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Startup")));
        QFile program(Folder() + QStringLiteral("/verres.exe"));
        QVERIFY(program.open(QIODevice::WriteOnly));
    }

    QString Folder() const { return m_dir.path() + QStringLiteral("/Programs/Verres"); }
    QString Executable() const { return Folder() + QStringLiteral("/verres.exe"); }
    QString Shortcut() const { return m_dir.path() + QStringLiteral("/Startup/Verres.lnk"); }
    SessionPlaces Places() const { return {QProcessEnvironment(), m_dir.path() + QStringLiteral("/Startup")}; }

private:
    QTemporaryDir m_dir;
};

} // namespace

void TestStartupShortcut::initTestCase()
{
    QVERIFY(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
}

void TestStartupShortcut::cleanupTestCase()
{
    CoUninitialize();
}

// CreateShortCut "$SMSTARTUP\Verres.lnk" "$INSTDIR\verres.exe" "" "$INSTDIR\verres.exe" 0 SW_SHOWNORMAL ""
// "Vos verres du jour", in the folder $INSTDIR (its output folder then).
void TestStartupShortcut::shortcutIsTheInstallers()
{
    const Installation installation;
    const Starts starts(installation.Folder(), installation.Places());
    QVERIFY(!starts.State().autostart);
    QCOMPARE(starts.AutostartFile(), installation.Shortcut());

    const StartOutcome outcome = starts.SetAutostart(true);
    QCOMPARE(outcome.change, StartChange::Done);
    const QString program = QDir::toNativeSeparators(installation.Executable());
    const ShortcutFields expected{program,      QString(), QDir::toNativeSeparators(installation.Folder()),
                                  program,      0,         QStringLiteral("Vos verres du jour"),
                                  SW_SHOWNORMAL};
    QCOMPARE(fieldsOf(installation.Shortcut()).value_or(ShortcutFields()), expected);
    QVERIFY(starts.State().autostart);
    // Nothing else is left in the Startup folder, whose every file the session starts.
    QCOMPARE(QDir(QFileInfo(installation.Shortcut()).path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Verres.lnk")});

    QCOMPARE(starts.SetAutostart(false).change, StartChange::Done);
    QVERIFY(!stands(installation.Shortcut()));
    QVERIFY(!starts.State().autostart);
}

void TestStartupShortcut::thisInstallationWhateverTheSpelling_data()
{
    QTest::addColumn<bool>("upperCase");
    QTest::newRow("as the program knows its path") << false;
    // Windows' names ignore letter case: a shortcut typed by hand, or an installer given the folder in capitals.
    QTest::newRow("in capitals") << true;
}

void TestStartupShortcut::thisInstallationWhateverTheSpelling()
{
    QFETCH(bool, upperCase);
    const Installation installation;
    const QString target = upperCase ? installation.Executable().toUpper() : installation.Executable();
    QVERIFY(makeShortcut(installation.Shortcut(), target));

    const Starts starts(installation.Folder(), installation.Places());
    const StartsState state = starts.State();
    QVERIFY(state.autostart);
    QVERIFY(!state.autostartOther);
    QCOMPARE(starts.SetAutostart(false).change, StartChange::Done);
    QVERIFY(!stands(installation.Shortcut()));
}

// One Startup shortcut of that name fits: removing it for one installation leaves another's alone, and turning it
// on for this one takes the other's place, with a word.
void TestStartupShortcut::anotherInstallationIsLeftAlone()
{
    const Installation installation;
    const Installation other;
    QVERIFY(makeShortcut(installation.Shortcut(), other.Executable()));
    const QByteArray before = bytesOf(installation.Shortcut());

    const Starts starts(installation.Folder(), installation.Places());
    StartsState state = starts.State();
    QVERIFY(!state.autostart);
    QCOMPARE(state.autostartOther, QDir::toNativeSeparators(other.Executable()));
    const StartOutcome left = starts.SetAutostart(false);
    QCOMPARE(left.change, StartChange::LeftAlone);
    QVERIFY2(left.message.contains(QDir::toNativeSeparators(other.Executable())), qPrintable(left.message));
    QCOMPARE(bytesOf(installation.Shortcut()), before);

    const StartOutcome replaced = starts.SetAutostart(true);
    QCOMPARE(replaced.change, StartChange::Done);
    QVERIFY2(replaced.message.contains(QDir::toNativeSeparators(other.Executable())), qPrintable(replaced.message));
    state = starts.State();
    QVERIFY(state.autostart && !state.autostartOther);
}

void TestStartupShortcut::noDailyStartOnWindows()
{
    const Installation installation;
    const Starts starts(installation.Folder(), installation.Places());
    QVERIFY(!starts.State().dailyAvailable);
    QVERIFY(starts.DailyTimerFile().isEmpty());
    for (const StartOutcome &outcome : {starts.SetDailyTime(QStringLiteral("20:00")), starts.RemoveDaily()}) {
        QCOMPARE(outcome.change, StartChange::Unavailable);
        QVERIFY(!outcome.message.isEmpty());
    }
    QVERIFY(QDir(QFileInfo(installation.Shortcut()).path()).isEmpty());
}

// Run by tests/windows/e2e.sh once the real installer has run, given its folder and the Startup folder: the
// installer's shortcut reads as this installation's, is removed, and is made again with the same properties, for the
// uninstaller to remove.
void TestStartupShortcut::installersShortcutIsThisInstallation()
{
    const QString installed = qEnvironmentVariable("VERRES_INSTALLED");
    const QString startup = qEnvironmentVariable("VERRES_STARTUP");
    if (installed.isEmpty() || startup.isEmpty()) {
        QSKIP("run by tests/windows/e2e.sh after the installer");
    }
    const Starts starts(QDir::fromNativeSeparators(installed),
                        {QProcessEnvironment(), QDir::fromNativeSeparators(startup)});
    const QString shortcut = starts.AutostartFile();
    const std::optional<ShortcutFields> installers = fieldsOf(shortcut);
    QVERIFY(installers);
    QVERIFY(starts.State().autostart);

    QCOMPARE(starts.SetAutostart(false).change, StartChange::Done);
    QVERIFY(!stands(shortcut));
    QCOMPARE(starts.SetAutostart(true).change, StartChange::Done);
    QCOMPARE(fieldsOf(shortcut).value_or(ShortcutFields()), *installers);
}

QTEST_GUILESS_MAIN(TestStartupShortcut)
#include "tst_startupshortcut.moc"
