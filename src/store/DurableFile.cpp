#include "DurableFile.h"

#include "DurableFileNames.h"
#include "DurableFileTesting.h"
#include "DurableSystem.h"
#include "Errors.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Temporary files carry this mark so that the leftovers of a crash can be recognised and removed, and nothing else.
constexpr char temporaryMark[] = ".verres-tmp.";
constexpr qsizetype markLength = sizeof temporaryMark - 1;
// The longest file name that Linux's file systems (and NTFS, in UTF-16 units) take.
constexpr qsizetype maxNameLength = 255;
constexpr qsizetype suffixLength = 8;

std::function<quint32()> &temporarySuffixSource()
{
    static std::function<quint32()> source;
    return source;
}

} // namespace

// Cut where the mark and the suffix would take the whole past the longest name a folder holds, so that a file whose
// name is itself long enough can still be written. The cut never splits a UTF-8 character, and a name that fits in
// 255 UTF-8 bytes fits in 255 UTF-16 units too.
QByteArray TemporaryPrefix(const QByteArray &baseName)
{
    const qsizetype room = maxNameLength - 1 - markLength - suffixLength;
    qsizetype length = std::min(baseName.size(), room);
    while (length > 0 && length < baseName.size() && (uchar(baseName[length]) & 0xC0) == 0x80) {
        --length;
    }
    return '.' + baseName.first(length) + temporaryMark;
}

QByteArray TemporarySuffix()
{
    const quint32 value = temporarySuffixSource() ? temporarySuffixSource()() : QRandomGenerator::system()->generate();
    return QByteArray::number(value, 16).rightJustified(suffixLength, '0');
}

