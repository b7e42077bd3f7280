#pragma once
// The corrected sheet images of a result file's folder: where one may be written back after an edit,
// and the names of the exported copies. They are read and written by the one reader and writer of
// annotated sheets, results/annotated_image_file.h.

#include <QString>

// Whether path names a file directly inside folder, "." and ".." and links resolved (a link to a file
// elsewhere is not inside).
bool is_file_in_folder(const QString& path, const QString& folder);

// The exported copy's name: the last "/" part of the corrected image's path, "_test" and ".jpg".
QString exported_sheet_name(const QString& corrected_image_path);

// What is made from folder but kept out of it: its name, "_" and name, in folder's parent (inside folder
// only for a folder at the root of a drive). Absolute, without a final "/".
QString name_beside_folder(const QString& folder, const QString& name);

// The folder first proposed for the exported copies: beside the result file's folder, named after it
// followed by "_images", so that the copies never lie among the corrected images (inside it only for a
// results folder at the root of a drive). Absolute, without a final "/".
QString proposed_export_folder(const QString& results_folder);
