#pragma once

#include <QByteArrayView>
#include <QString>

// The files hold 8-bit text. Windows wrote them in its ANSI code page (Windows-1252 for French), while a text editor
// on Linux saves UTF-8. A text that is valid UTF-8 and has non-ASCII bytes is taken as UTF-8, anything else as
// Windows-1252, so both kinds of file show the right accents.
QString DecodeAnsiText(QByteArrayView bytes);
