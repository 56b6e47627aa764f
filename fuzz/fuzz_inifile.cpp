// A profile file on a real file system, driven by a sequence of reads, writes, archivings and rewrites by another
// program (some keeping the file's size, which the change check must still see). After every step the file holds
// exactly what a plain edit of its previous bytes gives, every read agrees with a fresh reading of the file, and no
// temporary file is left behind. Runs in a folder of its own under $TMPDIR (a tmpfs such as /dev/shm is fastest).

#include "FuzzSupport.h"
#include "ProfileModel.h"
#include "store/IniFile.h"
#include "store/IntegerText.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

class Folder
{
public:
    Folder()
    {
        const QByteArray base = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray("/tmp");
        QByteArray pattern = base + "/verres-fuzz-XXXXXX";
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        m_path = QFile::decodeName(pattern);
    }
    ~Folder() { QDir(m_path).removeRecursively(); }

    QString File(const char *name) const { return m_path + QLatin1Char('/') + QLatin1String(name); }
    QStringList Entries() const
    {
        return QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QString m_path;
};

const Folder &folder()
{
    static const Folder made;
    return made;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void rewrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

// What a write takes: single-line texts, names that read back as written.
bool accepted(const IniWrite &write)
{
    for (const QByteArray *text : {&write.section, &write.key, &write.value}) {
        if (text->contains('\r') || text->contains('\n')) {
            return false;
        }
    }
    const QByteArray key = ProfileModel::Strip(write.key);
    return !write.section.contains(']') && !write.key.contains('=') && !key.startsWith(';') && !key.startsWith('[');
}

IniWrite takeWrite(FuzzInput &input)
{
    IniWrite write;
    write.section = input.Piece();
    write.key = input.Piece();
    write.value = input.Piece(true);
    return write;
}

// Writes through ini and checks the file against a plain edit of what it held: all of the writes, or, when one of
// them is refused, none.
void checkWrites(TIniFile &ini, const QString &path, const QList<IniWrite> &writes)
{
    const QByteArray before = contentsOf(path);
    IniDocument expected(before);
    bool valid = true;
    for (const IniWrite &write : writes) {
        valid = valid && accepted(write);
    }
    if (valid) {
        for (const IniWrite &write : writes) {
            expected.SetValue(write.section, write.key, write.value);
        }
    }
    try {
        ini.WriteValues(writes);
        FUZZ_CHECK(valid);
    } catch (const std::invalid_argument &) {
        FUZZ_CHECK(!valid);
    }
    FUZZ_CHECK(contentsOf(path) == expected.Bytes());
}

void checkArchive(TIniFile &ini, const QString &path, const QString &archive, const IniWrite &write)
{
    const QByteArray before = contentsOf(path);
    IniDocument fresh;
    if (accepted(write)) {
        fresh.SetValue(write.section, write.key, write.value);
    }
    bool handedTheArchive = false;
    try {
        const bool restarted = ini.ArchiveAndRestart(archive, [&](const IniDocument &archived) {
            handedTheArchive = archived.Bytes() == before;
            return QList<IniWrite>{write};
        });
        FUZZ_CHECK(restarted);
        FUZZ_CHECK(accepted(write));
        FUZZ_CHECK(contentsOf(path) == fresh.Bytes());
    } catch (const std::invalid_argument &) {
        FUZZ_CHECK(!accepted(write));
        FUZZ_CHECK(contentsOf(path) == before);
    }
    FUZZ_CHECK(handedTheArchive);
    FUZZ_CHECK(contentsOf(archive) == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString log = folder().File("Conso.ini");
    const QString archive = folder().File("Archive.ini");
    QFile::remove(log);
    QFile::remove(archive);

    FuzzInput input(data, size);
    if (input.Byte() % 2 == 1) {
        rewrite(log, input.Piece(true));
    }
    TIniFile ini(log);
    for (int step = 0; step < 24 && !input.Empty(); ++step) {
        switch (input.Byte() % 6) {
        case 0: {
            // Another program rewrites the file in place, often keeping its size.
            QByteArray bytes = input.Piece(true);
            if (input.Byte() % 2 == 0) {
                bytes = bytes.leftJustified(contentsOf(log).size(), ' ', true);
            }
            rewrite(log, bytes);
            break;
        }
        case 1:
            checkWrites(ini, log, {takeWrite(input)});
            break;
        case 2: {
            const IniWrite first = takeWrite(input);
            checkWrites(ini, log, {first, takeWrite(input)});
            break;
        }
        case 3: {
            const QByteArray section = input.Piece();
            const QByteArray key = input.Piece();
            const auto value = IniDocument(contentsOf(log)).Value(section, key);
            FUZZ_CHECK(ini.ReadString(section, key, "\n") == value.value_or("\n"));
            FUZZ_CHECK(ini.ReadInteger(section, key, 7) == IntegerTextOr(value.value_or(QByteArray()), 7));
            break;
        }
        case 4:
            FUZZ_CHECK(ini.Contents().Bytes() == contentsOf(log));
            break;
        case 5:
            checkArchive(ini, log, archive, takeWrite(input));
            break;
        }
        for (const QString &entry : folder().Entries()) {
            FUZZ_CHECK(entry == QLatin1String("Conso.ini") || entry == QLatin1String("Archive.ini"));
        }
    }
    return 0;
}
