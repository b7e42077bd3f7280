/*
 * Paints each box in a colour that carries its index, so that a click is answered by reading one
 * pixel instead of searching rectangles. The painting and reading functions have to agree on the
 * coding, and resizing must not blend colours, or a pixel would name another box.
 */
#include "review/sheet_mask.h"

#include <algorithm>

QRgb box_mask_color(int index) {
    const unsigned k = unsigned(index);
    // Index 300 gives red 44 and green 1. Blue stays 255 below index 65536, which keeps box 0
    // apart from the background.
    return qRgba(int(k % 256), int(k / 256 % 256), int(255 - k / 65536 % 256), 255);
}

std::optional<int> box_index_of(QRgb pixel) {
    if (qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0)
        return std::nullopt;
    return qGreen(pixel) * 256 + qRed(pixel);
}

void paint_box_mask(QImage& mask, const BoxTable& boxes) {
    // The rows below are written as QRgb values, which needs 32 bits for each pixel.
    if (mask.format() != QImage::Format_ARGB32)
        mask = mask.convertToFormat(QImage::Format_ARGB32);
    mask.fill(0);
    const int width = mask.width();
    const int height = mask.height();
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const std::vector<int>& box = boxes[k];
        if (box.size() < 4)
            continue;
        // The table holds both x bounds before both y bounds.
        const int x1 = box[0], x2 = box[1], y1 = box[2], y2 = box[3];
        // A box still at four zeros stops here, as its bounds are equal.
        if (x1 < 0 || y1 < 0 || x1 >= x2 || y1 >= y2)
            continue;
        const QRgb colour = box_mask_color(int(k));
        for (int y = y1; y < std::min(y2, height); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
            for (int x = x1; x < std::min(x2, width); ++x)
                line[x] = colour;
        }
    }
}

QImage mask_at_size(const QImage& mask, const QSize& size) {
    if (size.isEmpty() || mask.isNull())
        return QImage();
    return mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
