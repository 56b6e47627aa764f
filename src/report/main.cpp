#include "CommandLine.h"
#include "ReportForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    {
        QCoreApplication application(argc, argv);
        if (const auto status = RunCommandLine(arguments, QCoreApplication::applicationDirPath())) {
            return *status;
        }
    }
    int qtArgc = argc > 0 ? 1 : 0;
    char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QGuiApplication::setDesktopFileName(QStringLiteral("verres-bilan"));
    QApplication application(qtArgc, qtArgv);
    TReportForm form;
    form.show();
    return QApplication::exec();
}
