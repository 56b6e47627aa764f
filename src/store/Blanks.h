#pragma once

#include <QByteArrayView>

// The blanks that profile files and dates may carry around their texts: spaces and tabs, nothing else.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline QByteArrayView TrimBlanks(QByteArrayView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from])) {
        ++from;
    }
    while (to > from && IsBlank(text[to - 1])) {
        --to;
    }
    return text.sliced(from, to - from);
}
