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
    KeepLatest, // one row per scan: the row of the last input holding it, with its image and box file
    KeepAll,    // every row of every input
};

// One row of an input.
struct InputRow {
    int input = 0; // index among the inputs
    QString line;  // as read, without its line end
    QString name;  // the sheet file name (third field); empty when the row has fewer fields
    int scan = 0;  // rows of one scan share this number
};

struct InputRows {
    QStringList leading; // the first input's lines up to and including its column header
    QVector<InputRow> rows;
};

// Reads every input; false, with the path of the first that cannot be read, when one cannot.
bool read_input_rows(const QVector<MergeInput>& inputs, InputRows& read, QString& failed);

// Whether two rows of one sheet file name are one scan: their corrected images hold the same bytes, or
// they hold the same ID (one with a digit read), code, group and answers.
bool same_scan(const QString& row_a, const QString& folder_a, const QString& row_b, const QString& folder_b);

// The sheet file names that more than one row holds, in the order they are first met: those of one
// scan seen more than once, and those held by different scans.
struct SheetNameSharing {
    QStringList same_scan;
    QStringList different_scans;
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
