/*
 * Checks whether a result file fits the selected test, words the refusal for the user, and merges
 * result files into one output. check_result_file settles what a stopped run left, then tests file
 * type, code, counts and fit, stopping at the first mismatch; check_message turns that outcome
 * into text. merge_result_files reads the rows, looks for findings, takes the folder's hold, makes
 * a plan, copies the sheet files and writes the result file last. It does not call the check
 * itself.
 */
#include "results/combine_files.h"

#include "model/save_file.h"
#include "results/merge_texts.h"
#include "results/result_file.h"
#include "results/result_file_fit.h"
#include "results/run_placing.h"
#include "results/text_lines.h"
#include "results/whole_file_write.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Text that is no number compares as 0, so a missing or damaged count needs no error path of its
// own.
int number_or_zero(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Looks the text up at run time. The literals are marked with QT_TRANSLATE_NOOP under the same
// "combine_results" context; if the two contexts differ, the translation is not found.
QString tr_combine(const char* text) {
    return QCoreApplication::translate("combine_results", text);
}

} // namespace

// Folds the outcomes into a number: 1 for accepted, -1 for another code, -2 for a mismatch of
// counts, shape or boxes, and 0 for a file that could not be judged.
int ResultFileCheck::result() const {
    switch (outcome) {
    case Accepted:
        return 1;
    case CodeDiffers:
        return -1;
    case CountDiffers:
    case ShapeDiffers:
    case BoxesDiffer:
        return -2;
    case CannotOpen:
    case NoFileType:
    case NotAFile:
    case PlacingLeft:
        break;
    }
    return 0;
}

namespace {

// The survey counts as the messages show them.
QString survey_counts(int questions, int subjects) {
    return QString::number(questions) + QStringLiteral(" x ") + QString::number(subjects);
}

// After the code and the counts: the fit that the results window asks of the file too.
void check_file_fit(const QString& path, const QString& test_code, int test_kind, int num_questions,
                    int num_answers, int boxes_per_subject, ResultFileCheck& check) {
    // Other kinds are not compared here, so the outcome stays as the caller set it, which is
    // Accepted at both calls.
    if (test_kind != 1 && test_kind != 2)
        return;
    const ResultFileShape shape = read_result_file_shape(path);
    const TestShape test =
        counted_test_shape(test_code, test_kind, num_questions, num_answers, boxes_per_subject);
    switch (result_file_misfit(shape, test)) {
    case FileMisfit::None:
        return;
    case FileMisfit::Code:
        check.outcome = ResultFileCheck::CodeDiffers;
        check.found = shape.test_code;
        check.expected = test_code;
        return;
    case FileMisfit::Questions:
    case FileMisfit::Subjects:
        if (test.survey) {
            // Both numbers are shown because their product can agree: 6 questions by 5 subjects
            // and 5 by 6 both make 30, which passes the product check in check_result_file.
            check.outcome = ResultFileCheck::ShapeDiffers;
            check.found = survey_counts(shape.block_questions, shape.block_answers);
            check.expected = survey_counts(test.questions, test.subjects);
        } else {
            check.outcome = ResultFileCheck::CountDiffers;
            check.found = QString::number(shape.block_questions);
            check.expected = QString::number(test.questions);
        }
        return;
    case FileMisfit::Columns:
        check.outcome = ResultFileCheck::CountDiffers;
        check.found = QString::number(shape.answer_columns);
        check.expected = QString::number(test.answer_columns);
        return;
    case FileMisfit::Boxes:
        check.outcome = ResultFileCheck::BoxesDiffer;
        check.found = QString::number(stated_layout(shape, true).boxes);
        check.expected = QString::number(test.boxes);
        return;
    }
}

} // namespace

