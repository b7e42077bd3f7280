#pragma once
// Screenshots kept small: scaled down and written as PNG with a palette of the picture's own most
// frequent colours.

#include <QImage>
#include <QString>

// The image scaled to at most `width` pixels wide (never up), on at most 256 colours.
QImage palette_image(const QImage& image, int width);
// Writes the image as PNG through a save file; false when it was not written.
bool write_png(const QImage& image, const QString& path);
