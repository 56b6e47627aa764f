#pragma once

#include <QFont>
#include <QLabel>
#include <QLatin1String>

#include <utility>

class QAbstractItemModel;
class QFontMetrics;
class QTableView;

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

// A table of rows to read, chosen one at a time, that takes the keyboard without editing anything. Its rows are as
// high as a line of its pane's font, set once and never measured row by row: ten years are five hundred weeks.
QTableView *RowTable(QWidget *parent, const char *name, const QString &accessibleName, QAbstractItemModel *model);

// A caption on two lines, broken at the space nearest its middle, so that the columns stay narrow.
QString TwoLines(const QString &caption);

// How wide a column's caption is: its longest line.
int CaptionWidth(const QAbstractItemModel &model, int column, const QFontMetrics &metrics);
