#pragma once
// Writing one file per table row under a progress dialog that can be cancelled: the loop shared by
// the editors' per-version and per-person sheets.

#include <QString>
#include <functional>

class QWidget;

struct PerRowExportResult {
    enum Outcome { kDone, kCancelled, kFailed };
    Outcome outcome = kDone;
    int written = 0;
    QString failed_path; // kFailed: the file that could not be written
};

// Writes rows 0..count-1 in order with write_row, which sets the path of its file and returns
// whether it was written. The progress dialog (label, cancel button text, range 0..count) shows
// the index of the row just written; a cancel is noticed after the file in hand is finished. The
// first file that cannot be written ends the run.
PerRowExportResult export_per_row(QWidget* parent, const QString& label, const QString& cancel_text,
                                  int count, const std::function<bool(int row, QString& path)>& write_row);
