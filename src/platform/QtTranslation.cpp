#include "QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator *LoadQtTranslation(const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // The programs speak French whatever the system's language: the file is named, not looked up by the locale.
    if (!translator->load(QStringLiteral("qtbase_fr"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
