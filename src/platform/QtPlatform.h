#pragma once

#include <QByteArray>

// Which of Qt's platforms the programs run on. Both choose before their application object exists, so that a start
// from a terminal, the menu, autostart or the daily timer lands on the same one.

// What QT_QPA_PLATFORM must hold for a program started with these values of QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY; empty when it must stay as it is.
QByteArray QtPlatformFor(const QByteArray &requested, const QByteArray &x11Display, const QByteArray &waylandDisplay);

// Sets QT_QPA_PLATFORM from the environment by QtPlatformFor.
void ChooseQtPlatform();

// True once the application runs on the stand-in that ChooseQtPlatform falls back to with no display at all: it
// has no screen, so no window or box it shows would ever be seen.
bool RunsWithoutDisplay();

// For a command that draws (a PDF) but shows nothing: a platform with fonts that needs no display, chosen before the
// application object exists.
void ChooseDrawingWithoutDisplay();
