#include "DurableFileNames.h"
#include "DurableFileTesting.h"

#include <QRandomGenerator>

#include <algorithm>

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
