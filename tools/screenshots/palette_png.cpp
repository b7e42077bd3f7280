#include "palette_png.h"

#include "model/save_file.h"

#include <QHash>
#include <QSaveFile>
#include <algorithm>

namespace {

// Colours are counted on 5 bits a channel, so that a gradient's near neighbours count as one.
QRgb coarse(QRgb colour) {
    return qRgb(qRed(colour) & 0xf8, qGreen(colour) & 0xf8, qBlue(colour) & 0xf8);
}

QList<QRgb> frequent_colours(const QImage& image, int count) {
    QHash<QRgb, qint64> seen;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++seen[coarse(line[x])];
    }
    QList<QPair<qint64, QRgb>> ranked;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        ranked << qMakePair(it.value(), it.key());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QRgb> colours;
    for (int i = 0; i < ranked.size() && i < count; ++i) {
        // The middle of the coarse cell, so that the colours it stands for are at most half a step off.
        const QRgb c = ranked.at(i).second;
        colours << qRgb(qMin(255, qRed(c) + 4), qMin(255, qGreen(c) + 4), qMin(255, qBlue(c) + 4));
    }
    return colours;
}

} // namespace

QImage palette_image(const QImage& image, int width) {
    QImage scaled = image.convertToFormat(QImage::Format_RGB32);
    if (scaled.width() > width)
        scaled = scaled.scaledToWidth(width, Qt::SmoothTransformation);
    return scaled.convertToFormat(QImage::Format_Indexed8, frequent_colours(scaled, 256),
                                  Qt::ThresholdDither);
}

bool write_png(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG", 0)) {
        file.cancelWriting();
        return false;
    }
    return commit_save_file(file);
}
