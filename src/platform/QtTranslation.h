#pragma once

#include <QString>

// Qt's own words (its file dialog's columns and buttons, its menus of a text field, its questions) in French, as the
// rest of both programs is.

// The folder Qt's translations are read from: Qt's own on Linux, where Debian's qt6-translations-l10n puts them; the
// programs' own folder on Windows, where the package ships them beside the programs.
QString QtTranslationsFolder();

class QTranslator;

// Installs Qt's French translation (qtbase_fr.qm from folder) into the running application, before any window
// exists, so that every dialog Qt builds speaks French from the start. Answers the translator, which the application
// owns and which uninstalls itself when deleted; nothing, and Qt stays in English, when the file is missing or
// unreadable.
QTranslator *LoadQtTranslation(const QString &folder = QtTranslationsFolder());
