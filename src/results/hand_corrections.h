#pragma once
// What a teacher corrected by hand in a result file: every row whose own identity file tells the reading
// the run wrote (scan_identity.h), measured against it field by field. A re-grade replaces the file with
// the sheets as read: its question says what it would take.

#include "model/test_records.h"

#include <QString>
#include <QVector>

struct HandCorrectedSheet {
    QString sheet;  // the scanned file's name
    QString id;     // the row's ID as it stands now
    int fields = 0; // its ID, code, group and answers that differ from the reading
};

// Of the result file at path, in the order of its rows; empty when it cannot be read or no row differs
// from its reading. Rows without an identity file (graded before they were kept) tell nothing.
QVector<HandCorrectedSheet> hand_corrected_sheets(const QString& result_path);

// What a re-grade says of a result file another account wrote (a colleague's correction on a shared
// folder) before it replaces it (context "QObject"): whose it is, how many rows it replaces with their
// pictures, box files and identity files, and how to keep them: the own folder and Combine. Empty when
// the file is this account's, or cannot be read.
QString other_account_results_warning(const QString& result_path);

// What a re-grade says of them before it replaces them (context "QObject"): how many corrections, on
// whose sheets (a short list; a pupil named as the people list has them, else by the ID, else by the
// sheet), that correcting again replaces them, and how to keep them. Empty when there are none.
QString hand_corrections_warning(const QVector<HandCorrectedSheet>& sheets,
                                 const QVector<evaluated_person>& people);
