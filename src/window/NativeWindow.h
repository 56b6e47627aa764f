#pragma once

#include <QPoint>

class QWidget;

// What Qt cannot say to the window system about a top-level window, said in the system's own terms: its place in
// the screen's own pixels, an empty title left empty (Qt shows the program's name instead), and on Windows a close
// box with no minimise or maximise box. On X11 a utility window becomes an ordinary one under a window manager that
// would open it without the keyboard's focus. Creates the native window; does nothing on a platform that has none of it
// (the offscreen one).
void PlaceNativeWindow(QWidget *window, QPoint devicePixels);
