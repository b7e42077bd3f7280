#pragma once
// The corrected sheet images of a result file's folder: reading one, where one may be written back
// after an edit, and the names of the exported copies. They are written by the one writer of
// annotated sheets, omr/annotated_image_file.h.

#include <QImage>
#include <QString>

// The corrected image at path in 32-bit format with alpha, every pixel opaque; a null image when it
// cannot be read.
QImage load_sheet_image(const QString& path);

// Whether path names a file directly inside folder, "." and ".." and links resolved (a link to a file
// elsewhere is not inside).
bool is_file_in_folder(const QString& path, const QString& folder);

// The exported copy's name: the last "/" part of the corrected image's path, "_test" and ".jpg".
QString exported_sheet_name(const QString& corrected_image_path);

// The folder first proposed for the exported copies: beside the result file's folder, named after it
// followed by "_images", so that the copies never lie among the corrected images (inside it only for a
// results folder at the root of a drive). Absolute, without a final "/".
QString proposed_export_folder(const QString& results_folder);
