/*
 * Starts programs through one process-wide function that SetProgramStarter can swap, and falls
 * back to a detached QProcess start while that function is empty.
 */
#include "Programs.h"

#include <QFileInfo>
#include <QProcess>

namespace {

ProgramStarter &starter()
{
    static ProgramStarter installed;
    return installed;
}

} // namespace

void SetProgramStarter(ProgramStarter newStarter)
{
    starter() = std::move(newStarter);
}

bool StartProgram(const QString &program)
{
    if (starter()) {
        return starter()(program);
    }
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}
