/*
 * Encodes each image in memory as a complete one-image icon, takes that apart into directory entry
 * and payload, and joins the parts as one header, all entries, then all payloads in the same
 * order. Entries are kept byte for byte except for the offset. The target file is opened only
 * after every image has encoded, so an encoding error leaves it untouched.
 */
#include "ico_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

namespace gen {
namespace {

constexpr int kHeaderSize = 6;  // reserved, type 1, image count
constexpr int kEntrySize = 16;  // width, height, colours, reserved, planes, bits, size, offset

}  // namespace

QString writeIco(const QList<QImage> &images, const QString &path)
{
    QList<QByteArray> entries;
    QList<QByteArray> data;
    for (const QImage &image : images) {
        QByteArray single;
        QBuffer buffer(&single);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
            return writer.errorString();
        // The length test runs first, so the count at byte 4 and the 16-byte entry are read only
        // when they exist.
        if (single.size() < kHeaderSize + kEntrySize ||
            qFromLittleEndian<quint16>(single.constData() + 4) != 1)
            return QStringLiteral("Qt's ICO writer wrote no single image");
        const char *entry = single.constData() + kHeaderSize;
        const quint32 size = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        if (offset + size > quint32(single.size()))
            return QStringLiteral("Qt's ICO writer wrote a short file");
        entries.append(QByteArray(entry, kEntrySize));
        data.append(single.mid(offset, size));
    }

    QByteArray ico(kHeaderSize, '\0');
    qToLittleEndian<quint16>(1, ico.data() + 2);
    qToLittleEndian<quint16>(quint16(images.size()), ico.data() + 4);
    // Payloads begin after the whole directory: with three images the first one lies at 6 + 3 * 16
    // = 54.
    quint32 offset = kHeaderSize + kEntrySize * quint32(images.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        qToLittleEndian<quint32>(offset, entries[i].data() + 12);
        ico += entries[i];
        offset += quint32(data[i].size());
    }
    for (const QByteArray &bytes : data)
        ico += bytes;

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size())
        return file.errorString();
    return {};
}

}  // namespace gen
