#pragma once

#include <QByteArray>
#include <QString>

// The floor of a keystroke's storage work: one durable replacement of a file, by the system's own calls and nothing
// else (the bytes to a temporary file, flushed, renamed over the file, and the folder flushed where the system has
// that).
class DurableFloor
{
public:
    DurableFloor(const QString &folder, const QString &path);
    ~DurableFloor();
    DurableFloor(const DurableFloor &) = delete;
    DurableFloor &operator=(const DurableFloor &) = delete;

    void Replace(const QByteArray &bytes);

private:
    QString m_path;
    QString m_temporary;
    qintptr m_folder = -1;
};