bool IsTemporaryName(QByteArrayView name)
{
    if (name.size() <= 1 + markLength + suffixLength || !name.startsWith('.') ||
        name.sliced(name.size() - suffixLength - markLength, markLength) != QByteArrayView(temporaryMark)) {
        return false;
    }
    const QByteArrayView suffix = name.last(suffixLength);
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void SetTemporarySuffixSource(std::function<quint32()> source)
{
    temporarySuffixSource() = std::move(source);
}

using namespace durable;

// The folder locks this thread holds, each with the number of its holders. A replacement made while its folder is
// held goes under that hold rather than waiting for it: a second lock of one folder would wait for the first forever.
class HeldLock
{
public:
    explicit HeldLock(const SystemPath &folder)
    {
        for (Held &held : heldLocks()) {
            if (isFolder(*held.folder, folder)) {
                ++held.holders;
                m_folder = held.folder.get();
                return;
            }
        }
        heldLocks().push_back({std::make_unique<LockedFolder>(folder), 1});
        m_folder = heldLocks().back().folder.get();
    }
    ~HeldLock()
    {
        auto &locks = heldLocks();
        const auto held =
            std::find_if(locks.begin(), locks.end(), [this](const Held &h) { return h.folder.get() == m_folder; });
        if (--held->holders == 0) {
            locks.erase(held);
        }
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    const LockedFolder &Folder() const { return *m_folder; }

private:
    struct Held
    {
        std::unique_ptr<LockedFolder> folder;
        int holders;
    };

    static std::vector<Held> &heldLocks()
    {
        static thread_local std::vector<Held> locks;
        return locks;
    }

    static bool isFolder(const LockedFolder &held, const SystemPath &folder)
    {
        if (held.Path() == folder) {
            return true;
        }
        try {
            return held.IsFolder(folder);
        } catch (const Refused &) {
            // A folder that cannot be told apart from it cannot be locked either: its own lock will say so.
            return false;
        }
    }

    const LockedFolder *m_folder = nullptr;
};

namespace {

std::optional<QByteArray> readRegularFile(const SystemPath &path, bool *missing = nullptr)
{
    const ReadHandle file(path);
    if (missing) {
        *missing = file.Missing();
    }
    const std::optional<qint64> size = file.RegularSize();
    if (!size) {
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(*size));
    char buffer[65536];
    for (;;) {
        const qint64 got = file.Read(buffer, sizeof buffer);
        if (got == 0) {
            return bytes;
        }
        if (got < 0) {
            return std::nullopt;
        }
        bytes.append(buffer, qsizetype(got));
    }
}

// What target holds, read under its folder's lock before replacing it; empty when it is missing. Whatever else
// stands there and cannot be read cannot be rewritten without losing it.
QByteArray readForReplacement(const SystemPath &target)
{
    bool missing = false;
    auto current = readRegularFile(target, &missing);
    if (!current && !missing) {
        throw Refused{};
    }
    return current ? std::move(*current) : QByteArray();
}

// Writes bytes to a fresh temporary file beside target, flushes it to disk, renames it over target and flushes the
// folder, so that after a crash target is either the old file or the new one. The new file takes the look of like
// when given, else that of the file it replaces, else the system's defaults for a new file.
void replaceDurably(const LockedFolder &folder, const SystemPath &target, const QByteArray &bytes,
                    const std::optional<FileLook> &like = std::nullopt,
                    NewFileAccess access = NewFileAccess::SystemDefault)
{
    const std::optional<FileLook> existing = ReplaceableLook(target);
    const std::optional<FileLook> look = like ? like : existing;
    const QByteArray prefix = TemporaryPrefix(BaseNameOf(target));
    folder.RemoveLeftovers();

    TemporaryFile temporary(folder);
    bool created = false;
    for (int attempt = 0; attempt < 16 && !created; ++attempt) {
        created = temporary.Create(prefix + TemporarySuffix(), look, access);
    }
    if (!created) {
        throw Refused{};
    }
    temporary.WriteAndClose(bytes);
    temporary.RenameOver(target);
    folder.Flush();
}

} // namespace

std::optional<QByteArray> ReadFileBytesIfChanged(const QString &fileName, const QByteArray &known)
{
    const SystemPath path = ToSystemPath(fileName);
    const ReadHandle file(path);
    const std::optional<qint64> size = file.RegularSize();
    if (!size) {
        return known.isEmpty() ? std::nullopt : std::optional<QByteArray>(QByteArray());
    }
    if (*size != known.size()) {
        return readRegularFile(path).value_or(QByteArray());
    }
    // On the path of every keystroke: read into a buffer one byte larger than the file, so that a single read
    // both fetches it and shows where it ends, and compare without building a copy.
    static thread_local std::vector<char> buffer;
    buffer.resize(std::size_t(*size) + 1);
    const qint64 got = file.Read(buffer.data(), qint64(buffer.size()));
    if (got == known.size() && std::memcmp(buffer.data(), known.constData(), std::size_t(got)) == 0) {
        return std::nullopt;
    }
    // Changed, or changing under our feet: read it all again from the start.
    return readRegularFile(path).value_or(QByteArray());
}

std::optional<QString> ReplacedFile(const QString &fileName)
{
    try {
        return FromSystemPath(FollowLinks(ToSystemPath(fileName)));
    } catch (const Refused &) {
        return std::nullopt;
    }
}

void ReplaceFileContents(const QString &fileName, const std::function<QByteArray(const QByteArray &)> &edit,
                         NewFileAccess access)
{
    try {
        const SystemPath target = FollowLinks(ToSystemPath(fileName));
        const HeldLock lock(FolderOf(target));
        replaceDurably(lock.Folder(), target, edit(readForReplacement(target)), std::nullopt, access);
    } catch (const Refused &) {
        throw EIniFileException(fileName);
    }
}

bool ArchiveAndReplace(const QString &fileName, const QString &archiveName,
                       const std::function<QByteArray(const QByteArray &contents)> &fresh)
{
    try {
        const SystemPath target = FollowLinks(ToSystemPath(fileName));
        const HeldLock lock(FolderOf(target));
        const QByteArray contents = readForReplacement(target);
        const std::optional<FileLook> look = LookOf(target);

        try {
            const SystemPath archive = FollowLinks(ToSystemPath(archiveName));
            // The archive goes beside the file, whose folder is locked already, unless a link sends one of them
            // elsewhere: then that folder is locked too.
            const HeldLock archiveLock(FolderOf(archive));
            replaceDurably(archiveLock.Folder(), archive, contents, look);
            if (readRegularFile(archive) != contents) {
                throw Refused{};
            }
        } catch (const Refused &) {
            throw EIniFileException(archiveName);
        }

        const QByteArray replacement = fresh(contents);
        try {
            replaceDurably(lock.Folder(), target, replacement);
        } catch (const Refused &) {
            return false;
        }
        return true;
    } catch (const Refused &) {
        throw EIniFileException(fileName);
    }
}

LockHold::LockHold(const QString &fileName)
{
    try {
        m_lock = std::make_unique<HeldLock>(FolderOf(FollowLinks(ToSystemPath(fileName))));
    } catch (const Refused &) {
        // Nothing is held: the writes made meanwhile take the lock themselves, and refuse as they always have.
    }
}

LockHold::~LockHold() = default;
