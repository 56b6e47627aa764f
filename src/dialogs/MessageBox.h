#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message box of the family goes through here, the daily window's and the report's alike, so that both say
// things the same way and tests can answer the boxes instead of blocking.

enum class DialogKind
{
    Error,
    Information,
    Question,
};

// Told of every box instead of showing it: its kind, its caption and its text as the user would read them.
using DialogHandler = std::function<void(DialogKind kind, const QString &title, const QString &text)>;
// Answers a question: true for "Oui".
using QuestionAnswerer = std::function<bool(const QString &title, const QString &text)>;

// Replaces the real boxes; an empty handler brings them back. While a handler is set, a question it is told of is
// answered "Non" unless an answerer says otherwise, so that a test never agrees to something by accident.
void SetDialogHandler(DialogHandler handler);
void SetQuestionAnswerer(QuestionAnswerer answerer);

// The executable's file name without its folder, cut at its first ".", with every character after the first in
// lower case. It captions the boxes that have no window of their own to name them.
QString ApplicationTitle();
QString ApplicationTitleOf(const QString &executablePath);

// The error box's text: the message, with a "." added when its last character sorts after ".". The original program
// ended its messages this way, and its users' scripts and habits expect it.
QString ErrorBoxText(const QString &message);

// A box over parent is captioned with that window's title and centred on it; one without a parent is captioned with
// ApplicationTitle() and centred on the screen.
void ShowErrorBox(const QString &message, QWidget *parent = nullptr);
void ShowInformationBox(const QString &text, QWidget *parent = nullptr);
// Asks a yes-or-no question, "Non" being the default button; true when the user answers "Oui".
bool AskQuestion(const QString &text, QWidget *parent = nullptr);
