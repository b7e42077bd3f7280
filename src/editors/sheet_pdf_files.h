#pragma once
// The PDF files that the editors write one per table row: the base name taken from the file the
// user chose, and one A4 sheet written to a file whole or not at all.

#include "model/sheet_page.h"

#include <QString>
#include <functional>
#include <optional>

class QPainter;

// The chosen name less a final ".pdf" in any letter case ("physics.pdf" and "physics" both give
// "physics"). Nothing when no name is left before the ending.
std::optional<QString> pdf_base_name(const QString& chosen);

// write_sheet_pdf: one A4 sheet written whole or not at all.
