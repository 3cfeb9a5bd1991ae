#include "ui/look.h"

#include <QFontInfo>
#include <QImageReader>
#include <QWidget>

namespace ui {

namespace {

// The control that a screen's table names. A name that the screen lacks is a
// fault of the table: it stops a debug build (the sanitizer run is one).
QWidget *namedControl(QWidget *screen, const char *name,
                      Qt::FindChildOptions options = Qt::FindDirectChildrenOnly)
{
    auto *control = screen->findChild<QWidget *>(QLatin1StringView(name), options);
    Q_ASSERT_X(control, "a screen's table", name);
    return control;
}

} // namespace

void applyPlaces(QWidget *screen, std::span<const Place> places)
{
    for (const Place &place : places) {
        QWidget *control = namedControl(screen, place.name);
        if (!control)
            continue;
        const QRect r = place.pixels();
        control->setFixedSize(r.size());
        control->move(r.topLeft());
    }
}

void setTabChain(QWidget *screen, std::span<const char *const> names)
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        QWidget *control = namedControl(screen, name, Qt::FindChildrenRecursively);
        if (previous && control)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void applySpoken(QWidget *screen, std::span<const Spoken> spoken)
{
    for (const Spoken &s : spoken) {
        QWidget *control = namedControl(screen, s.name);
        if (!control)
            continue;
        if (s.accessibleName)
            control->setAccessibleName(QString::fromUtf8(s.accessibleName));
        if (s.description)
            control->setAccessibleDescription(QString::fromUtf8(s.description));
    }
}

void setClassicEdges(QPalette &palette)
{
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
}

namespace {

QString settledSerifFamily;   // empty until settled

} // namespace

QFont serifFont(qreal points, bool bold, bool italic, bool underline)
{
    QFont font(settledSerifFamily.isEmpty() ? QString::fromLatin1(kSerifFamily)
                                            : settledSerifFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void settleSerifFamily(QWidget *screen)
{
    const QString asked = QString::fromLatin1(kSerifFamily);
    for (QWidget *control : screen->findChildren<QWidget *>()) {
        QFont font = control->font();
        if (font.family() != asked)
            continue;
        // Asked with a font the screen draws, whose engine its text needs anyway.
        if (settledSerifFamily.isEmpty())
            settledSerifFamily = QFontInfo(font).family();
        if (settledSerifFamily.isEmpty() || settledSerifFamily == asked)
            return;   // no font at all, or Times New Roman itself
        font.setFamily(settledSerifFamily);
        control->setFont(font);
    }
}

QFont sansFont(qreal points, bool bold)
{
    QFont font(QString::fromLatin1(kSansFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QImage ownPicture(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace ui
