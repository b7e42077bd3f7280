#pragma once
// Which rows a merge of result files keeps, and under which sheet file name each kept row's corrected
// image, box file and identity file go beside the merged file. One finding says what the inputs hold
// in common: rows of one scan in several inputs, each maybe corrected by hand; the same pupil on
// several scans (same_pupil.h); one pupil on two sheets of one input; IDs read in part that may be a
// pupil scanned again; different scans under one file name. The question, the plan and the end box all
// read that one finding (merge_texts.h), so what a merge tells is what it keeps.

#include "results/graded_sheet.h"
#include "results/result_file_fit.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct MergeInput {
    QString path;
    QString folder; // ends in "/"
    bool has_settings_block = true;
    int number = 0; // how the merge names it: "file <number>"; 0 for its place among the inputs plus one
};

// One row of an input.
struct InputRow {
    int input = 0; // index among the inputs
    QString line;  // as read, without its line end
    QString name;  // the sheet file name (third field); empty when the row has fewer fields
    int scan = 0;  // rows of one scan share this number: 0, 1, ... in the order first met
    // From the sheet's identity file beside its input: the fingerprint of the scanned file and the row
    // as the run wrote it; both empty for sheets graded before such files were kept.
    QString fingerprint;
    QString graded_row;
};

struct InputRows {
    QStringList leading; // the first input's lines up to and including its column header
    QVector<InputRow> rows;
};

// Reads every input and numbers its rows by scan (same_scan below); two rows of one input are never
// one scan, since the run that wrote them read two papers. False, with the path of the first input
// that cannot be read, when one cannot.
bool read_input_rows(const QVector<MergeInput>& inputs, InputRows& read, QString& failed);

// Reads the rows of one result file, laid out as the file says (its settings block, when it has one,
// ends before the header); false when there is no such file or it cannot be read.
bool read_result_file_rows(const QString& result_path, InputRows& read);

// Whether two rows are one scan. Where both know the fingerprint of their scanned file, that alone
// decides, whatever their names and readings. Else (sheets graded before fingerprints were kept) they
// must share their sheet file name and hold the same complete ID (every digit read), or, where either
// ID is read in part or not at all, have corrected images of the same bytes: a partly read ID may be
// two pupils, and two complete IDs that differ are two pupils.
bool same_scan(const InputRow& a, const QString& folder_a, const InputRow& b, const QString& folder_b);

// A value rows to be merged hold in one field of their reading (row_reading.h).
struct FieldValue {
    enum Source {
        AsRead,             // the row's own identity file tells this reading
        ByHand,             // the row's own identity file tells another reading: corrected by hand
        HandOrOtherVersion, // a row without identity file differs from the reading another row's tells:
                            // a hand correction, or another version's reading
        NotKnown,           // no identity file tells the reading
    };
    int field = 0;
    int row = 0; // the last row that holds it
    QString text;
    Source source = NotKnown;
};

// A field in which the rows differ in a way no hand correction settles: corrected by hand to different
// values, a row without identity file that differs from the reading, IDs that disagree in a digit (an
// identity file copied from another sheet), or rows of one scan that no identity file explains.
struct FieldConflict {
    int field = 0;
    QVector<FieldValue> values; // one per value, in the order their rows come
};

// Rows that become one row: the rows of one scan, or the rows of every scan of one pupil. The one row is
// the carrier's, with its image, box file and identity file, and every other row's hand corrections.
struct MergedRows {
    QVector<int> rows; // indices among the rows, in input order
    // The last row corrected by hand among those whose own identity file tells their reading, else the
    // last of those; the last row where none has one.
    int carrier = 0;
    QVector<FieldValue> carried;      // hand corrections of other rows that the carrier does not hold
    QVector<FieldConflict> conflicts; // asked before one row is kept
    // A row without identity file differs from the reading another row's identity file tells.
    bool other_version = false;
    bool shared() const { return rows.size() > 1; }
};

// Merges rows into one: finds the carrier, the hand corrections it takes and the conflicts. Each row
// is measured against the reading of its own scan; values that only differ between scans as read are
// the scans' own readings, and the carrier's stands. A row of a scan that no identity file tells the
// reading of (a file graded before they were kept) is measured against the reading of the pupil's other
// scans: what it holds apart from that may be a hand correction, and is asked as on one scan.
MergedRows merge_rows(const InputRows& read, const QVector<int>& rows);

