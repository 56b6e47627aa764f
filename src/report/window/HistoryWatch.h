#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

// Follows the files the history is read from, in the program's folder, and tells when they change: a keystroke in
// the daily window, a day filled in from the command line, a roll-over, an editor's save.
//
// The program's writes replace a file by renaming a new one over it, which ends a watch on the file itself, while an
// editor may write in place, which a watch on the folder does not see. So the folder is watched for files that come,
// go or are replaced, each file the history reads is watched for writes in place, and those watches are set afresh
// after every change, on whatever file then bears the name. A burst of changes (a roll-over writes two files, typing
// writes the log at each key) is told once: Changed() comes ChangeDelayMs after the first change, and at most once in
// that time, whatever comes meanwhile.
class THistoryWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int ChangeDelayMs = 200;

    // Starts watching at once, so that a change made while the history is first read is told.
    THistoryWatch(const QString &programFolder, QObject *parent);

signals:
    // The files changed since the last time; their watches are already set again, so what a reader reads from now on
    // is either what it sees or told again.
    void Changed();

private:
    void Noticed();
    void Settled();
    void WatchFiles();

    QString m_folder;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_delay = nullptr;
};
