/*
 * Decides by canonical paths whether an image lies in a folder, and makes the names of exported
 * copies and of what is placed beside a folder. Only the folder check needs things to exist on
 * disk; the names come from path text.
 */
#include "review/sheet_image_files.h"

#include <QDir>
#include <QFileInfo>

bool is_file_in_folder(const QString& path, const QString& folder) {
    const QString canonical_folder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString name = file.fileName();
    // The canonical path is empty for a folder that does not exist, so a missing folder holds no
    // file.
    if (canonical_folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return false;
    // The parent is resolved rather than the file, because a file still to be written has no
    // canonical path.
    if (QFileInfo(file.absolutePath()).canonicalFilePath() != canonical_folder)
        return false;
    // A link in the folder may point out of it: the file written is the link's target.
    return !file.exists() || QFileInfo(file.canonicalFilePath()).absolutePath() == canonical_folder;
}

QString exported_sheet_name(const QString& corrected_image_path) {
    return corrected_image_path.split(QLatin1Char('/')).last() + QStringLiteral("_test.jpg");
}

QString name_beside_folder(const QString& folder, const QString& name) {
    // Cleaning drops a final "/", without which the folder's name would read as empty: "/r/day/"
    // with "images" gives "/r/day_images".
    const QString cleaned = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QFileInfo info(cleaned);
    if (info.fileName().isEmpty())
        return QDir(cleaned).filePath(name);
    return QDir(info.absolutePath()).filePath(info.fileName() + QLatin1Char('_') + name);
}

QString proposed_export_folder(const QString& results_folder) {
    return name_beside_folder(results_folder, QStringLiteral("images"));
}
