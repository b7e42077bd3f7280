#pragma once
// Paints a statistics page from its items: texts and captions at their baselines, each chart 50
// pixels below its caption with its legend to its right.

#include "stats/draw_record.h"

#include <QImage>
#include <QStringList>

class QFont;
class QPainter;

// The page on a white 24-bit image of the page's size at 3780 dots per metre; a null image when
// the size is not positive or the image cannot be allocated.
QImage paint_statistics_page(const StatisticsPage& items, int width, int height);
// The page's items on painter, whose device has the page's resolution.
void paint_statistics_items(QPainter& painter, const StatisticsPage& items);
// The height of a line of font on a page image, as its painter measures it.
int page_font_height(const QFont& font);
// The distance between the baselines of two lines of font on a page image.
int page_line_spacing(const QFont& font);
// The lines text breaks into so that none is wider than width on a page image: between words where
// it can, inside a word longer than a line. Never empty.
QStringList page_text_lines(const QString& text, const QFont& font, int width);
