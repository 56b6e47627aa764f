#include "StartFiles.h"

#include "starts/Templates.h"

#include <QList>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

const QString backslash = QStringLiteral("\\");
const QString shellPrefix = QStringLiteral(":/bin/sh -c 'exec \"$0\"' ");

// The template with every placeholder replaced by its value in turn, each over the whole text as it stands by then,
// and ending with one line feed: as desktop.sh's write_filled, which reads the template without its final line feeds
// and prints it with one.
QByteArray filled(QByteArrayView templateBytes, std::initializer_list<std::pair<QByteArrayView, QString>> values)
{
    QByteArray content = templateBytes.toByteArray();
    while (content.endsWith('\n')) {
        content.chop(1);
    }
    for (const auto &[placeholder, value] : values) {
        content.replace(placeholder, value.toUtf8());
    }
    return content + '\n';
}

// What [[:cntrl:]] matches in glibc's UTF-8 locales: C0, DEL and C1, and the line and paragraph separators.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

// The lines of a file as grep and sed read them: split at line feeds, with no empty line after the last one.
QList<QByteArrayView> linesOf(QByteArrayView file)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < file.size()) {
        qsizetype end = file.indexOf('\n', start);
        if (end < 0) {
            end = file.size();
        }
        lines.append(file.sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

bool StartablePath(QStringView path)
{
    return !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('%'));
}

QString DesktopExec(QStringView path)
{
    QString arg = path.toString();
    arg.replace(backslash, backslash + backslash);
    arg.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    arg.replace(QStringLiteral("`"), QStringLiteral("\\`"));
    arg.replace(QStringLiteral("$"), QStringLiteral("\\$"));
    arg = QLatin1Char('"') + arg + QLatin1Char('"');
    arg.replace(backslash, backslash + backslash);
    arg.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return arg;
}

QString DesktopString(QStringView text)
{
    return text.toString().replace(backslash, backslash + backslash);
}

std::optional<QString> PathOfDesktopExec(QStringView value)
{
    QString arg = value.toString();
    arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
    arg.replace(backslash + backslash, backslash);
    if (arg.size() < 2 || !arg.startsWith(QLatin1Char('"')) || !arg.endsWith(QLatin1Char('"'))) {
        return std::nullopt;
    }
    QString path;
    const QStringView quoted = QStringView(arg).sliced(1, arg.size() - 2);
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size()) {
            ++i;
        }
        path += quoted[i];
    }
    // Whatever DesktopExec could not have written is not one of its values.
    if (DesktopExec(path) != value) {
        return std::nullopt;
    }
    return path;
}

QString SystemdWord(QStringView text)
{
    QString word = text.toString();
    word.replace(backslash, backslash + backslash);
    word.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    word.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return QLatin1Char('"') + word + QLatin1Char('"');
}

QString SystemdExec(QStringView path)
{
    const bool refusedBySystemd = std::any_of(path.begin(), path.end(), [](QChar c) {
        return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\') || isControl(c);
    });
    return (refusedBySystemd ? shellPrefix : QStringLiteral(":")) + SystemdWord(path);
}

std::optional<QString> PathOfSystemdExec(QStringView value)
{
    QStringView word = value;
    if (word.startsWith(shellPrefix)) {
        word = word.sliced(shellPrefix.size());
    } else if (word.startsWith(QLatin1Char(':'))) {
        word = word.sliced(1);
    } else {
        return std::nullopt;
    }
    if (word.size() < 2 || !word.startsWith(QLatin1Char('"')) || !word.endsWith(QLatin1Char('"'))) {
        return std::nullopt;
    }
    word = word.sliced(1, word.size() - 2);
    QString path;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if ((word[i] == QLatin1Char('\\') || word[i] == QLatin1Char('%')) && i + 1 < word.size()) {
            ++i;
        }
        path += word[i];
    }
    // Either form starts the program: ./run run in a locale whose control characters are fewer may have chosen the
    // direct one.
    const QString direct = QLatin1Char(':') + SystemdWord(path);
    if (value != direct && value != shellPrefix + SystemdWord(path)) {
        return std::nullopt;
    }
    return path;
}

bool DailyTimeValid(QStringView text)
{
    const auto digit = [](QChar c, char last) { return c >= QLatin1Char('0') && c <= QLatin1Char(last); };
    if (text.size() != 5 || text[2] != QLatin1Char(':') || !digit(text[3], '5') || !digit(text[4], '9')) {
        return false;
    }
    return (digit(text[0], '1') && digit(text[1], '9')) || (text[0] == QLatin1Char('2') && digit(text[1], '3'));
}

QByteArray AutostartEntry(QStringView executable)
{
    return filled(embedded::AutostartEntry,
                  {{"@EXEC@", DesktopExec(executable)}, {"@TRYEXEC@", DesktopString(executable)}});
}

QByteArray DailyService(QStringView executable)
{
    return filled(embedded::DailyService, {{"@EXECSTART@", SystemdExec(executable)}});
}

QByteArray DailyTimer(QStringView time)
{
    return filled(embedded::DailyTimer, {{"@TIME@", time.toString()}});
}

bool HasLine(QByteArrayView file, QByteArrayView line)
{
    const QList<QByteArrayView> lines = linesOf(file);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

QList<QString> ValuesOf(QByteArrayView file, QByteArrayView key)
{
    QList<QString> values;
    for (const QByteArrayView line : linesOf(file)) {
        if (line.startsWith(key)) {
            values.append(QString::fromUtf8(line.sliced(key.size())));
        }
    }
    return values;
}

std::optional<QString> TimeOfTimer(QByteArrayView timer)
{
    // sed -n 's/^OnCalendar=\*-\*-\* \(.*\):00$/\1/p', read back as the shell reads a command's output: every line's
    // time, one a line, without the last line feeds. Two lines of times make no time.
    constexpr QByteArrayView prefix("OnCalendar=*-*-* ");
    constexpr QByteArrayView suffix(":00");
    QByteArray times;
    for (const QByteArrayView line : linesOf(timer)) {
        if (line.size() >= prefix.size() + suffix.size() && line.startsWith(prefix) && line.endsWith(suffix)) {
            const QByteArrayView time = line.sliced(prefix.size(), line.size() - prefix.size() - suffix.size());
            // sed's "." matches no byte that is not text in a UTF-8 locale.
            if (time.isValidUtf8()) {
                times += time.toByteArray() + '\n';
            }
        }
    }
    while (times.endsWith('\n')) {
        times.chop(1);
    }
    const QString time = QString::fromUtf8(times);
    if (!DailyTimeValid(time)) {
        return std::nullopt;
    }
    return time;
}
