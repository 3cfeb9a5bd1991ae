// The committed pictures as the screens use them: sizes, density, the icon's
// palette and opacity, and the places of the installation plan that the
// scheme screen's lines and buttons depend on.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QTest>

namespace {

QString assetPath(const QString &name) { return QStringLiteral(GAZ_ASSET_DIR "/") + name; }

QImage load(const QString &name)
{
    QImageReader reader(assetPath(name));
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("%s: %s", qPrintable(name), qPrintable(reader.errorString()));
    return image;
}

QByteArray bytesOf(const QString &name)
{
    QFile file(assetPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 be32(const QByteArray &b, int at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16
           | quint32(uchar(b[at + 2])) << 8 | quint32(uchar(b[at + 3]));
}

// White ground, allowing for JPEG noise.
bool isGround(QRgb c) { return qRed(c) >= 235 && qGreen(c) >= 235 && qBlue(c) >= 235; }

}  // namespace

class AssetFilesTest : public QObject {
    Q_OBJECT

private slots:
    void sizeAndFormat_data();
    void sizeAndFormat();
    void density_data();
    void density();
    void whiteGroundAtCorners_data();
    void whiteGroundAtCorners();
    void logoPngIsOpaquePalette();
    void planLineEndsOnDrawing_data();
    void planLineEndsOnDrawing();
    void planLeavesButtonAreasEmpty_data();
    void planLeavesButtonAreasEmpty();
};

void AssetFilesTest::sizeAndFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("logo png") << "logo.png" << QByteArray("png") << QSize(64, 64);
    QTest::newRow("separator") << "separator.png" << QByteArray("png") << QSize(371, 171);
    QTest::newRow("exhauster chart") << "exhauster_chart.jpg" << QByteArray("jpeg") << QSize(434, 450);
    QTest::newRow("installation plan") << "installation_plan.jpg" << QByteArray("jpeg") << QSize(817, 697);
}

void AssetFilesTest::sizeAndFormat()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QImageReader reader(assetPath(file));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

// The screens place pictures in pixels at 96 dpi; the files say so too.
void AssetFilesTest::density_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("separator") << "separator.png";
    QTest::newRow("exhauster chart") << "exhauster_chart.jpg";
    QTest::newRow("installation plan") << "installation_plan.jpg";
}

void AssetFilesTest::density()
{
    // Read from the file itself: a decoder reports 96 dpi for a file that
    // states no density at all.
    QFETCH(QString, file);
    const QByteArray bytes = bytesOf(file);
    double dpiX = 0, dpiY = 0;
    if (file.endsWith(".png")) {
        const int at = int(bytes.indexOf("pHYs"));
        QVERIFY2(at > 0, "no pHYs chunk");
        QCOMPARE(int(uchar(bytes[at + 12])), 1);  // unit: metre
        dpiX = be32(bytes, at + 4) * 0.0254;
        dpiY = be32(bytes, at + 8) * 0.0254;
    } else {
        QCOMPARE(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
        QCOMPARE(int(uchar(bytes[13])), 1);  // unit: inch
        dpiX = uchar(bytes[14]) << 8 | uchar(bytes[15]);
        dpiY = uchar(bytes[16]) << 8 | uchar(bytes[17]);
    }
    QCOMPARE(qRound(dpiX), 96);
    QCOMPARE(qRound(dpiY), 96);
}

void AssetFilesTest::whiteGroundAtCorners_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("logo") << "logo.png";
    QTest::newRow("separator") << "separator.png";
    QTest::newRow("exhauster chart") << "exhauster_chart.jpg";
    QTest::newRow("installation plan") << "installation_plan.jpg";
}

void AssetFilesTest::whiteGroundAtCorners()
{
    QFETCH(QString, file);
    const QImage image = load(file);
    QVERIFY(!image.isNull());
    const int r = image.width() - 1, b = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
        QVERIFY2(isGround(image.pixel(corner)),
                 qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
}

void AssetFilesTest::logoPngIsOpaquePalette()
{
    const QByteArray png = bytesOf("logo.png");
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR comes first: bit depth 8, colour type 3 (palette).
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(uchar(png[24])), 8);
    QCOMPARE(int(uchar(png[25])), 3);
    // No tRNS chunk: a palette entry with alpha would make the icon see-through.
    for (int at = 8; at + 8 <= png.size();) {
        const QByteArray type = png.mid(at + 4, 4);
        QVERIFY2(type != "tRNS", "logo.png has a transparency chunk");
        if (type == "IEND")
            break;
        at += 12 + int(be32(png, at));
    }

    const QImage logo = load("logo.png");
    QCOMPARE(logo.format(), QImage::Format_Indexed8);
    QVERIFY(logo.colorCount() <= 256);
    for (QRgb c : logo.colorTable())
        QCOMPARE(qAlpha(c), 255);
}

// The scheme screen's lines end at these picture pixels; each must land on
// the drawing (exhauster, outlet duct), not on the white ground beside it,
// within a few pixels either way.
void AssetFilesTest::planLineEndsOnDrawing_data()
{
    QTest::addColumn<QPoint>("end");
    QTest::newRow("red line: exhauster on the outlet duct") << QPoint(480, 616);
    QTest::newRow("green line: outlet duct below the column") << QPoint(312, 424);
}

void AssetFilesTest::planLineEndsOnDrawing()
{
    QFETCH(QPoint, end);
    const QImage plan = load("installation_plan.jpg");
    QVERIFY(!plan.isNull());
    constexpr int reach = 3;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint at = end + QPoint(dx, dy);
            QVERIFY2(!isGround(plan.pixel(at)),
                     qPrintable(QStringLiteral("white ground at %1,%2").arg(at.x()).arg(at.y())));
        }
}

// Areas of the plan that the scheme screen's buttons cover, in picture
// pixels: whatever is drawn there is hidden, so nothing may be.
void AssetFilesTest::planLeavesButtonAreasEmpty_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("under Закрыть") << QRect(QPoint(646, 232), QPoint(816, 281));
    QTest::newRow("under ДЫМОСОС") << QRect(QPoint(646, 290), QPoint(816, 336));
    QTest::newRow("between the buttons") << QRect(QPoint(646, 281), QPoint(816, 290));
}

void AssetFilesTest::planLeavesButtonAreasEmpty()
{
    QFETCH(QRect, area);
    const QImage plan = load("installation_plan.jpg");
    QVERIFY(!plan.isNull());
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!isGround(plan.pixel(x, y)))
                ++drawn;
    QVERIFY2(drawn == 0, qPrintable(QStringLiteral("%1 drawn pixels").arg(drawn)));
}

QTEST_MAIN(AssetFilesTest)
#include "asset_files_test.moc"
