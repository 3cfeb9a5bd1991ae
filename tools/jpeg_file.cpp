/*
 * Compresses an image to JPEG in memory, then writes the bytes to disk in one go. A fatal libjpeg
 * error goes to a callback that formats the message and jumps back into the writer, which returns
 * the text. The target is opened only after compression has succeeded, so a libjpeg error leaves
 * an existing file untouched.
 */
#include "jpeg_file.h"

#include <QByteArray>
#include <QFile>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace gen {
namespace {

struct ErrorManager {
    // Must stay the first member: libjpeg holds only a pointer to it, which onError casts back to
    // the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info)
{
    auto *err = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, err->message);
    // libjpeg expects error_exit not to return, and its default handler would end the process.
    std::longjmp(err->jump, 1);
}

}  // namespace

QString writeJpeg(const QImage &source, const QString &path, int quality)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);

    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return QString::fromLocal8Bit(err.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Has to follow jpeg_set_defaults, which resets the sampling factors.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.optimize_coding = TRUE;
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;  // dots per inch
    // Metres to inches: 3780 dots per metre * 0.0254 = 96.012, stored as 96.
    info.X_density = UINT16(std::lround(rgb.dotsPerMeterX() * 0.0254));
    info.Y_density = UINT16(std::lround(rgb.dotsPerMeterY() * 0.0254));

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
                         && file.write(reinterpret_cast<const char *>(buffer), qint64(size))
                                == qint64(size);
    std::free(buffer);
    return written ? QString() : file.errorString();
}

}  // namespace gen
