#include "omr/pending_result_file.h"

#include <QFile>
#include <QFileInfo>

PendingResultFile::PendingResultFile(const QString& path)
    : path_(path), copy_(unfinished_copy_path(path)), had_earlier_(QFileInfo::exists(path)) {}

SaveOutcome PendingResultFile::place() {
    if (placed_)
        return SaveOutcome::kSaved;
    const SaveOutcome outcome = put_in_place(copy_, path_);
    placed_ = outcome == SaveOutcome::kSaved;
    failed_ = !placed_;
    return outcome;
}

SaveOutcome PendingResultFile::settle() {
    if (placed_ || failed_)
        return SaveOutcome::kSaved;
    if (had_earlier_) {
        discard();
        return SaveOutcome::kSaved;
    }
    return place();
}

void PendingResultFile::discard() {
    if (!placed_)
        QFile::remove(copy_);
}

EarlierResults PendingResultFile::earlier_results() const {
    if (!had_earlier_)
        return EarlierResults::kNone;
    return placed_ ? EarlierResults::kReplaced : EarlierResults::kKept;
}
