// The Windows icon file: several sizes of one picture in one .ico.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace gen {

// Writes the images into one .ico at path. Each image is encoded by Qt's own
// ICO writer (which puts one image in a file); this only joins their
// directories. Returns an error text, empty on success.
QString writeIco(const QList<QImage> &images, const QString &path);

}  // namespace gen
