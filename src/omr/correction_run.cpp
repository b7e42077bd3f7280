#include "omr/correction_run.h"

#include "model/save_file.h"
#include "omr/annotation.h"
#include "omr/box_file_writer.h"
#include "omr/image_listing.h"
#include "omr/ordered_pool.h"
#include "omr/pending_result_file.h"
#include "omr/pending_sheet.h"
#include "omr/reader_budget.h"
#include "omr/result_writer.h"
#include "omr/run_folders.h"
#include "omr/scan_decoding.h"
#include "omr/scan_header.h"
#include "omr/scanned_sheet.h"
#include "omr/sheet_template.h"
#include "results/annotated_image_file.h"
#include "results/graded_sheet.h"
#include "results/result_file.h"
#include "results/row_reading.h"
#include "results/run_placing.h"
#include "results/scan_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <opencv2/imgcodecs.hpp>

namespace {

// 13 code marks on the sheet.
constexpr int kLargestTestCode = 8191;
// Answers are written as the letters "A" to "M".
constexpr int kLargestOptionCount = 13;

QString tr_text(const char* text) {
    return QCoreApplication::translate("QObject", text);
}

void trace(const QString& line) {
    std::cerr << line.toLocal8Bit().constData() << std::endl;
}

bool is_unsafe_name(const QString& name) {
    return name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')) ||
           name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'));
}

// Judged from the file's header alone, whatever its format; a file whose size cannot be read from its
// header is not decoded (scan_decoding.h).
bool is_too_large(const ScanHeaderSize& size) {
    return size.read && size.pixels() > kLargestScanPixels;
}

bool is_too_small(const ScanHeaderSize& size) {
    return size.read && (qMin(size.width, size.height) < kSmallestScan.width() ||
                         qMax(size.width, size.height) < kSmallestScan.height());
}

// A name whose bytes are not valid in the file-name encoding is listed with replacement characters,
// under which no file can be opened.
bool is_not_encodable(const QString& name, const QString& path) {
    return name.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

// Why a test cannot be corrected, or nothing when it can: its sheet must be drawable with at least
// one question, one to 13 options ("A" to "M") and a code the 13 code marks can carry.
QString test_refusal(TemplateStatus status, const SheetTemplate& sheet) {
    if (status == TemplateStatus::kMissingSubjectCaptions)
        return tr_text("The survey has fewer subject captions than subjects.");
    if (status != TemplateStatus::kReady || sheet.question_count < 1 || sheet.boxes_per_row < 1 ||
        sheet.boxes_per_row > kLargestOptionCount ||
        (sheet.kind == SheetKind::kSurvey && (sheet.subject_count < 1 || sheet.table.isEmpty())))
        return tr_text("The answer sheet of this test cannot be drawn: check its numbers of questions and "
                       "answers.");
    if (sheet.test_code < 0 || sheet.test_code > kLargestTestCode)
        return tr_text("The test code %1 cannot be printed on an answer sheet (0 to %2).")
            .arg(sheet.test_code)
            .arg(kLargestTestCode);
    return QString();
}

// What differs between an exam run and a survey run, once the template stands.
struct RunPlan {
    QString input_folder;
    QString output_folder;
    QString test_code_text;
    QVector<permutations_answers> answer_keys;
    bool display_marks = false;
    int readers = 0;
    QByteArray header; // the settings block and the column header a new result file starts with
};

// One listed image as a reader leaves it for the run to hand over.
struct ListedSheet {
    bool loaded = false; // false: not a loadable image, in neither list and without progress
    SheetReport report;
    SheetResult result;
    QString fingerprint; // of the scanned file's bytes, for the sheet's identity file
};

// `stopped` true: the run ended meanwhile, and what is left of the reading is not done.
ListedSheet read_listed_sheet(const QDir& input_dir, const QString& name, const SheetTemplate& sheet,
                              const QVector<permutations_answers>& answer_keys, ReaderWorkspace& workspace,
                              const std::atomic<bool>& stopped) {
    ListedSheet listed;
    listed.report = SheetReport{name, SheetVerdict::kNotLoaded};
    SheetReport& report = listed.report;
    const QString path = input_dir.absoluteFilePath(name);
    listed.loaded = true;
    // The scan is opened once, without waiting on a pipe, and every look at it is at the bytes read
    // from what was opened: a file swapped for a pipe after a check by name would hold the run for ever.
    const bool unsafe_name = is_unsafe_name(name);
    const bool not_encodable = !unsafe_name && is_not_encodable(name, path);
    FileBytes file;
    if (!unsafe_name && !not_encodable)
        file = read_regular_file(path, kLargestScanBytes);
    const FileFit fit = file.fit;
    const ScanHeaderSize header_size = scan_header_size(file.bytes);
    if (unsafe_name) {
        report.verdict = SheetVerdict::kUnsafeName;
    } else if (not_encodable) {
        report.verdict = SheetVerdict::kNameNotEncodable;
    } else if (fit == FileFit::kNotAFile) {
        report.verdict = SheetVerdict::kNotAFile;
    } else if (fit == FileFit::kTooLarge) {
        report.verdict = SheetVerdict::kFileTooLarge;
    } else if (is_too_large(header_size)) {
        report.verdict = SheetVerdict::kTooLarge;
    } else if (is_too_small(header_size)) {
        report.verdict = SheetVerdict::kTooSmall;
        report.size = QSize(int(header_size.width), int(header_size.height));
    } else if (has_annotated_comment(file.bytes)) {
        // A run's own picture of a sheet it read, without the result file beside it that would
        // have the folder refused as a whole.
        report.verdict = SheetVerdict::kAnnotatedImage;
    } else {
        if (stopped)
            return ListedSheet();
        decode_scan_bytes(file.bytes, workspace.scan);
        cv::Mat& scan = workspace.scan.image();
        if (scan.empty() || stopped) {
            listed.loaded = false;
            return listed;
        }
        SheetResult& result = listed.result;
        listed.fingerprint = scan_bytes_fingerprint(file.bytes);
        try {
            result = read_scanned_sheet(scan, sheet, workspace, answer_keys);
        } catch (const std::exception&) {
            result = SheetResult();
        }
        if (result.alignment_result < 0 || result.outcome == SheetOutcome::kNotAligned)
            report.verdict = SheetVerdict::kNotAligned;
        else if (result.outcome == SheetOutcome::kAlignmentDoubtful)
            report.verdict = SheetVerdict::kAlignmentDoubtful;
        else if (result.outcome == SheetOutcome::kOtherTest)
            report.verdict = SheetVerdict::kOtherTest;
        else if (result.outcome == SheetOutcome::kPageNumberDoubtful)
            report.verdict = SheetVerdict::kPageNumberDoubtful;
        else
            report.verdict = SheetVerdict::kCorrected;
    }
    return listed;
}

// Why the run's results are not placed, the weightiest failure told: a full disk, then a file or folder
// that cannot be changed, then a link or device in the way, then any other.
void note_failure(CorrectionOutcome& outcome, SaveOutcome failure) {
    const auto weight = [](SaveOutcome reason) {
        switch (reason) {
        case SaveOutcome::kSaved:
            return 0;
        case SaveOutcome::kFailed:
            return 1;
        case SaveOutcome::kNotAFile:
            return 2;
        case SaveOutcome::kCannotChange:
            return 3;
        case SaveOutcome::kDiskFull:
            return 4;
        }
        return 1;
    };
    if (weight(failure) > weight(outcome.failure))
        outcome.failure = failure;
}

// Each file is listed once, also when it failed at more than one step.
void not_written(CorrectionOutcome& outcome, const QString& path,
                 SaveOutcome failure = SaveOutcome::kFailed) {
    if (!outcome.unwritten_files.contains(path))
        outcome.unwritten_files << path;
    note_failure(outcome, failure);
}

using PendingSheets = std::vector<std::unique_ptr<PendingSheet>>;

// The row of a corrected sheet, and its annotated image, box file and identity file written aside; a
// file that cannot be written is listed as not written. Nothing of the results folder changes here.
QString stage_sheet(const RunPlan& plan, const SheetTemplate& sheet, const QString& name,
                    const QString& fingerprint, SheetResult& result, int report_index, PendingSheets& pending,
                    CorrectionOutcome& outcome) {
    const SheetReading& reading = result.reading;
    const QString row =
        sheet.kind == SheetKind::kExam
            ? exam_result_line(0, reading.id_indices, reading.group_indices, reading.code_indices, name,
                               reading.answers)
            : survey_result_line(reading.page_number, reading.id_indices, reading.group_indices,
                                 reading.code_indices, name, reading.answers, sheet.table);
    const GradedSheet graded{plan.output_folder, name};
    auto staged = std::make_unique<PendingSheet>(graded, row, report_index);
    if (sheet.kind == SheetKind::kExam && plan.display_marks)
        draw_result_summary(result.annotated, result.score.num_ok, result.score.num_wrong,
                            unsigned(sheet.question_count));
    // The identity file is written for this sheet alone and never again: it tells this scan apart
    // however its row is edited later.
    const std::pair<QString, QByteArray> files[] = {
        {graded.image_path(), annotated_jpeg_bytes(result.annotated)},
        {graded.box_path(), sheet.kind == SheetKind::kExam
                                ? exam_box_file_text(result.moved_boxes)
                                : survey_box_file_text(result.moved_boxes, sheet.table)},
        {graded.identity_path(),
         fingerprint.isEmpty() ? QByteArray() : scan_identity_text(ScanIdentity{fingerprint, row})},
    };
    for (const auto& [path, bytes] : files)
        if (const SaveOutcome staged_file = staged->stage(path, bytes); staged_file != SaveOutcome::kSaved)
            not_written(outcome, path, staged_file);
    pending.push_back(std::move(staged));
    return row;
}

// Nothing of the run is placed: every copy goes, the earlier results and every sheet's files stay as
// they were, and every sheet read says so. A link, a folder, a pipe or a device where a file of the run
// goes refuses the run, naming that entry.
void place_nothing(PendingResultFile& result_file, PendingSheets& pending, CorrectionOutcome& outcome,
                   const QString& in_the_way = QString()) {
    for (const std::unique_ptr<PendingSheet>& staged : pending) {
        staged->discard();
        SheetVerdict& verdict = outcome.sheets[size_t(staged->report_index())].verdict;
        if (verdict == SheetVerdict::kCorrected)
            verdict = SheetVerdict::kResultsNotPlaced;
    }
    result_file.discard();
    if (outcome.end == RunEnd::kFinished || outcome.end == RunEnd::kCanceled) {
        if (outcome.failure == SaveOutcome::kNotAFile) {
            const QString entry = in_the_way.isEmpty() ? outcome.result_path : in_the_way;
            outcome.end = RunEnd::kResultFileRefused;
            outcome.refusal = entry == outcome.result_path ? result_place_refused_message(entry)
                                                           : place_refused_message(entry);
        } else {
            outcome.end = RunEnd::kResultFileFailed;
        }
    }
}

void keep_earlier_files(PendingSheet& staged, CorrectionOutcome& outcome) {
    outcome.sheets[size_t(staged.report_index())].verdict = SheetVerdict::kEarlierFilesKept;
    if (!outcome.kept_sheets.contains(staged.graded().name))
        outcome.kept_sheets << staged.graded().name;
    note_failure(outcome, SaveOutcome::kCannotChange);
}

// Whether the new result file's copy is written whole with every row and flushed, and every sheet's
// copies were written.
bool results_written(PendingResultFile& result_file, PendingSheets& pending, CorrectionOutcome& outcome) {
    SaveOutcome written = SaveOutcome::kSaved;
    for (const std::unique_ptr<PendingSheet>& staged : pending)
        if (written = result_file.append(staged->row()); written != SaveOutcome::kSaved)
            break;
    if (written == SaveOutcome::kSaved)
        written = result_file.finish();
    if (written != SaveOutcome::kSaved)
        not_written(outcome, outcome.result_path, written);
    return outcome.unwritten_files.isEmpty();
}

// What the checks before the placing found, told in the outcome; the first entry in the way, if any.
QString note_placing_check(const PlacingCheck& check, PendingSheets& pending, CorrectionOutcome& outcome) {
    for (const int index : check.kept_sheets)
        keep_earlier_files(*pending[size_t(index)], outcome);
    for (const QString& path : check.in_the_way)
        not_written(outcome, path, SaveOutcome::kNotAFile);
    for (const QString& path : check.cannot_change)
        not_written(outcome, path, SaveOutcome::kCannotChange);
    return check.in_the_way.value(0);
}

// Puts everything in place through the run's placing (results/run_placing.h), which checks first every
// place a file goes and keeps the folder whole at every step; what did not go as planned is told.
void place_results(PendingResultFile& result_file, PendingSheets& pending, std::vector<PlacingSheet>& sheets,
                   const std::function<void(const QString&)>& changed, CorrectionOutcome& outcome) {
    const RunPlacing placing(outcome.result_path);
    const PlacingReport report = placing.place(result_file.copy(), sheets, changed);
    switch (report.stop) {
    case PlacingReport::kPlaced:
        break;
    case PlacingReport::kRefused:
        place_nothing(result_file, pending, outcome, note_placing_check(report.check, pending, outcome));
        return;
    case PlacingReport::kListNotWritten:
        not_written(outcome, placing.list_path(), report.failure);
        place_nothing(result_file, pending, outcome);
        return;
    case PlacingReport::kEarlierFileStays:
        keep_earlier_files(*pending[size_t(report.sheet)], outcome);
        place_nothing(result_file, pending, outcome);
        return;
    case PlacingReport::kResultNotPlaced:
        not_written(outcome, outcome.result_path, report.failure);
        place_nothing(result_file, pending, outcome);
        return;
    }
    for (const QString& path : report.unplaced)
        not_written(outcome, path);
    // Something took the result file's name meanwhile: the rows are in no file of the folder.
    if (!result_file.still_in_place())
        not_written(outcome, outcome.result_path);
}

// What the run leaves in the results folder once it has read its sheets: all of its results or none.
// A run that did not end (cancelled, or cut short) leaves earlier results whole; where the folder held
// none, a cancelled run keeps the sheets graded before the cancel. Nothing is placed unless every file
// of the run is written aside and every place a file goes can take it.
void settle_results(PendingResultFile& result_file, PendingSheets& pending, const RunCallbacks& callbacks,
                    CorrectionOutcome& outcome) {
    // A run that graded no sheet leaves earlier results as they are.
    const bool keeps_earlier =
        result_file.had_earlier() && (outcome.end != RunEnd::kFinished || pending.empty());
    if (keeps_earlier || (outcome.end == RunEnd::kCanceled && pending.empty())) {
        for (const std::unique_ptr<PendingSheet>& staged : pending)
            staged->discard();
        result_file.discard();
        return;
    }
    std::vector<PlacingSheet> sheets;
    for (const std::unique_ptr<PendingSheet>& staged : pending)
        sheets.push_back(staged->placing());
    const PlacingCheck check = RunPlacing(outcome.result_path).check(sheets);
    const QString in_the_way = note_placing_check(check, pending, outcome);
    if (!results_written(result_file, pending, outcome) || !check.passed()) {
        place_nothing(result_file, pending, outcome, in_the_way);
        return;
    }
    if (callbacks.placing)
        callbacks.placing();
    place_results(
        result_file, pending, sheets,
        [&callbacks](const QString& path) {
            if (callbacks.sheet_file_changed)
                callbacks.sheet_file_changed(path);
        },
        outcome);
}

// The lists of the summary, from the sheets' final verdicts: corrected, and skipped (every sheet
// loaded and not corrected).
void list_sheets(const PendingSheets& pending, bool survey, CorrectionOutcome& outcome) {
    for (const SheetReport& report : outcome.sheets) {
        if (report.verdict == SheetVerdict::kCorrected)
            outcome.corrected_images.push_back(report.name);
        else if (report.verdict != SheetVerdict::kNotLoaded)
            outcome.skipped_images.push_back(report.name);
    }
    QVector<SheetOfId> ids; // of the corrected sheets
    for (const std::unique_ptr<PendingSheet>& staged : pending)
        if (outcome.sheets[size_t(staged->report_index())].verdict == SheetVerdict::kCorrected)
            ids << SheetOfId{staged->graded().name, pupil_fields(staged->row().split(QLatin1Char(',')))};
    outcome.shared_ids = sheets_sharing_ids(ids, survey);
}

void grade_sheets(const RunPlan& plan, const SheetTemplate& sheet, const QStringList& names,
                  const RunCallbacks& callbacks, PendingSheets& pending, CorrectionOutcome& outcome);

// Where the run's result file goes, and whether results stand there: they are kept as they are until
// the run places its own.
void note_earlier_results(const QString& output_folder, const QString& test_code_text,
                          CorrectionOutcome& outcome) {
    outcome.result_path = output_folder + result_file_name(test_code_text);
    const QFileInfo result(outcome.result_path);
    outcome.earlier_results =
        result.exists() || result.isSymLink() ? EarlierResults::kKept : EarlierResults::kNone;
}

// Takes the results folder's hold, waiting a few seconds for a run that holds it, told through
// `folder_held`; a Cancel pressed meanwhile is taken. False, with the outcome told, when the run may not
// go on.
bool hold_results_folder(const RunPlan& plan, const RunCallbacks& callbacks, FolderHold& hold,
                         CorrectionOutcome& outcome) {
    // A correction writes who it is just after it takes the hold: its words are waited for a moment,
    // so that a run coming in between is told whose the hold is.
    constexpr int kHolderWordsWaitMs = 1000;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    const auto keep_waiting = [&](const QByteArray& other) {
        if (!told && callbacks.folder_held && (!other.isEmpty() || waited.elapsed() >= kHolderWordsWaitMs)) {
            callbacks.folder_held(folder_held_waiting_message(plan.output_folder, FolderHold::told(other)));
            told = true;
        }
        return !(callbacks.canceled_while_reading && callbacks.canceled_while_reading());
    };
    switch (hold.take(plan.output_folder, FolderHold::words_of(plan.test_code_text), kFolderHoldWaitMs,
                      keep_waiting)) {
    case FolderHold::kHeld:
    case FolderHold::kNotHeld: // a folder that cannot be written is told by the result file's copy
        return true;
    case FolderHold::kGaveUp:
        outcome.end = RunEnd::kCanceled;
        return false;
    case FolderHold::kInTheWay:
        outcome.end = RunEnd::kResultFileRefused;
        outcome.refusal = place_refused_message(FolderHold::path_in(plan.output_folder));
        return false;
    case FolderHold::kHeldElsewhere:
        break;
    }
    outcome.end = RunEnd::kPlacingRunning;
    outcome.refusal = folder_held_message(plan.output_folder, hold.holder_told());
    return false;
}

void run_sheets(const RunPlan& plan, const SheetTemplate& sheet, const RunCallbacks& callbacks,
                CorrectionOutcome& outcome) {
    note_earlier_results(plan.output_folder, plan.test_code_text, outcome);
    // A second run would take the first one's annotated images for new scans.
    if (folders_overlap(plan.input_folder, plan.output_folder)) {
        outcome.end = RunEnd::kFoldersOverlap;
        outcome.refusal = folders_overlap_message();
        return;
    }
    // Last run's results chosen as scans: every annotated image would be graded again.
    if (const QString result_file = result_file_in(plan.input_folder); !result_file.isEmpty()) {
        outcome.end = RunEnd::kScansHoldResults;
        outcome.refusal = scans_hold_results_message(result_file);
        return;
    }
    // A link, a folder or a device where the result file goes is none of the run's: it is neither
    // written through nor replaced, and nothing is read.
    if (const QString result_path = plan.output_folder + result_file_name(plan.test_code_text);
        !is_replaceable_place(result_path)) {
        outcome.end = RunEnd::kResultFileRefused;
        outcome.refusal = result_place_refused_message(result_path);
        return;
    }
    const ScanFolder folder = list_scan_folder(plan.input_folder);
    if (folder.exists && !folder.listable) {
        trace(QStringLiteral("Couldn't open the input directory"));
        outcome.end = RunEnd::kInputFolderMissing;
        return;
    }
    const QStringList& names = folder.images;
    outcome.unread_files = folder.unread;
    outcome.image_count = int(names.size());
    if (callbacks.started)
        callbacks.started(outcome.image_count);

    // One correction at a time writes in a results folder: its copies bear the names another run's would.
    FolderHold hold;
    if (!hold_results_folder(plan, callbacks, hold, outcome))
        return;
    // What a run killed while placing left is finished first: the folder is then whole. A placing
    // another run is making there now is left to it, and one that cannot be finished is never run over.
    const LeftPlacing left = clear_left_run_files(plan.output_folder);
    if (left.state == LeftPlacing::kRunning) {
        outcome.end = RunEnd::kPlacingRunning;
        outcome.refusal = placing_running_message(plan.output_folder);
        return;
    }
    if (left.state == LeftPlacing::kCannotFinish) {
        outcome.end = RunEnd::kResultFileRefused;
        outcome.refusal = left_placing_stops_run(left);
        return;
    }
    note_earlier_results(plan.output_folder, plan.test_code_text, outcome);
    PendingResultFile result_file(outcome.result_path);
    if (const SaveOutcome started = result_file.start(plan.header); started != SaveOutcome::kSaved) {
        result_file.discard();
        outcome.end = RunEnd::kResultFileFailed;
        not_written(outcome, outcome.result_path, started);
        return;
    }
    PendingSheets pending;
    grade_sheets(plan, sheet, names, callbacks, pending, outcome);
    settle_results(result_file, pending, callbacks, outcome);
    outcome.earlier_results = result_file.earlier_results();
    list_sheets(pending, sheet.kind == SheetKind::kSurvey, outcome);
}

// How often a run waiting for a sheet still being read asks whether it is cancelled.
constexpr std::chrono::milliseconds kCancelLook(100);

// Reads every listed image and stages each corrected sheet; outcome.end says how it ended.
void grade_sheets(const RunPlan& plan, const SheetTemplate& sheet, const QStringList& names,
                  const RunCallbacks& callbacks, PendingSheets& pending, CorrectionOutcome& outcome) {
    const QDir input_dir(plan.input_folder);
    if (plan.input_folder.isEmpty() || !input_dir.exists()) {
        trace(QStringLiteral("Couldn't open the input directory"));
        outcome.end = RunEnd::kInputFolderMissing;
        return;
    }
    outcome.had_images = !names.isEmpty();

    // Sheets are read side by side, each worker in its own workspace, and handed over in the
    // listing's order: progress, cancel and every file written happen here, as for one at a time.
    const int count = int(names.size());
    const int readers = count > 1 ? reader_count(plan.readers, input_dir, names) : 1;
    std::vector<ReaderWorkspace> workspaces(static_cast<size_t>(readers));
    std::vector<ListedSheet> listed(static_cast<size_t>(count));
    std::atomic<bool> stopped{false};
    // A run that may be cancelled while a sheet is read keeps its own thread free to ask.
    const auto one_reader = callbacks.canceled_while_reading ? OrderedPool::OneWorker::kOwnThread
                                                             : OrderedPool::OneWorker::kCallersThread;
    OrderedPool pool(
        count, readers, 2 * readers,
        [&](int index, int worker) {
            ReaderWorkspace& workspace = workspaces[size_t(worker)];
            try {
                if (workspace.aligned.empty())
                    workspace = make_reader_workspace();
                listed[size_t(index)] =
                    read_listed_sheet(input_dir, names[index], sheet, plan.answer_keys, workspace, stopped);
            } catch (...) {
                // Out of memory on the way: passed over as a sheet that cannot be loaded.
                listed[size_t(index)] =
                    ListedSheet{false, SheetReport{names[index], SheetVerdict::kNotLoaded}, {}};
            }
        },
        one_reader);
    const auto stop_reading = [&] {
        stopped = true;
        pool.stop();
    };

    int handled = 0;
    for (int index = 0; index < count; ++index) {
        const bool taken = pool.take(
            index, [&] { return !(callbacks.canceled_while_reading && callbacks.canceled_while_reading()); },
            kCancelLook);
        if (!taken) {
            stop_reading();
            outcome.end = RunEnd::kCanceled;
            outcome.not_read_images = names.mid(index);
            return;
        }
        ListedSheet current = std::move(listed[size_t(index)]);
        listed[size_t(index)] = ListedSheet();
        const QString& name = names[index];
        trace(QStringLiteral("Correct exam: ") + name);
        SheetReport& report = current.report;
        if (!current.loaded) {
            outcome.sheets.push_back(report);
            continue;
        }
        if (report.verdict == SheetVerdict::kNotAligned || report.verdict == SheetVerdict::kAlignmentDoubtful)
            outcome.alignment_failed = true;

        ++handled;
        if (callbacks.progress)
            callbacks.progress(handled);
        outcome.handled = handled;
        // The sheet in hand is kept with the others before a cancel is taken: every sheet counted is
        // one the run keeps or names as skipped.
        if (report.verdict == SheetVerdict::kCorrected)
            stage_sheet(plan, sheet, name, current.fingerprint, current.result, int(outcome.sheets.size()),
                        pending, outcome);
        outcome.sheets.push_back(report);
        if (callbacks.canceled && callbacks.canceled()) {
            stop_reading();
            outcome.end = RunEnd::kCanceled;
            outcome.not_read_images = names.mid(index + 1);
            return;
        }
    }
    // Images that cannot be loaded, read after the last sheet, ask nothing: a press made meanwhile is
    // taken here, and from here on none can be made.
    if (callbacks.canceled && callbacks.canceled()) {
        outcome.end = RunEnd::kCanceled;
        return;
    }
    if (callbacks.cancel_closed)
        callbacks.cancel_closed();
    outcome.end = RunEnd::kFinished;
}

} // namespace

int reader_count(int asked, const QDir& input_dir, const QStringList& names) {
    const int cores = asked > 0 ? asked : std::max(1, QThread::idealThreadCount());
    if (cores <= 1)
        return 1;
    return readers_within_budget(cores, largest_scan_pixels(input_dir, names, kLargestScanPixels),
                                 reading_memory_budget(physical_memory_bytes()));
}

CorrectionOutcome run_exam_correction(const ExamRunInput& input, const RunCallbacks& callbacks) {
    CorrectionOutcome outcome;
    SheetTemplate sheet;
    outcome.refusal = test_refusal(build_exam_template(input.exam, sheet), sheet);
    note_earlier_results(input.output_folder, input.exam.QS_code_in, outcome);
    if (!outcome.refusal.isEmpty()) {
        outcome.end = RunEnd::kTestRefused;
        return outcome;
    }
    trace(QStringLiteral("Mask created"));

    RunPlan plan;
    plan.input_folder = input.input_folder;
    plan.output_folder = input.output_folder;
    plan.test_code_text = input.exam.QS_code_in;
    plan.answer_keys = input.answer_keys;
    plan.display_marks = input.display_marks;
    plan.readers = input.readers;
    plan.header = exam_results_header_text(unsigned(sheet.question_count), input.exam.QS_code_in,
                                           input.exam.QS_num_quest, input.exam.QS_num_answers);
    run_sheets(plan, sheet, callbacks, outcome);
    return outcome;
}

CorrectionOutcome run_survey_correction(const SurveyRunInput& input, const RunCallbacks& callbacks) {
    CorrectionOutcome outcome;
    SheetTemplate sheet;
    outcome.refusal = test_refusal(build_survey_template(input.survey, input.texts, sheet), sheet);
    note_earlier_results(input.output_folder, input.survey.QS_code_in, outcome);
    if (!outcome.refusal.isEmpty()) {
        outcome.end = RunEnd::kTestRefused;
        return outcome;
    }
    trace(QStringLiteral("Mask created"));

    RunPlan plan;
    plan.input_folder = input.input_folder;
    plan.output_folder = input.output_folder;
    plan.test_code_text = input.survey.QS_code_in;
    plan.readers = input.readers;
    plan.header = survey_results_header_text(sheet.table, input.texts, true, 1, input.survey.QS_code_in,
                                             input.survey.QS_num_quest, input.survey.QS_num_ans);
    run_sheets(plan, sheet, callbacks, outcome);
    return outcome;
}

namespace {

bool any_sheet_is(const CorrectionOutcome& outcome, SheetVerdict verdict) {
    return std::any_of(outcome.sheets.begin(), outcome.sheets.end(),
                       [verdict](const SheetReport& sheet) { return sheet.verdict == verdict; });
}

// Every image of the folder that loads is a sheet this program wrote; files that are no image at all
// change nothing of that.
bool only_program_images(const CorrectionOutcome& outcome) {
    bool any = false;
    for (const SheetReport& sheet : outcome.sheets) {
        if (sheet.verdict == SheetVerdict::kNotLoaded)
            continue;
        if (sheet.verdict != SheetVerdict::kAnnotatedImage)
            return false;
        any = true;
    }
    return any;
}

} // namespace

RunReport finished_run_report(const CorrectionOutcome& outcome) {
    // The end boxes in the order they are tried: the first whose case holds is the run's. Crooked scans
    // or another test's sheets beside a sheet this program wrote are said as such; that sheet is named
    // with them (program_images).
    const std::pair<RunReport, bool> cases[] = {
        {RunReport::kSuccess, !outcome.corrected_images.empty()},
        {RunReport::kNothingWritten, any_sheet_is(outcome, SheetVerdict::kRowNotWritten) ||
                                         any_sheet_is(outcome, SheetVerdict::kEarlierFilesKept)},
        {RunReport::kNoImage, !outcome.had_images},
        {RunReport::kAnnotatedImages, only_program_images(outcome)},
        {RunReport::kAlignmentErrors, outcome.alignment_failed},
    };
    for (const auto& [report, holds] : cases)
        if (holds)
            return report;
    return RunReport::kOtherTest;
}

QStringList program_images(const CorrectionOutcome& outcome) {
    QStringList names;
    for (const SheetReport& sheet : outcome.sheets)
        if (sheet.verdict == SheetVerdict::kAnnotatedImage)
            names << sheet.name;
    return names;
}

namespace {

// The reasons a sheet is set aside, in the words of omr-run; the summary window shows them translated.
const char* skip_reason_source(SheetVerdict verdict) {
    switch (verdict) {
    case SheetVerdict::kCorrected:
        return "";
    case SheetVerdict::kNotLoaded:
        return QT_TRANSLATE_NOOP("QObject", "not a loadable image");
    case SheetVerdict::kNotAligned:
        return QT_TRANSLATE_NOOP("QObject", "corner marks not found");
    case SheetVerdict::kOtherTest:
        return QT_TRANSLATE_NOOP("QObject", "sheet of another test");
    case SheetVerdict::kUnsafeName:
        return QT_TRANSLATE_NOOP("QObject", "name holds a comma, a quote or a line break");
    case SheetVerdict::kRowNotWritten:
        return QT_TRANSLATE_NOOP("QObject", "its row could not be written");
    case SheetVerdict::kTooLarge:
        return QT_TRANSLATE_NOOP("QObject", "image too large");
    case SheetVerdict::kAlignmentDoubtful:
        return QT_TRANSLATE_NOOP("QObject", "alignment doubtful");
    case SheetVerdict::kNameNotEncodable:
        return QT_TRANSLATE_NOOP("QObject", "its name is not valid in the file-name encoding");
    case SheetVerdict::kTooSmall:
        return QT_TRANSLATE_NOOP("QObject", "image too small to read");
    case SheetVerdict::kAnnotatedImage:
        return QT_TRANSLATE_NOOP("QObject", "an annotated image this program wrote, not a scan");
    case SheetVerdict::kPageNumberDoubtful:
        return QT_TRANSLATE_NOOP("QObject", "page number unreadable");
    case SheetVerdict::kNotAFile:
        return QT_TRANSLATE_NOOP("QObject", "not a regular file: a pipe, a device or a link to one");
    case SheetVerdict::kFileTooLarge:
        return QT_TRANSLATE_NOOP("QObject", "file too large to be a scan");
    case SheetVerdict::kEarlierFilesKept:
        return QT_TRANSLATE_NOOP("QObject", "the files of an earlier correction under its name cannot be "
                                            "removed: they are kept");
    case SheetVerdict::kResultsNotPlaced:
        return QT_TRANSLATE_NOOP("QObject", "the results of the correction could not be written: nothing "
                                            "of it was placed");
    }
    return "";
}

const char* const kTooSmallWithSize = QT_TRANSLATE_NOOP("QObject", "image too small to read: %1 x %2 pixels");

bool has_size(const SheetReport& report) {
    return report.verdict == SheetVerdict::kTooSmall && report.size.isValid();
}

} // namespace

QString sheet_verdict_text(SheetVerdict verdict) {
    if (verdict == SheetVerdict::kCorrected)
        return QStringLiteral("corrected");
    return QStringLiteral("skipped (%1)").arg(QLatin1String(skip_reason_source(verdict)));
}

QString sheet_report_text(const SheetReport& report) {
    if (has_size(report))
        return QStringLiteral("skipped (%1)")
            .arg(QString::fromLatin1(kTooSmallWithSize).arg(report.size.width()).arg(report.size.height()));
    return sheet_verdict_text(report.verdict);
}

QString sheet_skip_reason(const SheetReport& report) {
    if (report.verdict == SheetVerdict::kCorrected)
        return QString();
    if (has_size(report))
        return tr_text(kTooSmallWithSize).arg(report.size.width()).arg(report.size.height());
    return tr_text(skip_reason_source(report.verdict));
}

std::vector<QString> skipped_reasons(const CorrectionOutcome& outcome) {
    QHash<QString, const SheetReport*> reports;
    for (const SheetReport& report : outcome.sheets)
        reports.insert(report.name, &report);
    std::vector<QString> reasons;
    for (const QString& name : outcome.skipped_images) {
        const SheetReport* report = reports.value(name);
        reasons.push_back(report ? sheet_skip_reason(*report) : QString());
    }
    return reasons;
}

QString one_line_name(QString name) {
    return name.replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

QString correction_info_text(const std::vector<QString>& corrected, const std::vector<QString>& skipped,
                             const std::vector<QString>& skip_reasons, const QString& notice) {
    QString text = tr_text("Corrected Tests: ") + QString::number(corrected.size()) + QLatin1Char('\n');
    for (const QString& name : corrected)
        text += one_line_name(name) + QLatin1Char('\n');
    text += QStringLiteral("\n\n\n");
    text += tr_text("Skipped images: ") + QString::number(skipped.size()) + QLatin1Char('\n');
    for (size_t i = 0; i < skipped.size(); ++i) {
        text += one_line_name(skipped[i]);
        if (i < skip_reasons.size() && !skip_reasons[i].isEmpty())
            text += QStringLiteral(" (") + skip_reasons[i] + QLatin1Char(')');
        text += QLatin1Char('\n');
    }
    text += QLatin1Char('\n');
    if (!notice.isEmpty())
        text += notice + QStringLiteral("\n\n");
    return text;
}

SaveOutcome write_correction_info(const QString& path, const std::vector<QString>& corrected,
                                  const std::vector<QString>& skipped,
                                  const std::vector<QString>& skip_reasons, const QString& notice) {
    return save_file_outcome(path, correction_info_text(corrected, skipped, skip_reasons, notice).toUtf8(),
                             QIODevice::Text);
}
