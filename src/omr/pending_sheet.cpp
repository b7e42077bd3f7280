#include "omr/pending_sheet.h"

#include <QFile>
#include <QFileInfo>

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

bool PendingSheet::earlier_files_can_go() const {
    if (!is_plain_sheet_name(graded_.name))
        return true;
    for (const QString& path : {graded_.identity_path(), graded_.image_path(), graded_.box_path()})
        if (!is_removable(path))
            return false;
    return true;
}

bool PendingSheet::remove_earlier_identity() const {
    if (!is_plain_sheet_name(graded_.name))
        return true;
    const QFileInfo there(graded_.identity_path());
    return (!there.exists() && !there.isSymLink()) || QFile::remove(graded_.identity_path());
}

bool PendingSheet::put_in_place(const QString& path) {
    for (const std::unique_ptr<UnfinishedCopy>& copy : copies_)
        if (copy->path() == path)
            return copy->put_in_place() == SaveOutcome::kSaved;
    return false;
}

void PendingSheet::discard() {
    for (const std::unique_ptr<UnfinishedCopy>& copy : copies_)
        copy->discard();
}
