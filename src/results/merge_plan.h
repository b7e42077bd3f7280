#pragma once
// Which rows a merge of result files keeps, and under which sheet file name each kept row's corrected
// image and box file go beside the merged file, so that every row points at its own sheet: rows of one
// scan found in several inputs may be kept once, while different sheets that only share a file name
// are all kept, each under a plain file name of its own.

#include <QString>
#include <QStringList>
#include <QVector>

struct MergeInput {
    QString path;
    QString folder; // ends in "/"
    bool has_settings_block = true;
};

// What the merge does with rows of one scan that more than one place holds.
enum class SharedSheets {
    // One row per scan, with its image and box file: the row of the last input that holds it corrected
    // by hand, else that of the last input holding it.
    KeepLatest,
    KeepAll, // every row of every input
};

// One row of an input.
struct InputRow {
    int input = 0; // index among the inputs
    QString line;  // as read, without its line end
    QString name;  // the sheet file name (third field); empty when the row has fewer fields
    int scan = 0;  // rows of one scan share this number
    // From the sheet's identity file beside its input: the fingerprint of the scanned file (empty for
    // sheets graded before such files were kept), and whether the row no longer holds what the run read.
    QString fingerprint;
    bool corrected_by_hand = false;
};

struct InputRows {
    QStringList leading; // the first input's lines up to and including its column header
    QVector<InputRow> rows;
};

// Reads every input; false, with the path of the first that cannot be read, when one cannot.
bool read_input_rows(const QVector<MergeInput>& inputs, InputRows& read, QString& failed);

// Whether two rows are one scan. Where both know the fingerprint of their scanned file, that alone
// decides, whatever their names and readings. Else (sheets graded before fingerprints were kept) they
// must share their sheet file name and either have corrected images of the same bytes or hold the same
// complete ID (every digit read), code, group and answers: a partly read ID may be two pupils.
bool same_scan(const InputRow& a, const QString& folder_a, const InputRow& b, const QString& folder_b);

// The sheet file names that more than one row holds, in the order they are first met: those of one
// scan seen more than once, and those held by different scans; and the scans whose row kept by "one row
// per sheet" is one corrected by hand that a later input holds as read, with the input that holds it.
struct SheetNameSharing {
    QStringList same_scan;
    QStringList different_scans;
    QStringList kept_corrections; // sheet file names
    QVector<int> kept_correction_inputs;
};
SheetNameSharing sheet_name_sharing(const InputRows& read);

struct PlannedCopy {
    QString source;
    QString target;
};

struct MergePlan {
    QStringList lines; // the merged file
    int rows = 0;
    QVector<PlannedCopy> copies;
    QStringList renamed;   // "old name → new name" of each sheet kept under a name of its own
    int unsafe_copies = 0; // images and box files of rows whose name reaches outside its folder
};

// The merged file and the copies that bring each kept row's own image and box file beside it. A row
// keeps its sheet name unless a different sheet already holds it (in this merge or in the output
// folder); it then takes the first free name with a number before the extension ("scan_1.jpg" from the
// second input gives "scan_1_2.jpg"), and its file name and link cell are written with that name.
MergePlan plan_merge(const QVector<MergeInput>& inputs, const InputRows& read, const QString& output_folder,
                     SharedSheets shared);
