/*
 * Carries a run's result file through one UnfinishedCopy: start, an append per row, then finish,
 * each handing back the copy's outcome so that the caller decides whether to go on.
 */
#include "omr/pending_result_file.h"

#include <QFileInfo>

// A link whose target is gone fails exists, which follows links, so isSymLink makes it count as
// earlier too.
PendingResultFile::PendingResultFile(const QString& path)
    : copy_(path), had_earlier_(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {}

SaveOutcome PendingResultFile::start(const QByteArray& header) {
    if (const SaveOutcome created = copy_.create(); created != SaveOutcome::kSaved)
        return created;
    const SaveOutcome written = copy_.write(header);
    if (written != SaveOutcome::kSaved)
        copy_.discard();
    return written;
}

SaveOutcome PendingResultFile::append(const QString& row) {
    return copy_.write(row.toUtf8() + '\n');
}

SaveOutcome PendingResultFile::finish() {
    return copy_.finish();
}

void PendingResultFile::discard() {
    copy_.discard();
}

EarlierResults PendingResultFile::earlier_results() const {
    if (!had_earlier_)
        return EarlierResults::kNone;
    return copy_.placed() ? EarlierResults::kReplaced : EarlierResults::kKept;
}
