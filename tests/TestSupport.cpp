#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

TDateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return WallClock(QDate(year, month, day), QTime(hour, minute, second));
}

ProgramFolder::ProgramFolder()
{
    QVERIFY(m_dir.isValid());
    // Reachable by the ordinary user some tests act as.
    MakeReachableByOrdinaryUser(m_dir.path());
}

QString ProgramFolder::Path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolder::File(const QString &name) const
{
    return Path() + name;
}

QByteArray ProgramFolder::Read(const QString &name) const
{
    QFile file(File(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

bool ProgramFolder::Exists(const QString &name) const
{
    return QFileInfo::exists(File(name));
}

void ProgramFolder::Write(const QString &name, const QByteArray &bytes) const
{
    QFile file(File(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList ProgramFolder::Entries() const
{
    return QDir(m_dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QMap<QString, QByteArray> Snapshot(const ProgramFolder &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : folder.Entries()) {
        files.insert(name, folder.Read(name));
    }
    return files;
}

QByteArray Crlf(const QByteArray &lines)
{
    QByteArray text = lines;
    return text.replace("\n", "\r\n");
}

QString FixturePath(const QString &name)
{
    return QStringLiteral(VERRES_FIXTURES "/") + name;
}

QByteArray Fixture(const QString &name)
{
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture %s", qPrintable(name));
    }
    return file.readAll();
}
