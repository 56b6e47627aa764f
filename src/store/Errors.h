#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <exception>

// The failures the user gets to see. The message is the French text of the error box, ready to show.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// A write the system refused, for whatever reason: permissions, a read-only or full file system. The file is named
// as the system writes its paths, "C:\…\Conso.ini" on Windows.
class EIniFileException : public Exception
{
public:
    explicit EIniFileException(const QString &fileName)
        : Exception(QStringLiteral("Impossible d'écrire dans %1").arg(QDir::toNativeSeparators(fileName)))
    {}
};

// A text that should have been a date and is not.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
