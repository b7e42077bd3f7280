#pragma once
// A correction run without windows: a folder of scanned sheets in; the result file, every corrected
// sheet's annotated image and box file out; progress and cancel through callbacks; and an outcome
// that says what happened to the run and to every image.

#include "model/save_file.h"
#include "model/test_records.h"
#include "omr/pending_result_file.h"
#include "omr/scan_header.h" // kLargestScanPixels
#include "results/shared_ids.h"

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct RunCallbacks {
    // Once, when the test is accepted and the images are counted, before any file is written.
    std::function<void(int image_count)> started;
    // Once per sheet handled (every listed image but those that cannot be loaded): the number so far.
    std::function<void(int handled)> progress;
    // Asked once the sheet of every progress step is kept; true ends the run after that sheet. Asked
    // once more when every image has been read, so that a press made while the last ones were read is
    // still taken.
    std::function<bool()> canceled;
    // Asked every so often while the run waits for a sheet still being read (a large scan): true ends
    // the run before that sheet, which is named with those not read. Without it, a cancel waits for
    // the sheet in hand.
    std::function<bool()> canceled_while_reading;
    // Once, right after that last question: from then on the run is no longer cancelled, and nothing
    // may ask for a cancel.
    std::function<void()> cancel_closed;
    // Once, when another correction holds the results folder as the run starts: what the run is told
    // while it waits a few seconds for it (then it starts, or does not: kPlacingRunning).
    std::function<void(const QString& text)> folder_held;
    // Once, when every file of the run is written aside and the run starts changing the results folder:
    // from then on it is no longer cancelled.
    std::function<void()> placing;
    // After each change the run's end makes in the results folder, with the path it changed: its placing
    // list written, every corrected sheet's earlier identity file taken away, the new result file put in
    // place whole, every sheet's image, box file and identity file put in place, the placing list removed.
    // A run cut short there leaves just this, which the next run or reader of the folder finishes or
    // clears (results/run_placing.h).
    std::function<void(const QString& path)> sheet_file_changed;
};

enum class SheetVerdict {
    kCorrected,
    kNotLoaded,        // not an image the library can load: in neither list
    kNotAligned,       // its corner marks were not found or its orientation not decided: skipped
    kOtherTest,        // the test code printed on it is another test's: skipped
    kUnsafeName,       // ",", '"' or a line break in its name would break its row: skipped
    kRowNotWritten,    // read, but its row could not be appended to the result file: skipped
    kTooLarge,         // more than kLargestScanPixels by its header: skipped without being decoded
    kNameNotEncodable, // its name's bytes are not valid in the file-name encoding: it cannot be opened
    kTooSmall,         // smaller than kSmallestScan by its header: too few pixels to read its marks
    // Aligned, but its printed squares or its fourth corner mark disagree with the alignment: skipped.
    kAlignmentDoubtful,
    kAnnotatedImage, // an annotated image a run wrote (results/annotated_image_file.h): skipped without being
                     // read
    // A survey sheet whose page-number cells are neither clearly marked nor clearly blank: skipped
    // rather than filed under a page it may not be.
    kPageNumberDoubtful,
    // Named like a scan, but a pipe, a device or a socket (or a link to one): skipped without being
    // opened, since reading it could wait for ever.
    kNotAFile,
    kFileTooLarge, // more bytes than any scan (kLargestScanBytes): skipped without being opened
    // Read, but the files an earlier run left under its name cannot be removed: they are kept as they
    // were, and nothing of the run is placed (kResultFileFailed).
    kEarlierFilesKept,
    // Read, but the run's results could not all be written aside or put in place: nothing of the run
    // was placed (kResultFileFailed).
    kResultsNotPlaced,
};

// The smallest scan read, as its shorter and its longer side in pixels: an A4 sheet at 80 dpi (661 x
// 935) or a letter sheet at 80 dpi (680 x 880). Scans of 70 dpi and less misread marks
// (docs/accuracy.md).
inline const QSize kSmallestScan{660, 880};

struct SheetReport {
    QString name;
    SheetVerdict verdict = SheetVerdict::kNotLoaded;
    QSize size; // kTooSmall: the scan's size in pixels
};

enum class RunEnd {
    kFinished,
    // Earlier results are kept whole; where the folder held none, the sheets graded before stay.
    kCanceled,
    kTestRefused, // nothing was written; refusal says why
    // The result file could not be created (nothing was read), or a file of the run could not be written
    // aside, an earlier file could not go, or the result file could not be put in place at the end:
    // nothing of the run was put in place, earlier results are kept whole; `failure` says why.
    kResultFileFailed,
    // The scans folder is gone: a new result file holds its header only, an earlier one is kept as it
    // was; nothing is written for a folder that cannot be listed.
    kInputFolderMissing,
    kFoldersOverlap,   // the results folder is the scans folder, lies inside it or holds it: nothing written
    kScansHoldResults, // the scans folder holds a run's result file: nothing written
    // A link, a folder or a device stands where the result file goes: nothing written, or, when one
    // took that place during the run, nothing of the run put in place at its end; refusal says so.
    kResultFileRefused,
    // Another correction is writing in the results folder right now (it held the folder all the run's
    // wait, or is putting its results there): nothing written; refusal says so, naming it.
    kPlacingRunning,
};

