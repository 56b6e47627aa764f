#pragma once

#include "store/DateText.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A clock the test sets and moves by hand.
class FakeClock
{
public:
    explicit FakeClock(TDateTime now) : m_now(std::make_shared<TDateTime>(std::move(now))) {}

    TClock Clock() const
    {
        return [now = m_now, next = m_next] {
            const TDateTime reading = *now;
            if (*next) {
                *now = **next;
                next->reset();
            }
            return reading;
        };
    }
    void Set(const TDateTime &now)
    {
        *m_now = now;
        m_next->reset();
    }
    // The next reading gives now and every one after it gives next: a start-up that reads the clock just before
    // midnight, and the operations it calls that read it just after.
    void SetThenMove(const TDateTime &now, const TDateTime &next)
    {
        *m_now = now;
        *m_next = next;
    }

private:
    std::shared_ptr<TDateTime> m_now;
    std::shared_ptr<std::optional<TDateTime>> m_next = std::make_shared<std::optional<TDateTime>>();
};

TDateTime At(int year, int month, int day, int hour = 8, int minute = 0, int second = 0);

// A fresh program folder for one test, removed afterwards.
class ProgramFolder
{
public:
    ProgramFolder();

    QString Path() const; // with a trailing separator, as the window keeps it
    QString File(const QString &name) const;
    QByteArray Read(const QString &name) const;
    bool Exists(const QString &name) const;
    void Write(const QString &name, const QByteArray &bytes) const;
    // Every entry of the folder, hidden ones included.
    QStringList Entries() const;

private:
    QTemporaryDir m_dir;
};

// Every entry of the folder by name, with its bytes: compared before and after, it shows that nothing was written.
QMap<QString, QByteArray> Snapshot(const ProgramFolder &folder);

// File permissions mean nothing to root, and CI runs as root. While one of these lives, a root test process acts as
// an ordinary user (nobody), who owns the given folder, so that a refused write is really refused.
class ActAsOrdinaryUser
{
public:
    explicit ActAsOrdinaryUser(const QString &ownedFolder);
    ~ActAsOrdinaryUser();
    ActAsOrdinaryUser(const ActAsOrdinaryUser &) = delete;
    ActAsOrdinaryUser &operator=(const ActAsOrdinaryUser &) = delete;

private:
    bool m_switched = false;
};

// Lines in CRLF, the way the program writes a new file.
QByteArray Crlf(const QByteArray &lines);

// The bytes of a file under tests/fixtures.
QByteArray Fixture(const QString &name);
// The path of a file or folder under tests/fixtures.
QString FixturePath(const QString &name);

// A small tmpfs mounted over a folder, in a mount namespace private to the test process, so that a full disk or a
// read-only file system can be made real. Needs root; Usable() says whether it worked.
class ScratchFileSystem
{
public:
    explicit ScratchFileSystem(const QString &folder, const QByteArray &options = "size=256k");
    ~ScratchFileSystem();
    ScratchFileSystem(const ScratchFileSystem &) = delete;
    ScratchFileSystem &operator=(const ScratchFileSystem &) = delete;

    bool Usable() const { return m_mounted; }
    void MakeReadOnly();
    // Fills the file system up with a file named name; returns false if it could not.
    bool Fill(const QString &name);

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// A small vfat file system, as on a USB stick carried between computers, mounted over a folder in the test's private
// mount namespace: one that ignores letter case, so that "conso.ini" opens "Conso.ini". The kernel's driver on a loop
// device where the kernel has one, FUSE's (fusefat) otherwise. Needs root, mkfs.vfat (dosfstools) and one of the
// two; Usable() says whether it worked.
class CaseBlindFileSystem
{
public:
    explicit CaseBlindFileSystem(const QString &folder);
    ~CaseBlindFileSystem();
    CaseBlindFileSystem(const CaseBlindFileSystem &) = delete;
    CaseBlindFileSystem &operator=(const CaseBlindFileSystem &) = delete;

    bool Usable() const { return m_mounted; }

private:
    QTemporaryDir m_image;
    QByteArray m_folder;
    bool m_mounted = false;
};
