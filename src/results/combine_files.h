#pragma once
// Merging result files of one test: the check of each input against the test, and the merge into
// one result file with the corrected images and box files of its sheets copied beside it.

#include "results/graded_sheet.h"
#include "results/merge_plan.h"
#include "results/run_placing.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the check of one input found.
struct ResultFileCheck {
    // ShapeDiffers: a survey of other question and subject counts; BoxesDiffer: of other boxes per subject.
    // NotAFile: a pipe, a device or a folder, or a file larger than any result file: never opened.
    enum Outcome {
        Accepted,
        CannotOpen,
        NoFileType,
        CodeDiffers,
        CountDiffers,
        ShapeDiffers,
        BoxesDiffer,
        NotAFile,
        PlacingLeft // a correction's placing in the file's folder is running or cannot be finished now
    };
    Outcome outcome = CannotOpen;
    bool probed = false;             // the file has a first line, so its layout is known
    bool has_settings_block = false; // its first line holds "%YAML"
    QString found;                   // the file's code or count, as the message shows it
    QString expected;                // the test's code or count
    // PlacingLeft: why the folder is not read (a placing running, damaged or that cannot be finished).
    LeftPlacing::State placing = LeftPlacing::kNone;
    // Said once by the check that finished a killed correction's placing in the file's folder.
    QString placing_notice;
    // 1 accepted, 0 unreadable, -1 code differs, -2 count or shape differs.
    int result() const;
};

// Checks that the file belongs to the test: its code, and its number of questions (for a survey
// of question-by-subject columns). A file with a settings block must hold its "TEST RESULTS:" line.
// Then the file must fit the test as the results window decides it (result_file_fit.h): a survey's
// questions and subjects one by one, not only their product, and its boxes per subject where the test's
// are known (boxes_per_subject above 0), so that no answer lands under another column's heading.
ResultFileCheck check_result_file(const QString& path, const QString& test_code, int test_kind,
                                  int num_questions, int num_answers, int boxes_per_subject = 0);
// The refusal of a check, the path and the values appended (context "combine_results").
QString check_message(const ResultFileCheck& check, const QString& path);

struct MergeReport {
    // OutputNotAFile: a link, a folder or a device stands where the output goes. FolderHeld: another
    // correction held the output folder all the wait, or something stands at its lock file's name
    // (`held_by` says which).
    enum Outcome { Merged, OutputNotWritable, OutputNotAFile, InputNotReadable, DiskFull, FolderHeld };
    Outcome outcome = Merged;
    QString held_by;
    bool hold_in_the_way = false; // FolderHeld: `held_by` says what stands at the lock file's name
    QString failed_input;
    int rows = 0;
    // Corrected images, box files and identity files not copied: missing or unreadable, another file at
    // their place, or not writable there; and the images and box files of sheets named outside their folder.
    int failed_copies = 0;
    QStringList renamed;         // "old name → new name" of the sheets kept under a name of their own
    int carried_corrections = 0; // hand corrections the kept rows took from other files' rows
    QStringList pupils_on_several_rows; // each pupil the combined file holds on more than one row
    QStringList pupils_in_file;         // each pupil on several sheets of one file (merge_texts.h)
    QStringList partly_read;            // each pair of sheets, one with an ID read in part, maybe one pupil
    // Sheets, by their name in the merged file, whose row keeps answers its image does not show: the
    // image could not be ringed with them (its box file missing or not the test's, the image not
    // readable), or the ringed image could not be written.
    QStringList images_not_showing_rows;
};

// Whether two paths name one file (the second need not exist).
bool is_same_file(const QString& a, const QString& b);

// Copies each kept row's corrected image, box file and identity file into output_folder, never
// replacing another file there, and then writes the leading part of the first input (up to its column
// header) and the kept rows into output_path through its unfinished copy (model/save_file.h), which
// replaces a regular file only and never writes through a link. A row kept with answers of other rows
// has its image ringed with them, as the test's boxes lie (plan_merge). All or nothing: when the result
// file or a copy cannot be written (a full disk among others) the copies made are removed again and no
// result file is left. The rows and the finding are those the question was asked from.
MergeReport merge_result_files(const QVector<MergeInput>& inputs, const InputRows& read,
                               const MergeFindings& findings, const QString& output_path,
                               const QString& output_folder, const MergeChoice& choice,
                               const TestShape& test);
// The same after reading the inputs; when one cannot be read nothing is written.
MergeReport merge_result_files(const QVector<MergeInput>& inputs, const QString& output_path,
                               const QString& output_folder, const MergeChoice& choice = {},
                               const TestShape& test = {});
