/*
 * Cuts one final ".pdf" from a chosen path, so "a.pdf.pdf" gives "a.pdf".
 */
#include "editors/sheet_pdf_files.h"

#include <QFileInfo>

std::optional<QString> pdf_base_name(const QString& chosen) {
    const QString ending = QStringLiteral(".pdf");
    QString base = chosen;
    if (base.endsWith(ending, Qt::CaseInsensitive))
        base.chop(ending.size());
    // "dir/.pdf" leaves "dir/", which names no file.
    if (base.isEmpty() || QFileInfo(base).fileName().isEmpty())
        return std::nullopt;
    return base;
}
