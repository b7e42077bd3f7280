#pragma once
// A corrected sheet while the run is under way: its row, and its annotated image, box file and identity
// file written aside as unfinished copies. Nothing of the sheet replaces the files an earlier run left
// under its name until the run ends; then its earlier files go, its row is appended and its files are
// put in place, in that order, or nothing of it is done when its earlier files cannot all go.

#include "model/save_file.h"
#include "results/graded_sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class PendingSheet {
public:
    PendingSheet(const GradedSheet& graded, const QString& row, int report_index);

    const GradedSheet& graded() const { return graded_; }
    const QString& row() const { return row_; }
    int report_index() const { return report_index_; } // among the run's sheet reports

    // Writes one of the sheet's files aside (its image, box file and identity file, in that order); an
    // empty content, or one that cannot be written, leaves that file out. kSaved when written.
    SaveOutcome stage(const QString& path, const QByteArray& bytes);
    // Whether every earlier file under the sheet's name could be removed now.
    bool earlier_files_can_go() const;
    // Removes the earlier files under the sheet's name, the identity file first; when that one stays,
    // nothing else is removed. The paths still there afterwards.
    QStringList remove_earlier_files() const;
    // Puts the staged file for path in place; false when none was staged or it cannot be placed.
    bool put_in_place(const QString& path);
    // Removes every copy not yet put in place.
    void discard();

private:
    GradedSheet graded_;
    QString row_;
    int report_index_ = -1;
    std::vector<std::unique_ptr<UnfinishedCopy>> copies_;
};
