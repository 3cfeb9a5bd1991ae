// Qt's own words in the user's language: a field's context menu, the
// buttons of Qt's standard dialogs. The program's own texts are Russian
// whatever the setting; Qt's follow the user, as in every other program.
#pragma once

#include <QString>

class QCoreApplication;

namespace ui {

// Loads Qt's translation for the user's interface language and installs it
// in the application; returns the file loaded. Under English, the language
// Qt is written in, or a language without a translation, loads none and
// returns an empty path.
QString installQtTranslation(QCoreApplication &app);

// Where this system keeps Qt's translations (qt_translation_posix.cpp,
// qt_translation_windows.cpp).
QString qtTranslationsFolder();

} // namespace ui
