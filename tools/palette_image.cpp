/*
 * Turns a picture into an indexed image in two passes over its pixels. The first pass gathers the
 * colours and builds the table: the exact set if it is small enough, otherwise the mean of each
 * box left after repeatedly splitting the box with the widest channel. The second reads the pixels
 * again and gives each the index of its nearest entry. The passes share only the table, so the
 * first is free to reorder its own pixel copy.
 */
#include "palette_image.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace gen {
namespace {

struct Box {
    std::vector<QRgb> pixels;

    int range(int channel) const
    {
        int lo = 255, hi = 0;
        for (QRgb c : pixels) {
            const int v = channelOf(c, channel);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Without the empty case, the starting values would give 0 - 255 = -255.
        return pixels.empty() ? 0 : hi - lo;
    }

    static int channelOf(QRgb c, int channel)
    {
        return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
    }

    // Needs at least one pixel, as it divides by the count. Adding n / 2 rounds to nearest: a sum
    // of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    QRgb mean() const
    {
        long r = 0, g = 0, b = 0;
        for (QRgb c : pixels) {
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
        const long n = long(pixels.size());
        return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    }
};

int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Weighted towards green as the eye is; keeps light blues apart.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

}  // namespace

QImage toPalette(const QImage &opaque, int colours)
{
    const QImage rgb = opaque.convertToFormat(QImage::Format_RGB32);

    std::vector<QRgb> all;
    all.reserve(size_t(rgb.width()) * size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            all.push_back(rgb.pixel(x, y) | 0xff000000u);
    std::vector<QRgb> distinct = all;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    QList<QRgb> table;
    // With an exact table each pixel later finds its own colour at distance 0, so nothing is lost.
    if (int(distinct.size()) <= colours) {
        table = QList<QRgb>(distinct.begin(), distinct.end());
    } else {
        // Cut on every pixel, not on distinct colours, so large areas of one
        // shade (the white ground) keep their exact colour.
        std::vector<Box> boxes(1);
        boxes[0].pixels = std::move(all);
        while (int(boxes.size()) < colours) {
            int best = -1, bestRange = 0, bestChannel = 0;
            for (int i = 0; i < int(boxes.size()); ++i)
                for (int ch = 0; ch < 3; ++ch) {
                    const int r = boxes[size_t(i)].range(ch);
                    // Strictly greater than a start of 0: a single-coloured box is never split,
                    // and ties go to the earlier box, then to red before green before blue.
                    if (r > bestRange) {
                        bestRange = r;
                        best = i;
                        bestChannel = ch;
                    }
                }
            if (best < 0)
                break;
            auto &px = boxes[size_t(best)].pixels;
            std::sort(px.begin(), px.end(), [bestChannel](QRgb a, QRgb b) {
                return Box::channelOf(a, bestChannel) < Box::channelOf(b, bestChannel);
            });
            // Split at the median, moved off a run of equal values so both
            // halves differ in the channel.
            size_t cut = px.size() / 2;
            // For 10 10 20 20 20 30 the cut starts at 3 and moves back to 2, so all the 20s land
            // in the upper half.
            const int v = Box::channelOf(px[cut], bestChannel);
            while (cut > 0 && Box::channelOf(px[cut - 1], bestChannel) == v)
                --cut;
            // The run reaches the front, so search upwards instead: 20 20 20 30 cuts at 3. A range
            // above 0 guarantees a larger value, so neither half is empty.
            if (cut == 0) {
                cut = px.size() / 2;
                while (cut < px.size() && Box::channelOf(px[cut], bestChannel) == v)
                    ++cut;
            }
            Box upper;
            upper.pixels.assign(px.begin() + long(cut), px.end());
            px.resize(cut);
            // Must come last: growing the vector may move the boxes and leave px dangling.
            boxes.push_back(std::move(upper));
        }
        for (const Box &b : boxes)
            table.push_back(b.mean());
        // Orders entries by packed colour value, as in the exact branch, not by the order of the
        // cuts.
        std::sort(table.begin(), table.end());
        table.erase(std::unique(table.begin(), table.end()), table.end());
    }

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
    indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
    for (int y = 0; y < rgb.height(); ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            int bestIndex = 0, bestDistance = INT_MAX;
            for (int i = 0; i < table.size(); ++i) {
                const int d = distance(c, table[i]);
                if (d < bestDistance) {
                    bestDistance = d;
                    bestIndex = i;
                }
            }
            // One byte per pixel, so an index must stay within 0 to 255; this is why colours may
            // not exceed 256.
            line[x] = uchar(bestIndex);
        }
    }
    return indexed;
}

}  // namespace gen
