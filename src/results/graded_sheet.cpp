#include "results/graded_sheet.h"

#include "model/regular_file.h"
#include "results/whole_file_write.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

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
    // The identity first: it alone could make a later merge take the sheet for another scan. While it
    // stays, the sheet's other files stay with it.
    const auto there = [](const QString& path) {
        const QFileInfo file(path);
        return file.exists() || file.isSymLink();
    };
    for (const QString& path : {sheet.identity_path(), sheet.image_path(), sheet.box_path()}) {
        if (!there(path) || QFile::remove(path))
            continue;
        left << path;
        if (path == sheet.identity_path()) {
            for (const QString& other : {sheet.image_path(), sheet.box_path()})
                if (there(other))
                    left << other;
            return left;
        }
    }
    return left;
}

namespace {

constexpr int kImage = 0; // the image's place among file_paths()

// The bytes of the image a sheet brings: its redrawn image, else its image file's; empty when that
// cannot be read.
QByteArray brought_image(const GradedSheet& sheet) {
    if (!sheet.redrawn_image.isEmpty())
        return sheet.redrawn_image;
    return read_regular_file(sheet.image_path(), std::numeric_limits<qint64>::max()).bytes;
}

// Whether the file at `target` holds what the sheet brings as its file k.
bool brings_same(const GradedSheet& sheet, int k, const QString& target) {
    if (k == kImage && !sheet.redrawn_image.isEmpty())
        return file_holds(target, sheet.redrawn_image);
    return files_alike(sheet.file_paths().at(k), target);
}

} // namespace

bool same_sheet_files(const GradedSheet& a, const GradedSheet& b) {
    const QStringList files_a = a.file_paths();
    const QStringList files_b = b.file_paths();
    for (int k = 0; k < files_a.size(); ++k) {
        const bool redrawn = k == kImage && !(a.redrawn_image.isEmpty() && b.redrawn_image.isEmpty());
        if (redrawn ? brought_image(a) != brought_image(b) : !files_alike(files_a.at(k), files_b.at(k)))
            return false;
    }
    return true;
}

bool sheet_fits(const GradedSheet& sheet, const GradedSheet& place) {
    // Every file the place could hold, the identity file also where the sheet brings none.
    const QStringList targets{place.image_path(), place.box_path(), place.identity_path()};
    for (int k = 0; k < targets.size(); ++k) {
        if (QFileInfo::exists(targets.at(k)) && !brings_same(sheet, k, targets.at(k)))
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
        const bool redrawn = k == kImage && !sheet.redrawn_image.isEmpty();
        switch (redrawn ? place_whole(sheet.redrawn_image, targets.at(k))
                        : copy_whole(sources.at(k), targets.at(k))) {
        case CopyOutcome::Copied:
            copy.copied << targets.at(k);
            break;
        case CopyOutcome::AlreadyThere:
            break;
        case CopyOutcome::SourceMissing:
        case CopyOutcome::TargetTaken:
        case CopyOutcome::Failed:
            ++copy.failed;
            copy.image_failed = copy.image_failed || k == kImage;
            break;
        case CopyOutcome::DiskFull:
            copy.disk_full = true;
            return copy;
        }
    }
    return copy;
}
