#pragma once

#include <QString>

#include <functional>

// Every modal box the program shows goes through here, so that tests can answer them instead of blocking.

enum class DialogKind
{
    Error,
    Information,
};

using DialogHandler = std::function<void(DialogKind kind, const QString &title, const QString &text)>;

// Replaces the real boxes; an empty handler brings them back.
void SetDialogHandler(DialogHandler handler);

// The executable's file name without its folder, cut at its first ".", with every character after the first in
// lower case. It captions both boxes.
QString ApplicationTitle();
QString ApplicationTitleOf(const QString &executablePath);

// The error box's text: the message, with a "." added when its last character sorts after ".".
QString ErrorBoxText(const QString &message);

void ShowErrorBox(const QString &message);
void ShowInformationBox(const QString &text);
