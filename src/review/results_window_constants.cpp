/*
 * Holds the one definition behind each extern constant of the header.
 */
#include "review/results_window_constants.h"

const QString csv_separator = QStringLiteral(";");
const QColor color_dark_green(0, 107, 0, 255);
const QColor color_green(0, 250, 0, 255);
