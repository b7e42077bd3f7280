#pragma once
// A graded sheet as it lies beside a result file: the scanned file's name, as its row names it, and the
// three files the run writes for it in the result file's folder (the annotated image, the box file and
// the identity file). The run writes them, Combine copies and compares them, the results window
// rewrites the image; their names are spelt here alone.

#include <QString>
#include <QStringList>

inline const QString kCorrectedImageSuffix = QStringLiteral("_corrected.jpg");
inline const QString kBoxFileSuffix = QStringLiteral("_corrected.vbx");
inline const QString kScanIdentitySuffix = QStringLiteral("_corrected.scan");

struct GradedSheet {
    QString folder; // the result file's folder, ending in "/"
    QString name;   // the scanned file's name with its extension, as the row's third field holds it

    QString image_path() const { return folder + name + kCorrectedImageSuffix; }
    QString box_path() const { return folder + name + kBoxFileSuffix; }
    QString identity_path() const { return folder + name + kScanIdentitySuffix; }
    // The three, in the order the run writes them.
    QStringList file_paths() const { return {image_path(), box_path(), identity_path()}; }
};

// A sheet name whose files can be made, copied or removed: no folder part and no "..".
bool is_plain_sheet_name(const QString& name);

// Takes away every file the sheet has beside its result file, the identity file first; the paths of
// those still there afterwards (none when all are gone or none was there).
QStringList remove_sheet_files(const GradedSheet& sheet);

// Whether path is a regular file (not a link, a folder, a pipe or a device) of at most max_bytes:
// one that can be read whole without waiting on a writer or filling the memory.
bool is_small_regular_file(const QString& path, qint64 max_bytes);
