#pragma once

#include <QString>

class QFileDialog;

// What the system's own file dialog is told in its own terms.

// Puts name, a file's name without its folder, into the dialog's name field, in the folder the dialog is showing.
// Qt would hand Windows' dialog the whole path with "/" between its names, which that dialog refuses as invalid
// characters when Enter is pressed; the dialogs of other systems take the path.
void SelectFileName(QFileDialog &dialog, const QString &name);
