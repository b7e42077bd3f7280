#include "review/sheet_image_files.h"

#include <QDir>
#include <QFileInfo>

bool is_file_in_folder(const QString& path, const QString& folder) {
    const QString canonical_folder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString name = file.fileName();
    if (canonical_folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return false;
    if (QFileInfo(file.absolutePath()).canonicalFilePath() != canonical_folder)
        return false;
    // A link in the folder may point out of it: the file written is the link's target.
    return !file.exists() || QFileInfo(file.canonicalFilePath()).absolutePath() == canonical_folder;
}

QString exported_sheet_name(const QString& corrected_image_path) {
    return corrected_image_path.split(QLatin1Char('/')).last() + QStringLiteral("_test.jpg");
}

QString proposed_export_folder(const QString& results_folder) {
    const QString folder = QDir::cleanPath(QFileInfo(results_folder).absoluteFilePath());
    const QFileInfo info(folder);
    if (info.fileName().isEmpty())
        return QDir(folder).filePath(QStringLiteral("images"));
    return QDir(info.absolutePath()).filePath(info.fileName() + QStringLiteral("_images"));
}
