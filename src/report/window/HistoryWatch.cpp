#include "HistoryWatch.h"

#include "history/History.h"
#include "store/FileSystem.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>

THistoryWatch::THistoryWatch(const QString &programFolder, QObject *parent)
    : QObject(parent), m_folder(QDir(programFolder).absolutePath()), m_watcher(new QFileSystemWatcher(this)),
      m_delay(new QTimer(this))
{
    m_delay->setSingleShot(true);
    m_delay->setInterval(ChangeDelayMs);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &THistoryWatch::Noticed);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &THistoryWatch::Noticed);
    connect(m_delay, &QTimer::timeout, this, &THistoryWatch::Settled);
    WatchFiles();
}

void THistoryWatch::Noticed()
{
    // Not restarted by the changes that follow: a user typing without a pause is still shown every ChangeDelayMs.
    if (!m_delay->isActive()) {
        m_delay->start();
    }
}

void THistoryWatch::Settled()
{
    // Set before anything reads the files: a change from now on is told again, an earlier one is read.
    WatchFiles();
    emit Changed();
}

void THistoryWatch::WatchFiles()
{
    const QDir folder(m_folder);
    // Only what may be read: the system refuses to watch anything else, and Qt would say so on the console in
    // English, where the report's own warning already names the file in French.
    const auto watchable = [](const QString &path) { return MayRead(path); };
    if (m_watcher->directories().isEmpty() && folder.exists() && watchable(m_folder)) {
        m_watcher->addPath(m_folder);
    }
    // Every watch is set again, not only the lost ones: a file replaced while another program still held it open
    // keeps its watch on the old file, which nobody will write again.
    if (const QStringList watched = m_watcher->files(); !watched.isEmpty()) {
        m_watcher->removePaths(watched);
    }
    QStringList files;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (History::ReadsFile(name) && watchable(folder.filePath(name))) {
            files.append(folder.filePath(name));
        }
    }
    if (!files.isEmpty()) {
        m_watcher->addPaths(files);
    }
}
