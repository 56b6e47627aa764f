#include "NativeDialog.h"

#include <QFileDialog>
#include <QUrl>

void SelectFileName(QFileDialog &dialog, const QString &name)
{
    // A relative URL reaches Windows' dialog as the name alone, which it puts in the folder it shows; Qt's own dialog
    // takes it as selectFile() would.
    dialog.selectUrl(QUrl::fromLocalFile(name));
}