struct CorrectionOutcome {
    RunEnd end = RunEnd::kFinished;
    QString refusal; // kTestRefused, kFoldersOverlap, kScansHoldResults, kResultFileRefused, kPlacingRunning:
                     // translated
    QString result_path; // output folder, the test code in decimal, "_scorvo_result_global.qz"
    // What became of the result file the results folder held: replaced only by a run that ended and
    // placed its results.
    EarlierResults earlier_results = EarlierResults::kNone;
    // Why the run's results were not placed (kResultFileFailed): the disk full, a file or folder that
    // cannot be changed, or another failure. kSaved otherwise.
    SaveOutcome failure = SaveOutcome::kSaved;
    int image_count = 0; // images listed in the input folder
    int handled = 0;     // images handled before the run ended, as its progress counts them
    std::vector<QString> corrected_images;
    std::vector<QString> skipped_images;
    std::vector<SheetReport> sheets; // every image handled, in listing order
    bool had_images = false;
    bool alignment_failed = false;
    QStringList unwritten_files; // rows, images or box files that could not be written
    QStringList kept_sheets;     // sheets (kEarlierFilesKept) whose earlier files cannot be removed
    QStringList unread_files;    // files of the input folder of kinds a scanner writes that are not read
    QStringList not_read_images; // kCanceled: the listed images after the cancel, never read
    // Corrected sheets that hold the same complete ID on the same page: the same paper scanned twice.
    QVector<SharedId> shared_ids;
};

// What an exam run reads. Both folders end with "/": file names are appended to them as they stand.
struct ExamRunInput {
    QString input_folder;
    QString output_folder;
    exam_parameters exam;
    QVector<permutations_answers> answer_keys;
    bool display_marks = false; // draws the right, wrong and blank counts on every corrected sheet
    int readers = 0;            // sheets read side by side at most; 0: one per core
};

struct SurveyRunInput {
    QString input_folder;
    QString output_folder;
    encuesta_parameters survey;
    survey_texts texts;
    int readers = 0; // sheets read side by side at most; 0: one per core
};

CorrectionOutcome run_exam_correction(const ExamRunInput& input, const RunCallbacks& callbacks = {});

// How many sheets a run reads side by side: one per core asked for (every core when 0), as many as the
// machine's memory budget holds for scans the size of the folder's largest one (a folder that starts
// with a small scan may go on with large ones).
int reader_count(int asked, const QDir& input_dir, const QStringList& names);
CorrectionOutcome run_survey_correction(const SurveyRunInput& input, const RunCallbacks& callbacks = {});

// The end report of a run that ended kFinished: the first of these, in this order, whose case holds.
enum class RunReport {
    kSuccess,         // at least one sheet corrected
    kNothingWritten,  // sheets were read but not one row could be written
    kNoImage,         // the folder holds no image
    kAnnotatedImages, // every image that loads is a sheet this program wrote
    kAlignmentErrors, // a sheet failed alignment
    kOtherTest,       // every other case: sheets of another test, or nothing loadable
};
RunReport finished_run_report(const CorrectionOutcome& outcome);
// The sheets this program wrote that the run passed over, in listing order.
QStringList program_images(const CorrectionOutcome& outcome);

// What omr-run and the tests print for a sheet: "corrected" or "skipped (<reason>)".
QString sheet_verdict_text(SheetVerdict verdict);
// The same with what the report adds: the size of a scan too small.
QString sheet_report_text(const SheetReport& report);
// Why a sheet was set aside, as the summary window and its file show it: the reason of
// sheet_report_text, translated. Empty for a corrected sheet.
QString sheet_skip_reason(const SheetReport& report);
// The reason of every name of outcome.skipped_images, in that order.
std::vector<QString> skipped_reasons(const CorrectionOutcome& outcome);
// A file name fit for one line of a listing: a line break in it shown as "\n" (or "\r").
QString one_line_name(QString name);

// The summary file the summary window writes into the results folder.
inline const QString kCorrectionInfoName = QStringLiteral("correction_info.txt");
// Its text, headings in the user's language: the corrected count and names, three empty lines, the
// skipped count and names (a line break in a name written "\n"), each skipped name followed by its
// reason in brackets where skip_reasons holds one, then an empty line; a notice on the run, when there is
// one, closes it on a line of its own followed by an empty line.
QString correction_info_text(const std::vector<QString>& corrected, const std::vector<QString>& skipped,
                             const std::vector<QString>& skip_reasons = {}, const QString& notice = {});
// Writes it through its unfinished copy; what became of it.
SaveOutcome write_correction_info(const QString& path, const std::vector<QString>& corrected,
                                  const std::vector<QString>& skipped,
                                  const std::vector<QString>& skip_reasons = {}, const QString& notice = {});
