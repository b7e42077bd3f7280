/*
 * Runs write_row row by row and turns the way the loop ends into an outcome; the progress dialog
 * is owned here and goes away on each return.
 */
#include "editors/ui/per_row_export.h"

#include "model/ui/prompts.h"

PerRowExportResult export_per_row(QWidget* parent, const QString& label, const QString& cancel_text,
                                  int count, const std::function<bool(int row, QString& path)>& write_row) {
    PerRowExportResult result;
    std::unique_ptr<prompts::Progress> progress =
        prompts::current().progress(parent, label, cancel_text, 0, count);
    progress->set_value(0);
    for (int row = 0; row < count; ++row) {
        QString path;
        if (!write_row(row, path)) {
            result.outcome = PerRowExportResult::kFailed;
            result.failed_path = path;
            return result;
        }
        ++result.written;
        // With a count of 3 the bar gets 0, 0, 1, 2 and reaches 3 only after the loop.
        progress->set_value(row);
        if (progress->was_canceled()) {
            result.outcome = PerRowExportResult::kCancelled;
            return result;
        }
    }
    progress->set_value(count);
    return result;
}
