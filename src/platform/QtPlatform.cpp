#include "QtPlatform.h"

namespace {

// Qt ends the program (abort) when none of the platforms it is given can start; the stand-in always can.
const QByteArray standIn = QByteArrayLiteral("offscreen");

} // namespace

QByteArray QtPlatformFor(const QByteArray &requested, const QByteArray &x11Display, const QByteArray &waylandDisplay)
{
    if (!requested.isEmpty()) {
        return {};
    }
    // X11 first wherever it is there, XWayland included: there the window chooses its place and its empty title,
    // which native Wayland leaves to the compositor. Qt alone would pick Wayland under a Wayland session whenever
    // its plugin is installed, and a start from a terminal would then differ from one from the timer.
    if (!x11Display.isEmpty()) {
        return QByteArrayLiteral("xcb;wayland;") + standIn;
    }
    if (!waylandDisplay.isEmpty()) {
        return QByteArrayLiteral("wayland;") + standIn;
    }
    // No display at all (a terminal over ssh, a timer outside the session): the second start of a day needs none.
    return standIn;
}
