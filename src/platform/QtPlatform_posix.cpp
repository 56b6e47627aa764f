/*
 * Chooses Qt's platform through QT_QPA_PLATFORM, which Qt reads as the application object is
 * created: a choice made later has no effect.
 */
#include "QtPlatform.h"
#include "QtTranslation.h"

#include <QGuiApplication>
#include <QLibraryInfo>

namespace {

// Set for any platform list chosen here, even one that starts with a real display, so
// RunsWithoutDisplay also asks which platform started.
bool standInChosen = false;

} // namespace

void ChooseQtPlatform()
{
    const QByteArray chosen = QtPlatformFor(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!chosen.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", chosen);
        standInChosen = true;
    }
}

bool RunsWithoutDisplay()
{
    return standInChosen && qGuiApp && QGuiApplication::platformName() == QLatin1String("offscreen");
}

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void ChooseDrawingWithoutDisplay()
{
    // The offscreen platform has the system's fonts, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
