#pragma once
// A corrected sheet while the run is under way: its row, and its annotated image, box file and identity
// file written aside as unfinished copies. Nothing of the sheet replaces the files an earlier run left
// under its name until the run ends and every sheet's copies are written and its earlier files can go;
// then its earlier identity file goes, the new result file takes its place and the sheet's files are put
// in place over the earlier ones, in that order.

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
    // Removes the earlier identity file under the sheet's name; false when it stays.
    bool remove_earlier_identity() const;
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
