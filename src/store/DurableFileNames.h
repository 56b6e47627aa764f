#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The names of the durable-file layer's temporary files, the same on every system, so that each system's layer
// recognises the leftovers of a crash the same way and nothing else.

// The start of a temporary name for a file named baseName (UTF-8): "." and the name, cut short so that the whole
// temporary name fits the longest name a folder holds.
QByteArray TemporaryPrefix(const QByteArray &baseName);

// Eight hex digits that, after the prefix, make a name no other write is using.
QByteArray TemporarySuffix();

// Whether a name in a folder is one of the layer's temporary files.
bool IsTemporaryName(QByteArrayView name);
