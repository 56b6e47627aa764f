/*
 * Selects the name through Qt's own selectFile(), with no URL in between.
 */
#include "NativeDialog.h"

#include <QFileDialog>

void SelectFileName(QFileDialog &dialog, const QString &name)
{
    dialog.selectFile(name);
}
