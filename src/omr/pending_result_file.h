#pragma once
// A run's result file while the run is under way. The new file is written aside, as the unfinished copy
// of the result file, and takes the place of the file the results folder held only once the run has
// graded a sheet, before anything of that sheet is written: a run that grades nothing (its pictures all
// refused, or cancelled before its first sheet) leaves the earlier results, their rows and hand
// corrections, and their sheets' files as they were.

#include "model/save_file.h"

#include <QString>

// What became of the result file the results folder held when the run began.
enum class EarlierResults {
    kNone,     // there was none
    kKept,     // it is as it was: the run graded no sheet
    kReplaced, // the run's new file took its place
};

class PendingResultFile {
public:
    // Notes whether a result file stands at path.
    explicit PendingResultFile(const QString& path);

    // Where the header and the rows are written: the copy aside until it is placed, then the file itself.
    QString write_path() const { return placed_ ? path_ : copy_; }
    bool placed() const { return placed_; }
    bool place_failed() const { return failed_; }
    // Puts the new file in the place of the earlier one, once; through the checked save, which replaces
    // a regular file only. A file that cannot be placed is removed.
    SaveOutcome place();
    // At the run's end, the new file not placed: where no result file stood it takes its place (a run
    // that graded nothing leaves its header); beside an earlier file it is removed. What placing it here
    // said; kSaved when nothing was to be placed (a placing that failed during the run was told then).
    SaveOutcome settle();
    // Removes the new file while it is still aside.
    void discard();
    EarlierResults earlier_results() const;

private:
    QString path_;
    QString copy_;
    bool had_earlier_ = false;
    bool placed_ = false;
    bool failed_ = false;
};