ResultFileCheck check_result_file(const QString& path, const QString& test_code, int test_kind,
                                  int num_questions, int num_answers, int boxes_per_subject) {
    ResultFileCheck check;
    // A run of the file's test cut short while placing is finished or cleared before its rows are read.
    const QString folder = QFileInfo(path).absolutePath();
    const LeftPlacing left = settle_result_placing(path);
    if (!left.readable()) {
        check.outcome = ResultFileCheck::PlacingLeft;
        check.placing = left.state;
        return check;
    }
    // Set before the remaining tests, so that the notice reaches the caller with a refusal as well
    // as with an acceptance.
    check.placing_notice = left_placing_notice(left, folder);
    // 1 means a settings block and -1 to -3 are the refusals below; another value goes on as a
    // file without a block.
    const int kind = is_results_file(path);
    if (kind == -3) {
        check.outcome = ResultFileCheck::NotAFile;
        return check;
    }
    if (kind == -2) {
        check.outcome = ResultFileCheck::CannotOpen;
        return check;
    }
    if (kind == -1) {
        check.outcome = ResultFileCheck::NoFileType;
        return check;
    }
    // From here on the file type is known, so has_settings_block means something even when a later
    // test refuses the file.
    check.probed = true;
    check.has_settings_block = kind == 1;
    QStringList lines;
    if (!read_text_lines(path, lines)) {
        check.outcome = ResultFileCheck::CannotOpen;
        return check;
    }

    if (check.has_settings_block) {
        // Without its end line the merge could not tell the rows from the block.
        if (!lines.contains(QStringLiteral("TEST RESULTS:"))) {
            check.outcome = ResultFileCheck::NoFileType;
            return check;
        }
        QString code;
        QString questions;
        QString answers;
        int keys_found = 0;
        // Picks three keys from lines of the form KEY:value, passing over lines without a colon or
        // with another key. The walk ends at the third hit instead of going on through the rows.
        // An absent key leaves its text empty.
        for (const QString& line : lines) {
            const QStringList parts = line.trimmed().split(QLatin1Char(':'));
            if (parts.size() < 2)
                continue;
            if (parts.at(0) == QLatin1String("TEST_CODE"))
                code = parts.at(1);
            else if (parts.at(0) == QLatin1String("NUM_QUESTIONS"))
                questions = parts.at(1);
            else if (parts.at(0) == QLatin1String("NUM_ANSWERS"))
                answers = parts.at(1);
            else
                continue;
            if (++keys_found == 3)
                break;
        }
        if (code != test_code) {
            check.outcome = ResultFileCheck::CodeDiffers;
            check.found = code;
            check.expected = test_code;
            return check;
        }
        int found = 0;
        int expected = 0;
        if (test_kind == 1) {
            found = number_or_zero(questions);
            expected = num_questions;
            // Keeps the file's own text, so a count that is no number appears in the message as
            // written although it was compared as 0.
            check.found = questions;
        } else if (test_kind == 2) {
            // Kind 2 compares products: 10 questions by 3 answers must meet a test whose product
            // is 30 too.
            found = number_or_zero(questions) * number_or_zero(answers);
            expected = num_questions * num_answers;
            check.found = QString::number(found);
        }
        if ((test_kind == 1 || test_kind == 2) && found != expected) {
            check.outcome = ResultFileCheck::CountDiffers;
            check.expected = QString::number(expected);
            return check;
        }
        // Provisional: check_file_fit may still replace it with a mismatch.
        check.outcome = ResultFileCheck::Accepted;
        check_file_fit(path, test_code, test_kind, num_questions, num_answers, boxes_per_subject, check);
        return check;
    }

    // Without a settings block the first line holds just the code; value(0) gives an empty string
    // rather than failing when there are no lines.
    const QString first = lines.value(0).trimmed();
    if (first != test_code) {
        check.outcome = ResultFileCheck::CodeDiffers;
        check.found = first;
        check.expected = test_code;
        return check;
    }
    // A file with nothing after the code line has no row to measure and goes straight to the fit
    // check. Otherwise the second line is measured, with 7 fields besides the answers: kind 1 with
    // 20 questions needs 27, kind 2 with 10 by 3 needs 37.
    if (lines.size() >= 2 && (test_kind == 1 || test_kind == 2)) {
        const int found = int(lines.at(1).trimmed().split(QLatin1Char(',')).size());
        const int expected = test_kind == 1 ? num_questions + 7 : num_questions * num_answers + 7;
        if (found != expected) {
            check.outcome = ResultFileCheck::CountDiffers;
            check.found = QString::number(found);
            check.expected = QString::number(expected);
            return check;
        }
    }
    check.outcome = ResultFileCheck::Accepted;
    check_file_fit(path, test_code, test_kind, num_questions, num_answers, boxes_per_subject, check);
    return check;
}

