/*
 * Keeps one graded sheet's staged copies and matches them by path to the three places its files
 * take. Staging comes first; placing then lends out pointers to copies this object still owns, so
 * it must outlive their use.
 */
#include "omr/pending_sheet.h"

PendingSheet::PendingSheet(const GradedSheet& graded, const QString& row, int report_index)
    : graded_(graded), row_(row), report_index_(report_index) {}

SaveOutcome PendingSheet::stage(const QString& path, const QByteArray& bytes) {
    if (bytes.isEmpty())
        return SaveOutcome::kFailed;
    auto copy = std::make_unique<UnfinishedCopy>(path);
    SaveOutcome outcome = copy->create();
    if (outcome == SaveOutcome::kSaved)
        outcome = copy->write(bytes);
    if (outcome == SaveOutcome::kSaved)
        outcome = copy->finish();
    if (outcome != SaveOutcome::kSaved)
        return outcome; // the copy goes with it
    copies_.push_back(std::move(copy));
    return SaveOutcome::kSaved;
}

PlacingSheet PendingSheet::placing() {
    PlacingSheet sheet;
    // A name with a folder part is never one of the folder's files: nothing of it is taken away.
    if (is_plain_sheet_name(graded_.name))
        sheet.earlier_identity = graded_.identity_path();
    for (const QString& path : {graded_.image_path(), graded_.box_path(), graded_.identity_path()}) {
        PlacingFile file{path, nullptr};
        // A path that was not staged, or whose staging failed, is still listed, with a null copy.
        // Were one path staged twice, the later copy would be taken.
        for (const std::unique_ptr<UnfinishedCopy>& copy : copies_)
            if (copy->path() == path)
                file.copy = copy.get();
        sheet.files.push_back(file);
    }
    return sheet;
}

void PendingSheet::discard() {
    for (const std::unique_ptr<UnfinishedCopy>& copy : copies_)
        copy->discard();
}
