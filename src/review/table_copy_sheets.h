#pragma once
// The sheets of a table saved under another name: their corrected images, box files and identity files
// brought beside the copy, so that it opens with its pictures, can be corrected on its own, and is
// joined with the day's results by Combine as a file whose rows know their scans.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

struct CopySheets {
    bool brought = false;    // the copy lies in another folder than the result file: its sheets were brought
    QStringList not_brought; // sheets whose files are missing, or another sheet's files already lie there
    bool disk_full = false;
};

// Brings beside the copy at copy_path the files that the sheets named (scanned file names) have in
// results_folder, never over another sheet's files; a sheet's image is the one ringed(image path) gives
// where that is not null. Nothing is brought when the copy lies in results_folder itself.
CopySheets bring_sheets_to_copy(const QString& results_folder, const QString& copy_path,
                                const QStringList& names,
                                const std::function<QImage(const QString&)>& ringed);
