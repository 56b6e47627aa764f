#include "QtPlatform.h"
#include "QtTranslation.h"

#include <QCoreApplication>

// Windows has one window system, always there in a user's session: Qt's own choice is the right one.
void ChooseQtPlatform() {}

bool RunsWithoutDisplay()
{
    return false;
}

QString QtTranslationsFolder()
{
    // Qt's own translations folder is where Qt was built, not on the user's computer: the package puts qtbase_fr.qm
    // beside the programs.
    return QCoreApplication::applicationDirPath();
}

void ChooseDrawingWithoutDisplay()
{
    // Qt's own Windows platform draws with the system's fonts and shows nothing it is not asked to; the offscreen
    // one would look for fonts in Qt's folder, where the package has none.
}
