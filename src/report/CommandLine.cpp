#include "CommandLine.h"

std::optional<int> RunCommandLine(const QStringList &arguments, const QString &programFolder, const TClock &clock)
{
    Q_UNUSED(programFolder);
    Q_UNUSED(clock);
    if (arguments.size() <= 1) {
        return std::nullopt;
    }
    return 2;
}
