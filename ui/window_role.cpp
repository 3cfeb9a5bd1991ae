#include "ui/window_role.h"

#include "ui/screen.h"

#include <QAccessibleWidget>

namespace ui {

namespace {
// Asked for each class of an object from the most derived one up, so a
// screen's own class passes and its base class, Screen, answers.
QAccessibleInterface *screenAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(Screen::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}
} // namespace

void announceScreensAsWindows()
{
    static const bool installed = (QAccessible::installFactory(screenAccessible), true);
    Q_UNUSED(installed);
}

} // namespace ui
