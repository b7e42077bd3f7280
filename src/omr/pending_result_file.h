#pragma once
// A run's result file while the run is under way. The new file is written whole as the unfinished copy
// of the result file, its header and then every row, and nothing of the results folder changes while
// the sheets are read: a run cancelled, or cut short by an error, leaves the earlier results, their
// rows and hand corrections, and their sheets' files as they were. At the end the finished copy takes
// the result file's place in one step: the file in place is always the earlier one or the new one whole.

#include "model/save_file.h"

#include <QByteArray>
#include <QString>

// What became of the result file the results folder held when the run began.
enum class EarlierResults {
    kNone,     // there was none
    kKept,     // it is as it was: the run graded no sheet, or was cancelled or cut short
    kReplaced, // the run's new file took its place
};

class PendingResultFile {
public:
    // Notes whether a result file stands at path.
    explicit PendingResultFile(const QString& path);

    const QString& path() const { return copy_.path(); }
    bool had_earlier() const { return had_earlier_; }
    // Creates the unfinished copy anew with the header.
    SaveOutcome start(const QByteArray& header);
    // Appends one row and its line end to the copy.
    SaveOutcome append(const QString& row);
    // The copy is whole: flushed to the disk and closed.
    SaveOutcome finish();
    // The finished copy, for the run's placing (results/run_placing.h) to put in place.
    UnfinishedCopy& copy() { return copy_; }
    // Whether the placed file is still the one the result file's name leads to.
    bool still_in_place() const { return copy_.still_in_place(); }
    // Removes the copy while it has not been placed.
    void discard();
    EarlierResults earlier_results() const;

private:
    UnfinishedCopy copy_;
    bool had_earlier_ = false;
};
