#pragma once

#include <QFont>
#include <QLabel>
#include <QLatin1String>

#include <utility>

// The pieces every pane of the report is made of. Each control gets its object name, which is how tests and assistive
// technologies find it.

template <typename Widget, typename... Args> Widget *Named(QWidget *parent, const char *name, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A part's heading: bold and a little larger than the text under it.
inline QLabel *Heading(QWidget *parent, const char *name, const QString &text)
{
    auto *label = Named<QLabel>(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 1.15);
    }
    label->setFont(font);
    return label;
}

// A line of text that wraps, shown as the characters it holds.
inline QLabel *TextLine(QWidget *parent, const char *name)
{
    auto *label = Named<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A screen reader and the keyboard can reach and copy what it says.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
