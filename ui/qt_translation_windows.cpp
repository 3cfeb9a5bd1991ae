#include "ui/qt_translation.h"

#include <QCoreApplication>

namespace ui {

// The installer puts them beside the program, as it does Qt's DLLs.
QString qtTranslationsFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/translations"); }

} // namespace ui
