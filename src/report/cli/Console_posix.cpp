/*
 * Arguments come in and messages go out through Qt's conversions from and to the system's 8-bit
 * encoding; LeaveOwnConsole has nothing to close here.
 */
#include "Console.h"

#include <QFile>

QStringList ProgramArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QFile::decodeName(argv[i]));
    }
    return arguments;
}

void WriteToConsole(std::FILE *stream, const QString &text)
{
    if (!text.isEmpty()) {
        const QByteArray bytes = text.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
        std::fflush(stream);
    }
}

void LeaveOwnConsole() {}
