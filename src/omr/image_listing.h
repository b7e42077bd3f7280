#pragma once
// The scanned images of a folder that a correction run takes, in the order it takes them.

#include "model/regular_file.h"

#include <QString>
#include <QStringList>

// Whether a file name ends in ".png", ".bmp", ".jpg" or ".jpeg", in any letter case.
bool is_scanned_image_name(const QString& file_name);
// Whether a file name is of a kind a scanner may write that the run does not read: ".tif", ".tiff" or
// ".pdf", in any letter case.
bool is_unread_scan_name(const QString& file_name);

// The most bytes a scan file may have: an uncompressed image of the most pixels a run reads
// (kLargestScanPixels), four bytes each, fits.
constexpr qint64 kLargestScanBytes = qint64(1) << 30;
// Whether a listed scan may be opened: a regular file (after following a link) of at most
// kLargestScanBytes. A pipe named like a scan would hold the run for ever.
FileFit scan_file_fit(const QString& path);

// A folder of scans as a run finds it.
struct ScanFolder {
    bool exists = false;
    bool listable = false; // its entries can be read; a folder without that right lists nothing
    QStringList images;    // as list_scanned_images gives them
    QStringList unread;    // the files of kinds that are not read, in the same order
};
// Warns "Cannot find the input directory" when the folder does not exist.
ScanFolder list_scan_folder(const QString& folder);

// The names (without folder) of the folder's visible entries named as scanned images, sorted by
// comparing their characters as they stand: capitals before small letters, "b10" before "b9". Pipes,
// devices and links to them are among them, for the run to name them as passed over; folders and links
// to nowhere are not.
// Empty, with the warning "Cannot find the input directory", when the folder does not exist.
QStringList list_scanned_images(const QString& folder);

// The number of scanned images in the folder; 0 when the folder does not exist.
int count_scanned_images(const QString& folder);
