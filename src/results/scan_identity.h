#pragma once
// Who a corrected sheet is: the fingerprint of the scanned file it was read from and its row as the
// run wrote it, kept beside its corrected image and box file as "<scan name>_corrected.scan". The run
// writes it once, when it grades the sheet; edits in the results window change the row and the image
// but never this file, so a merge can tell one scan graded twice from two scans that share a name or a
// reading, and a row corrected by hand from a row as read.

#include <QString>
#include <optional>

struct ScanIdentity {
    QString fingerprint; // "sha256:" and the hexadecimal digest of the scanned file's bytes
    QString graded_row;  // the sheet's row as the run wrote it, without its line end
};

// What a sheet's identity file is named by, after the scan's file name.
inline const QString kScanIdentitySuffix = QStringLiteral("_corrected.scan");

// The fingerprint of a scanned file's bytes as they are on disk; empty when it cannot be read.
QString scan_fingerprint(const QString& scan_path);

// The file's bytes: one "KEY:value" line each.
QByteArray scan_identity_text(const ScanIdentity& identity);
// Replaces the file at path through a save file; false when it cannot be written.
bool write_scan_identity(const QString& path, const ScanIdentity& identity);
// The identity a file holds; none when it is missing, unreadable or holds no fingerprint (as for every
// sheet graded before identities were kept).
std::optional<ScanIdentity> read_scan_identity(const QString& path);

// Whether two rows hold the same reading: ID, code, group and answers, the answers compared as the
// loader reads them. The page id, file name and link cell are left out, since a rewrite or a merge
// changes them without touching what was read.
bool same_row_reading(const QString& row_a, const QString& row_b);
