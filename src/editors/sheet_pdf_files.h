#pragma once
// The PDF files that the editors write one per table row: the base name taken from the file the
// user chose, and one A4 sheet written to a file whole or not at all.

#include <QString>
#include <functional>
#include <optional>

class QPainter;

// The chosen name less a final ".pdf" in any letter case ("physics.pdf" and "physics" both give
// "physics"). Nothing when no name is left before the ending.
std::optional<QString> pdf_base_name(const QString& chosen);

// Writes a one-page PDF (A4, full page, 120 dpi) that draw paints into path, the sheet placed inside
// the printer's reach (place_sheet_on_printed_page). The file is replaced
// only when it was written whole; false otherwise.
bool write_sheet_pdf(const QString& path, const std::function<void(QPainter&)>& draw);
