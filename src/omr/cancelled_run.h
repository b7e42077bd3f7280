#pragma once
// What a cancelled first grading tells: the sheets it graded and kept, and the images it did not grade
// (never read since the cancel came before them, or read and set aside).

#include "omr/correction_run.h"

#include <QString>
#include <QStringList>

struct CancelledRun {
    int kept = 0;          // sheets graded whose rows the result file holds
    QStringList not_read;  // images the cancel came before, in listing order
    QStringList set_aside; // images read and not graded (of another test, crooked, no sheet…)
    // The same, each followed by why it was set aside: "b.png (sheet of another test)".
    QStringList set_aside_told;
};

// Of a run that ended kCanceled in a folder that held no results.
CancelledRun cancelled_run(const CorrectionOutcome& outcome);

// "The correction was cancelled: N sheet(s) graded and kept." in the user's language.
QString cancelled_text(int kept);

// The closing notice of a cancelled run's summary file: the cancel, every image never read, and the
// sheets that share a complete ID, each named whole.
QString cancelled_notice(const CorrectionOutcome& outcome);