// The mismatch outcomes end in a line such as "27!=37", the file's value before the test's, so
// whoever sets one of them must fill found and expected. The English texts are translation keys,
// spacing included: a changed one is shown untranslated until the translations follow.
QString check_message(const ResultFileCheck& check, const QString& path) {
    switch (check.outcome) {
    case ResultFileCheck::Accepted:
        return QString();
    case ResultFileCheck::NotAFile:
        return unfit_result_file_message(path);
    case ResultFileCheck::PlacingLeft:
        return left_placing_refusal(check.placing, path);
    case ResultFileCheck::CannotOpen:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results",
                   "Could not open the input file. Please, select a correct one!!\n Error in file: ")) +
               path;
    case ResultFileCheck::NoFileType:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results",
                   "Could not  find the file type. Please, select a correct one!!\n Error in file: ")) +
               path;
    case ResultFileCheck::CodeDiffers:
        return tr_combine(QT_TRANSLATE_NOOP("combine_results",
                                            "File code doesn't match the test code. Please, select a "
                                            "correct result file!!\n Error in file: ")) +
               path + QLatin1Char('\n') + check.found + QStringLiteral("!=") + check.expected;
    case ResultFileCheck::CountDiffers:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results",
                   "The number of questions of the selected file doesn't match the selected "
                   "test number of questions. Please, select a correct result file!!\n "
                   "Error in file: ")) +
               path + QLatin1Char('\n') + check.found + QStringLiteral("!=") + check.expected;
    case ResultFileCheck::ShapeDiffers:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results", "The questions and subjects of the selected file don't match those "
                                      "of the selected survey, so its answers would fall under other "
                                      "headings. Please, select a correct result file!!\n Error in "
                                      "file: ")) +
               path + QLatin1Char('\n') + check.found + QStringLiteral("!=") + check.expected;
    case ResultFileCheck::BoxesDiffer:
        return tr_combine(QT_TRANSLATE_NOOP("combine_results",
                                            "The answer boxes per subject of the selected file don't match "
                                            "those of the selected survey. Please, select a correct result "
                                            "file!!\n Error in file: ")) +
               path + QLatin1Char('\n') + check.found + QStringLiteral("!=") + check.expected;
    }
    return QString();
}

