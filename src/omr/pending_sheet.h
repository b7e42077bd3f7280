#pragma once
// A corrected sheet while the run is under way: its row, and its annotated image, box file and identity
// file written aside as unfinished copies. Nothing of the sheet replaces the files an earlier run left
// under its name until the run ends and every sheet's copies are written and its earlier files can go
// (results/run_placing.h).

#include "model/save_file.h"
#include "results/graded_sheet.h"
#include "results/run_placing.h"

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
    // What the run's placing (results/run_placing.h) puts in place for the sheet: its earlier identity
    // file taken away, then its image, box file and identity file, each with its staged copy if any.
    PlacingSheet placing();
    // Removes every copy not yet put in place.
    void discard();

private:
    GradedSheet graded_;
    QString row_;
    int report_index_ = -1;
    std::vector<std::unique_ptr<UnfinishedCopy>> copies_;
};
