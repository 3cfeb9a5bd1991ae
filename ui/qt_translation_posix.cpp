#include "ui/qt_translation.h"

#include <QLibraryInfo>

namespace ui {

// The system's Qt keeps them with itself (Debian: qt6-translations-l10n).
QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

} // namespace ui
