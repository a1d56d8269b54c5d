/*
 * Makes one pass over a premultiplied copy of the picture and settles a pixel by its alpha alone,
 * leaving the caller's image as it was.
 */
#include "pictures.h"

QImage OnKeyColour(const QImage& painted, QRgb key, QRgb edge)
{
    const QImage source = painted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(source.size(), QImage::Format_RGB32);
    constexpr int kOpaqueFrom = 128;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = in[x];
            const int alpha = qAlpha(pixel);
            if (alpha < kOpaqueFrom) {
                out[x] = key;
                continue;
            }
            // Premultiplied: the painted share is already weighted by alpha.
            const int rest = 255 - alpha;
            // Adding 127 before the division rounds to nearest: alpha 200 leaves a rest of 55, and
            // an edge channel of 154 then adds (8470 + 127) / 255 = 33.
            out[x] = qRgb(qRed(pixel) + (qRed(edge) * rest + 127) / 255,
                qGreen(pixel) + (qGreen(edge) * rest + 127) / 255, qBlue(pixel) + (qBlue(edge) * rest + 127) / 255);
        }
    }
    return result;
}
