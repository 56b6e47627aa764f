/*
 * Runs TIniFile against real files, with a ProgramFolder made afresh in each test. The tests write
 * through TIniFile, then look at the raw bytes, the permission bits and the folder's entries, so
 * that a stray temporary file shows as well as a wrong value. Refusals go through expectRefused,
 * after which the caller checks that what stood there before is unchanged. Cases that need POSIX
 * permission bits, symbolic links or a scratch file system skip themselves where these cannot be
 * had.
 */
#include "TestSupport.h"
#include "store/Errors.h"
#include "store/IniFile.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The profile file on a real file system: durable, atomic replacements that never lose what was there.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileReadsAsDefaults();
    void valuesComeBackByteForByte();
    void newFileFollowsUmask_data();
    void newFileFollowsUmask();
    void replacementKeepsPermissionBits();
    void symbolicLinkIsWrittenThrough_data();
    void symbolicLinkIsWrittenThrough();
    void leftoversOfACrashAreRemoved();
    void everyReadSeesOtherWriters();
    void twoObjectsOnOneFileLoseNothing();
    void refusedWrite_data();
    void refusedWrite();
    void readOnlyFileSystemRefuses();
    void fullDiskRefusesThenRecovers();
};

// Why a write is refused.
enum class Refusal
{
    ReadOnlyFolder,
    // The folder stays writable here, and POSIX lets a rename replace a read-only file in such a
    // folder. The refusal must therefore come from heeding the log's own bits.
    ReadOnlyLog,
    LogIsAFolder,
    FolderIsGone,
};
// Lets a Refusal travel through a QTest column and QFETCH. The macro has to stand at global scope,
// which keeps the enum out of the unnamed namespace below.
Q_DECLARE_METATYPE(Refusal)

