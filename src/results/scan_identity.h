#pragma once
// Who a corrected sheet is: the fingerprint of the scanned file it was read from and its row as the
// run wrote it, kept beside its corrected image and box file as its identity file (graded_sheet.h).
// The run takes an earlier identity file of the sheet's name away before it writes anything of the
// sheet, and writes the new one last; edits in the results window change the row and the image but
// never this file, so a merge can tell one scan graded twice from two scans that share a name or a
// reading, and a row corrected by hand from a row as read.

#include "model/save_file.h"
#include "results/graded_sheet.h"
#include "results/row_reading.h"

#include <QString>
#include <optional>

struct ScanIdentity {
    QString fingerprint; // "sha256:" and the hexadecimal digest of the scanned file's bytes
    QString graded_row;  // the sheet's row as the run wrote it, without its line end
};

// The most bytes an identity file is read from: a fingerprint and one row.
constexpr qint64 kLargestScanIdentityBytes = 1 << 20;

// The fingerprint of a scanned file's bytes as they are on disk; empty when it cannot be read.
// A pipe or a device is never waited on: it has none.
QString scan_fingerprint(const QString& scan_path);
// The same fingerprint of bytes already read.
QString scan_bytes_fingerprint(const QByteArray& bytes);

// The file's bytes: one "KEY:value" line each.
QByteArray scan_identity_text(const ScanIdentity& identity);
// Replaces the file at path through its unfinished copy; what became of it.
SaveOutcome write_scan_identity(const QString& path, const ScanIdentity& identity);
// The identity a file holds; none when it is missing, unreadable or holds no fingerprint (as for every
// sheet graded before identities were kept), and none when it is no regular file of at most
// kLargestScanIdentityBytes (a link, a pipe, a device or a huge file is never read).
std::optional<ScanIdentity> read_scan_identity(const QString& path);
