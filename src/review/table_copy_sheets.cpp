/*
 * Brings the files of the named sheets from the results folder to the folder of a saved copy. Each
 * sheet passes the same steps in turn: its name is checked, its image redrawn if one is given, its
 * place tested, and its files copied. A sheet that fails a step is listed and the next one is
 * tried, but a full disk ends the run.
 */
#include "review/table_copy_sheets.h"

#include "results/annotated_image_file.h"
#include "results/graded_sheet.h"
#include "results/scan_identity.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString canonical_folder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has an empty canonical path; without the fallback two such
    // folders would compare as equal.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

CopySheets bring_sheets_to_copy(const QString& results_folder, const QString& copy_path,
                                const QStringList& names,
                                const std::function<QImage(const QString&)>& ringed) {
    CopySheets result;
    const QString copy_folder = QFileInfo(copy_path).absolutePath() + QLatin1Char('/');
    if (canonical_folder(copy_folder) == canonical_folder(results_folder))
        return result;
    result.brought = true;
    for (qsizetype k = 0; k < names.size(); ++k) {
        const QString& name = names.at(k);
        // Checked before the name is used to form any path.
        if (!is_plain_sheet_name(name)) {
            result.not_brought << name;
            continue;
        }
        GradedSheet sheet{results_folder, name};
        sheet.has_identity = read_scan_identity(sheet.identity_path()).has_value();
        if (const QImage image = ringed(sheet.image_path()); !image.isNull())
            sheet.redrawn_image = annotated_jpeg_bytes(image);
        const GradedSheet place = sheet.placed(copy_folder, name);
        if (!sheet_fits(sheet, place)) {
            result.not_brought << name;
            continue;
        }
        const SheetCopy copy = copy_sheet_files(sheet, place);
        if (copy.disk_full) {
            result.disk_full = true;
            // The sheet being copied is included: of 5 names, a disk full at k = 3 lists names 3
            // and 4.
            result.not_brought << names.mid(k);
            return result;
        }
        if (copy.failed > 0)
            result.not_brought << name;
    }
    return result;
}
