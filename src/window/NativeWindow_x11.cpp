#include "NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The name the running window manager gives itself (EWMH's check window), or empty when none says.
QByteArray windowManagerName(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        return {};
    }
    const auto property = [connection](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, name, type, 0, 64);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
        QByteArray value;
        if (reply && reply->type == type) {
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        }
        std::free(reply);
        return value;
    };
    const QByteArray check =
        property(screen->root, internAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t)) {
        return {};
    }
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return property(manager, internAtom(connection, "_NET_WM_NAME"), internAtom(connection, "UTF8_STRING"));
}

// Window managers that give the keyboard to a utility window as it maps. Others leave one where it opens without
// the focus, behind what the user was doing (Mutter, Weston's XWayland), or never let it take the keyboard at all.
bool focusesUtilityWindows(const QByteArray &windowManager)
{
    return windowManager == "Openbox" || windowManager == "Xfwm4";
}

} // namespace

void PlaceNativeWindow(QWidget *window, QPoint devicePixels)
{
    // Other platforms may answer for X11 too (the offscreen one does) without an X server behind them.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t *connection = x11->connection();
    // The window is asked of the person, at once: where a utility window would open out of reach of the keyboard,
    // it is an ordinary one, which keeps the fixed size, the close box alone and the empty title.
    if ((window->windowFlags() & Qt::WindowType_Mask) == Qt::Tool &&
        !focusesUtilityWindows(windowManagerName(connection))) {
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    }
    // Creates the native window at the place just given, so that showing it does not move it again.
    const auto id = xcb_window_t(window->winId());
    const quint32 position[] = {quint32(devicePixels.x()), quint32(devicePixels.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    if (window->windowTitle().isEmpty()) {
        // Qt hands the window manager the program's name for a window without a title; this one has none.
        const xcb_atom_t netWmName = internAtom(connection, "_NET_WM_NAME");
        const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    }
    xcb_flush(connection);
}
