#pragma once
// A graded sheet as it lies beside a result file: the scanned file's name, as its row names it, and the
// three files the run writes for it in the result file's folder (the annotated image, the box file and
// the identity file). The run writes them, Combine copies and compares them, the results window
// rewrites the image; their names are spelt here alone, and so is what a sheet's files are.

#include <QByteArray>
#include <QString>
#include <QStringList>

inline const QString kCorrectedImageSuffix = QStringLiteral("_corrected.jpg");
inline const QString kBoxFileSuffix = QStringLiteral("_corrected.vbx");
inline const QString kScanIdentitySuffix = QStringLiteral("_corrected.scan");

struct GradedSheet {
    QString folder; // the result file's folder, ending in "/"
    QString name;   // the scanned file's name with its extension, as the row's third field holds it
    // Whether the identity file is one of its files: false for a sheet graded before identity files were
    // kept, or whose identity file reads as none (scan_identity.h), which is then never brought along.
    bool has_identity = true;
    // The image a merge brings in place of the image file: that image with the answers ringed that the
    // merge gives the sheet's row from other rows. Empty: the image file as it lies.
    QByteArray redrawn_image;

    QString image_path() const { return folder + name + kCorrectedImageSuffix; }
    QString box_path() const { return folder + name + kBoxFileSuffix; }
    QString identity_path() const { return folder + name + kScanIdentitySuffix; }
    // The paths of its image, box file and identity file, in the order the run writes them; empty for
    // the identity file of a sheet that has none.
    QStringList file_paths() const;
    // The same sheet's files under another name in another folder, as a merge brings them there (the
    // files as they lie there, whatever image is brought).
    GradedSheet placed(const QString& other_folder, const QString& other_name) const;
};

// A sheet name whose files can be made, copied or removed: no folder part and no "..".
bool is_plain_sheet_name(const QString& name);

// Takes away every file the sheet has beside its result file, the identity file first (while that one
// stays, nothing else is taken); the paths of those still there afterwards (none when all are gone or
// none was there).
QStringList remove_sheet_files(const GradedSheet& sheet);

// Whether two sheets have the same files: each file of one is missing where the other's is, or both
// hold the same bytes (a redrawn image's bytes for its image).
bool same_sheet_files(const GradedSheet& a, const GradedSheet& b);

// Whether the sheet's files can be brought to `place` without replacing another sheet's: every file
// there is missing or already the same; an identity file there that the sheet does not bring would
// speak for another scan, so the place is taken.
bool sheet_fits(const GradedSheet& sheet, const GradedSheet& place);

struct SheetCopy {
    QStringList copied;        // the files made at the place, in order
    int failed = 0;            // files missing or unreadable, or another file already there
    bool image_failed = false; // the image is one of those
    bool disk_full = false;
};
// Copies the sheet's files to `place`, each whole or not at all and never over another file, a
// redrawn image written in place of the image file; stops at a full disk.
SheetCopy copy_sheet_files(const GradedSheet& sheet, const GradedSheet& place);
