#include "results/graded_sheet.h"

#include "results/whole_file_write.h"

#include <QFile>
#include <QFileInfo>

QStringList GradedSheet::file_paths() const {
    return {image_path(), box_path(), has_identity ? identity_path() : QString()};
}

GradedSheet GradedSheet::placed(const QString& other_folder, const QString& other_name) const {
    return GradedSheet{other_folder, other_name, has_identity};
}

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

bool same_sheet_files(const GradedSheet& a, const GradedSheet& b) {
    const QStringList files_a = a.file_paths();
    const QStringList files_b = b.file_paths();
    for (int k = 0; k < files_a.size(); ++k) {
        if (!files_alike(files_a.at(k), files_b.at(k)))
            return false;
    }
    return true;
}

bool sheet_fits(const GradedSheet& sheet, const GradedSheet& place) {
    const QStringList sources = sheet.file_paths();
    // Every file the place could hold, the identity file also where the sheet brings none.
    const QStringList targets{place.image_path(), place.box_path(), place.identity_path()};
    for (int k = 0; k < targets.size(); ++k) {
        if (QFileInfo::exists(targets.at(k)) && !files_alike(sources.at(k), targets.at(k)))
            return false;
    }
    return true;
}

SheetCopy copy_sheet_files(const GradedSheet& sheet, const GradedSheet& place) {
    SheetCopy copy;
    const QStringList sources = sheet.file_paths();
    const QStringList targets = place.file_paths();
    for (int k = 0; k < sources.size(); ++k) {
        // A sheet graded before identity files were kept has none to bring.
        if (sources.at(k).isEmpty())
            continue;
        switch (copy_whole(sources.at(k), targets.at(k))) {
        case CopyOutcome::Copied:
            copy.copied << targets.at(k);
            break;
        case CopyOutcome::AlreadyThere:
            break;
        case CopyOutcome::SourceMissing:
        case CopyOutcome::TargetTaken:
        case CopyOutcome::Failed:
            ++copy.failed;
            break;
        case CopyOutcome::DiskFull:
            copy.disk_full = true;
            return copy;
        }
    }
    return copy;
}

bool is_small_regular_file(const QString& path, qint64 max_bytes) {
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink() && file.size() <= max_bytes;
}
