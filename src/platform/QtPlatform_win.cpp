#include "QtPlatform.h"

// Windows has one window system, always there in a user's session: Qt's own choice is the right one.
void ChooseQtPlatform() {}

bool RunsWithoutDisplay()
{
    return false;
}

void ChooseDrawingWithoutDisplay()
{
    // Qt's own Windows platform draws with the system's fonts and shows nothing it is not asked to; the offscreen
    // one would look for fonts in Qt's folder, where the package has none.
}
