#include "NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

void PlaceNativeWindow(QWidget *window, QPoint devicePixels)
{
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        return;
    }
    // Creates the native window, so that showing it keeps what is set here.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    // The form was designed with a close box alone: no minimise or maximise box, and no border to resize it by.
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE,
                      (style | WS_SYSMENU) & ~LONG_PTR(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // A tool window has no taskbar button and no place in Alt+Tab: when Windows keeps the foreground for the program
    // the user is typing in, it would stand there out of reach of the keyboard. With a button, which Windows flashes
    // then, and a place in Alt+Tab, the user reaches it; the window keeps its small caption and its close box alone.
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    // The window's outer corner in the screen's own pixels, as the form's Left and Top were, whatever the scale.
    SetWindowPos(hwnd, nullptr, devicePixels.x(), devicePixels.y(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (window->windowTitle().isEmpty()) {
        // Qt gives a window without a title the program's name; this one has none.
        SetWindowTextW(hwnd, L"");
    }
}
