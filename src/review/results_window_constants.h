#pragma once
// Constants shared by the parts of the results window: the column separator of its results export
// and the two greens of its sheet drawings.

#include <QColor>
#include <QString>

extern const QString csv_separator;   // ";"
extern const QColor color_dark_green; // (0, 107, 0)
extern const QColor color_green;      // (0, 250, 0)