// Canonical paths see through links and "..", but they are empty for a missing file, which would
// make two missing files equal. When either is missing, the absolute paths are compared instead.
bool is_same_file(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// Reads the inputs and searches them itself, then hands over to the overload below, which serves a
// caller that already has both. An unreadable input ends the merge here, before the output is
// looked at.
MergeReport merge_result_files(const QVector<MergeInput>& inputs, const QString& output_path,
                               const QString& output_folder, const MergeChoice& choice,
                               const TestShape& test) {
    InputRows read;
    QString failed;
    if (!read_input_rows(inputs, read, failed)) {
        MergeReport report;
        report.outcome = MergeReport::InputNotReadable;
        report.failed_input = failed;
        return report;
    }
    return merge_result_files(inputs, read, find_merge_findings(read, test.survey), output_path,
                              output_folder, choice, test);
}

// The order keeps a refusal cheap: the output's place, its writability and the folder's hold are
// settled before the plan is made and the first sheet copied. Once copying has begun, a failure
// that ends the merge goes through give_up.
MergeReport merge_result_files(const QVector<MergeInput>& inputs, const InputRows& read,
                               const MergeFindings& findings, const QString& output_path,
                               const QString& output_folder, const MergeChoice& choice,
                               const TestShape& test) {
    MergeReport report;
    // A link, a folder or a device chosen as the output is none of the merge's to replace or write
    // through; told before anything is copied.
    if (!is_replaceable_place(output_path)) {
        report.outcome = MergeReport::OutputNotAFile;
        return report;
    }
    {
        // An output that cannot be opened is told before anything is copied.
        QSaveFile probe(output_path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Text)) {
            report.outcome = probe.error() == QFileDevice::ResourceError ? MergeReport::DiskFull
                                                                         : MergeReport::OutputNotWritable;
            return report;
        }
        // Nothing is committed, so an existing output file stays as it is, and the block ends the
        // probe's life before the real write.
        probe.cancelWriting();
    }
    // Combine writes in the output folder as a run does: under the folder's hold, after a run's wait.
    FolderHold hold;
    // hold belongs to the whole function and not to this switch, so that it lasts through the
    // copies and the final write.
    switch (hold.take(QFileInfo(output_path).absolutePath(), FolderHold::words_of(test.test_code),
                      kFolderHoldWaitMs)) {
    case FolderHold::kHeld:
    case FolderHold::kNotHeld: // a folder that cannot be written is told by the writes themselves
    case FolderHold::kGaveUp:
        break;
    case FolderHold::kInTheWay:
        report.outcome = MergeReport::FolderHeld;
        report.hold_in_the_way = true;
        report.held_by = hold_in_the_way_text(QFileInfo(output_path).absolutePath());
        return report;
    case FolderHold::kHeldElsewhere:
        report.outcome = MergeReport::FolderHeld;
        report.held_by = hold.holder_told();
        return report;
    }
    const MergePlan plan = plan_merge(inputs, read, findings, output_folder, choice, test);
    // Filled in before the copying, so a merge given up later still returns the plan's figures
    // beside its failed outcome.
    report.rows = plan.rows;
    report.carried_corrections = plan.carried_corrections;
    report.failed_copies = plan.unsafe_copies;
    report.renamed = plan.renamed;
    report.pupils_on_several_rows = several_rows_entries(inputs, read, plan.pupils_on_several_rows);
    report.pupils_in_file = pupils_in_file_entries(inputs, read, findings);
    report.partly_read = partly_read_entries(inputs, read, findings);
    report.images_not_showing_rows = plan.images_not_redrawn;

    // The result file comes last, so that a merge cut short leaves none that lacks its sheets.
    QStringList copied;
    // Takes back the copies recorded so far and returns the report with the given outcome. copied
    // is captured by reference, so the list is read as it stands at the time of the call.
    const auto give_up = [&](MergeReport::Outcome outcome) {
        for (const QString& path : copied)
            QFile::remove(path);
        report.outcome = outcome;
        return report;
    };
    for (const SheetPlacement& placement : plan.copies) {
        const SheetCopy copy = copy_sheet_files(placement.sheet, placement.place);
        // Recorded before the test for a full disk, so that give_up also removes what this last
        // sheet managed to copy.
        copied << copy.copied;
        // Adds to the plan's unsafe copies. A failed copy is counted and the merge goes on; a full
        // disk ends it.
        report.failed_copies += copy.failed;
        if (copy.image_failed && !placement.sheet.redrawn_image.isEmpty())
            report.images_not_showing_rows << placement.place.name;
        if (copy.disk_full)
            return give_up(MergeReport::DiskFull);
    }
    QByteArray bytes;
    for (const QString& line : plan.lines)
        bytes += line.toUtf8() + '\n';
    // A failed save takes the sheet copies back as well, so that they do not stay behind without
    // the rows they belong to.
    switch (save_file_outcome(output_path, bytes, QIODevice::WriteOnly | QIODevice::Text, CopyName::kOwn)) {
    case SaveOutcome::kSaved:
        break;
    case SaveOutcome::kDiskFull:
        return give_up(MergeReport::DiskFull);
    case SaveOutcome::kNotAFile:
        return give_up(MergeReport::OutputNotAFile);
    case SaveOutcome::kFailed:
    case SaveOutcome::kCannotChange:
        return give_up(MergeReport::OutputNotWritable);
    }
    // Success sets no outcome: the report keeps the one it was created with.
    return report;
}
