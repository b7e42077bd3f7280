#include "omr/pending_result_file.h"

#include <QFileInfo>

PendingResultFile::PendingResultFile(const QString& path)
    : copy_(path), had_earlier_(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {}

SaveOutcome PendingResultFile::start(const QByteArray& header) {
    // Unbuffered: a row that fails leaves nothing held back that would stop its cut below.
    if (const SaveOutcome created = copy_.create(QIODevice::WriteOnly | QIODevice::Unbuffered);
        created != SaveOutcome::kSaved)
        return created;
    const SaveOutcome written = copy_.write(header);
    if (written != SaveOutcome::kSaved)
        copy_.discard();
    return written;
}

SaveOutcome PendingResultFile::place() {
    if (placed_)
        return SaveOutcome::kSaved;
    const SaveOutcome outcome = copy_.put_in_place();
    placed_ = outcome == SaveOutcome::kSaved;
    return outcome;
}

SaveOutcome PendingResultFile::append(const QString& row) {
    QFile& file = copy_.file();
    if (!file.isOpen())
        return SaveOutcome::kFailed;
    const qint64 former_size = file.size();
    const SaveOutcome written = copy_.write(row.toUtf8() + '\n');
    // A torn row would be read as a sheet with answers missing: the file goes back to its rows.
    if (written != SaveOutcome::kSaved)
        file.resize(former_size);
    return written;
}

SaveOutcome PendingResultFile::finish() {
    if (const SaveOutcome finished = copy_.finish(); finished != SaveOutcome::kSaved)
        return finished;
    // Rows written through the placed file are in no file of the folder once something took its name.
    return copy_.still_in_place() ? SaveOutcome::kSaved : SaveOutcome::kNotAFile;
}

void PendingResultFile::discard() {
    if (!placed_)
        copy_.discard();
}

EarlierResults PendingResultFile::earlier_results() const {
    if (!had_earlier_)
        return EarlierResults::kNone;
    return placed_ ? EarlierResults::kReplaced : EarlierResults::kKept;
}