// Scans of one pupil in different inputs: a pupil scanned again.
struct PupilScans {
    QString id;
    QVector<int> scans; // in the order of their carrier rows
    MergedRows merged;  // every row of those scans
    int kept = 0;       // the scan whose row is kept: the merged rows' carrier's
};

// One pupil on several sheets of one input (the same paper twice, or an ID misread): never taken for
// a pupil scanned again, and every rule keeps all of them.
struct PupilInOneFile {
    QString id;
    QVector<int> scans; // in the order of their carrier rows
};

// A scan whose ID is read in part, and another input's scan of the same sheet name whose ID agrees with
// it in every digit read (same_pupil.h): maybe one pupil scanned again, never joined on that alone.
struct PartlyReadMatch {
    int scan = 0; // the ID read in part
    int other = 0;
};

struct MergeFindings {
    bool survey = false;
    QVector<MergedRows> scans;              // every scan, by its number
    QVector<PupilScans> pupils;             // pupils found on scans of more than one input, by first row
    QVector<PupilInOneFile> pupils_in_file; // pupils on more than one sheet of one input
    QVector<PartlyReadMatch> partly_read;   // in the order of their scans
    QStringList different_scan_names;       // sheet file names held by different scans, in the order met
    int shared_scans() const;
    bool has_conflicts() const;
};
// The finding of the rows read; survey: pages tell one person's sheets apart.
MergeFindings find_merge_findings(const InputRows& read, bool survey = false);

enum class KeepRule {
    AllRows,        // every row of every input
    OneRowPerSheet, // one row per scan
    OneRowPerPupil, // one row per scan, and one row per pupil scanned again
};

// The groups of rows a rule makes one row of, in the order of their first rows (the order the question
// lists sheets and pupils in): every scan of several rows, and for one row per pupil each pupil's scans
// together in place of theirs. None for all rows.
QVector<MergedRows> merged_groups(const MergeFindings& findings, KeepRule rule);

// The input whose values a group's one row keeps unless the teacher chooses otherwise, offered first:
// the input whose row holds the most of the values corrected by hand among the fields asked about,
// whichever file that is. Where no input holds more of them, the carrier's input when a row may hold
// another version's reading (its identity file tells the reading), else the input of the group's first
// row.
int default_conflict_input(const InputRows& read, const MergedRows& group);

// A group whose conflicts were answered with this keeps all its rows as they stand.
constexpr int kKeepAllItsRows = -1;

struct MergeChoice {
    KeepRule rule = KeepRule::AllRows;
    // Per group with conflicts, by its carrier row: the input whose values its row keeps, or
    // kKeepAllItsRows (as for every group with conflicts left out).
    QHash<int, int> conflict_inputs;
};

// The files of a kept row that go beside the merged file, from where to where.
struct SheetPlacement {
    GradedSheet sheet;
    GradedSheet place;
};

// A pupil the merged file holds on more than one row: the input row each of those rows comes from (a
// group's carrier for the one row of a group), in the order written.
struct PupilRows {
    QString id;
    QVector<int> rows;
};

struct MergePlan {
    QStringList lines; // the merged file
    int rows = 0;
    QVector<SheetPlacement> copies;
    QStringList renamed;         // "old name → new name" of each sheet kept under a name of its own
    int unsafe_copies = 0;       // images and box files of rows whose name reaches outside its folder
    int carried_corrections = 0; // hand corrections the kept rows took from other inputs' rows
    // Each pupil the merged file holds on more than one row, whatever the rule and the values chosen,
    // but for the pupils on several sheets of one input, which the finding names already.
    QVector<PupilRows> pupils_on_several_rows;
    // Sheets, by their name in the merged file, kept with answers their image could not be ringed with
    // (redrawn_sheet_image.h): their image is brought as it lies.
    QStringList images_not_redrawn;
};

// The merged file and the copies that bring each kept row's own image, box file and identity file
// beside it. A row kept with answers of other rows brings its image ringed with them, as the results
// window rings a hand change, for a test of that shape. A row keeps its sheet name unless a different
// sheet already holds it (in this merge or in the output folder); it then takes the first free name
// with a number before the extension ("scan_1.jpg" from the second input gives "scan_1_2.jpg"), and its
// file name and link cell are written with that name.
MergePlan plan_merge(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                     const QString& output_folder, const MergeChoice& choice, const TestShape& test);
