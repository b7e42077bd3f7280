#include "results/graded_sheet.h"

#include <QFile>
#include <QFileInfo>

bool is_plain_sheet_name(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

QStringList remove_sheet_files(const GradedSheet& sheet) {
    QStringList left;
    if (!is_plain_sheet_name(sheet.name))
        return left;
    // The identity first: it alone could make a later merge take the sheet for another scan.
    for (const QString& path : {sheet.identity_path(), sheet.image_path(), sheet.box_path()}) {
        const QFileInfo file(path);
        if (!file.exists() && !file.isSymLink())
            continue;
        if (!QFile::remove(path))
            left << path;
    }
    return left;
}

bool is_small_regular_file(const QString& path, qint64 max_bytes) {
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink() && file.size() <= max_bytes;
}
