#pragma once
// A run's result file while the run is under way. The new file starts as the unfinished copy of the
// result file, holding the header, and nothing of the results folder changes while the sheets are read:
// a run cancelled, or cut short by an error, leaves the earlier results, their rows and hand
// corrections, and their sheets' files as they were. At the end the copy takes the result file's place
// and the rows are appended through the file the run placed, never through what stands at its name.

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
    // Puts the copy, holding its header, in the place of the result file, through the checked save that
    // replaces a regular file only. The file stays open: the rows follow through it.
    SaveOutcome place();
    // Appends one row and its line end to the placed file; a row not written whole is cut back, so the
    // file keeps only whole rows.
    SaveOutcome append(const QString& row);
    // Flushes the placed file to the disk and closes it; kNotAFile when the result file's name no longer
    // leads to it.
    SaveOutcome finish();
    // Removes the copy while it has not been placed.
    void discard();
    EarlierResults earlier_results() const;

private:
    UnfinishedCopy copy_;
    bool had_earlier_ = false;
    bool placed_ = false;
};
