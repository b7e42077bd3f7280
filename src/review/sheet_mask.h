#pragma once
// The click mask of a shown sheet: every answer box painted in a colour that codes its place in the
// box file, so that the pixel under a click names the box.

#include "results/box_file.h"

#include <QImage>
#include <QRgb>
#include <optional>

// The opaque colour of box index: red index % 256, green index / 256 % 256, blue 255 - index / 65536.
QRgb box_mask_color(int index);
// The box a mask pixel names (green * 256 + red); none for the background, 0 in red, green and blue.
std::optional<int> box_index_of(QRgb pixel);

// Clears mask to 0 and paints box k over the pixels x1 <= x < x2, y1 <= y < y2 in its colour, later
// boxes over earlier ones; a box whose lower bound is negative or not below its upper bound paints
// nothing, and pixels outside the mask are left out.
void paint_box_mask(QImage& mask, const BoxTable& boxes);

// The mask at the size the sheet is shown at, pixel by nearest pixel so that every pixel keeps a code;
// a null image for an empty size.
QImage mask_at_size(const QImage& mask, const QSize& size);