namespace {

// The mask drops the file type: 0100640 becomes 0640. A failed stat gives 0, which matches none of
// the modes expected here.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The message must name the path just as the caller gave it, with native separators. An exception
// of another type is not caught here and leaves the helper.
void expectRefused(TIniFile &ini, const QString &path)
{
    try {
        ini.WriteString("PARAM", "Month", "2");
        QFAIL("the write was not refused");
    } catch (const EIniFileException &error) {
        QCOMPARE(error.Message(), QStringLiteral("Impossible d'écrire dans %1").arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace

void TestIniFile::missingFileReadsAsDefaults()
{
    ProgramFolder folder;
    const TIniFile ini(folder.File("Conso.ini"));
    QCOMPARE(ini.ReadString("PARAM", "Date", {}), QByteArray());
    // -1 is no month, so it can only be the caller's default coming back.
    QCOMPARE(ini.ReadInteger("PARAM", "Month", -1), -1);
    QVERIFY(!folder.Exists("Conso.ini"));
}

void TestIniFile::valuesComeBackByteForByte()
{
    ProgramFolder folder;
    TIniFile ini(folder.File("Setup.ini"));
    QByteArray every;
    // 224 values, 0x20 to 0xFF, among them '=', ';', brackets and quotes. Control bytes stay out:
    // CR and LF would end the line in the file.
    for (int byte = 0x20; byte < 0x100; ++byte) {
        every += char(byte);
    }
    // The angle brackets keep the space, first of the bytes, off the edge of the value, so the
    // test does not depend on how outer blanks are treated.
    ini.WriteString("PARAM", "Bytes", "<" + every + ">");
    ini.WriteInteger("PARAM", "Tolerance", -12);
    QCOMPARE(ini.ReadString("PARAM", "Bytes", {}), "<" + every + ">");
    QCOMPARE(ini.ReadInteger("PARAM", "Tolerance", 3), -12);
    QCOMPARE(folder.Read("Setup.ini").first(9), QByteArray("[PARAM]\r\n"));
}

void TestIniFile::newFileFollowsUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    // The mode is 0666 without the mask's bits: 022 leaves 0644, 077 leaves 0600, 002 leaves 0664.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

void TestIniFile::newFileFollowsUmask()
{
    QFETCH(int, umask);
    QFETCH(int, mode);
    if (!IsPosixSystem()) {
        QSKIP("Windows keeps no POSIX permission bits: a file takes its folder's access control list");
    }
    ProgramFolder folder;
    // The mask belongs to the whole process, so it is put back before QCOMPARE, which can leave
    // the function early.
    const mode_t previous = ::umask(mode_t(umask));
    TIniFile(folder.File("Conso.ini")).WriteInteger("PARAM", "Month", 1);
    ::umask(previous);
    QCOMPARE(int(modeOf(folder.File("Conso.ini"))), mode);
}

void TestIniFile::replacementKeepsPermissionBits()
{
    if (!IsPosixSystem()) {
        QSKIP("Windows keeps no POSIX permission bits: a file takes its folder's access control list");
    }
    ProgramFolder folder;
    folder.Write("Conso.ini", "[PARAM]\r\nMonth=1\r\n");
    // 0640 is not what a new file gets under the common mask 022 (0644), so a replacement made
    // with fresh permissions would show.
    QVERIFY(::chmod(QFile::encodeName(folder.File("Conso.ini")).constData(), 0640) == 0);
    TIniFile(folder.File("Conso.ini")).WriteInteger("PARAM", "Month", 2);
    QCOMPARE(int(modeOf(folder.File("Conso.ini"))), 0640);
    QCOMPARE(folder.Read("Conso.ini"), QByteArray("[PARAM]\r\nMonth=2\r\n"));
}

void TestIniFile::symbolicLinkIsWrittenThrough_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("relative") << QByteArray("data/real.ini") << true;
    // A marker, since the folder's path is not known until the test itself runs.
    QTest::newRow("absolute") << QByteArray("<abs>") << true;
    // The folder data exists but the file does not: the write has to create it there, not put a
    // plain file in the link's place.
    QTest::newRow("dangling") << QByteArray("data/new.ini") << false;
}

void TestIniFile::symbolicLinkIsWrittenThrough()
{
    QFETCH(QByteArray, target);
    QFETCH(bool, targetExists);
    ProgramFolder folder;
    QVERIFY(QDir(folder.Path()).mkdir("data"));
    if (target == "<abs>") {
        target = QFile::encodeName(folder.File("data/real.ini"));
    }
    const QString targetPath = target.startsWith('/') ? QFile::decodeName(target) : folder.File(target);
    if (targetExists) {
        // Both spellings come down to data/real.ini, the name folder.Write takes relative to the
        // folder.
        folder.Write(QFileInfo(targetPath).fileName().prepend("data/"), "[PARAM]\r\nMonth=1\r\n");
    }
    if (!MakeSymbolicLink(target, folder.File("Conso.ini"))) {
        QVERIFY2(!IsPosixSystem(), "symlink() failed");
        QSKIP("this Windows user may not make symbolic links");
    }

    TIniFile(folder.File("Conso.ini")).WriteInteger("PARAM", "Month", 2);

    QVERIFY(QFileInfo(folder.File("Conso.ini")).isSymLink());
    QCOMPARE(TIniFile(targetPath).ReadInteger("PARAM", "Month", -1), 2);
    QCOMPARE(folder.Entries(), QStringList({"Conso.ini", "data"}));
}

void TestIniFile::leftoversOfACrashAreRemoved()
{
    ProgramFolder folder;
    folder.Write("Conso.ini", "[PARAM]\r\nMonth=1\r\n");
    // Cut off in the middle of a key, as a killed write would leave it. The ending is eight
    // lowercase hexadecimal digits; the two names kept below differ from that form in their
    // letters or only in case.
    folder.Write(".Conso.ini.verres-tmp.0badf00d", "[PARAM]\r\nMon");
    // Another file's leftover goes too: a month's archive, killed while written, is never written again.
    folder.Write(".Conso2009-1.ini.verres-tmp.0badf00d", "[PARAM]\r\nMonth=2\r\n[01/01/2");
    // Files that merely look alike belong to someone else.
    folder.Write(".Conso.ini.verres-tmp.notours", "keep");
    folder.Write(".Setup.ini.verres-tmp.0BADF00D", "keep");

    TIniFile(folder.File("Conso.ini")).WriteInteger("PARAM", "Month", 2);

    QCOMPARE(folder.Entries(),
             QStringList({".Conso.ini.verres-tmp.notours", ".Setup.ini.verres-tmp.0BADF00D", "Conso.ini"}));
}

void TestIniFile::everyReadSeesOtherWriters()
{
    ProgramFolder folder;
    TIniFile ini(folder.File("Conso.ini"));
    ini.WriteString("12/01/2009", "Wine", "1");
    QCOMPARE(ini.ReadString("12/01/2009", "Wine", {}), QByteArray("1"));

    // Another program rewrites the file in place with the same size and timestamps, as a quick editor might:
    // a cache keyed on size or time would miss it.
    const FileTimes before(folder.File("Conso.ini"));
    // One digit for another keeps the length, so the size gives nothing away.
    QByteArray edited = folder.Read("Conso.ini").replace("Wine=1", "Wine=7");
    QFile file(folder.File("Conso.ini"));
    // ReadWrite does not truncate: the bytes are overwritten in the same file, where a replacement
    // would have made a new one.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(edited), edited.size());
    file.close();
    // Only after close, which flushes the buffered bytes and would otherwise move the modification
    // time again.
    QVERIFY(before.Restore());

    QCOMPARE(ini.ReadString("12/01/2009", "Wine", {}), QByteArray("7"));
}

void TestIniFile::twoObjectsOnOneFileLoseNothing()
{
    ProgramFolder folder;
    TIniFile first(folder.File("Conso.ini"));
    TIniFile second(folder.File("Conso.ini"));
    // Both objects were made before this write. The second must keep Month when it adds Date, and
    // the first must keep Date when it adds Stop Date; new keys go at the end of their section.
    first.WriteString("PARAM", "Month", "1");
    QCOMPARE(second.ReadString("PARAM", "Month", {}), QByteArray("1"));
    second.WriteString("PARAM", "Date", "12/01/2009");
    first.WriteString("PARAM", "Stop Date", "12/01/2009");
    QCOMPARE(folder.Read("Conso.ini"), Crlf("[PARAM]\nMonth=1\nDate=12/01/2009\nStop Date=12/01/2009\n"));
}

void TestIniFile::refusedWrite_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("read-only folder") << Refusal::ReadOnlyFolder;
    QTest::newRow("read-only log in a writable folder") << Refusal::ReadOnlyLog;
    QTest::newRow("log is a folder") << Refusal::LogIsAFolder;
    QTest::newRow("folder is gone") << Refusal::FolderIsGone;
}

void TestIniFile::refusedWrite()
{
    QFETCH(Refusal, refusal);
    ProgramFolder folder;
    const QByteArray original = "[PARAM]\r\nMonth=1\r\n";
    const QByteArray folderPath = QFile::encodeName(folder.Path());
    QString path = folder.File("Conso.ini");
    // In these two cases a readable log holding Month=1 exists, so reading must still give 1 after
    // the refusal; in the others the default -1 comes back.
    const bool readOnly = refusal == Refusal::ReadOnlyFolder || refusal == Refusal::ReadOnlyLog;
    switch (refusal) {
    case Refusal::ReadOnlyFolder:
        if (!IsPosixSystem()) {
            QSKIP("a read-only folder is an access control list on Windows, which this test does not set");
        }
        folder.Write("Conso.ini", original);
        QVERIFY(::chmod(folderPath.constData(), 0555) == 0);
        break;
    case Refusal::ReadOnlyLog:
        folder.Write("Conso.ini", original);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        break;
    case Refusal::LogIsAFolder:
        QVERIFY(QDir(folder.Path()).mkdir("Conso.ini"));
        break;
    case Refusal::FolderIsGone:
        // The folder gone is never made, and the comparison of entries below shows that the write
        // did not make it either.
        path = folder.File("gone/Conso.ini");
        break;
    }
    const QStringList entriesBefore = folder.Entries();
    {
        // Permission bits do not hold root back, so a run as root would not be refused in the
        // read-only cases without this.
        const ActAsOrdinaryUser user(folder.Path());
        TIniFile ini(path);
        expectRefused(ini, path);
        QCOMPARE(ini.ReadInteger("PARAM", "Month", -1), readOnly ? 1 : -1);
    }
    ::chmod(folderPath.constData(), 0755);
    QCOMPARE(folder.Entries(), entriesBefore);
    if (readOnly) {
        QCOMPARE(folder.Read("Conso.ini"), original);
    }
}

void TestIniFile::readOnlyFileSystemRefuses()
{
    ProgramFolder folder;
    // Declared after folder, hence destroyed before it, while the folder still exists.
    ScratchFileSystem disk(folder.Path());
    if (!disk.Usable()) {
        QSKIP("needs root and a private mount namespace");
    }
    folder.Write("Conso.ini", "[PARAM]\r\nMonth=1\r\n");
    disk.MakeReadOnly();
    TIniFile ini(folder.File("Conso.ini"));
    expectRefused(ini, folder.File("Conso.ini"));
    QCOMPARE(folder.Read("Conso.ini"), QByteArray("[PARAM]\r\nMonth=1\r\n"));
}

void TestIniFile::fullDiskRefusesThenRecovers()
{
    ProgramFolder folder;
    ScratchFileSystem disk(folder.Path());
    if (!disk.Usable()) {
        QSKIP("needs root and a private mount namespace");
    }
    // A log big enough that its copy cannot fit once the disk is full.
    QByteArray log = "[PARAM]\r\nMonth=1\r\n";
    // Each day adds 40 bytes, so the log comes to 18 + 28 × 40 = 1138 bytes.
    for (int day = 1; day <= 28; ++day) {
        log += "[" + QByteArray::number(day).rightJustified(2, '0') + "/02/2009]\r\nBeer=0\r\nWine=2\r\nAlcool=0\r\n";
    }
    folder.Write("Conso.ini", log);
    QVERIFY(disk.Fill("filler"));

    TIniFile ini(folder.File("Conso.ini"));
    expectRefused(ini, folder.File("Conso.ini"));
    QCOMPARE(folder.Read("Conso.ini"), log);
    // The copy that did not fit must leave no partial file behind.
    QCOMPARE(folder.Entries(), QStringList({"Conso.ini", "filler"}));

    QVERIFY(QFile::remove(folder.File("filler")));
    // The same object that was refused must write again once there is room, with no need to be
    // made anew.
    ini.WriteString("PARAM", "Month", "2");
    QCOMPARE(ini.ReadInteger("PARAM", "Month", -1), 2);
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
