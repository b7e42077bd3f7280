#pragma once
// Which rows a merge of result files keeps, and under which sheet file name each kept row's corrected
// image, box file and identity file go beside the merged file. One finding says what the inputs hold
// in common: rows of one scan in several inputs, each maybe corrected by hand; the same pupil on
// several scans; different scans under one file name. The question, the plan and the end box all read
// that one finding (merge_texts.h), so what a merge tells is what it keeps.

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

// Reads every input; false, with the path of the first that cannot be read, when one cannot.
bool read_input_rows(const QVector<MergeInput>& inputs, InputRows& read, QString& failed);

// Whether two rows are one scan. Where both know the fingerprint of their scanned file, that alone
// decides, whatever their names and readings. Else (sheets graded before fingerprints were kept) they
// must share their sheet file name and hold the same complete ID (every digit read), or, where either
// ID is read in part or not at all, have corrected images of the same bytes: a partly read ID may be
// two pupils, and two complete IDs that differ are two pupils.
bool same_scan(const InputRow& a, const QString& folder_a, const InputRow& b, const QString& folder_b);

// A value rows of one scan hold in one field of their reading (row_reading.h).
struct FieldValue {
    enum Source { AsRead, ByHand, NotKnown }; // NotKnown: no identity file tells the reading
    int field = 0;
    int row = 0; // the last row that holds it
    QString text;
    Source source = NotKnown;
};

// A field in which rows of one scan differ in a way no hand correction settles: corrected by hand to
// different values, complete IDs that differ (an ID corrected by hand, or an identity file copied
// from another sheet), or rows that no identity file explains.
struct FieldConflict {
    int field = 0;
    QVector<FieldValue> values; // one per value, in the order their rows come
};

// The rows of one scan, and the row "one row per sheet" keeps of them: the carrier's row, image and box
// file, the identity file of the scan, and every other row's hand corrections.
struct ScanRows {
    QVector<int> rows;                // indices among the rows, in input order
    int carrier = 0;                  // the last row corrected by hand, else the last row
    int identity_row = -1;            // the last row with an identity file; -1 when none has one
    QVector<FieldValue> carried;      // hand corrections of other rows that the carrier does not hold
    QVector<FieldConflict> conflicts; // asked before one row is kept
    bool corrected_by_hand = false;   // a row holds a hand correction, or the rows conflict
    // A row of a file graded before identity files were kept differs from the reading by hand.
    bool old_hand_correction = false;
    bool shared() const { return rows.size() > 1; }
};

// Scans that hold the same pupil: the same complete ID, code and group on the same page.
struct PupilScans {
    QString id;
    QVector<int> scans; // in the order of their carrier rows
    int kept = 0;       // the last scan corrected by hand, else the last scan
};

struct MergeFindings {
    QVector<ScanRows> scans;          // every scan, by its number
    QVector<PupilScans> pupils;       // pupils found on more than one scan
    QStringList different_scan_names; // sheet file names held by different scans, in the order met
    int shared_scans() const;
    bool has_conflicts() const;
};
MergeFindings find_merge_findings(const InputRows& read);

enum class KeepRule {
    AllRows,        // every row of every input
    OneRowPerSheet, // one row per scan
    OneRowPerPupil, // one row per scan, and one scan per pupil
};

// A scan whose conflicts were answered with this keeps all its rows as they stand.
constexpr int kKeepAllItsRows = -1;

struct MergeChoice {
    KeepRule rule = KeepRule::AllRows;
    // Per scan with conflicts: the input whose values its row keeps, or kKeepAllItsRows (as for every
    // scan with conflicts left out).
    QHash<int, int> conflict_inputs;
};

// Whether the rule keeps the scan (one row per pupil leaves out the pupil's other scans).
bool keeps_scan(const MergeFindings& findings, int scan, KeepRule rule);

struct PlannedCopy {
    QString source;
    QString target;
};

struct MergePlan {
    QStringList lines; // the merged file
    int rows = 0;
    QVector<PlannedCopy> copies;
    QStringList renamed;         // "old name → new name" of each sheet kept under a name of its own
    int unsafe_copies = 0;       // images and box files of rows whose name reaches outside its folder
    int carried_corrections = 0; // hand corrections the kept rows took from other inputs' rows
    // Pupils kept on rows of several scans that no question named as one pupil's (an ID chosen for a
    // sheet whose inputs differ may be another scan's): "<ID> (<sheet>, <sheet>)" each.
    QStringList pupils_not_asked;
};

// The merged file and the copies that bring each kept row's own image, box file and identity file
// beside it. A row keeps its sheet name unless a different sheet already holds it (in this merge or in
// the output folder); it then takes the first free name with a number before the extension
// ("scan_1.jpg" from the second input gives "scan_1_2.jpg"), and its file name and link cell are
// written with that name.
MergePlan plan_merge(const QVector<MergeInput>& inputs, const InputRows& read, const MergeFindings& findings,
                     const QString& output_folder, const MergeChoice& choice);
