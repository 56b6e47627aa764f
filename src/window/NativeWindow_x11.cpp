#include "NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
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

} // namespace

void PlaceNativeWindow(QWidget *window, QPoint devicePixels)
{
    // Other platforms may answer for X11 too (the offscreen one does) without an X server behind them.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t *connection = x11->connection();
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
