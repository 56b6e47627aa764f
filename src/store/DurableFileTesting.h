#pragma once

#include <QtGlobal>

#include <functional>

// A seam of the durable-file layer for tests; the program never includes this header.

// Where the eight hex digits of temporary file names come from (the system's random generator when empty), so that a
// test can plant something under the next name and see it left alone.
void SetTemporarySuffixSource(std::function<quint32()> source);
