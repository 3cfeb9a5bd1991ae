// asset_generator OUTPUT_DIR: redraws the program's pictures into OUTPUT_DIR
// (normally assets/). Run through the draw_assets target; see README.md.
#include "ico_file.h"
#include "jpeg_file.h"
#include "palette_image.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    QString error;
    if (qstrcmp(format, "jpeg") == 0) {
        error = gen::writeJpeg(image, path, quality);
    } else {
        QImageWriter writer(path, format);
        if (!writer.write(image))
            error = writer.errorString();
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "asset_generator: %s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    std::printf("wrote %s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    // The pictures need fonts and a raster engine, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: asset_generator OUTPUT_DIR\n");
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "asset_generator: %s does not exist\n", argv[1]);
        return 1;
    }

    // Quality 95: thin lines and 10 px captions show no ringing at 100 %.
    constexpr int jpegQuality = 95;

    const QImage logo = gen::toPalette(gen::drawLogo());
    bool ok = save(logo, out.filePath("logo.png"), "png");
    // The menu entry's icon in the sizes icon themes look for, and scalable.
    if (!out.exists("icons") && !out.mkdir("icons")) {
        std::fprintf(stderr, "asset_generator: cannot create %s\n",
                     qPrintable(out.filePath("icons")));
        return 1;
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = out.filePath(QStringLiteral("icons/%1.png").arg(size));
        ok = save(gen::toPalette(gen::drawLogo(size)), path, "png") && ok;
    }
    // The Windows window, taskbar and Start-menu icon, in the sizes Windows
    // picks from (small icons, large icons, the 256 px tile).
    QList<QImage> icoImages;
    for (const int size : {16, 24, 32, 48, 64, 256})
        icoImages.append(gen::toPalette(gen::drawLogo(size)));
    const QString icoPath = out.filePath("icons/gazoraschet.ico");
    if (const QString error = gen::writeIco(icoImages, icoPath); error.isEmpty()) {
        std::printf("wrote %s\n", qPrintable(icoPath));
    } else {
        std::fprintf(stderr, "asset_generator: %s: %s\n", qPrintable(icoPath), qPrintable(error));
        ok = false;
    }
    const QString svgPath = out.filePath("icons/scalable.svg");
    if (const QString error = gen::writeLogoSvg(svgPath); error.isEmpty()) {
        std::printf("wrote %s\n", qPrintable(svgPath));
    } else {
        std::fprintf(stderr, "asset_generator: %s: %s\n", qPrintable(svgPath), qPrintable(error));
        ok = false;
    }
    // A palette keeps the drawing exact to the eye and decodes in less than
    // half the time of full colour, which the input screen waits for.
    ok = save(gen::toPalette(gen::drawSeparator()), out.filePath("separator.png"), "png") && ok;
    ok = save(gen::drawExhausterChart(), out.filePath("exhauster_chart.jpg"), "jpeg",
              jpegQuality) && ok;
    ok = save(gen::drawInstallationPlan(), out.filePath("installation_plan.jpg"), "jpeg",
              jpegQuality) && ok;
    return ok ? 0 : 1;
}
