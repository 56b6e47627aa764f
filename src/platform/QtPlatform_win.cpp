#include "QtPlatform.h"

// Windows has one window system, always there in a user's session: Qt's own choice is the right one.
void ChooseQtPlatform() {}

bool RunsWithoutDisplay()
{
    return false;
}
