// Feeds stored inputs to a fuzz target without libFuzzer, so that the normal build replays the corpus and every
// crash found so far under its own sanitizers. Arguments are files or folders (read in name order).

#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int replay(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (!QFileInfo(path).isDir()) {
            replayed += replay(path);
            continue;
        }
        const QDir folder(path);
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            replayed += replay(folder.filePath(name));
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // A folder that has gone missing or empty would otherwise pass unnoticed.
    return replayed > 0 ? 0 : 1;
}
